/*
 * Implements RecArr's access to its 248-character buffer by 1-based positions. Byte, SetByte, Sub
 * and Scrivi check the bounds, and every named setter writes through Scrivi with text fitted by
 * Adatta, so the buffer length never changes. Reads out of range give 0 or an empty string; writes
 * out of range throw std::out_of_range.
 */
#include "shell/StatoEditArr.h"

#include <stdexcept>

#include "core/files/Percorsi.h"

namespace vuded {

namespace {

// Cuts or blank-pads to exactly n characters, so a named field is always overwritten whole.
std::string Adatta(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

}  // namespace

int RecArr::Byte(int pos) const {
  if (pos < 1 || pos > kLenRecArrEdit) return 0;
  return static_cast<unsigned char>(s_[static_cast<std::size_t>(pos - 1)]);
}

void RecArr::SetByte(int pos, int valore) {
  if (pos < 1 || pos > kLenRecArrEdit) throw std::out_of_range("RecArr position " + std::to_string(pos));
  // Keeps only the low 8 bits: 300 is stored as 44.
  s_[static_cast<std::size_t>(pos - 1)] = static_cast<char>(valore & 0xFF);
}

std::string RecArr::Sub(int pos, int len) const {
  if (pos < 1 || len <= 0 || pos > kLenRecArrEdit) return {};
  // substr stops at the buffer's end, so Sub(240, 20) returns only the last 9 characters.
  return s_.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
}

void RecArr::Scrivi(int pos, const std::string& dati) {
  // The whole write must fit inside the buffer; replace with equal lengths keeps s_ at 248
  // characters.
  if (pos < 1 || static_cast<std::size_t>(pos - 1) + dati.size() > s_.size())
    throw std::out_of_range("RecArr write at " + std::to_string(pos));
  s_.replace(static_cast<std::size_t>(pos - 1), dati.size(), dati);
}

void RecArr::SetRecord(const std::string& rec) { Scrivi(1, Adatta(rec, kLenRecArr)); }
void RecArr::SetNome(const std::string& testo) { Scrivi(1, Adatta(testo, kLenNome)); }
void RecArr::SetNomeStile(const std::string& nome) { Scrivi(kPosRecNomeStile, Adatta(nome, kLenNome)); }

std::string RecArr::NomeTraccia(int t) const {
  if (t < 0 || t >= kNumTracce) throw std::out_of_range("track " + std::to_string(t));
  // Track 3 reads positions 172..181.
  return Sub(kPosRecNomiTracce + kLenNome * t, kLenNome);
}

void RecArr::SetNomeTraccia(int t, const std::string& nome) {
  if (t < 0 || t >= kNumTracce) throw std::out_of_range("track " + std::to_string(t));
  Scrivi(kPosRecNomiTracce + kLenNome * t, Adatta(nome, kLenNome));
}

std::string RecArr::NomeFile() const { return TrimDestro(Sub(kPosRecNomeFile, kLenRecNomeFile)); }

void RecArr::SetSorgente(int kind, int indice, int numFinestra, const std::string& nomeFile) {
  SetByte(kPosRecKind, kind);
  SetByte(kPosRecIndice, indice);
  SetByte(kPosRecNumFinestra, numFinestra);
  Scrivi(kPosRecNomeFile, Adatta(nomeFile, kLenRecNomeFile));
}

}  // namespace vuded
