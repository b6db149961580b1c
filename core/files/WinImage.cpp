/*
 * Builds and edits a window's image, a single byte string that begins with a 20-byte header whose
 * first byte is the window kind. Most factory methods then append a 250-character title/path area
 * and that kind's parts in a fixed order. Positions are 1-based. Reads outside the image give 0 or
 * "", while writes outside it throw. Scrivi and SetByte never change the length, which must equal
 * LunghezzaPerKind for the savers to write the image.
 */
#include "core/files/WinImage.h"

#include <algorithm>
#include <stdexcept>

namespace vuded {

namespace {

constexpr int kLenHeader = 20;
constexpr int kLenAreaTitolo = 250;  // 21-270 in arrangement and program-file images

// Cuts s to n characters or pads it with riempi: Adatta("abc", 5, ' ') is "abc  " and
// Adatta("abcdef", 3, ' ') is "abc".
std::string Adatta(const std::string& s, std::size_t n, char riempi) {
  std::string r = s.substr(0, std::min(s.size(), n));
  r.resize(n, riempi);
  return r;
}

std::string TitoloBancaPadded(const std::string& t) {
  // A bank title that is too long throws instead of being cut.
  if (t.size() > static_cast<std::size_t>(kLenTitoloBanca)) throw std::length_error("title too long");
  return Adatta(t, kLenTitoloBanca, ' ');
}

// Header, title/path area and arrangement file, as kinds 1-4 begin.
std::string BaseArr(int kind, const std::string& bufFileArr) {
  std::string s(kLenHeader, '\0');
  s[0] = static_cast<char>(kind);
  s += std::string(kLenAreaTitolo, ' ');
  s += Adatta(bufFileArr, kLenFileArr, ' ');
  // Arrangement directory entries start as blanks, while program ones (BasePcg, BancaPcg) start as
  // NUL.
  s += std::string(kNumVociDir * kLenVoceDir, ' ');
  return s;
}

}  // namespace

int WinImage::Idx(int i, int n) {
  // Returns i unchanged so it can be used inline; an index outside 0..n-1 throws.
  if (i < 0 || i >= n) throw std::out_of_range("index " + std::to_string(i) + " outside 0.." + std::to_string(n - 1));
  return i;
}

std::size_t WinImage::LunghezzaPerKind(int kind) {
  switch (kind) {
    case KindArrA:
    case KindArrB: return kLenImgBancaArr;
    case KindArrU: return kLenImgArrU;
    case KindArrNew: return kLenImgArrNew;
    case KindDrum:
    case KindPerc: return kLenImgDrum;
    case KindPcgU:
    case KindPcgNew: return kLenImgPcgFile;
    default:
      if (kind >= KindPcgA && kind <= KindPcgE) return kLenImgPcgBank;
      // Tool images are the kind byte alone, as Tool builds them; an unknown kind gives 0.
      if (kind >= KindFindID && kind <= KindTastiera) return 1;
      return 0;
  }
}

WinImage WinImage::BancaArr(int kind, const std::string& bufFileArr, int statoRiapertura) {
  if (kind != KindArrA && kind != KindArrB) throw std::invalid_argument("not an arrangement bank kind");
  WinImage w(BaseArr(kind, bufFileArr));
  w.SetTitolo(kind == KindArrA ? "Arrangement A" : "Arrangement B");
  w.SetReadOnly(false);
  w.SetFlagDue();
  w.SetStatoRiapertura(statoRiapertura);
  return w;
}

WinImage WinImage::ArrU(const std::string& pathSenzaEst, const std::string& bufFileArr,
                        const std::string& bufFilePcg, bool readOnly, int slot, int statoRiapertura) {
  // The order of the appends fixes where each part lies: the program part comes right after the
  // directory, then the style part.
  std::string s = BaseArr(KindArrU, bufFileArr);
  s += Adatta(bufFilePcg, kLenFilePcg, ' ');
  s += std::string(kLenStyArrU, ' ');
  WinImage w(std::move(s));
  // Throws length_error for a path over kLenTitolo characters; SalvaDocCome checks with
  // ControllaPercorso first.
  w.SetTitolo(pathSenzaEst);
  w.SetReadOnly(readOnly);
  w.SetFlagDue();
  w.SetNumFinestra(slot);
  w.SetStatoRiapertura(statoRiapertura);
  return w;
}

WinImage WinImage::ArrNew(int numero, const std::string& bufFileArr) {
  std::string s = BaseArr(KindArrNew, bufFileArr);
  s += std::string(kLenFilePcg, ' ');
  s += std::string(kLenStyArrNew, ' ');
  WinImage w(std::move(s));
  w.SetTitolo("Untitled (" + std::to_string(numero) + ")");
  w.SetReadOnly(false);
  w.SetFlagDue();
  w.SetNumFinestra(numero);
  w.SetSenzaTitolo(true);
  return w;
}

WinImage WinImage::BancaPcg(int kind, const std::string& nomi, int canale, int statoRiapertura) {
  if (kind < KindPcgA || kind > KindPcgE) throw std::invalid_argument("not a program bank kind");
  std::string s(kLenHeader, '\0');
  s[0] = static_cast<char>(kind);
  s += TitoloBancaPadded(std::string("Program ") + static_cast<char>('A' + kind - KindPcgA));
  s += Adatta(nomi, 64 * kLenNome, ' ');
  s += std::string(kNumVociDir * kLenVoceDir, '\0');
  WinImage w(std::move(s));
  w.SetReadOnly(true);
  w.SetFlagDue();
  w.SetCanaleMidi(canale);
  w.SetStatoRiapertura(statoRiapertura);
  return w;
}

WinImage WinImage::Drum(int kind, const std::string& nomi, int canale) {
  if (kind != KindDrum && kind != KindPerc) throw std::invalid_argument("not a drum kind");
  std::string s(kLenHeader, '\0');
  s[0] = static_cast<char>(kind);
  s += TitoloBancaPadded(kind == KindDrum ? "Drum" : "Percussion");
  s += Adatta(nomi, 16 * kLenNome, ' ');
  WinImage w(std::move(s));
  w.SetReadOnly(true);
  w.SetCanaleMidi(canale);
  return w;
}

namespace {
std::string BasePcg(int kind, const std::string& bufFilePcg) {
  std::string s(kLenHeader, '\0');
  s[0] = static_cast<char>(kind);
  s += std::string(kLenAreaTitolo, ' ');
  s += Adatta(bufFilePcg, kLenFilePcg, ' ');
  s += std::string(kNumVociDir * kLenVoceDir, '\0');
  return s;
}
}  // namespace

WinImage WinImage::PcgU(const std::string& pathSenzaEst, const std::string& bufFilePcg, bool readOnly,
                        int slot, int canale, int statoRiapertura) {
  WinImage w(BasePcg(KindPcgU, bufFilePcg));
  w.SetTitolo(pathSenzaEst);
  w.SetReadOnly(readOnly);
  w.SetParteProgram(2);
  w.SetNumFinestra(slot);
  w.SetCanaleMidi(canale);
  w.SetStatoRiapertura(statoRiapertura);
  return w;
}

WinImage WinImage::PcgNew(const std::string& titolo, const std::string& bufFilePcg, int slot, int canale) {
  WinImage w(BasePcg(KindPcgNew, bufFilePcg));
  w.SetTitolo(titolo);
  w.SetReadOnly(false);
  w.SetParteProgram(2);
  w.SetNumFinestra(slot);
  w.SetCanaleMidi(canale);
  w.SetSenzaTitolo(true);
  return w;
}

WinImage WinImage::Tool(int kind) {
  if (kind < KindFindID || kind > KindTastiera) throw std::invalid_argument("not a tool kind");
  return WinImage(std::string(1, static_cast<char>(kind)));
}

int WinImage::Byte(int pos) const {
  // Reading outside the image gives 0 rather than throwing, so LenStili of a one-byte tool image
  // reads 0.
  if (pos < 1 || static_cast<std::size_t>(pos) > s_.size()) return 0;
  return static_cast<unsigned char>(s_[static_cast<std::size_t>(pos - 1)]);
}

void WinImage::SetByte(int pos, int valore) {
  if (pos < 1 || static_cast<std::size_t>(pos) > s_.size())
    throw std::out_of_range("image position " + std::to_string(pos));
  // Only the low 8 bits are kept, so 300 is stored as 44.
  s_[static_cast<std::size_t>(pos - 1)] = static_cast<char>(valore & 0xFF);
}

std::string WinImage::Sub(int pos, int len) const {
  // A start outside the image, or a length of 0 or less, gives "". A length running past the end
  // is cut by substr.
  if (pos < 1 || len <= 0 || static_cast<std::size_t>(pos) > s_.size()) return {};
  return s_.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
}

void WinImage::Scrivi(int pos, const std::string& dati) {
  // The data must fit entirely, and replacing equal lengths keeps the image's size fixed.
  if (pos < 1 || static_cast<std::size_t>(pos - 1) + dati.size() > s_.size())
    throw std::out_of_range("image write at " + std::to_string(pos));
  s_.replace(static_cast<std::size_t>(pos - 1), dati.size(), dati);
}

// Three bytes, most significant first: 70000 is stored as 1, 17, 112 (65536 + 17×256 + 112).
long WinImage::LenStili() const { return Byte(12) * 65536L + Byte(13) * 256L + Byte(14); }

void WinImage::SetLenStili(long len) {
  // Lengths above 16777215 wrap, because each byte keeps only its low 8 bits.
  SetByte(12, static_cast<int>((len / 65536) & 255));
  SetByte(13, static_cast<int>((len / 256) & 255));
  SetByte(14, static_cast<int>(len & 255));
}

std::string WinImage::Titolo() const {
  std::string t = Sub(kPosTitolo, kLenTitolo);
  // Trailing blanks are treated as padding, so a title that ended in blanks loses them.
  auto fine = t.find_last_not_of(' ');
  return fine == std::string::npos ? std::string() : t.substr(0, fine + 1);
}

void WinImage::SetTitolo(const std::string& titolo) {
  if (titolo.size() > static_cast<std::size_t>(kLenTitolo)) throw std::length_error("path longer than 240 characters");
  Scrivi(kPosTitolo, Adatta(titolo, kLenTitolo, ' '));
}

std::string WinImage::TitoloBanca() const {
  std::string t = Sub(kPosTitolo, kLenTitoloBanca);
  auto fine = t.find_last_not_of(' ');
  return fine == std::string::npos ? std::string() : t.substr(0, fine + 1);
}

void WinImage::SetFileArr(const std::string& buf) { Scrivi(kPosFile, Adatta(buf, kLenFileArr, ' ')); }

void WinImage::SetRecArr(int i, const std::string& rec) {
  // One record, fitted to kLenRecArr, is written twice: whole to its record slot, and its first
  // kLenNome characters to the name list.
  std::string r = Adatta(rec, kLenRecArr, ' ');
  Scrivi(PosRecArr(Idx(i, 64)), r);
  Scrivi(PosNomeArr(i), r.substr(0, kLenNome));
}

// Arrangement images hold the program part after the arrangement file, and program-file images
// hold it at the file position. Other kinds give 0, for which FilePcg returns "" and SetFilePcg
// throws.
int WinImage::PosFilePcg() const {
  switch (Kind()) {
    case KindArrU:
    case KindArrNew: return kPosParteProgram;
    case KindPcgU:
    case KindPcgNew: return kPosFile;
    default: return 0;
  }
}

std::string WinImage::FilePcg() const {
  int pos = PosFilePcg();
  return pos ? Sub(pos, kLenFilePcg) : std::string();
}

void WinImage::SetFilePcg(const std::string& buf) {
  int pos = PosFilePcg();
  if (!pos) throw std::out_of_range("image has no program part");
  Scrivi(pos, Adatta(buf, kLenFilePcg, ' '));
}

std::size_t WinImage::CapacitaStili() const {
  switch (Kind()) {
    case KindArrU: return kLenStyArrU;
    case KindArrNew: return kLenStyArrNew;
    default: return 0;
  }
}

std::string WinImage::DatiStili() const {
  // The stored length is clipped to the capacity, so a length set too high cannot read past the
  // style part. Kinds with capacity 0 give "".
  long n = std::min<long>(LenStili(), static_cast<long>(CapacitaStili()));
  return Sub(kPosParteStili, static_cast<int>(n));
}

long WinImage::LenStile(int s) const {
  // Reads bytes 5 and 6 of style s's directory entry, low byte first, so 16 and 2 give 528.
  int pos = PosDirStile(Idx(s, 4)) + 4;
  return Byte(pos) + 256L * Byte(pos + 1);
}

void WinImage::CopiaStiliModello(const std::string& sty) {
  // Bytes beyond sty's length keep their old content; only the length bytes mark where the data
  // ends.
  if (sty.size() > CapacitaStili()) throw std::length_error("style data larger than the style part");
  Scrivi(kPosParteStili, sty);
  SetLenStili(static_cast<long>(sty.size()));
}

void WinImage::CaricaStili(const std::string& sty) {
  CopiaStiliModello(sty);
  // State 2 is what Save As and the save of a new arrangement test before writing the style side
  // file.
  SetStatoStili(2);
}

int WinImage::PosDirSelezione() const {
  int k = Kind();
  // Each group of kinds has a fixed position; every other kind gives 0.
  if (k >= KindArrA && k <= KindArrNew) return 9327;
  if (k >= KindPcgA && k <= KindPcgE) return 685;
  if (k == KindPcgU || k == KindPcgNew) return 14526;
  return 0;
}

void WinImage::SetSelezionata(int i, bool sel) {
  if (!HaDirSelezione()) throw std::out_of_range("image has no selection directory");
  // Byte 1 of the entry is the selection mark, 1 or 0, and the row text follows it (SetRigaDir).
  SetByte(PosVoceDir(Idx(i, kNumVociDir)), sel ? 1 : 0);
}

void WinImage::SetRigaDir(int i, const std::string& riga) {
  if (!HaDirSelezione()) throw std::out_of_range("image has no selection directory");
  Scrivi(PosVoceDir(Idx(i, kNumVociDir)) + 1, Adatta(riga, kLenRigaDir, ' '));
}

void WinImage::SetDirSelezione(const std::string& dir) {
  if (!HaDirSelezione()) throw std::out_of_range("image has no selection directory");
  Scrivi(PosDirSelezione(), Adatta(dir, kNumVociDir * kLenVoceDir, ' '));
}

}  // namespace vuded
