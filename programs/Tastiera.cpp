/*
 * The on-screen keyboard's logic: turns points in the keys' frame into key indices, formats the
 * note and split texts, and drives a StatoTastiera from the window's events while sending MIDI
 * through Invio. Tastiera holds references to the state, the senders and the saved settings array;
 * Apertura loads the settings into the state and Chiusura writes part of them back. Key index i
 * plays note BaseOttava + i. NoteTenute and NoteAccordo are indexed by note number, Marcatore by
 * key index. Hold Chord copies the held notes into NoteAccordo, and in chord mode each key press
 * moves that chord so it starts on the pressed note.
 */
#include "programs/Tastiera.h"

#include <algorithm>

#include "core/midi/Codifica.h"
#include "shell/Config.h"

namespace vuded {

namespace {

constexpr int kParamSplit = 2;  // arrangement parameter 2: the split point

const char* const kNomiNote[12] = {"C/Do",   "C#/Do#", "D/Re",  "D#/Re#", "E/Mi",  "F/Fa",
                                   "F#/Fa#", "G/Sol",  "G#/Sol#", "A/La", "A#/La#", "B/Si"};

// White keys of an octave before note m (0..11) and whether m is black.
constexpr int kBianchiPrima[12] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
constexpr bool kNero[12] = {false, true, false, true, false, false,
                            true,  false, true, false, true, false};

int Limita(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// The saved setting i when the keyboard can show it, else its first-run value.
int Impostazione(const std::array<int, 17>& set, int i) {
  const int v = set[static_cast<std::size_t>(i)];
  return SetTastieraValido(i, v) ? v : SetTastieraDefault(i);
}

}  // namespace

// Negative indices are never black; for non-negative i, i % 12 stays within 0..11.
bool TastoNero(int i) { return i >= 0 && kNero[i % 12]; }

int LeftTasto(int i) {
  if (i < 0) return 0;
  const int m = i % 12;
  // For a white key: the white keys of the whole octaves before it plus those before m in its own
  // octave, times the key width. For example, i=14 gives (7+1)*252 = 2016.
  if (!kNero[m]) return ((i / 12) * 7 + kBianchiPrima[m]) * kLargBianco;
  // A black key sits a fixed offset right of the key before it, which is always white, so the
  // recursion goes only one step. For example, i=1 gives 0+160.
  const int scarto = (m == 1 || m == 6) ? 160 : (m == 8 ? 177 : 190);
  return LeftTasto(i - 1) + scarto;
}

int TastoInPunto(int x, int y) {
  if (y < 0 || x < 0) return -1;
  // Black keys are tested first because they lie over the upper part of the white keys; the loop
  // starts at 1 since key 0 is white.
  if (y < kAltNero) {
    for (int i = 1; i < kNumTasti; ++i) {
      if (!TastoNero(i)) continue;
      const int l = LeftTasto(i);
      if (x >= l && x < l + kLargNero) return i;
    }
  }
  if (y >= kAltBianco) return -1;
  // Below the black keys' height only white keys count. For example, x=600 gives white key 2,
  // octave 0, which maps to note 4; white key 35 maps to 60, the top C.
  const int bianco = x / kLargBianco;  // 36 white keys
  if (bianco >= 36) return -1;
  const int ottava = bianco / 7;
  const int w = bianco % 7;
  static constexpr int kNotaBianca[7] = {0, 2, 4, 5, 7, 9, 11};
  return ottava * 12 + kNotaBianca[w];
}

std::string TestoNota(int n) {
  if (n < 0) return std::string();
  return std::string(kNomiNote[n % 12]) + " (" + std::to_string(n) + ")";
}

std::string TestoSplit(int v) {
  static const char* const kLettere[12] = {" C", " C", " D", " D", " E", " F",
                                           " F", " G", " G", " A", " A", " B"};
  // The octave number is v/12 - 1 and the sharp goes after it. For example, v=61 gives " C" + "4"
  // + "#".
  std::string t = kLettere[v % 12] + std::to_string(v / 12 - 1);
  if (kNero[v % 12]) t += "#";
  return t;
}

int LeftMarcatore(int v, int ottava) {
  constexpr int w = kLargBianco;
  static constexpr int kScarto[12] = {0,         150,     w + 60,      w + 190,
                                      2 * w + 90, 3 * w,  3 * w + 150, 4 * w + 55,
                                      4 * w + 177, 5 * w + 68, 5 * w + 190, 6 * w + 80};
  const int xMarcatore = kTastiLeft - kLargMarcatore / 2 + 10;
  // q is how many octaves the split note lies above the first shown octave; each octave moves the
  // marker 7 white keys less q/2 twips. For example, v=60 at ottava 2 gives q=2, 2*1763 = 3526,
  // plus 0 and the start 5, so 3531.
  const int q = (v / 12 - 1) - ottava;
  return xMarcatore + q * (7 * w - q / 2) + kScarto[v % 12];
}

// The marker sits above the keys' top edge with a 20-twip gap.
int TopMarcatore() { return kTastiTop - kAltMarcatore - 20; }

const std::array<CursoreTastiera, kNumCursori>& TabCursori() {
  // Each row holds the name, status, first data byte and label offset. Pan and Bend start at 64,
  // which their label shows as 0.
  static const std::array<CursoreTastiera, kNumCursori> t = {{
      {"Volume", 0xB0, 0x07, 0},
      {"Pan", 0xB0, 0x0A, 64},
      {"Vel On", 0, 0, 0},
      {"Vel Off", 0, 0, 0},
      {"Att Time", 0xB0, 0x49, 0},
      {"Rel Time", 0xB0, 0x48, 0},
      {"Bend", 0xE0, 0x7F, 64},
      {"PMod", 0xB0, 0x01, 0},
      {"COMod", 0xB0, 0x02, 0},
      {"Reverb", 0xB0, 0x5B, 0},
      {"Chorus", 0xB0, 0x5D, 0},
  }};
  return t;
}

Tastiera::Tastiera(StatoTastiera& st, Invio& invio, std::array<int, 17>& setTastiera)
    : st_(st), invio_(invio), set_(setTastiera) {}

// ---- Opening and closing ------------------------------------------------------------------------

void Tastiera::Apertura() {
  invio_.strumento.LogNote = true;
  st_.Ottava = Impostazione(set_, 4);
  // BaseOttava is the note of key 0: octave setting 0 starts at note 12 and each step adds 12, so
  // the default Ottava 2 gives 36.
  st_.BaseOttava = 12 * st_.Ottava + 12;
  st_.CanaleTastiera = Impostazione(set_, 1);
  st_.CasellaClickKey = Impostazione(set_, 2) == 1;
  // Hold Note exists only in click mode.
  st_.CasellaHoldNote = st_.CasellaClickKey && Impostazione(set_, 3) == 1;

  // Settings 5..15 feed sliders 0..10; each Cursori_Change sends its controller and writes the
  // value back into set_.
  for (int j = 5; j <= 15; ++j) Cursori_Change(j - 5, Impostazione(set_, j));
  // This also sends the split parameter and places the marker; it reads st_.Ottava, so the octave
  // must be loaded first, as done above.
  CursoreSplit_Change(Impostazione(set_, 16));

  AzzeraNoteTenute();
  AzzeraAccordo();
  st_.CambioDaCodice = 0;
  st_.NotaCorrente = kNessunaNota;
  st_.Marcatore.fill(false);
  AggEtichetteOttava();

  st_.UltimaNota.clear();
  // Both hold controls are enabled only in click mode; in hover mode both are switched off.
  st_.HoldNoteAbilitato = true;
  st_.HoldChordAbilitato = true;
  if (!st_.CasellaClickKey) {
    st_.HoldNoteAbilitato = false;
    st_.HoldChordAbilitato = false;
  }
  // Only arrangement, song and global play change the split control; any other mode leaves
  // SplitAbilitato as it was.
  AggSplitCtl();
}

void Tastiera::Chiusura() {
  // The channel is silenced before the settings are stored. The sliders are saved by
  // Cursori_Change as they move, so only these five slots are written here.
  CommAllNoteOff_Click();
  set_[1] = st_.CanaleTastiera;
  set_[2] = st_.CasellaClickKey ? 1 : 0;
  set_[3] = st_.CasellaHoldNote ? 1 : 0;
  set_[4] = st_.Ottava;
  set_[16] = st_.NotaSplit;
}

// ---- Notes -------------------------------------------------------------------------------------

void Tastiera::SuonaNota(int n) {
  // k is the key index; a note outside the shown keys still sounds but gets no marker.
  const int k = n - st_.BaseOttava;
  st_.NotaCorrente = n;
  if (k >= 0 && k < kNumTasti) st_.Marcatore[static_cast<std::size_t>(k)] = true;
  // The velocity comes from the Vel On slider, which sends nothing by itself.
  invio_.NotaOn(Canale(), n, st_.ValoriCursori[kCursoreVelOn]);
  st_.UltimaNota = TestoNota(n);
}

void Tastiera::RilasciaNota(int n) {
  const int k = n - st_.BaseOttava;
  if (k >= 0 && k < kNumTasti) st_.Marcatore[static_cast<std::size_t>(k)] = false;
  st_.NotaCorrente = kNessunaNota;
  invio_.NotaOff(Canale(), n, st_.ValoriCursori[kCursoreVelOff]);
  st_.UltimaNota.clear();
}

void Tastiera::AzzeraTasti() {
  for (int i = 0; i < kNumTasti; ++i) {
    // With Ottava at most 3, BaseOttava + i reaches at most 48 + 60 = 108, the last slot of the
    // kNotaMax + 1 array. Only the shown keys' flags are cleared.
    st_.NoteTenute[static_cast<std::size_t>(st_.BaseOttava + i)] = 0;
    st_.Marcatore[static_cast<std::size_t>(i)] = false;
  }
}

void Tastiera::AzzeraNoteTenute() { st_.NoteTenute.fill(0); }

void Tastiera::AzzeraAccordo() {
  st_.ModoAccordo = 0;
  st_.NoteAccordo.fill(0);
}

int Tastiera::CiSonoNoteTenute() const {
  // Only notes kNotaMin..kNotaMax are scanned. The result is 1 or 0, and callers compare it with
  // 1.
  for (int n = kNotaMin; n <= kNotaMax; ++n)
    if (st_.NoteTenute[static_cast<std::size_t>(n)] == 1) return 1;
  return 0;
}

// Only clears the markers; SegnaNoteTenute puts back those of the held notes.
void Tastiera::RidisegnaTasti() { st_.Marcatore.fill(false); }

void Tastiera::SegnaNoteTenute() {
  for (int i = 0; i < kNumTasti; ++i)
    if (st_.NoteTenute[static_cast<std::size_t>(st_.BaseOttava + i)] == 1)
      st_.Marcatore[static_cast<std::size_t>(i)] = true;
}

void Tastiera::AggEtichetteOttava() {
  for (int i = 0; i < 6; ++i)
    st_.EtichetteOttave[static_cast<std::size_t>(i)] = "C" + std::to_string(st_.Ottava + i);
}

bool Tastiera::NoteInCorso() const {
  // NotaCorrente below kNessunaNota means a note was played and not yet released.
  return st_.NotaCorrente < kNessunaNota || CiSonoNoteTenute() == 1 || st_.ModoAccordo == 1;
}

// ---- Keys --------------------------------------------------------------------------------------

void Tastiera::Key_MouseDown(int i) {
  if (i < 0 || i >= kNumTasti) return;
  const int n = st_.BaseOttava + i;
  // In chord mode a press plays the captured chord moved to this note, in click mode and in hover
  // mode alike.
  if (st_.ModoAccordo == 1) {
    SuonaAccordo(n);
    return;
  }
  // In hover mode presses do nothing; Key_MouseMove plays the notes.
  if (!st_.CasellaClickKey) return;
  auto& tenuta = st_.NoteTenute[static_cast<std::size_t>(n)];
  // With Hold Note on, a second click on a held key releases it; a first click sounds the note and
  // flags it as held.
  if (st_.CasellaHoldNote && tenuta == 1) {
    tenuta = 0;
    RilasciaNota(n);
    return;
  }
  st_.NotaCorrente = n;
  SuonaNota(n);
  if (st_.CasellaHoldNote) tenuta = 1;
}

void Tastiera::Key_MouseUp(int i) {
  if (i < 0 || i >= kNumTasti) return;
  // Only plain click mode releases on button up; held notes and chords keep sounding.
  if (st_.ModoAccordo != 1 && st_.CasellaClickKey && !st_.CasellaHoldNote)
    RilasciaNota(st_.BaseOttava + i);
}

void Tastiera::Key_MouseMove(int i, int y) {
  if (st_.CasellaClickKey || i < 0 || i >= kNumTasti) return;
  const int n = st_.BaseOttava + i;
  // fascia is true in the lowest kFasciaRilascio twips of the key; black keys are shorter, so
  // their strip lies higher. For a white key this means y >= 1368.
  const bool fascia = y >= (TastoNero(i) ? kAltNero : kAltBianco) - kFasciaRilascio;
  // Inside the sounding key, only entering the strip releases it, with fixed velocity 64 rather
  // than the Vel Off slider, and UltimaNota is kept.
  if (n == st_.NotaCorrente) {
    if (!fascia) return;
    st_.Marcatore[static_cast<std::size_t>(i)] = false;
    st_.NotaCorrente = kNessunaNota;
    invio_.NotaOff(Canale(), n, 64);
    return;
  }
  // Moving onto another key first releases the previous note.
  if (st_.NotaCorrente < kNessunaNota) RilasciaNota(st_.NotaCorrente);
  // The release strip never starts a note: moving on inside it would sound and silence the key
  // at every step.
  if (fascia) return;
  SuonaNota(n);
}

void Tastiera::Fuori_MouseMove() {
  // Leaving the keys releases the hover note; in click mode the note waits for the button up.
  if (!st_.CasellaHoldNote && !st_.CasellaClickKey && st_.NotaCorrente < kNessunaNota)
    RilasciaNota(st_.NotaCorrente);
}

void Tastiera::SuonaAccordo(int n) {
  // Every note on the channel stops before the chord moves.
  invio_.InviaAllNotesOff(Canale());
  int basso = -1;
  // basso is the lowest captured note; the loop ends at the first flag found.
  for (int j = kNotaMin; j <= kNotaMax && basso < 0; ++j)
    if (st_.NoteAccordo[static_cast<std::size_t>(j)] == 1) basso = j;
  // Held flags and markers are cleared even when no chord was captured.
  AzzeraNoteTenute();
  AzzeraTasti();
  if (basso < 0) return;
  // d is the shift. For example, a chord of 60, 64, 67 and a press on 62 give d=2 and held notes
  // 62, 66, 69; notes that would leave 12..108 are dropped.
  const int d = n - basso;
  for (int j = kNotaMin; j <= kNotaMax; ++j)
    if (st_.NoteAccordo[static_cast<std::size_t>(j)] == 1 && j + d >= kNotaMin && j + d <= kNotaMax)
      st_.NoteTenute[static_cast<std::size_t>(j + d)] = 1;
  // The moved chord becomes the held notes and each of them sounds; the next press clears them
  // again.
  for (int j = kNotaMin; j <= kNotaMax; ++j)
    if (st_.NoteTenute[static_cast<std::size_t>(j)] == 1) SuonaNota(j);
}

// ---- Buttons, boxes, octave and channel ---------------------------------------------------------

void Tastiera::CommHoldChord_Click() {
  // At least one held note is needed. The chord is a copy of NoteTenute, and Hold Chord stays
  // disabled until All Notes Off.
  if (CiSonoNoteTenute() != 1) return;
  st_.ModoAccordo = 1;
  st_.HoldChordAbilitato = false;
  for (int n = kNotaMin; n <= kNotaMax; ++n)
    st_.NoteAccordo[static_cast<std::size_t>(n)] = st_.NoteTenute[static_cast<std::size_t>(n)];
}

void Tastiera::CommAllNoteOff_Click() {
  // The message display is emptied before the send and then given the port's MidiHdr.
  invio_.VisMsgEx("");
  invio_.InviaAllNotesOff(Canale());
  invio_.VisMsgEx(invio_.port.st.MidiHdr);
  // Every note has just been silenced: no flag may survive (not even of a note outside the keys
  // shown), or the next Hold Chord would capture notes that no longer sound.
  AzzeraTasti();
  AzzeraNoteTenute();
  st_.Marcatore.fill(false);
  st_.NotaCorrente = kNessunaNota;
  AzzeraAccordo();
  // Hold Chord is enabled again only when click mode and Hold Note are both on.
  st_.HoldChordAbilitato = st_.CasellaClickKey && st_.CasellaHoldNote;
  st_.UltimaNota.clear();
}

void Tastiera::ImpostaHoldNote(bool v) {
  if (st_.CasellaHoldNote == v) return;
  // CambioDaCodice tells CasellaHoldNote_Click that code, not the user, changed the box.
  st_.CambioDaCodice = 1;
  st_.CasellaHoldNote = v;
  CasellaHoldNote_Click();
}

void Tastiera::CasellaHoldNote_Click() {
  // In chord mode any Hold Note change ends the chord with All Notes Off and drops the code flag.
  if (st_.ModoAccordo == 1) {
    st_.CambioDaCodice = 0;
    CommAllNoteOff_Click();
    return;
  }
  // A change made by ImpostaHoldNote outside chord mode sends nothing; the caller decides whether
  // to silence.
  if (st_.CambioDaCodice == 1) {
    st_.CambioDaCodice = 0;
    return;
  }
  // A Hold Note toggle by the user silences everything.
  CommAllNoteOff_Click();
}

void Tastiera::CasellaClickKey_Click() {
  // A mode switch during a chord unchecks Hold Note, silences everything and disables both hold
  // controls.
  if (st_.ModoAccordo == 1) {
    ImpostaHoldNote(false);
    CommAllNoteOff_Click();
    st_.HoldNoteAbilitato = false;
    st_.HoldChordAbilitato = false;
    return;
  }
  if (st_.CambioDaCodice == 1) {
    st_.CambioDaCodice = 0;
    return;
  }
  // Without Hold Note only the enabled states follow the mode: Hold Note is usable in click mode,
  // and Hold Chord is off in hover mode.
  if (!st_.CasellaHoldNote) {
    st_.HoldNoteAbilitato = st_.CasellaClickKey;
    if (!st_.CasellaClickKey) st_.HoldChordAbilitato = false;  // no chord in hover mode
    return;
  }
  // ImpostaHoldNote unchecks the box without sending anything, because of CambioDaCodice; the All
  // Notes Off that follows then releases what was held.
  ImpostaHoldNote(false);
  CommAllNoteOff_Click();
  st_.HoldNoteAbilitato = false;
  st_.HoldChordAbilitato = false;
}

void Tastiera::CursoreOttava_Change(int valore) {
  // Clamping to 0..3 keeps BaseOttava within 12..48.
  st_.Ottava = Limita(valore, 0, 3);
  st_.BaseOttava = 12 * st_.Ottava + 12;
  AggEtichetteOttava();
  // The split note is kept; the marker position is recomputed and the split parameter is sent
  // again.
  CursoreSplit_Change(st_.NotaSplit);
  // The markers follow the held notes into the new range; held notes outside the shown keys get
  // none.
  if (CiSonoNoteTenute() == 1) {
    RidisegnaTasti();
    SegnaNoteTenute();
  }
}

void Tastiera::ComboCanale_Click(int indice) {
  indice = Limita(indice, 0, 15);
  if (indice == st_.CanaleTastiera) return;
  // What sounds on the old channel is silenced there first: on the new channel its note off would
  // reach no note.
  if (NoteInCorso()) CommAllNoteOff_Click();
  st_.CanaleTastiera = indice;
}

// ---- Controllers, split and modes --------------------------------------------------------------

void Tastiera::Cursori_Change(int i, int valore) {
  if (i < 0 || i >= kNumCursori) return;
  // For example, Pan at 64 is labelled 0 because of its offset of 64.
  const int v = Limita(valore, 0, 127);
  const CursoreTastiera& c = TabCursori()[static_cast<std::size_t>(i)];
  st_.ValoriCursori[static_cast<std::size_t>(i)] = v;
  st_.EtichetteValori[static_cast<std::size_t>(i)] = std::to_string(v - c.scostamento);
  std::optional<std::uint32_t> m;
  // The velocity sliders (status 0) send nothing but still store the value that SuonaNota and
  // RilasciaNota read.
  if (c.status == 0xB0) m = MsgControlChange(Canale(), c.dato1, v);
  if (c.status == 0xE0) m = MsgPitchBend(Canale(), c.dato1, v);
  if (m) {
    invio_.port.st.MidiMsg = *m;
    invio_.port.InviaMsgCorto();
  }
  // Slider i is saved in settings slot i + 5, the slots that Apertura reads back.
  set_[static_cast<std::size_t>(i + 5)] = v;
  if (m) {
    invio_.VisMsgEx("");
    invio_.VisMsgEx(ByteMsgCorto(*m, 3));
  }
}

void Tastiera::CursoreSplit_Change(int valore) {
  const int v = Limita(valore, kSplitMin, kSplitMax);
  st_.NotaSplit = v;
  st_.TestoNotaSplit = TestoSplit(v);
  st_.MarcatoreLeft = LeftMarcatore(v, st_.Ottava);
  // The split parameter is sent at every change, including at opening and on an octave change.
  invio_.InviaParamSysEx(kParamSplit, v, 0);
}

void Tastiera::AggSplitCtl() {
  switch (invio_.strumento.ModoStrumento) {
    case ModoArrPlay: st_.SplitAbilitato = true; break;
    case ModoSongPlay:
    case ModoGlobal: st_.SplitAbilitato = false; break;
    default: break;
  }
}

void Tastiera::ModoConSilenzio(bool arrPlay) {
  invio_.VisMsgEx("");
  if (arrPlay)
    invio_.InviaModeArrPlay();
  else
    invio_.InviaModeSongPlay();
  invio_.VisMsgEx(invio_.port.st.MidiHdr);
  // The monitor keeps showing the mode change, not the All Notes Off that follows.
  const bool log = invio_.strumento.LogMonitor;
  // LogMonitor is switched off only for the All Notes Off and then restored to whatever it was.
  invio_.strumento.LogMonitor = false;
  CommAllNoteOff_Click();
  invio_.strumento.LogMonitor = log;
  AggSplitCtl();
}

void Tastiera::CommArrPlay_Click() { ModoConSilenzio(true); }

void Tastiera::CommSongPlay_Click() { ModoConSilenzio(false); }

}  // namespace vuded
