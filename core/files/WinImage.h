#pragma once
// The document of a child window: one string, one character per byte, at fixed 1-based positions.
// This class is the only place that knows those positions; everything else reads and writes the
// image through the named accessors below.
//
// Layout (1-based character positions):
//   1-20      header: 1 kind, 2 read-only, 3 the value 2, 4 arrangements changed, 6 program part,
//             7 programs changed, 9 style-part state, 10 styles changed, 12-14 style length (24 bit,
//             high byte first), 15 window number, 16 MIDI channel, 17 reopen state, 18 untitled.
//   Arrangement images (kinds 1-4):
//   21-260    title or path without extension (space padded), 261-270 spaces
//   271-9326  the arrangement file (9056 bytes): names at 303 + 10 i, records at 943 + 131 i
//   9327-10286 selection directory (64 x 15)
//   10287-24541 kinds 3, 4: program part (a program file, 14255 bytes)
//   24542-92541 kind 3: style part (68000); 24542-91541 kind 4: style part (67000)
//   Program-file images (kinds 12, 13): 21-270 path/title, 271-14525 the program file
//             (magic 271-274, names at 359 + 10 p, records at 3702 + 164 p), 14526-15485 directory.
//   Program-bank images (kinds 5-9): 21-44 title, 45-684 64 names, 685-1644 directory.
//   Drum images (kinds 10, 11): 21-44 title, 45-204 16 kit names.
//   Tool windows (kinds 14-18): the single character of the kind.
#include <cstddef>
#include <string>
#include <utility>

namespace vuded {

// Character 1 of an image.
enum WinKind : int {
  KindArrA = 1,
  KindArrB = 2,
  KindArrU = 3,     // user arrangement file
  KindArrNew = 4,   // new arrangement file
  KindPcgA = 5,     // internal program banks A..E = 5..9
  KindPcgE = 9,
  KindDrum = 10,
  KindPerc = 11,
  KindPcgU = 12,    // program file
  KindPcgNew = 13,  // new program file
  KindFindID = 14,
  KindEditDBArr = 15,
  KindEditArr = 16,
  KindGlobalParam = 17,
  KindTastiera = 18,
};

// The arrangement windows (banks A and B, user and new files) and the program-file windows.
inline bool KindArr(int k) { return k >= KindArrA && k <= KindArrNew; }
inline bool KindFilePcg(int k) { return k == KindPcgU || k == KindPcgNew; }

// Sizes of the data files held in images.
constexpr std::size_t kLenFileArr = 9056;
constexpr std::size_t kLenFilePcg = 14255;
constexpr std::size_t kLenStyArrU = 68000;
constexpr std::size_t kLenStyArrNew = 67000;  // also the largest style file accepted

// Image lengths per kind.
constexpr std::size_t kLenImgBancaArr = 10286;  // kinds 1, 2
constexpr std::size_t kLenImgArrU = 92541;      // kind 3
constexpr std::size_t kLenImgArrNew = 91541;    // kind 4
constexpr std::size_t kLenImgPcgFile = 15485;   // kinds 12, 13
constexpr std::size_t kLenImgPcgBank = 1644;    // kinds 5-9
constexpr std::size_t kLenImgDrum = 204;        // kinds 10, 11

// Fixed positions (1-based). Indexes (arrangement i, program p, style s, entry i) are 0-based
// and checked: one outside its table throws std::out_of_range.
constexpr int kPosTitolo = 21;       // title / path area
constexpr int kLenTitolo = 240;      // longest path an image (and a saved window record) holds
constexpr int kLenTitoloBanca = 24;  // title of program-bank and drum images
constexpr int kPosFile = 271;        // data file from here (kinds 1-4, 12, 13)
constexpr int kPosNomiBanca = 45;    // name table of program-bank and drum images
constexpr int kPosParteProgram = 10287;  // kinds 3, 4
constexpr int kPosParteStili = 24542;    // kinds 3, 4
constexpr int kNumVociDir = 64;
constexpr int kLenVoceDir = 15;  // flag + 14-character list line
constexpr int kLenRigaDir = 14;
constexpr int kLenNome = 10;
constexpr int kLenRecArr = 131;
constexpr int kLenRecPcg = 164;

// Offsets inside the files (0-based), shared by the image accessors.
constexpr int kOffNomiArr = 32;
constexpr int kOffRecArr = 672;
constexpr int kOffNomiPcg = 88;
constexpr int kOffRecPcg = 3431;
constexpr int kOffNomiSty = 32;
constexpr int kOffDirSty = 72;  // 4 entries of 6 bytes; 16-bit size, low byte first, at entry + 4
constexpr int kOffDatiSty = 96;

class WinImage {
 public:
  WinImage() = default;
  explicit WinImage(std::string testo) : s_(std::move(testo)) {}

  // Fresh images, as each window builds them. Titles and paths longer than kLenTitolo throw
  // std::length_error (check with PercorsoAccettabile first); buffers are cut or padded to their
  // area (files with spaces, name tables with spaces).
  // Banks A (kind 1) and B (kind 2): bufFileArr is the bank file.
  static WinImage BancaArr(int kind, const std::string& bufFileArr, int statoRiapertura);
  // User arrangement file: path without ".arr", the file, the program file read last (BufFilePcg).
  static WinImage ArrU(const std::string& pathSenzaEst, const std::string& bufFileArr,
                       const std::string& bufFilePcg, bool readOnly, int slot, int statoRiapertura);
  // New arrangement file number n (1-10): title "Untitled (n)", untitled flag set.
  static WinImage ArrNew(int numero, const std::string& bufFileArr);
  // Program banks A-E (kinds 5-9): the 64 names (640 characters).
  static WinImage BancaPcg(int kind, const std::string& nomi, int canale, int statoRiapertura);
  // Drum (10) and percussion (11): the 16 kit names (160 characters).
  static WinImage Drum(int kind, const std::string& nomi, int canale);
  // Program file: path as directory + separator + name, without extension.
  static WinImage PcgU(const std::string& pathSenzaEst, const std::string& bufFilePcg, bool readOnly,
                       int slot, int canale, int statoRiapertura);
  // New program file: titolo is the "untitled" resource text.
  static WinImage PcgNew(const std::string& titolo, const std::string& bufFilePcg, int slot, int canale);
  // Tool windows (kinds 14-18).
  static WinImage Tool(int kind);

  // Expected image length of a kind (0 for an unknown kind).
  static std::size_t LunghezzaPerKind(int kind);

  // The whole string, as stored in the window's tag.
  const std::string& Testo() const { return s_; }
  std::string& Testo() { return s_; }
  std::size_t Lunghezza() const { return s_.size(); }
  bool Vuota() const { return s_.empty(); }

  // Raw character access by 1-based position. Reading outside the image gives 0; writing outside
  // it throws std::out_of_range.
  int Byte(int pos) const;
  void SetByte(int pos, int valore);
  // Characters pos .. pos+len-1 (clipped to the image).
  std::string Sub(int pos, int len) const;
  // Overwrites from pos; throws std::out_of_range when the text would pass the end.
  void Scrivi(int pos, const std::string& dati);

  // Header.
  int Kind() const { return Byte(1); }
  bool ReadOnly() const { return Byte(2) == 1; }  // char 2
  void SetReadOnly(bool ro) { SetByte(2, ro ? 1 : 0); }
  void SetFlagDue() { SetByte(3, 2); }  // char 3: written on build, slot clear and paste
  bool ArrModificati() const { return Byte(4) == 1; }  // char 4
  void SetArrModificati(bool m) { SetByte(4, m ? 1 : 0); }
  int ParteProgram() const { return Byte(6); }  // char 6: 2 programs present, 0 none
  void SetParteProgram(int v) { SetByte(6, v); }
  bool ProgramModificati() const { return Byte(7) == 1; }  // char 7
  void SetProgramModificati(bool m) { SetByte(7, m ? 1 : 0); }
  int StatoStili() const { return Byte(9); }  // char 9: 0 none, 1 empty, 2 holds styles
  void SetStatoStili(int v) { SetByte(9, v); }
  bool StiliModificati() const { return Byte(10) == 1; }  // char 10
  void SetStiliModificati(bool m) { SetByte(10, m ? 1 : 0); }
  long LenStili() const;  // chars 12-14
  void SetLenStili(long len);
  int NumFinestra() const { return Byte(15); }  // char 15: slot / window number
  void SetNumFinestra(int n) { SetByte(15, n); }
  int CanaleMidi() const { return Byte(16) & 0x0F; }  // char 16: 0-15
  void SetCanaleMidi(int c) { SetByte(16, c & 0x0F); }
  int StatoRiapertura() const { return Byte(17); }  // char 17
  void SetStatoRiapertura(int v) { SetByte(17, v); }
  bool SenzaTitolo() const { return Byte(18) == 1; }  // char 18
  void SetSenzaTitolo(bool v) { SetByte(18, v ? 1 : 0); }

  // Title / path area (chars 21-260), trailing spaces removed.
  std::string Titolo() const;
  // Writes the title space padded over 21-260; throws std::length_error above kLenTitolo.
  void SetTitolo(const std::string& titolo);
  // Title of program-bank and drum images (chars 21-44), trailing spaces removed.
  std::string TitoloBanca() const;

  // Arrangement images (kinds 1-4).
  static int PosFileArr() { return kPosFile; }
  std::string FileArr() const { return Sub(kPosFile, kLenFileArr); }  // chars 271-9326
  void SetFileArr(const std::string& buf);                         // cut/padded with spaces
  static int PosNomeArr(int i) { return kPosFile + kOffNomiArr + kLenNome * i; }  // 303 + 10 i
  static int PosRecArr(int i) { return kPosFile + kOffRecArr + kLenRecArr * i; }  // 943 + 131 i
  std::string NomeArr(int i) const { return Sub(PosNomeArr(Idx(i, 64)), kLenNome); }
  std::string RecArr(int i) const { return Sub(PosRecArr(Idx(i, 64)), kLenRecArr); }
  void SetRecArr(int i, const std::string& rec);  // 131 bytes; also copies its name to the table

  // Program part: a program file at 271 (kinds 12, 13) or 10287 (kinds 3, 4); 0 in other kinds.
  int PosFilePcg() const;
  std::string FilePcg() const;
  void SetFilePcg(const std::string& buf);  // cut/padded with spaces
  int PosNomePcg(int p) const { return PosFilePcg() + kOffNomiPcg + kLenNome * p; }  // 359 / 10375
  int PosRecPcg(int p) const { return PosFilePcg() + kOffRecPcg + kLenRecPcg * p; }  // 3702 / 13718
  std::string NomePcg(int p) const { return Sub(PosNomePcg(Idx(p, 64)), kLenNome); }
  std::string RecPcg(int p) const { return Sub(PosRecPcg(Idx(p, 64)), kLenRecPcg); }
  bool MagiaKorg() const { return Sub(PosFilePcg(), 4) == "KORG"; }  // else "KPCC"

  // Program-bank (64 names) and drum (16 names) tables from char 45.
  static int PosNomeBanca(int i) { return kPosNomiBanca + kLenNome * i; }
  std::string NomeBanca(int i) const { return Sub(PosNomeBanca(Idx(i, 64)), kLenNome); }

  // Style part (kinds 3, 4) from char 24542: the style side file from its first byte.
  static int PosParteStili() { return kPosParteStili; }
  std::size_t CapacitaStili() const;  // 68000, 67000, or 0
  std::string ParteStili() const { return Sub(kPosParteStili, static_cast<int>(CapacitaStili())); }
  std::string DatiStili() const;  // the first LenStili characters (at most the part)
  static int PosNomeStile(int s) { return kPosParteStili + kOffNomiSty + kLenNome * s; }  // 24574 + 10 s
  static int PosDirStile(int s) { return kPosParteStili + kOffDirSty + 6 * s; }           // 24614 + 6 s
  static int PosDatiStili() { return kPosParteStili + kOffDatiSty; }                      // 24638
  std::string NomeStile(int s) const { return Sub(PosNomeStile(Idx(s, 4)), kLenNome); }
  long LenStile(int s) const;  // 16-bit size at 24618 + 6 s, low byte first
  // A user arrangement window reading its side file: bytes replace the start of the style part,
  // char 9 = 2, chars 12-14 = length. Throws std::length_error when the file exceeds the part.
  void CaricaStili(const std::string& sty);
  // A new arrangement window copying its style template: as above but char 9 is left as it is.
  void CopiaStiliModello(const std::string& sty);

  // Selection directory: base by kind (9327, 685, 14526; 0 when the kind has none).
  int PosDirSelezione() const;
  bool HaDirSelezione() const { return PosDirSelezione() != 0; }
  int PosVoceDir(int i) const { return PosDirSelezione() + kLenVoceDir * i; }
  bool Selezionata(int i) const { return Byte(PosVoceDir(Idx(i, kNumVociDir))) == 1; }
  void SetSelezionata(int i, bool sel);
  std::string RigaDir(int i) const { return Sub(PosVoceDir(Idx(i, kNumVociDir)) + 1, kLenRigaDir); }
  void SetRigaDir(int i, const std::string& riga);  // 14 characters, cut/padded with spaces
  std::string DirSelezione() const { return Sub(PosDirSelezione(), kNumVociDir * kLenVoceDir); }
  void SetDirSelezione(const std::string& dir);  // 960 characters

 private:
  // i when 0 <= i < n, else throws std::out_of_range (an index never reaches past its table).
  static int Idx(int i, int n);
  std::string s_;
};

}  // namespace vuded
