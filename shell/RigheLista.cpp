/*
 * Builds and takes apart the 14-character list lines: an entry index to its two-digit code and
 * back, and a line from code, mark and name. NomeDaRiga and RigaVuota rely on the fixed columns
 * RigaLista writes: code at 0-1, mark at 2-3, name from 4.
 */
#include "shell/RigheLista.h"

namespace vuded {

namespace {
constexpr int kLunNome = 10;
bool IndiceValido(int i) { return i >= 0 && i < kNumRigheLista; }
}  // namespace

std::string CodiceLista(int i) {
  if (!IndiceValido(i)) return {};
  // First digit: the group of eight (1..8); second: the place within the group (1..8).
  return {static_cast<char>('1' + i / 8), static_cast<char>('1' + i % 8)};
}

int NumeroCodice(int i) {
  if (!IndiceValido(i)) return 0;
  // Index 19 gives (2 + 1) * 10 + (3 + 1) = 34, the same digits CodiceLista returns as text.
  return (i / 8 + 1) * 10 + (i % 8 + 1);
}

int IndiceDaCodice(std::string_view codice) {
  if (codice.size() != 2) return -1;
  const int gruppo = codice[0] - '1';
  const int posto = codice[1] - '1';
  // Digits 0 and 9, and any non-digit, fall outside 0..7 here, so only the 64 codes CodiceLista
  // makes map back.
  if (gruppo < 0 || gruppo > 7 || posto < 0 || posto > 7) return -1;
  return gruppo * 8 + posto;
}

std::string RigaLista(int i, std::string_view nome, std::string_view marca) {
  std::string riga = CodiceLista(i);
  riga.append(marca.substr(0, 2));
  // A mark shorter than two characters, or the empty code of an invalid index, is padded so the
  // name always starts at column 4.
  riga.resize(4, ' ');
  riga.append(nome.substr(0, kLunNome));
  riga.resize(kLunRigaLista, ' ');
  return riga;
}

std::string NomeDaRiga(std::string_view riga) {
  const auto fine = riga.find_last_not_of(' ');
  // "11  Piano     " trims to end at 8, and the 5 characters from 4 give "Piano"; an end before 4
  // means nothing past the mark.
  if (fine == std::string_view::npos || fine < 4) return {};
  return std::string(riga.substr(4, fine - 3));
}

bool RigaVuota(std::string_view riga) {
  const auto fine = riga.find_last_not_of(' ');
  return fine == std::string_view::npos || fine < 2;
}

}  // namespace vuded
