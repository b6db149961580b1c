/*
 * Builds the list lines of a program window from its image's kind, counts how many of those lines
 * Load sends, and decides what a click on a program-file line sends. RighePcg makes the lines that
 * ProgrammiDaCaricare counts and whose row text SceltaClickPcg checks.
 */
#include "programs/ListaPcg.h"

#include "core/files/FilePcg.h"
#include "core/files/Percorsi.h"

namespace vuded {

std::vector<std::string> RighePcg(const WinImage& img) {
  std::vector<std::string> righe;
  const int k = img.Kind();
  if (k >= KindPcgA && k <= KindPerc) {
    // Kinds up to KindPcgE are the program banks and get kNumProgramBanca lines; the rest of the
    // range, up to KindPerc, gets kNumKitDrum lines.
    const int n = k <= KindPcgE ? kNumProgramBanca : kNumKitDrum;
    for (int i = 0; i < n; ++i) righe.push_back(RigaLista(i, img.NomeBanca(i)));
  } else if (k == KindPcgU) {
    for (int i = 0; i < kNumProgramBanca; ++i)
      righe.push_back(RigaLista(i, img.NomePcg(i), RecordRiferimento(img.RecPcg(i)) ? kMarcaRiferimento : kMarcaVuota));
  } else if (k == KindPcgNew) {
    for (int i = 0; i < kNumProgramBanca; ++i) righe.push_back(CodiceLista(i) + "  ");
  }
  return righe;
}

int ProgrammiDaCaricare(const std::vector<std::string>& righe) {
  for (int i = static_cast<int>(righe.size()) - 1; i >= 0; --i)
    if (!RigaVuota(righe[static_cast<std::size_t>(i)])) return i + 1;
  return 0;
}

InvioClickPcg SceltaClickPcg(const WinImage& img, int indice, std::string_view riga, bool optChangeProgram) {
  if (indice < 0 || indice >= kNumProgramBanca || img.PosFilePcg() == 0 || RigaVuota(riga))
    return InvioClickPcg::Niente;
  if (optChangeProgram || RecordRiferimento(img.RecPcg(indice))) return InvioClickPcg::Audizione;
  return InvioClickPcg::DumpUno;
}

}  // namespace vuded
