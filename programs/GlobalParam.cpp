/*
 * Translates between the global-parameter controls and the nine stored rows of MatriceGlobal. Each
 * control maps to a column through small encoders, and each change of a stored value writes the
 * current row and sends it whole through Invio. AggSSTab fills the controls from a row through the
 * Imposta helpers, which run a handler only for a value that differs, so filling itself sends;
 * AggMatGlobalParam writes the controls back. Switching sets saves the old row before loading the
 * new one, and the channel combo touches only Invio's state, never the matrix.
 */
#include "programs/GlobalParam.h"

#include <algorithm>

#include "shell/Config.h"

namespace vuded {

namespace {

constexpr int kColTune = 0;
constexpr int kColDamper = 2;
constexpr int kColScala = 7;  // user scale, notes C..B in columns 7..18

// ComboParametri(k) -> column, k = 0..8.
constexpr int kColonne[9] = {1, 19, 20, 5, 6, 21, 22, 3, 4};

std::vector<std::string> Numeri(int da, int a) {
  std::vector<std::string> v;
  for (int i = da; i <= a; ++i) v.push_back(" " + std::to_string(i));
  return v;
}

const std::vector<std::string>& Trasposizioni() {
  static const std::vector<std::string> v = [] {
    std::vector<std::string> t;
    // There are 25 items: index 0 is " 12", index 12 is " 0", and indices 13..24 run "-1".."-12",
    // the order that TransposeInMatrice and IndiceTranspose encode.
    for (int i = 12; i >= 0; --i) t.push_back(" " + std::to_string(i));
    for (int i = 1; i <= 12; ++i) t.push_back("-" + std::to_string(i));
    return t;
  }();
  return v;
}

const std::vector<std::string>& TipiScala() {
  static const std::vector<std::string> v = {
      "EQUAL TEMP", "EQUAL TEMP 2", "PURE MAJOR",   "PURE MINOR", "ARABIC PYTAGOREAN",
      "WERKMEISTER", "KIRNBERGER",  "SLENDRO",      "PELOG",      "USER SCALE"};
  return v;
}

const std::vector<std::string>& Tonalita() {
  static const std::vector<std::string> v = {" C", " C#", " D",  " D#", " E",  " F",
                                             " F#", " G", " G#", " A",  " A#", " B"};
  return v;
}

const std::vector<std::string>& FunzioniPedale() {
  static const std::vector<std::string> v = {
      "OFF",           "START/STOP",       "SYNC START/STOP",  "RESET",
      "INTRO/ENDING 1", "INTRO/ENDING 2",  "FILL 1",           "FILL 2",
      "VARIATION 1",   "VARIATION 2",      "VARIATION 3",      "VARIATION 4",
      "CHORD HOLD",    "BASS INVERSION",   "SCALE CHANGE",     "ARRANGEMENT UP",
      "ARRANGEMENT DOWN", "PROGRAM UP",    "PROGRAM DOWN",     "VARIATION UP",
      "VARIATION DOWN", "PUNCH IN/OUT",    "EFFECT 1 ON/OFF",  "EFFECT 2 ON/OFF",
      "DRUM MUTE",     "PERC MUTE",        "BASS MUTE",        "ACC1 MUTE",
      "ACC2 MUTE",     "ACC3 MUTE",        "KB VOLUME",        "EXPRESSION",
      "VDF CUTOFF",    "EFFECT CONTROL",   "DATA ENTRY",       "OFF",
      "OFF",           "KBD LOCK",         "TEP TEMPO",        "SOUND HOLD ON/OFF",
      "SUSTAIN ON/OFF", "FADE IN/OUT",     "ENSEMBLE ON/OFF",  "MASTER VOLUME"};
  return v;
}

// A stored value as the list index it selects; 0 for a value the list does not hold.
int IndiceDaMatrice(int k, int s) {
  const int col = ColonnaCombo(k);
  // A stored value out of range shows the neutral item, which is index 12 (" 0") for transpose and
  // the first item elsewhere; larger values that are in range are capped at the list's last item.
  if (!ValoreGlobalParamValido(col, s)) return k == 0 ? 12 : 0;
  if (k == 0) return IndiceTranspose(s);
  return std::min(s, static_cast<int>(VociCombo(k).size()) - 1);
}

}  // namespace

int TuneInMatrice(int v) {
  // Negative values wrap into one byte: -3 becomes 253 and -50 becomes 206; input is clamped
  // first, so 70 stores 50.
  v = std::clamp(v, -50, 50);
  return v >= 0 ? v : v + 256;
}

int TuneDaMatrice(int s) {
  // This undoes TuneInMatrice: 253 reads -3, while 51..205 and anything outside 0..255 read 0.
  if (s >= 206 && s <= 255) return s - 256;
  if (s >= 0 && s <= 50) return s;
  return 0;
}

int TransposeInMatrice(int indice) {
  indice = std::clamp(indice, 0, 24);
  // Index 0 (" 12") stores 12, index 12 (" 0") stores 0, index 13 ("-1") stores 255 and index 24
  // ("-12") stores 244, so downward shifts wrap as in TuneInMatrice.
  return indice <= 12 ? 12 - indice : 268 - indice;
}

int IndiceTranspose(int s) {
  // This is the exact inverse on 0..12 and 244..255; e.g. 250 gives 18, the "-6" item, and any
  // other value falls back to index 12.
  if (s >= 0 && s < 13) return 12 - s;
  if (s >= 244 && s <= 255) return 268 - s;
  return 12;  // " 0"
}

int ColonnaCombo(int k) { return k >= 0 && k <= 8 ? kColonne[k] : -1; }

const std::vector<std::string>& VociCombo(int k) {
  static const std::vector<std::string> curve = Numeri(1, 8);
  static const std::vector<std::string> canali = Numeri(1, 16);
  switch (k) {
    case 0: return Trasposizioni();
    case 1:
    case 2: return curve;
    case 3:
    case 5: return TipiScala();
    case 4:
    case 6: return Tonalita();
    case 7:
    case 8: return FunzioniPedale();
    default: return canali;
  }
}

const std::array<std::string, kNumSet>& NomiSet() {
  static const std::array<std::string, kNumSet> n = {"DEFAULT", "User 1", "User 2",
                                                      "User 3",  "User 4", "User 5",
                                                      "User 6",  "User 7", "User 8"};
  return n;
}

StatoGlobalParam::StatoGlobalParam() {
  // Every combo starts with no selection, so the first ImpostaCombo for each always differs and
  // runs its handler.
  ComboParametri.fill(kNessunaScelta);
  EtichetteScalaUtente.fill("0");
}

GlobalParam::GlobalParam(StatoGlobalParam& st, Invio& invio, MatriceGlobal& mat)
    : st_(st), invio_(invio), mat_(mat) {}

void GlobalParam::Invia() { invio_.InviaGlobalParam(Riga()); }

// ---- Opening and closing ------------------------------------------------------------------------

void GlobalParam::Apertura() {
  st_.InCaricamento = true;
  const int ultimo = mat_[kRigaUltimoSet][0];
  // The row shown last is kept at (9, 0); a value outside 0..8 there falls back to row 0,
  // "DEFAULT".
  st_.RigaCorrente = ultimo >= 0 && ultimo < kNumSet ? ultimo : 0;
  st_.ListaSet = st_.RigaCorrente;  // only the list moves: its click does nothing while loading
  AggSSTab();
  st_.InCaricamento = false;
}

void GlobalParam::Chiusura() { AggMatGlobalParam(); }

void GlobalParam::AggMatGlobalParam() {
  auto& r = Riga();
  r[kColTune] = TuneInMatrice(st_.CursoreMasterTune);
  // Only combos 0..8 are stored, since the channel combo 9 lives in Invio's state; a combo without
  // a selection (-1) leaves its column as it was, and so does an unset Damper.
  for (int k = 0; k <= 8; ++k) {
    const int i = st_.ComboParametri[static_cast<std::size_t>(k)];
    if (i == kNessunaScelta) continue;
    r[static_cast<std::size_t>(ColonnaCombo(k))] = k == 0 ? TransposeInMatrice(i) : i;
  }
  if (st_.Damper != kNessunaScelta) r[kColDamper] = st_.Damper == 1 ? 1 : 0;
  for (int j = 0; j < kNumScalaUtente; ++j)
    r[static_cast<std::size_t>(kColScala + j)] = TuneInMatrice(st_.CursoriScalaUtente[static_cast<std::size_t>(j)]);
  mat_[kRigaUltimoSet][0] = st_.RigaCorrente;
}

void GlobalParam::AggSSTab() {
  auto& r = Riga();
  // A value no control can show (a settings file made by hand) becomes 0 before it is shown or
  // sent.
  for (int c = 0; c <= 22; ++c)
    if (!ValoreGlobalParamValido(c, r[static_cast<std::size_t>(c)])) r[static_cast<std::size_t>(c)] = 0;
  auto col = [&r](int c) { return r[static_cast<std::size_t>(c)]; };
  const int canale = invio_.strumento.GlobalChannel;
  // The channel combo is filled from GlobalChannel first, and its handler only stores the value
  // back there, so a channel outside 0..15 is reset to 0 before any of the following controls send
  // a dump.
  ImpostaCombo(kComboCanale, canale >= 0 && canale <= 15 ? canale : 0);
  ImpostaMT(TuneDaMatrice(col(kColTune)));
  ImpostaCombo(0, IndiceDaMatrice(0, col(ColonnaCombo(0))));
  ImpostaDamper(col(kColDamper) == 1 ? 1 : 0);
  for (int k : {7, 8, 3, 4}) ImpostaCombo(k, IndiceDaMatrice(k, col(ColonnaCombo(k))));
  for (int j = 0; j < kNumScalaUtente; ++j) ImpostaUS(j, TuneDaMatrice(col(kColScala + j)));
  for (int k : {1, 2, 5, 6}) ImpostaCombo(k, IndiceDaMatrice(k, col(ColonnaCombo(k))));
}

// ---- Values set from code -----------------------------------------------------------------------

void GlobalParam::ImpostaCombo(int k, int indice) {
  // An unchanged value returns here, so refilling a set sends only for the controls that actually
  // move.
  if (st_.ComboParametri[static_cast<std::size_t>(k)] == indice) return;
  ComboParametri_Click(k, indice);
}

void GlobalParam::ImpostaMT(int v) {
  if (st_.CursoreMasterTune == v) return;
  CursoreMasterTune_Change(v);
}

void GlobalParam::ImpostaUS(int j, int v) {
  if (st_.CursoriScalaUtente[static_cast<std::size_t>(j)] == v) return;
  CursoriScalaUtente_Change(j, v);
}

void GlobalParam::ImpostaDamper(int valore) {
  if (st_.Damper == valore) return;
  SceltaDamper_Click(valore == 1);
}

// ---- Control changes ----------------------------------------------------------------------------

void GlobalParam::ComboParametri_Click(int k, int indice) {
  if (k < 0 || k >= kNumComboParametri) return;
  const int n = static_cast<int>(VociCombo(k).size());
  if (indice < 0 || indice >= n) return;
  st_.ComboParametri[static_cast<std::size_t>(k)] = indice;
  if (k == kComboCanale) {
    // Every later system-exclusive message carries the new channel; nothing is sent now.
    invio_.strumento.GlobalChannel = indice;
    return;
  }
  Riga()[static_cast<std::size_t>(ColonnaCombo(k))] = k == 0 ? TransposeInMatrice(indice) : indice;
  Invia();
}

void GlobalParam::CursoreMasterTune_Change(int v) {
  v = std::clamp(v, -50, 50);
  st_.CursoreMasterTune = v;
  st_.EtichettaMasterTune = std::to_string(v);
  Riga()[kColTune] = TuneInMatrice(v);
  Invia();
}

void GlobalParam::CursoriScalaUtente_Change(int j, int v) {
  if (j < 0 || j >= kNumScalaUtente) return;
  v = std::clamp(v, -50, 50);
  st_.CursoriScalaUtente[static_cast<std::size_t>(j)] = v;
  st_.EtichetteScalaUtente[static_cast<std::size_t>(j)] = std::to_string(v);
  Riga()[static_cast<std::size_t>(kColScala + j)] = TuneInMatrice(v);
  Invia();
}

void GlobalParam::SceltaDamper_Click(bool meno) {
  st_.Damper = meno ? 1 : 0;
  Riga()[kColDamper] = meno ? 1 : 0;
  Invia();
}

void GlobalParam::ListaSet_Click(int indice) {
  if (st_.InCaricamento) return;
  if (indice < 0 || indice >= kNumSet) return;
  // The controls are written into the old set before RigaCorrente moves; in the reverse order they
  // would overwrite the set being opened.
  AggMatGlobalParam();
  st_.ListaSet = indice;
  st_.RigaCorrente = indice;
  AggSSTab();
  // This send happens even when AggSSTab changed no control and so sent nothing, so the newly
  // chosen set always reaches the instrument.
  Invia();
}

void GlobalParam::CommResetMT_Click() {
  auto& r = Riga();
  // Columns 7..18, the user scale, are left alone; AggSSTab then moves the controls to the zeros,
  // and for transpose a 0 reads as index 12 (" 0").
  for (int c = 0; c <= 6; ++c) r[static_cast<std::size_t>(c)] = 0;
  for (int c = 19; c <= 22; ++c) r[static_cast<std::size_t>(c)] = 0;
  AggSSTab();
  Invia();
}

void GlobalParam::CommResetUS_Click() {
  for (int c = kColScala; c < kColScala + kNumScalaUtente; ++c) {
    Riga()[static_cast<std::size_t>(c)] = 0;
    // The column is zeroed even when its slider is already at 0 and ImpostaUS does nothing; the
    // single Invia after the loop sends the set whatever the sliders did.
    ImpostaUS(c - kColScala, 0);
  }
  Invia();
}

void GlobalParam::CommGlobal_Click() { invio_.InviaModeGlobal(); }

}  // namespace vuded
