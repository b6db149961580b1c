/*
 * Builds window captions from an image's kind, picks free window slots, matches saved window
 * records against a path, and opens the program file beside an arrangement file through injected
 * callbacks.
 */
#include "core/files/Finestre.h"

#include "core/files/FileArr.h"
#include "core/files/Percorsi.h"
#include "core/messages/Messaggi.h"

namespace vuded {

std::string CaptionFinestra(const WinImage& image, const Messaggi& msg) {
  const int k = image.Kind();
  // Captions rely on the kind order: kinds outside KindArrA to KindPcgNew get none, and KindPcgA
  // to KindPerc are bank windows.
  if (k < KindArrA || k > KindPcgNew) return {};
  const std::string S = image.ReadOnly() ? " - " + msg.Testo(90) : std::string();
  const std::string canale = " - MIDI Channel" + StrNumero(image.CanaleMidi() + 1);
  if (k >= KindPcgA && k <= KindPerc) return image.TitoloBanca() + canale + S;

  const std::string N = EstraiNomeFile(image.Titolo());
  const std::string n = " (" + std::to_string(image.NumFinestra()) + ")";
  switch (k) {
    case KindArrA:
    case KindArrB: return N + S;
    case KindArrU: return "File Arrangement " + N + ".arr" + n + S;
    case KindArrNew: return msg.Testo(80) + " " + N + ".arr" + n;
    default: break;
  }
  // The magic at kPosFile picks the extension shown.
  const std::string X = image.Sub(kPosFile, 4) == "KORG" ? ".pcg" : ".pcc";
  if (k == KindPcgU) return "File Program " + N + X + n + canale + S;
  return msg.Testo(88) + " " + N + X + n + canale;
}

int SlotLibero(const std::array<std::int16_t, 16>& flags) {
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i] == 0) return static_cast<int>(i) + 1;
  return 0;
}

bool RecordAperto(std::string_view pathRecord, int stato, const std::string& path) {
  if (stato != 1 && stato != 2) return false;
  auto fine = pathRecord.find_last_not_of(' ');
  // A path of only spaces trims to empty and matches only an empty path.
  std::string_view p = fine == std::string_view::npos ? std::string_view() : pathRecord.substr(0, fine + 1);
  return p == path;
}

void CaricaPcgArr(StatoFile& f, bool optVisualizzaPrograms,
                  const std::function<int(const std::string&)>& cercaPcgWinRec,
                  const std::function<void(const std::string&)>& openPcgFile) {
  f.PathLavoro = f.DirCorrente + "/" + f.NomeFileArr;
  if (!optVisualizzaPrograms) return;
  // A nonzero search means a saved record already shows the file open, so openPcgFile is skipped.
  if (cercaPcgWinRec && cercaPcgWinRec(f.PathLavoro) != 0) return;
  if (openPcgFile) openPcgFile(f.PathLavoro);
}

}  // namespace vuded
