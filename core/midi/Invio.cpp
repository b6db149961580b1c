/*
 * Sends messages to the instrument: each sender builds bytes with the Codifica builders and hands
 * them to the port, system-exclusive ones through st.MidiHdr and InviaSysEx, short ones through
 * st.MidiMsg and InviaMsgCorto. The logging senders first empty the monitor with VisMsgEx(""),
 * then send, then echo what MidiHdr now holds. Mode changes also set ModoStrumento and call
 * AggModeLabel when it is set. Refused input makes a sender return false.
 */
#include "core/midi/Invio.h"

namespace vuded {

namespace {
constexpr int kErrFormatoDati = 32;  // "Formato dati errato" / "Data format error"
constexpr int kStatoElaboraStyle = 1;
constexpr int kStatoTrasmettiStyle = 2;
}  // namespace

// The port reads the message from st.MidiHdr, which keeps it afterwards for the caller's echo.
void Invio::InviaHdr(std::string dati) {
  port.st.MidiHdr = std::move(dati);
  port.InviaSysEx();
}

bool Invio::InviaParamSysEx(int param, int valore, int negativo) {
  auto m = MsgSysExParam(strumento.GlobalChannel, param, valore, negativo);
  if (!m) return false;
  VisMsgEx("");
  InviaHdr(std::move(*m));
  VisMsgEx(port.st.MidiHdr);
  return true;
}

bool Invio::InviaDump(std::string_view dati, int first, int last, int fn) {
  // first is 1-based, and last may be first - 1 for an empty dump. For example, first 3 and last 5
  // on a 10-character text send offsets 2..4.
  if (first < 1 || last < first - 1 || static_cast<std::size_t>(last) > dati.size()) return false;
  InviaHdr(MsgDump(strumento.GlobalChannel,
                   dati.substr(static_cast<std::size_t>(first - 1),
                               static_cast<std::size_t>(last - first + 1)),
                   static_cast<std::uint8_t>(fn)));
  return true;
}

bool Invio::InviaArr(const WinImage& img, int first, int last) {
  return InviaDump(img.Testo(), first, last, kFnDumpArr);
}

void Invio::InviaGlobalParam(const std::array<int, kLenRigaGlobal>& riga) {
  VisMsgEx("");
  InviaHdr(MsgDumpGlobal(strumento.GlobalChannel, riga));
  VisMsgEx(port.st.MidiHdr);
}

bool Invio::InviaPrograms(int mode, const WinImage& img, int first, int count) {
  // Ranges checked one at a time: first + count of two large values would overflow.
  if (img.PosFilePcg() == 0 || first < 0 || first > 64 || count <= 0 || count > 64 - first) {
    port.st.MidiHdr.clear();
    return false;
  }
  const int da = img.PosRecPcg(first);
  // da is used as a 1-based position, so count records of kLenRecPcg bytes end at da + kLenRecPcg
  // * count - 1.
  if (!InviaDump(img.Testo(), da, da + kLenRecPcg * count - 1, kFnDumpProgram)) return false;
  // The monitor is emptied here, but only mode 2 echoes anything, namely the SONG PLAY change.
  VisMsgEx("");
  if (mode == 2) {
    InviaModeSongPlay();
    VisMsgEx(port.st.MidiHdr);
  }
  // The three selection messages are queued one by one through MidiMsg, behind the dump.
  for (std::uint32_t m : MsgSelezioneDopoDump(img.CanaleMidi())) {
    port.st.MidiMsg = m;
    port.InviaMsgCorto();
  }
  return true;
}

bool Invio::PreparaStyleDump(const WinImage& img) {
  port.st.MidiHdr.clear();
  const std::size_t capacita = img.CapacitaStili();
  if (capacita == 0) return false;
  const int da = WinImage::PosDirStile(0);
  // The dump covers 24 bytes from the first directory position plus the lengths of the four
  // styles.
  long n = 24;
  for (int s = 0; s < 4; ++s) n += img.LenStile(s);
  // The directory and the data must lie inside the style part.
  const long spazio = static_cast<long>(WinImage::PosParteStili() + capacita) - da;
  if (n > spazio) return false;
  const std::string dati = img.Sub(da, static_cast<int>(n));
  // A result of any length other than n is refused, so a dump never goes out truncated.
  if (static_cast<long>(dati.size()) != n) return false;
  port.st.MidiHdr = MsgDump(strumento.GlobalChannel, dati, kFnDumpStyle);
  return true;
}

bool Invio::InviaStyle(const WinImage& img) {
  msg.MsgBarraStato(kStatoElaboraStyle);
  const bool ok = PreparaStyleDump(img);
  if (ok) {
    msg.MsgBarraStato(kStatoTrasmettiStyle);
    // Sends the dump that PreparaStyleDump left in MidiHdr.
    port.InviaSysEx();
  } else {
    msg.MsgErrore(kErrFormatoDati, msg.st.MsgText);
  }
  // ARR PLAY goes out whether or not the dump did, and it overwrites MidiHdr with the mode change.
  InviaModeArrPlay();
  return ok;
}

void Invio::InviaModeArrPlay() {
  InviaHdr(MsgMode(strumento.GlobalChannel, ModoArrPlay));
  strumento.ModoStrumento = ModoArrPlay;
  if (AggModeLabel) AggModeLabel();
}

void Invio::InviaModeSongPlay() {
  InviaHdr(MsgMode(strumento.GlobalChannel, ModoSongPlay));
  strumento.ModoStrumento = ModoSongPlay;
  if (AggModeLabel) AggModeLabel();
}

void Invio::InviaModeGlobal() {
  // Here the state and the label are updated before the message is sent, and the send is echoed.
  strumento.ModoStrumento = ModoGlobal;
  if (AggModeLabel) AggModeLabel();
  VisMsgEx("");
  InviaHdr(MsgMode(strumento.GlobalChannel, ModoGlobal));
  VisMsgEx(port.st.MidiHdr);
}

bool Invio::InviaProgramChange(const WinImage& img, int p) {
  const int kind = img.Kind();
  std::string rec;
  // A record is fetched only for KindPcgU and KindPcgNew with p in 0..63. Otherwise rec stays
  // empty, which MsgProgramChange refuses for kinds 12 and 13.
  if ((kind == KindPcgU || kind == KindPcgNew) && p >= 0 && p < 64) rec = img.RecPcg(p);
  auto m = MsgProgramChange(kind, img.CanaleMidi(), p, rec);
  if (!m) {
    port.st.MidiHdr.clear();
    // A reference record whose bank or program byte the instrument cannot take.
    if (rec.size() == kLenRecPcg && rec[0] == 1) msg.MsgErrore(kErrFormatoDati, msg.st.MsgText);
    return false;
  }
  InviaHdr(std::move(*m));
  return true;
}

bool Invio::Nota(std::optional<std::uint32_t> m) {
  if (!m) return false;
  if (strumento.LogNote) VisMsgEx("");
  port.st.MidiMsg = *m;
  port.InviaMsgCorto();
  // The clear before and the echo after frame the one message; the echo shows the 3 bytes of a
  // note message.
  if (strumento.LogNote) VisMsgEx(ByteMsgCorto(*m, 3));
  return true;
}

bool Invio::NotaOn(int c, int k, int v) { return Nota(MsgNotaOn(c, k, v)); }

bool Invio::NotaOff(int c, int k, int v) { return Nota(MsgNotaOff(c, k, v)); }

void Invio::InviaAllNotesOff(int c) {
  port.st.MidiMsg = MsgAllNotesOff(c);
  port.InviaMsgCorto();
  // Only Bc 7B is left for the caller, although the queued message has three bytes.
  port.st.MidiHdr = ByteMsgCorto(port.st.MidiMsg, 2);
}

void Invio::VisMsgEx(std::string_view s) {
  // Unless all three conditions hold, the call does nothing, not even the clear.
  if (!strumento.LogMonitor || monitor == nullptr || !monitor->Aperto()) return;
  if (s.empty()) {
    monitor->Svuota();
    return;
  }
  monitor->Accoda(TestoMonitor(s));
}

void Invio::AvvisoMonitor(const std::string& testo) {
  if (!strumento.LogMonitor || monitor == nullptr || !monitor->Aperto()) return;
  // The monitor shows one byte per character (Latin-1): the text's accented letters become theirs.
  std::string latin1;
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const auto c = static_cast<unsigned char>(testo[i]);
    // C2h and C3h lead the UTF-8 forms of U+0080..U+00FF: their two low bits and the next byte's
    // six give the Latin-1 byte, so C3 A9 gives E9h. Any other byte of 80h or more, and a lead
    // byte at the very end, is dropped.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < testo.size()) {
      latin1.push_back(static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(testo[++i]) & 0x3F)));
    } else if (c < 0x80) {
      latin1.push_back(static_cast<char>(c));
    }
  }
  // The notice ends with a blank line, like TestoMonitor's ending.
  monitor->Accoda(latin1 + "\r\n\r\n");
}

}  // namespace vuded
