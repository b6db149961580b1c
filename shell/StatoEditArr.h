#pragma once
// The arrangement editor's state for the run, without widgets: the working record RecArr (one
// arrangement taken out of its window, with the address of its source) and the editor's flags,
// pick mode and mute/solo states (StatoEditArr). Sistema keeps one; the editor (arrangements/)
// works on it.
#include <array>
#include <string>

#include "core/files/WinImage.h"

namespace vuded {

// RecArr layout, 1-based positions.
constexpr int kLenRecArrEdit = 248;
constexpr int kPosRecNomeStile = 132;    // 10 characters
constexpr int kPosRecNomiTracce = 142;   // 8 x 10 characters, track t at 142 + 10 t
constexpr int kPosRecKind = 222;         // WinKind of the source window
constexpr int kPosRecIndice = 223;       // arrangement 0..63 in its file
constexpr int kPosRecNumFinestra = 224;  // window number of the source window
constexpr int kPosRecNomeFile = 225;     // 24 characters, blank padded
constexpr int kLenRecNomeFile = 24;

// Record fields (positions in RecArr = record offset + 1).
constexpr int kPosStile = 11;         // style number 0..79
constexpr int kPosFonteStile = 12;    // 0: position 11 names the style
constexpr int kPosInitVar = 13;
constexpr int kPosTempo = 15;         // bpm - 30
constexpr int kPosKbdAssign = 16;
constexpr int kPosSplit = 17;         // note 36..96
constexpr int kPosTranspose = 19;     // signed byte -11..11
constexpr int kPosMDrumKit = 20;
constexpr int kPosSwitch = 21;        // bits 0-3
constexpr int kPosChord = 22;         // bits 0-4
constexpr int kPosDDrumMap = 23;      // shown from here
constexpr int kPosDDrumMapSet = 24;   // set into 24, 25 and 26
constexpr int kPosFill1 = 31;
constexpr int kPosFill2 = 33;
constexpr int kPosTracce = 35;        // 8 tracks of 8 bytes
constexpr int kPosFxTipo = 103;       // + e (effect 0 or 1)
constexpr int kPosFxValore = 105;     // + 2 e

// Byte offsets inside a track.
enum OffTraccia : int {
  OffProgram = 0, OffBank = 1, OffVolume = 2, OffPan = 3,
  OffSend = 4, OffOttava = 5, OffStatus = 6, OffWrap = 7,
};
constexpr int kNumTracce = 8;  // Drum, Percussion, Bass, ACC1, ACC2, ACC3, KBD1, KBD2
constexpr int PosTraccia(int t) { return kPosTracce + 8 * t; }

// The editor's working record: 131 record bytes, the style name, the user-program names of the
// tracks and the address of the record in its window. 248 characters, one per byte.
class RecArr {
 public:
  RecArr() : s_(kLenRecArrEdit, ' ') {}

  const std::string& Testo() const { return s_; }
  void Svuota() { s_.assign(kLenRecArrEdit, ' '); }

  // 1-based; reading outside gives 0, writing outside throws std::out_of_range.
  int Byte(int pos) const;
  void SetByte(int pos, int valore);
  std::string Sub(int pos, int len) const;
  void Scrivi(int pos, const std::string& dati);

  std::string Record() const { return Sub(1, kLenRecArr); }  // 1-131
  void SetRecord(const std::string& rec);                     // cut or blank padded to 131
  std::string Nome() const { return Sub(1, kLenNome); }       // 1-10, as stored
  void SetNome(const std::string& testo);                     // blank padded or cut to 10
  std::string NomeStile() const { return Sub(kPosRecNomeStile, kLenNome); }
  void SetNomeStile(const std::string& nome);
  std::string NomeTraccia(int t) const;  // user-program name slot of track t (0..7)
  void SetNomeTraccia(int t, const std::string& nome);

  int KindSorgente() const { return Byte(kPosRecKind); }
  int IndiceSorgente() const { return Byte(kPosRecIndice); }
  int NumFinestraSorgente() const { return Byte(kPosRecNumFinestra); }
  std::string NomeFile() const;  // 225-248, trailing blanks removed
  void SetSorgente(int kind, int indice, int numFinestra, const std::string& nomeFile);

  int Program(int t) const { return Byte(PosTraccia(t) + OffProgram); }
  int Bank(int t) const { return Byte(PosTraccia(t) + OffBank); }

 private:
  std::string s_;
};

constexpr int kNessunCampo = 255;  // SelTrackField: no program field selected

struct StatoEditArr {
  vuded::RecArr RecArr;
  std::string Caption;             // the editor's caption (title of its questions)
  bool EditArrAperto = false;      // the editor window is open
  bool EditArrFilling = false;     // VisualizzaArr is filling the controls
  bool EditArrModificato = false;  // RecArr differs from its window
  bool EditArrAnnullato = false;   // the last close was cancelled at the question
  bool NomeArrModificato = false;  // the name was edited: AggFileArr renames the list line
  bool PickProgram = false;        // a program field is selected for a pick
  int SelTrackField = 0;           // the selected program field: text field 3 + 2t, 255 none
  std::array<int, 16> StatoMuteSolo{};  // 2t mute, 2t + 1 solo of track t; lives for the run
};

}  // namespace vuded
