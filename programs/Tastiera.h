#pragma once
// The on-screen keyboard's logic, without widgets: which note each key plays, the click and hover
// modes, Hold Note and Hold Chord, All Notes Off, the octave shift, the eleven controller sliders,
// the split selector and the two mode buttons. The window frmTastiera holds a StatoTastiera, runs
// these operations from its events and then shows what the state says (markers, texts, enabled
// controls). Every message goes out through the senders (Invio) on the keyboard's own channel.
#include <array>
#include <cstdint>
#include <string>

#include "core/midi/Invio.h"

namespace vuded {

constexpr int kNumTasti = 61;      // keys 0..60, five octaves and a top C
constexpr int kNotaMin = 12;
constexpr int kNotaMax = 108;
constexpr int kNessunaNota = 200;  // NotaCorrente when no note was played last
constexpr int kSplitMin = 36;
constexpr int kSplitMax = 96;
constexpr int kNumCursori = 11;    // controller sliders 0..10

// Key sizes and places in twips (a key's own coordinates start at its top-left corner).
constexpr int kLargBianco = 252;
constexpr int kAltBianco = 1404;
constexpr int kLargNero = 156;
constexpr int kAltNero = 972;
constexpr int kFasciaRilascio = 36;  // lowest strip of a key that releases its note in hover mode
// The keys' frame in the window.
constexpr int kTastiTop = 2650;
constexpr int kTastiLeft = 70;
// The split marker over the keys.
constexpr int kLargMarcatore = 150;
constexpr int kAltMarcatore = 150;

bool TastoNero(int i);
// Left edge of key i inside the keys' frame: white keys side by side from 0, a black key 160
// (C#, F#), 190 (D#, A#) or 177 (G#) right of the key before it.
int LeftTasto(int i);
// The key under a point of the frame (twips), black keys lying over the white ones; -1 for none.
// y comes back in the key's own coordinates.
int TastoInPunto(int x, int y);

// "C/Do (60)": the name of n Mod 12, " (", the number, ")".
std::string TestoNota(int n);
// The split note as the selector shows it: " C4", " C4#" ...
std::string TestoSplit(int v);
// Left of the split marker in the window (twips) for split note v at octave setting ottava.
int LeftMarcatore(int v, int ottava);
int TopMarcatore();

// One controller slider: its name, what it sends and how its value label reads.
struct CursoreTastiera {
  const char* nome;
  int status;      // B0h, E0h; 0 for the two velocity sliders (nothing sent)
  int dato1;       // controller number, or 7Fh for the bend's first data byte
  int scostamento; // the value label shows v - scostamento
};
const std::array<CursoreTastiera, kNumCursori>& TabCursori();
constexpr int kCursoreVelOn = 2;
constexpr int kCursoreVelOff = 3;

// The keyboard window's state (lives while the window is open) and the controls as the logic
// sees them.
struct StatoTastiera {
  // Controls.
  int CanaleTastiera = 0;        // keyboard MIDI channel 0..15
  bool CasellaClickKey = true;
  bool CasellaHoldNote = false;
  bool HoldNoteAbilitato = true;
  bool HoldChordAbilitato = true;
  int Ottava = 2;                // octave setting 0..3
  std::array<int, kNumCursori> ValoriCursori{};  // the controller sliders' values
  int NotaSplit = 60;            // split note 36..96
  bool SplitAbilitato = true;    // the split selector enabled and its marker shown

  // Window values.
  int BaseOttava = 36;
  int NotaCorrente = kNessunaNota;
  std::array<std::uint8_t, kNotaMax + 1> NoteTenute{};
  std::array<std::uint8_t, kNotaMax + 1> NoteAccordo{};
  int ModoAccordo = 0;
  int CambioDaCodice = 0;

  // What the window shows.
  std::array<bool, kNumTasti> Marcatore{};  // a note marker is drawn on the key
  std::string UltimaNota;                    // last note played
  std::string TestoNotaSplit;                // split note
  std::array<std::string, kNumCursori> EtichetteValori;  // slider values
  std::array<std::string, 6> EtichetteOttave;  // octave labels "C1".."C7"
  int MarcatoreLeft = 0;
};

class Tastiera {
 public:
  // setTastiera: the sixteen saved settings [1..16] (kept in the settings file).
  Tastiera(StatoTastiera& st, Invio& invio, std::array<int, 17>& setTastiera);

  // Opening: controls from the settings (each value checked), LogNote on, the sliders' messages,
  // the split marker and parameter, the play state and the split controls.
  void Apertura();
  // Closing: All Notes Off, the settings kept for the next opening.
  void Chiusura();

  // Notes.
  void SuonaNota(int n);
  void RilasciaNota(int n);
  void AzzeraTasti();
  void AzzeraNoteTenute();
  void AzzeraAccordo();
  int CiSonoNoteTenute() const;
  void RidisegnaTasti();
  void SegnaNoteTenute();
  void AggEtichetteOttava();

  // Events: a key pressed, released, the pointer over a key (y in the key, twips) or off the keys.
  void Key_MouseDown(int i);
  void Key_MouseUp(int i);
  void Key_MouseMove(int i, int y);
  void Fuori_MouseMove();
  // The boxes have already taken their new value.
  void CasellaClickKey_Click();
  void CasellaHoldNote_Click();
  void CommHoldChord_Click();
  void CommAllNoteOff_Click();
  void CursoreOttava_Change(int valore);
  void ComboCanale_Click(int indice);

  // Controllers, split and modes.
  void Cursori_Change(int i, int valore);
  void CursoreSplit_Change(int valore);
  void AggSplitCtl();
  void CommArrPlay_Click();
  void CommSongPlay_Click();

  // Whether a note sounds or is held (the current note, a held flag, chord mode).
  bool NoteInCorso() const;

 private:
  int Canale() const { return st_.CanaleTastiera; }
  // The window's own code unchecks or checks Hold Note: its Click runs, told by CambioDaCodice.
  void ImpostaHoldNote(bool v);
  void SuonaAccordo(int n);
  void ModoConSilenzio(bool arrPlay);

  StatoTastiera& st_;
  Invio& invio_;
  std::array<int, 17>& set_;
};

}  // namespace vuded
