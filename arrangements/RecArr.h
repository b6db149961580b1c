#pragma once
// The arrangement editor's working copy of one arrangement (RecArr) and the plain logic around it:
// taking an arrangement out of its window (EstraiArr), the mapping between record bytes and the
// editor's controls (one table, TabControlli), writing the record back into its window
// (AggFileArr), picking a program into a track (AssegnaProgram), the split-note name
// (VisNomeNota); the record and the editor's run-wide state are in shell/StatoEditArr.h. No widgets here: the editor
// window shows what these functions compute and calls them from its event handlers.
//
// Every byte taken from a record is range-checked before it picks an item, a name or a table
// entry: a byte outside its range shows a neutral value, and since showing writes nothing, it
// goes back to the file unchanged unless the user sets that control.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/NomiStrumento.h"
#include "shell/StatoEditArr.h"
#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"
#include "core/midi/Invio.h"

namespace vuded {

// ---- The editor's controls ---------------------------------------------------------------------

// The kind of a control; each kind has its own array of controls in the editor window.
enum class TipoControllo { Testo, Combo, Casella, CursoreOrizzontale, CursoreVerticale };

// How a control's value maps to the record.
enum class Codifica {
  Nome,          // text field 0: the arrangement name (CambiaNome)
  Stile,         // text field 1: the style name, shown only
  Program,       // text field 3 + 2t: the program name (AssegnaProgram)
  EtichettaProgram,  // text field 4 + 2t: the program label, shown only
  Indice,        // combo item index stored as it is
  DDrumMap,      // item from position 23, stored into 24, 25 and 26
  Tempo,         // 40..240, stored minus 30
  Split,         // note 36..96
  Transpose,     // 23 items, +11 down to -11; negatives as 245..255
  TipoEffetto,   // 48 items, type = 47 - item
  ValoreEffetto, // 0..100 (100 shown "FX")
  Bit,           // check box: one bit of the byte
  Volume,        // 0..127
  Pan,           // slider 1..33: OFF, L15..L1, CNT, R1..R15, PRG
  SendC,         // low nibble, item = 10 - level (item 0 "PRG")
  SendD,         // high nibble
  Ottava,        // " +2" .. " -2"
  Uscita,        // bits 0-1 of the status byte
  PlayMuteSolo,  // bits 2-3 of the status byte
  Wrap,          // " 12" .. " 1", " ORG"
};

struct VoceControllo {
  TipoControllo tipo;
  int indice;                 // index in its control array
  std::string etichetta;      // caption beside the control ("" none)
  int traccia;                // -1 global, else 0..7
  int pos;                    // position in RecArr (0: none)
  Codifica cod;
  int bit;                    // Bit: the bit number
  int param;                  // parameter number sent, -1 stored only
  int min, max;               // range of the control's value (combo: 0 .. items - 1)
  int label;                  // index of the value label showing the value (TestoValore), -1 none
  std::vector<std::string> voci;  // combo items
};

// Every control of the editor bound to the record, globals first, then track by track.
const std::vector<VoceControllo>& TabControlli();
// The row of a control, or nullptr.
const VoceControllo* CercaControllo(TipoControllo tipo, int indice);
// Index of a row in TabControlli.
int IndiceRiga(const VoceControllo& c);

// One parameter change for InviaParamSysEx.
struct ParamCambio {
  int param;
  int valore;
  int negativo;
  bool operator==(const ParamCambio&) const = default;
};
struct Scrittura {
  int pos;
  int byte;
  bool operator==(const Scrittura&) const = default;
};

// What a change of a control did.
struct EsitoControllo {
  bool applicato = false;            // false: filling, a text control, or a value out of range
  std::vector<Scrittura> scritture;  // record bytes written, in order
  std::vector<ParamCambio> invii;    // parameter changes sent, in order
  int campoDeselezionato = -1;       // a slider ended pick mode: this program field gets its colours back
  // Effect type rows: the value slider's state after the change (enabled, value, label).
  bool fxAttivo = false;
  int fxValore = -1;
  std::string fxEtichetta;
};

// The value the control shows for the record (combo: item index; check: 0/1; slider: value).
// Out-of-range bytes give the neutral value. Text rows give 0.
int ValoreControllo(const VoceControllo& c, const RecArr& r);
// The text shown for a value: slider labels (tempo, split note, volume, pan, effect value) and
// combo items; "" otherwise.
std::string TestoValore(const VoceControllo& c, int valore);
// Pure: the bytes a value chosen on the control writes (reading the old byte where the control
// replaces part of it) and the parameter change it sends. Nothing for a value outside min..max
// or a text row. The effect type row gives only its own byte and send; ApplicaControllo adds
// the remembered value.
EsitoControllo ValoreInRecord(const VoceControllo& c, int valore, const RecArr& r);

// TabValoriFX as the settings keep it: [type 1..47][0 effect 1, 1 effect 2], row 0 unused.
using TabellaFX = std::array<std::array<int, 2>, 48>;
// Sends one parameter change (InviaParamSysEx).
using InviaParamFn = std::function<void(int param, int valore, int negativo)>;
inline InviaParamFn InviaParamVia(Invio& invio) {
  return [&invio](int p, int v, int n) { invio.InviaParamSysEx(p, v, n); };
}

// What the editor's handlers reach besides their own state.
struct ContestoEdit {
  TabellaFX& TabValoriFX;
  bool& FXTabModificata;
  InviaParamFn InviaParam;  // empty: nothing is sent
};

// ---- The record and its window -----------------------------------------------------------------

// Builds RecArr from arrangement indice (0..63) of a bank (kinds 1, 2) or user arrangement
// (kind 3) image. False, RecArr unchanged, for another kind, an index out of range or a short
// image.
bool EstraiArr(vuded::RecArr& rec, const WinImage& image, int indice, const NomiStrumento& nomi);

// The arrangement windows AggFileArr writes into, reached by (kind, window number). Implemented
// by the window registry.
class SorgentiRecArr {
 public:
  virtual ~SorgentiRecArr() = default;
  // The image of the bank window (kind 1 or 2; numFinestra ignored) or of the user arrangement
  // window numFinestra (kind 3); nullptr when it is not open. Writes go straight into it.
  virtual WinImage* ImmagineArr(int kind, int numFinestra) = 0;
  // Called after the image was written (the window may refresh what it shows of it).
  virtual void ImmagineScritta(int /*kind*/, int /*numFinestra*/) {}
  // Line indice (0..63) of that window's list, and its replacement.
  virtual std::string RigaLista(int kind, int numFinestra, int indice) = 0;
  virtual void SetRigaLista(int kind, int numFinestra, int indice, const std::string& riga) = 0;
};

// Writes RecArr back into the image of its source window: 0 written; 1 refused. A read-only
// user file is refused with message code 17 (title: the editor's caption); a source window that
// is not open (or a record not taken from a window) is refused silently. On refusal nothing is
// written and EditArrModificato and NomeArrModificato stay set.
int AggFileArr(StatoEditArr& st, SorgentiRecArr& finestre, Messaggi& msg);

// ---- Filling the editor ------------------------------------------------------------------------

struct ProgramTraccia {
  std::string nome;       // text field 3 + 2t
  std::string etichetta;  // text field 4 + 2t
};

// Everything VisualizzaArr shows.
struct VistaEditArr {
  std::string Caption;
  std::string Nome;   // text field 0: positions 1-10 without trailing blanks
  std::string Stile;  // text field 1: positions 132-141
  // One value per TabControlli() row (ValoreControllo); -1 = leave the control as it is (the
  // value slider of an effect whose type is "No Effect").
  std::vector<int> Valori;
  // Effect 1 and 2: the value slider (horizontal 0 and 1) enabled and its value label (24 and
  // 23) shown.
  std::array<bool, 2> EffettoAttivo{};
  std::array<ProgramTraccia, kNumTracce> Program;
};

// "Edit Arrangement  " + file name + ".arr / " + nome.
std::string CaptionEditArr(const vuded::RecArr& rec, const std::string& nome);
// The name and label of track t's program; an unknown bank or a number outside its bank shows
// blanks.
ProgramTraccia VisProgramTraccia(const vuded::RecArr& rec, int t, const NomiStrumento& nomi);
// Pure: the view of a record.
VistaEditArr VistaDaRecArr(const vuded::RecArr& rec, const NomiStrumento& nomi);
// VisualizzaArr: sets EditArrFilling, sets the caption, lets mostra fill the controls (whose
// handlers then do nothing), then clears EditArrFilling and EditArrModificato.
void VisualizzaArr(StatoEditArr& st, const NomiStrumento& nomi,
                   const std::function<void(const VistaEditArr&)>& mostra);
// Name of a split note 36..96 ("C2" .. "C7", "C4#" for 61); "" outside.
std::string VisNomeNota(int nota);

// ---- Handlers ----------------------------------------------------------------------------------

// Editor load: EditArrAperto set, EditArrModificato cleared, no program field selected.
void AperturaEditArr(StatoEditArr& st);
// The change of a combo, check box or slider to valore. Nothing while filling. Otherwise sets
// EditArrModificato, writes the record and sends. Sliders first end pick mode. The effect type
// also brings back the value remembered for the type: valoreSliderFx is the value slider's
// current value (the value handler runs only when the remembered value differs; -1: always);
// the window then sets the slider to fxValore with its own handler silent.
EsitoControllo ApplicaControllo(StatoEditArr& st, const VoceControllo& c, int valore,
                                ContestoEdit& ctx, int valoreSliderFx = -1);
// Key release in the name field: RecArr 1-10 = testo blank padded or cut, the caption shows the
// whole text; EditArrModificato and NomeArrModificato set. Returns the caption.
std::string CambiaNome(StatoEditArr& st, const std::string& testo);
// Click on text field campo. A program field (3, 5, .. 17) not yet selected becomes the selection
// and pick mode starts. Returns the field that gets its normal colours back, or -1.
int SelezionaCampoProgram(StatoEditArr& st, int campo);
// Ends pick mode (frmEditArr_DeselCampoProgram). Returns the field that gets its normal colours
// back, or -1.
int FinePick(StatoEditArr& st);
// Mute (even i) and solo (odd i) button i (0..15): updates StatoMuteSolo and sends. Returns the
// parameter changes sent.
std::vector<ParamCambio> PremiMuteSolo(StatoEditArr& st, int i, const InviaParamFn& invia);
// Closing the editor: with changes, asks (AvvisoSiNoAnnulla code 2, the caption as title).
// Cancel, and Yes when the write-back is refused, keep it open (EditArrAnnullato set, false);
// Yes writes back, No discards. True: the window closes; ChiusuraEditArr then ends the state.
bool RichiestaChiusuraEditArr(StatoEditArr& st, SorgentiRecArr& finestre, Messaggi& msg);
void ChiusuraEditArr(StatoEditArr& st);

// A program picked in a program list while PickProgram is set: indice the 0-based line clicked,
// lista that window's image (kinds 5..13). Stores program and bank in the selected track, sends
// parameter 10 + 10t and sets EditArrModificato; returns the texts of text fields SelTrackField
// and SelTrackField + 1. Nothing for no selected field, another kind or an index outside the list;
// a program-file record that refers to a bank other than 0..3 or a program of 128 or more is
// refused with message code 32 (title: the editor's caption).
std::optional<ProgramTraccia> AssegnaProgram(StatoEditArr& st, int indice, const WinImage& lista,
                                             const NomiStrumento& nomi, Messaggi& msg,
                                             const InviaParamFn& invia);

}  // namespace vuded
