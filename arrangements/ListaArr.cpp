/*
 * Builds arrangement IDs from a file number and a list position, and reads the style bytes of a
 * record.
 */
#include "arrangements/ListaArr.h"

namespace vuded {

int NumeroIDArrangement(int numeroFile, int i) { return numeroFile * 100 + NumeroCodice(i); }

std::string IDArrangement(int numeroFile, int i) {
  return StrNumero(numeroFile) + StrNumero(NumeroCodice(i));
}

int StileInterno(std::string_view rec) {
  // Both style bytes must exist, so a record of 11 bytes or fewer names no style.
  if (rec.size() <= static_cast<std::size_t>(kOffFonteStileRec)) return -1;
  const int stile = static_cast<unsigned char>(rec[kOffStileRec]);
  const int fonte = static_cast<unsigned char>(rec[kOffFonteStileRec]);
  return fonte == 0 && stile < kNumStiliInterni ? stile : -1;
}

}  // namespace vuded
