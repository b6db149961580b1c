#pragma once
// The global-parameter editor's logic, without widgets: the nine sets of MatGlobalParam ("DEFAULT"
// and "User 1".."User 8"), how each control's value is stored in its column and read back, and
// the editor's operations. Every change of a value is written into the set shown and the whole
// set goes out as a global dump on the global channel. The window frmGlobalParam holds a
// StatoGlobalParam, runs these operations from its controls and shows what the state says.
#include <array>
#include <string>
#include <vector>

#include "core/midi/Codifica.h"
#include "core/midi/Invio.h"

namespace vuded {

constexpr int kNumSet = 9;         // rows 0..8 of the matrix
constexpr int kRigaUltimoSet = 9;  // (9, 0): the set shown last
constexpr int kNumScalaUtente = 12;
constexpr int kNumComboParametri = 10;  // ComboParametri(0..9); 9 is the global channel
constexpr int kComboCanale = 9;
constexpr int kNessunaScelta = -1; // a list without a selection

using MatriceGlobal = std::array<std::array<int, kLenRigaGlobal>, 10>;

// Stored value of a tune slider value (-50..50: v, or v + 256 below 0) and back (206 and above:
// value - 256). A stored value the slider cannot show reads as 0.
int TuneInMatrice(int v);
int TuneDaMatrice(int s);
// Key transpose: list index 0..24 (" 12" .. "-12") and its stored value, and back.
int TransposeInMatrice(int indice);
int IndiceTranspose(int s);

// Column of ComboParametri(k), k = 0..8.
int ColonnaCombo(int k);
// The items of ComboParametri(k), k = 0..9.
const std::vector<std::string>& VociCombo(int k);
const std::array<std::string, kNumSet>& NomiSet();

// The controls as the logic sees them.
struct StatoGlobalParam {
  int ListaSet = kNessunaScelta;                          // set shown
  int CursoreMasterTune = 0;                              // master tune -50..50
  std::array<int, kNumScalaUtente> CursoriScalaUtente{};  // user scale -50..50
  std::array<int, kNumComboParametri> ComboParametri;     // list indices, kNessunaScelta while empty
  int Damper = kNessunaScelta;  // 1 SceltaDamperMeno ("-"), 0 SceltaDamperPiu ("+")
  std::string EtichettaMasterTune = "0";
  std::array<std::string, kNumScalaUtente> EtichetteScalaUtente;  // the user scale's values

  int RigaCorrente = 0;
  bool InCaricamento = false;

  StatoGlobalParam();
};

class GlobalParam {
 public:
  GlobalParam(StatoGlobalParam& st, Invio& invio, MatriceGlobal& mat);

  // Opening: the set shown last, its controls filled (the set is sent). Closing: the controls are
  // written back into the set shown, which becomes the set shown last.
  void Apertura();
  void Chiusura();

  void AggMatGlobalParam();
  void AggSSTab();

  // Control changes, by the user or by filling.
  void ComboParametri_Click(int k, int indice);
  void CursoreMasterTune_Change(int v);
  void CursoriScalaUtente_Change(int j, int v);
  // meno: the damper polarity "-" (SceltaDamperMeno), else "+" (SceltaDamperPiu).
  void SceltaDamper_Click(bool meno);
  void ListaSet_Click(int indice);
  void CommResetMT_Click();
  void CommResetUS_Click();
  void CommGlobal_Click();

 private:
  void Invia();
  std::array<int, kLenRigaGlobal>& Riga() {
    return mat_[static_cast<std::size_t>(st_.RigaCorrente)];
  }
  // A value set from code: the change operation runs when the value changes.
  void ImpostaCombo(int k, int indice);
  void ImpostaMT(int v);
  void ImpostaUS(int j, int v);
  void ImpostaDamper(int valore);

  StatoGlobalParam& st_;
  Invio& invio_;
  MatriceGlobal& mat_;
};

}  // namespace vuded
