#include "programs/ListaPcg.h"

#include "core/files/FilePcg.h"
#include "core/files/Percorsi.h"

namespace vuded {

std::string CodicePcg(int i) {
  if (i < 0 || i >= kNumProgramBanca) return {};
  return {static_cast<char>('1' + i / 8), static_cast<char>('1' + i % 8)};
}

std::string RigaPcg(int i, std::string_view nome, std::string_view marca) {
  std::string riga = CodicePcg(i);
  riga.append(marca.substr(0, 2));
  riga.resize(4, ' ');
  riga.append(nome.substr(0, kLenNome));
  riga.resize(kLunRigaPcg, ' ');
  return riga;
}

std::vector<std::string> RighePcg(const WinImage& img) {
  std::vector<std::string> righe;
  const int k = img.Kind();
  if (k >= KindPcgA && k <= KindPerc) {
    const int n = k <= KindPcgE ? kNumProgramBanca : kNumKitDrum;
    for (int i = 0; i < n; ++i) righe.push_back(RigaPcg(i, img.NomeBanca(i)));
  } else if (k == KindPcgU) {
    for (int i = 0; i < kNumProgramBanca; ++i)
      righe.push_back(RigaPcg(i, img.NomePcg(i), RecordRiferimento(img.RecPcg(i)) ? kMarcaRiferimento : "  "));
  } else if (k == KindPcgNew) {
    for (int i = 0; i < kNumProgramBanca; ++i) righe.push_back(CodicePcg(i) + "  ");
  }
  return righe;
}

bool RigaPcgVuota(std::string_view riga) { return TrimDestro(std::string(riga)).size() <= 2; }

std::string NomeRigaPcg(std::string_view riga) {
  const std::string t = TrimDestro(std::string(riga));
  return t.size() > 4 ? t.substr(4) : std::string();
}

int ProgrammiDaCaricare(const std::vector<std::string>& righe) {
  for (int i = static_cast<int>(righe.size()) - 1; i >= 0; --i)
    if (!RigaPcgVuota(righe[static_cast<std::size_t>(i)])) return i + 1;
  return 0;
}

InvioClickPcg SceltaClickPcg(const WinImage& img, int indice, std::string_view riga, bool optChangeProgram) {
  if (indice < 0 || indice >= kNumProgramBanca || img.PosFilePcg() == 0 || RigaPcgVuota(riga))
    return InvioClickPcg::Niente;
  if (optChangeProgram || RecordRiferimento(img.RecPcg(indice))) return InvioClickPcg::Audizione;
  return InvioClickPcg::DumpUno;
}

}  // namespace vuded
