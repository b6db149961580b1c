// The arrangement editor's record: control mapping, range checks, taking an arrangement out of its
// window and writing it back, program picks, pick mode, effect memory, mute and solo.
#include "arrangements/RecArr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/ScriptedPrompts.h"
#include "core/midi/Codifica.h"

namespace vuded {
namespace {

using T = TipoControllo;

// Builds instrument names whose text carries the bank letter and slot, so a test reading a name
// back can tell which table was consulted. There are five banks of 64 program names, each bank one
// string of ten-character names, then 16 drum kit names and 80 style names.
NomiStrumento Nomi() {
  NomiStrumento n;
  char buf[16];
  for (int b = 0; b < 5; ++b)
    for (int k = 0; k < 64; ++k) {
      // Each format fills exactly ten characters and std::string(buf, 10) takes just those, so the
      // terminator never enters the table; b = 1, k = 5 gives "PrgB05    ".
      std::snprintf(buf, sizeof buf, "Prg%c%02d    ", "ABCDE"[b], k);
      n.ProgramNames[static_cast<std::size_t>(b)] += std::string(buf, 10);
    }
  for (int k = 0; k < 16; ++k) {
    std::snprintf(buf, sizeof buf, "Kit%02d     ", k);
    n.DrumKitNames += std::string(buf, 10);
  }
  for (int k = 0; k < 80; ++k) {
    std::snprintf(buf, sizeof buf, "Style%02d   ", k);
    n.StyleNames[static_cast<std::size_t>(k)] = std::string(buf, 10);
  }
  return n;
}

// A 131-byte record named nome with the given bytes (position in RecArr -> byte).
std::string Record(const std::string& nome, const std::map<int, int>& byte = {}) {
  // Positions not named in byte stay zero. The name is padded with blanks or cut to its first ten
  // characters.
  std::string r(kLenRecArr, '\0');
  r.replace(0, 10, (nome + std::string(10, ' ')).substr(0, 10));
  // Record positions are 1-based, hence pos - 1: the pair {15, 90} sets r[14].
  for (auto [pos, b] : byte) r[static_cast<std::size_t>(pos - 1)] = static_cast<char>(b);
  return r;
}

// An arrangement file with rec at entry i.
std::string FileArr(int i, const std::string& rec) {
  // The rest of the file is blanks. The record goes to entry i and its first ten bytes, the name,
  // also go to slot i of the name table, so the list and the record agree.
  std::string f(kLenFileArr, ' ');
  f.replace(static_cast<std::size_t>(kOffRecArr + kLenRecArr * i), kLenRecArr, rec);
  f.replace(static_cast<std::size_t>(kOffNomiArr + kLenNome * i), kLenNome, rec.substr(0, 10));
  return f;
}

// A program file whose program p is named "Own%02d" and whose record p starts with head.
std::string FilePcg(int p = -1, const std::string& head = "") {
  // The first four bytes hold "KORG" and everything else starts at zero. Names run from "Own00" to
  // "Own63".
  std::string f(kLenFilePcg, '\0');
  f.replace(0, 4, "KORG");
  char buf[16];
  for (int k = 0; k < 64; ++k) {
    std::snprintf(buf, sizeof buf, "Own%02d     ", k);
    f.replace(static_cast<std::size_t>(kOffNomiPcg + kLenNome * k), kLenNome, std::string(buf, 10));
  }
  // With the default p = -1 every program record stays zero. Otherwise head overwrites only the
  // first head.size() bytes of record p.
  if (p >= 0) f.replace(static_cast<std::size_t>(kOffRecPcg + kLenRecPcg * p), head.size(), head);
  return f;
}

// Head of a program-file record that refers to internal program prog of bank.
std::string Rif(int bank, int prog) {
  // Three bytes, 0x01 then the bank and the program, the form ProgramPickForEachSource and
  // ProgramPickRefusals place at the head of a record.
  return std::string{'\x01', static_cast<char>(bank), static_cast<char>(prog)};
}

// Renders each byte as two upper-case hex digits with one space between bytes. The trailing space
// is dropped and empty input gives "".
std::string Hex(const std::string& s) {
  std::string h;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    h += buf;
  }
  if (!h.empty()) h.pop_back();
  return h;
}

// Builds the parameter-change message on channel 0 and renders it as hex, so the tables below can
// compare whole messages as text. The result is dereferenced without a check.
std::string Bytes(const ParamCambio& p) { return Hex(*MsgSysExParam(0, p.param, p.valore, p.negativo)); }

// The window registry as AggFileArr sees it.
class Finestre : public SorgentiRecArr {
 public:
  // User arrangement windows are keyed by kind and window number. Every other kind is looked up
  // under number 0, so a bank window is found whatever number is asked for. An absent window gives
  // nullptr, which AggFileArr answers with 1 (see SourceWindowNotOpenIsNotWritten).
  WinImage* ImmagineArr(int kind, int num) override {
    auto it = img.find({kind, kind == KindArrU ? num : 0});
    return it == img.end() ? nullptr : &it->second;
  }
  // Logs every write-back so a test can count them.
  void ImmagineScritta(int kind, int num) override { scritte.push_back({kind, num}); }
  // operator[] creates an empty entry, so a line never set reads as "".
  std::string RigaLista(int kind, int num, int i) override { return righe[{kind, num}][i]; }
  void SetRigaLista(int kind, int num, int i, const std::string& r) override { righe[{kind, num}][i] = r; }

  WinImage& I(int kind, int num) { return img[{kind, num}]; }
  std::map<int, std::string>& R(int kind, int num) { return righe[{kind, num}]; }

  std::map<std::pair<int, int>, WinImage> img;
  std::map<std::pair<int, int>, std::map<int, std::string>> righe;
  std::vector<std::pair<int, int>> scritte;
};

// Each test gets a fresh fixture. The message texts expected below are those of the language set
// by ImpostaLingua(2).
class RecArrTest : public ::testing::Test {
 protected:
  // prompts is declared before msg, so it is built first and msg can hold it from construction.
  RecArrTest() : msg(prompts) { msg.ImpostaLingua(2); }

  // Stands in for the MIDI sender: each parameter change is appended to inviati as (parameter,
  // value, negative flag) so tests can compare what would have gone out.
  InviaParamFn Cattura() {
    return [this](int p, int v, int n) { inviati.push_back({p, v, n}); };
  }
  // Bundles the effect memory table, its modified flag and a capturing sender. Changes
  // ApplicaControllo makes to tabFx and fxMod land in the fixture.
  ContestoEdit Ctx() { return ContestoEdit{tabFx, fxMod, Cattura()}; }
  const VoceControllo& Riga(T tipo, int indice) {
    const VoceControllo* c = CercaControllo(tipo, indice);
    EXPECT_NE(c, nullptr) << static_cast<int>(tipo) << " " << indice;
    return *c;
  }
  // The editor opened on entry i of image.
  void Apri(const WinImage& image, int i) {
    // The order matters: the record is taken from the window, the editor is opened on it, and only
    // then are the controls filled. With a null callback no view is returned.
    ASSERT_TRUE(EstraiArr(st.RecArr, image, i, nomi));
    AperturaEditArr(st);
    VisualizzaArr(st, nomi, nullptr);
  }

  ScriptedPrompts prompts;
  Messaggi msg;
  // Names from Nomi(), so every looked-up program, kit or style name shows where it came from.
  NomiStrumento nomi = Nomi();
  StatoEditArr st;
  // Value-initialised, so no effect type starts with a remembered value until a test sets one.
  TabellaFX tabFx{};
  // Set when the effect memory changes (see EffectTypeBringsBackItsRememberedValue).
  bool fxMod = false;
  std::vector<ParamCambio> inviati;
};

// ---- (control, value) -> record bytes and parameter change -------------------------------------

TEST_F(RecArrTest, ControlValueToRecordBytesAndParameterChange) {
  // Each row starts from a fresh state holding only the bytes in prima, applies valore to the
  // control, then requires exactly the bytes in dopo to differ and exactly the listed messages to
  // be sent. Example: tempo slider at 120 stores 90 at position 15. Bass D item 1 over 0x35 puts
  // 10 - 1 = 9 in the high nibble and keeps the 5, giving 0x95. Bass C item 0 over 0x35 puts 10 in
  // the low nibble, giving 0x3A.
  const struct {
    T tipo;
    int indice;
    std::map<int, int> prima;        // record bytes before
    int valore;
    std::map<int, int> dopo;         // record bytes after
    std::vector<std::string> invio;  // messages sent (global channel 0)
  } casi[] = {
      {T::CursoreVerticale, 0, {}, 120, {{15, 90}}, {"F0 42 30 3C 41 00 78 00 F7"}},
      {T::Combo, 3, {}, 12, {{19, 255}}, {"F0 42 30 3C 41 03 7F 7F F7"}},             // " -1", negative
      {T::Combo, 3, {}, 0, {{19, 11}}, {"F0 42 30 3C 41 03 0B 00 F7"}},               // " +11"
      {T::CursoreVerticale, 3, {}, 1, {{38, 255}}, {"F0 42 30 3C 41 0C 7F 7F F7"}},   // Drum pan OFF
      {T::CursoreVerticale, 3, {}, 17, {{38, 15}}, {"F0 42 30 3C 41 0C 0F 00 F7"}},   // CNT
      {T::CursoreVerticale, 3, {}, 33, {{38, 31}}, {"F0 42 30 3C 41 0C 1F 00 F7"}},   // PRG
      {T::Combo, 20, {{55, 0x35}}, 1, {{55, 0x95}}, {"F0 42 30 3C 41 22 09 00 F7"}},  // Bass D " 9"
      {T::Combo, 19, {{55, 0x35}}, 0, {{55, 0x3A}}, {"F0 42 30 3C 41 21 0A 00 F7"}},  // Bass C PRG
      {T::Combo, 47, {{89, 0x01}}, 1, {{89, 0x05}}, {}},                              // KBD1 MUTE
      {T::Combo, 11, {{41, 0x01}}, 1, {{41, 0x05}}, {"F0 42 30 3C 41 11 05 00 F7"}},  // Drum MUTE
      {T::Combo, 10, {{41, 0x04}}, 2, {{41, 0x06}}, {"F0 42 30 3C 41 11 06 00 F7"}},  // Drum EXT
      {T::Combo, 10, {{41, 0xC8}}, 1, {{41, 0x01}}, {"F0 42 30 3C 41 11 01 00 F7"}},  // shown PLAY
      {T::Combo, 21, {}, 4, {{56, 254}}, {"F0 42 30 3C 41 24 7E 7F F7"}},             // Bass -2
      {T::Combo, 30, {}, 12, {{66, 255}}, {"F0 42 30 3C 41 30 7F 7F F7"}},            // ACC1 ORG
      {T::Combo, 30, {}, 0, {{66, 11}}, {"F0 42 30 3C 41 30 0B 00 F7"}},              // " 12"
      {T::CursoreVerticale, 2, {}, 127, {{37, 127}}, {"F0 42 30 3C 41 0B 7F 00 F7"}},
      {T::CursoreOrizzontale, 2, {}, 61, {{17, 61}}, {"F0 42 30 3C 41 02 3D 00 F7"}},
      {T::CursoreOrizzontale, 1, {{104, 3}}, 100, {{107, 100}}, {"F0 42 30 3C 41 09 64 00 F7"}},
      {T::Combo, 4, {}, 12, {{31, 12}}, {"F0 42 30 3C 41 04 0C 00 F7"}},
      {T::Combo, 0, {}, 3, {{16, 3}}, {}},
      {T::Combo, 1, {}, 2, {{13, 2}}, {}},
      {T::Combo, 55, {{23, 1}}, 5, {{23, 1}, {24, 5}, {25, 5}, {26, 5}}, {}},
      {T::Casella, 2, {{21, 0x01}}, 1, {{21, 0x05}}, {}},
      {T::Casella, 8, {{22, 0x1F}}, 0, {{22, 0x0F}}, {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.tipo) << " " << c.indice << " = " << c.valore);
    // Resetting the state clears the bytes and flags left by the previous row, so each row sees
    // only its own prima.
    st = StatoEditArr{};
    for (auto [pos, b] : c.prima) st.RecArr.SetByte(pos, b);
    const std::string prima = st.RecArr.Testo();
    inviati.clear();
    auto ctx = Ctx();
    const EsitoControllo e = ApplicaControllo(st, Riga(c.tipo, c.indice), c.valore, ctx);
    EXPECT_TRUE(e.applicato);
    EXPECT_TRUE(st.EditArrModificato);
    // All editable positions are checked, not just the ones in dopo. A control that also touches a
    // neighbouring byte fails here.
    for (int pos = 1; pos <= kLenRecArrEdit; ++pos) {
      auto it = c.dopo.find(pos);
      // The cast to unsigned char makes stored bytes from 128 up compare as 128..255 and not as
      // negative chars.
      const int atteso = it != c.dopo.end() ? it->second : static_cast<unsigned char>(prima[pos - 1]);
      EXPECT_EQ(st.RecArr.Byte(pos), atteso) << "position " << pos;
    }
    std::vector<std::string> inv;
    for (const auto& p : inviati) inv.push_back(Bytes(p));
    EXPECT_EQ(inv, c.invio);
  }
}

// ---- The editor's controls, written out: position, parameter, tracks, stored and sent values ---

// How a control's value becomes a record byte and a sent value, and how a byte is shown.
enum class Regola {
  // Each rule pairs the encoding in Scrive with the reading in Mostra, so the two functions must
  // stay in step with this list.
  Indice,     // item index as it is (Init. Var., Keyboard Assign)
  Voce,       // item index; a byte past the last item shows item 0 (MDrumKit, Fill 1/2)
  Tempo,      // 40..240, stored minus 30, sent as the tempo
  Nota,       // split point 36..96
  Transpose,  // items 0-11: 11 - item; items 12-22: 267 - item, negative
  TipoFx,     // 47 - item, sent as the type
  ValoreFx,   // 0..100
  Bit,        // one bit of the byte, the others kept
  DDrumMap,   // item index into 24, 25 and 26; shown from 23
  Volume,     // 0..127
  Pan,        // slider 1 OFF: 255 negative; 2-16 and 18-32: value - 2; 17 CNT: 15; 33 PRG: 31
  SendC,      // low nibble: 10 - item, high nibble kept
  SendD,      // high nibble: 10 - item, low nibble kept
  Ottava,     // items 0-2: 2 - item; 3: 255, 4: 254, negative
  Uscita,     // bits 0-1 = item, bits 2-3 kept; sends the whole byte
  Pms,        // bits 2-3 = item, bits 0-1 kept; sends the whole byte
  Wrap,       // items 0-11: 11 - item; 12 "ORG": 255, negative
};

using Voci = std::vector<std::string>;

// One expected control: where it writes, what it sends, its range and items. bit is used only by
// Regola::Bit, and traccia stays -1 for controls outside any track.
struct Controllo {
  T tipo;
  int indice;
  int pos;    // position in RecArr it sets
  int param;  // parameter sent, -1 none
  int min, max;
  Regola regola;
  Voci voci;  // combo items, top to bottom
  int bit = 0;
  int traccia = -1;
};

// A per-track control: index, position and parameter for track t, and the tracks that have it.
struct ControlloTraccia {
  // A track control is described once and expanded by ControlliAttesi over tracks
  // primaTraccia..ultimaTraccia.
  T tipo;
  int indice0, passoIndice;  // index = indice0 + passoIndice * t
  int offset;                // position = 35 + 8 t + offset
  int param0;                // parameter = param0 + 10 t
  int min, max;
  Regola regola;
  Voci voci;
  // Tracks are numbered 0..7. The comments in the table show 0 is Drum, 2 is Bass and 7 is KBD2.
  int primaTraccia, ultimaTraccia;
  int ultimaInviata;  // tracks after this one store without sending
};

const Voci kEffetti = {  // item 0 is type 47
    "Delay/Rotary",  "Delay/Phaser",  "Delay/Overdrv", "Delay/Dist",    "Delay/Flanger", "Delay/Chorus",
    "Delay/Room",    "Delay/Hall",    "Flanger-Delay", "Chorus-Delay",  "Equalizer",     "Tremolo",
    "Auto Pan",      "Rotary Speaker", "Phaser 2",     "Phaser 1",      "Overdrive",     "Distortion",
    "Enhancer",      "Exciter",       "XOver Flanger", "Flanger 2",     "Flanger 1",     "Symphonic Ens",
    "Harmonic Cho.", "XOver Chorus",  "Quad Chorus",   "Chorus 2",      "Chorus 1",      "Multitap Dly3",
    "Multitap Dly2", "Multitap Dly1", "Dual Delay",    "Cross Delay",   "Stereo Delay",  "Early Ref 3",
    "Early Ref 2",   "Early Ref 1",   "Spring Reverb", "Dry Plate",     "Wet Plate",     "Live Stage",
    "Large Room",    "Room",          "Concert Hall",  "Ensemble Hall", "Hall",          "No Effect"};
// Thirteen items, so the Fill combos run from 0 to 12.
const Voci kFill = {" OFF", " ->1", " ->2", " ->3", " ->4", " 1&2", " 1&3",
                    " 1&4", " 2&3", " 2&4", " 3&4", " UP",  " DOWN"};
const Voci kDr = {" Dr1", " Dr2", " Dr3", " Dr4", " Dr5", " Dr6", " Dr7", " Dr8"};
// 23 items: 0..10 are +11..+1, 11 is "  0" and 12..22 are -1..-11, matching the Transpose rule.
const Voci kTranspose = {" +11", " +10", " +9", " +8", " +7", " +6", " +5", " +4", " +3", " +2", " +1", "  0",
                         " -1",  " -2",  " -3", " -4", " -5", " -6", " -7", " -8", " -9", " -10", " -11"};
// Item 0 is PRG and item k shows 10 - k, the nibble value the Send rules store.
const Voci kSend = {"PRG", " 9", " 8", " 7", " 6", " 5", " 4", " 3", " 2", " 1", " 0"};

// The full expected control table. Fixed controls are listed directly and track controls are
// expanded below, so tests that walk it cover every control the editor should have.
std::vector<Controllo> ControlliAttesi() {
  using R = Regola;
  std::vector<Controllo> v = {
      {T::Combo, 1, 13, -1, 0, 3, R::Indice, {" 1", " 2", " 3", " 4"}},  // Init. Var.
      {T::CursoreVerticale, 0, 15, 0, 40, 240, R::Tempo, {}},            // Tempo
      {T::Combo, 0, 16, -1, 0, 3, R::Indice, {"SINGLE", "LAYER", "SPLIT", "M. DRUMS"}},
      {T::CursoreOrizzontale, 2, 17, 2, 36, 96, R::Nota, {}},            // Split Point
      {T::Combo, 3, 19, 3, 0, 22, R::Transpose, kTranspose},
      {T::Combo, 6, 20, -1, 0, 7, R::Voce, kDr},                         // MDrumKit
      {T::Combo, 55, 24, -1, 0, 7, R::DDrumMap, kDr},
      {T::Casella, 0, 21, -1, 0, 1, R::Bit, {}, 0},  // Dynamic Velocity
      {T::Casella, 1, 21, -1, 0, 1, R::Bit, {}, 1},  // Tempo Lock
      {T::Casella, 2, 21, -1, 0, 1, R::Bit, {}, 2},  // KBD1 Damper En
      {T::Casella, 3, 21, -1, 0, 1, R::Bit, {}, 3},  // KBD2 Damper En
      {T::Casella, 4, 22, -1, 0, 1, R::Bit, {}, 0},  // Chord Scan Low
      {T::Casella, 5, 22, -1, 0, 1, R::Bit, {}, 1},  // Chord Scan High
      {T::Casella, 6, 22, -1, 0, 1, R::Bit, {}, 2},  // Bass Inversion
      {T::Casella, 7, 22, -1, 0, 1, R::Bit, {}, 3},  // Chord Hold
      {T::Casella, 8, 22, -1, 0, 1, R::Bit, {}, 4},  // Chord Latch
      {T::Combo, 4, 31, 4, 0, 12, R::Voce, kFill},
      {T::Combo, 5, 33, 5, 0, 12, R::Voce, kFill},
      {T::Combo, 2, 103, 6, 0, 47, R::TipoFx, kEffetti},
      {T::Combo, 9, 104, 8, 0, 47, R::TipoFx, kEffetti},
      {T::CursoreOrizzontale, 0, 105, 7, 0, 100, R::ValoreFx, {}},
      {T::CursoreOrizzontale, 1, 107, 9, 0, 100, R::ValoreFx, {}},
  };
  // Worked example: Volume on track 0 has index 2, position 35 + 2 = 37 and parameter 11. On track
  // 1 it has index 4, position 45 and parameter 21. For Pms, KBD1 (track 6) gets index 47 and
  // position 89 but no parameter, because 6 is past ultimaInviata 5.
  const ControlloTraccia tracce[] = {
      {T::CursoreVerticale, 2, 2, 2, 11, 0, 127, R::Volume, {}, 0, 7, 7},
      {T::CursoreVerticale, 3, 2, 3, 12, 1, 33, R::Pan, {}, 0, 7, 7},
      {T::Combo, 7, 6, 4, 13, 0, 10, R::SendC, kSend, 0, 7, 7},
      {T::Combo, 8, 6, 4, 14, 0, 10, R::SendD, kSend, 0, 7, 7},
      {T::Combo, 9, 6, 5, 16, 0, 4, R::Ottava, {" +2", " +1", "  0", " -1", " -2"}, 2, 7, 7},  // Bass..KBD2
      {T::Combo, 10, 6, 6, 17, 0, 3, R::Uscita, {"OFF", "INT", "EXT", "BOTH"}, 0, 5, 5},      // Drum..ACC3
      {T::Combo, 11, 6, 6, 17, 0, 2, R::Pms, {"PLAY", "MUTE", "SOLO"}, 0, 7, 5},              // sent to ACC3
      {T::Combo, 12, 6, 7, 18, 0, 12, R::Wrap,  // W-Around: Bass..ACC3
       {" 12", " 11", " 10", " 9", " 8", " 7", " 6", " 5", " 4", " 3", " 2", " 1", " ORG"}, 2, 5, 5},
  };
  for (const auto& c : tracce)
    for (int t = c.primaTraccia; t <= c.ultimaTraccia; ++t) {
      Voci voci = c.voci;
      // Only the Bass track shows its PRG item with a leading blank.
      if (t == 2 && !voci.empty() && voci[0] == "PRG") voci[0] = " PRG";  // Bass
      // Tracks after ultimaInviata get parameter -1, so the tests expect no message from them.
      v.push_back({c.tipo, c.indice0 + c.passoIndice * t, 35 + 8 * t + c.offset,
                   t <= c.ultimaInviata ? c.param0 + 10 * t : -1, c.min, c.max, c.regola, voci, 0, t});
    }
  return v;
}

// The byte a control keeps part of before a change.
int ByteVecchio(Regola r) {
  // Rules that keep part of the byte start from a non-zero old byte, so a test can see that the
  // kept bits survive. 0x35 holds a legal send level in both nibbles, and 0x15 mixes set and clear
  // bits.
  switch (r) {
    case Regola::SendC:
    case Regola::SendD: return 0x35;
    case Regola::Uscita:
    case Regola::Pms: return 0x06;  // EXT, MUTE
    case Regola::Bit: return 0x15;
    default: return 0;
  }
}

// Value v chosen on the control over byte o: the byte stored, the value sent and its negative flag.
struct Atteso {
  // byte is what goes into the record, inviato the value in the parameter change, and negativo its
  // flag.
  int byte, inviato, negativo;
};
// The encoding each rule should apply. Examples: Transpose item 12 (" -1") gives 267 - 12 = 255,
// negative. Octave item 4 gives 254. SendC item 1 over 0x35 gives 0x30 | 9 = 0x39. Uscita item 2
// over 0x06 keeps bits 2-3 (0x04) and gives 0x06. Bit rules send nothing, so inviato is unused.
Atteso Scrive(const Controllo& c, int v, int o) {
  switch (c.regola) {
    case Regola::Tempo: return {v - 30, v, 0};
    case Regola::Transpose: return v <= 11 ? Atteso{11 - v, 11 - v, 0} : Atteso{267 - v, 267 - v, 1};
    case Regola::TipoFx: return {47 - v, 47 - v, 0};
    case Regola::Bit: return {(o & ~(1 << c.bit)) | (v << c.bit), 0, 0};
    case Regola::Pan:
      if (v == 1) return {255, 255, 1};
      if (v == 17) return {15, 15, 0};
      return {v - 2, v - 2, 0};
    case Regola::SendC: return {(o & 0xF0) | (10 - v), 10 - v, 0};
    case Regola::SendD: return {(o & 0x0F) | ((10 - v) << 4), 10 - v, 0};
    case Regola::Ottava: return v <= 2 ? Atteso{2 - v, 2 - v, 0} : Atteso{258 - v, 258 - v, 1};
    case Regola::Uscita: return {(o & 0x0C) | v, (o & 0x0C) | v, 0};
    case Regola::Pms: return {(o & 0x03) | (v << 2), (o & 0x03) | (v << 2), 0};
    case Regola::Wrap: return v <= 11 ? Atteso{11 - v, 11 - v, 0} : Atteso{255, 255, 1};
    default: return {v, v, 0};
  }
}

// The value byte b shows on the control; -1 where any value inside the control will do.
int Mostra(const Controllo& c, int b) {
  // The reading each rule should give, neutral values included. A tempo byte outside 10..210 shows
  // 40, a note outside 36..96 shows 60, volume above 127 shows 100, and pan bytes 32..254 show 17
  // (CNT). For Uscita and Pms a byte above 11 reads as 3: byte 12 shows BOTH on output and PLAY on
  // mute/solo.
  switch (c.regola) {
    case Regola::Indice: return b <= c.max ? b : -1;
    case Regola::Voce:
    case Regola::DDrumMap: return b <= c.max ? b : 0;
    case Regola::Tempo: return b >= 10 && b <= 210 ? b + 30 : 40;
    case Regola::Nota: return b >= 36 && b <= 96 ? b : 60;
    // Bytes 245..255 are items 22..12, bytes 0..11 are items 11..0, and any other byte shows item
    // 0.
    case Regola::Transpose: return b >= 245 ? 267 - b : b <= 11 ? 11 - b : 0;
    case Regola::TipoFx: return b <= 47 ? 47 - b : -1;
    case Regola::ValoreFx: return b <= 100 ? b : -1;
    case Regola::Bit: return (b >> c.bit) & 1;
    case Regola::Volume: return b <= 127 ? b : 100;
    case Regola::Pan:
      if (b == 15) return 17;
      if (b <= 30) return b + 2;
      if (b == 31) return 33;
      return b == 255 ? 1 : 17;
    case Regola::SendC: return (b & 15) <= 10 ? 10 - (b & 15) : -1;
    case Regola::SendD: return (b >> 4) <= 10 ? 10 - (b >> 4) : -1;
    case Regola::Ottava: return b <= 2 ? 2 - b : b >= 254 ? 258 - b : 2;
    case Regola::Uscita: return (b > 11 ? 3 : b) & 3;
    case Regola::Pms: return ((b > 11 ? 3 : b) >> 2) & 3;
    case Regola::Wrap: return b == 255 ? 12 : b <= 11 ? 11 - b : 0;
  }
  // Every Regola value has a case above, so this return is reached only by a value outside the
  // enumeration.
  return -1;
}

// The names must follow the order of the TipoControllo enumerators, since the type's integer value
// indexes the array. Used only in failure messages.
std::string Nome(const Controllo& c) {
  static const char* const tipi[] = {"Testo", "Combo", "Casella", "CursoreOrizzontale", "CursoreVerticale"};
  return std::string(tipi[static_cast<int>(c.tipo)]) + " " + std::to_string(c.indice);
}

// The editor has these controls and no other, each in its track with its items: a control added
// to a track that lacks it, or moved to another track, fails here.
TEST_F(RecArrTest, TheEditorHasExactlyTheControlsOfItsTable) {
  // First, every control in the expected table must exist with the expected track and items. Then
  // the set of all rows in TabControlli must equal the expected set plus the text fields, so an
  // extra or missing control fails too.
  std::set<std::pair<T, int>> attesi;
  for (const Controllo& c : ControlliAttesi()) {
    attesi.insert({c.tipo, c.indice});
    const VoceControllo* v = CercaControllo(c.tipo, c.indice);
    ASSERT_NE(v, nullptr) << Nome(c);
    EXPECT_EQ(v->traccia, c.traccia) << Nome(c);
    EXPECT_EQ(v->voci, c.voci) << Nome(c);
  }
  // The text fields: name, style, and each track's program name and label.
  for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) attesi.insert({T::Testo, i});
  std::set<std::pair<T, int>> presenti;
  for (const VoceControllo& v : TabControlli()) presenti.insert({v.tipo, v.indice});
  EXPECT_EQ(presenti, attesi);
}

// Every value of every control: the bytes it writes, the parameter change it sends, and the value
// the control shows for the record so written.
TEST_F(RecArrTest, EveryValueOfEveryControlReadsBackAsSet) {
  // For every value in min..max: the byte is written over the rule's old byte, the writes and
  // message are compared with Scrive, the writes are applied, and the control must read the same
  // value back. One past either end must be refused.
  for (const Controllo& c : ControlliAttesi()) {
    SCOPED_TRACE(Nome(c));
    const VoceControllo* riga = CercaControllo(c.tipo, c.indice);
    ASSERT_NE(riga, nullptr);
    const int vecchio = ByteVecchio(c.regola);
    for (int v = c.min; v <= c.max; ++v) {
      RecArr r;
      r.SetByte(c.pos, vecchio);
      const EsitoControllo e = ValoreInRecord(*riga, v, r);
      ASSERT_TRUE(e.applicato) << v;
      const Atteso a = Scrive(c, v, vecchio);
      std::vector<Scrittura> scritture{{c.pos, a.byte}};
      // The drum-map combo writes the same item to positions 24, 25 and 26, and no single-position
      // write is expected for it.
      if (c.regola == Regola::DDrumMap) scritture = {{24, v}, {25, v}, {26, v}};
      EXPECT_EQ(e.scritture, scritture) << "value " << v;
      std::vector<ParamCambio> invii;
      if (c.param >= 0) invii.push_back({c.param, a.inviato, a.negativo});
      EXPECT_EQ(e.invii, invii) << "value " << v;
      for (const auto& s : e.scritture) r.SetByte(s.pos, s.byte);
      // That combo reads its value from position 23, which it never writes, so the test sets 23
      // itself before reading back.
      if (c.regola == Regola::DDrumMap) r.SetByte(23, v);  // shown from 23
      EXPECT_EQ(ValoreControllo(*riga, r), v);
    }
    EXPECT_FALSE(ValoreInRecord(*riga, c.max + 1, RecArr()).applicato);
    EXPECT_FALSE(ValoreInRecord(*riga, c.min - 1, RecArr()).applicato);
  }
}

// Any byte at a control's position shows a value inside the control: the value the record's
// encoding gives, or the neutral value for a byte out of range.
TEST_F(RecArrTest, AnyByteShowsAValueInsideItsControl) {
  // All 256 bytes at the control's position. Where Mostra gives a definite value the control must
  // show it. Otherwise any value within the range is accepted. Wherever the control has items, the
  // text shown must be the matching item.
  for (const Controllo& c : ControlliAttesi()) {
    SCOPED_TRACE(Nome(c));
    const VoceControllo* riga = CercaControllo(c.tipo, c.indice);
    ASSERT_NE(riga, nullptr);
    const int pos = c.regola == Regola::DDrumMap ? 23 : c.pos;
    for (int b = 0; b < 256; ++b) {
      RecArr r;
      r.SetByte(pos, b);
      const int v = ValoreControllo(*riga, r);
      const int atteso = Mostra(c, b);
      if (atteso >= 0) {
        EXPECT_EQ(v, atteso) << "byte " << b;
      } else {
        EXPECT_TRUE(v >= c.min && v <= c.max) << "byte " << b << " shows " << v;
      }
      if (!c.voci.empty() && v >= 0 && v < static_cast<int>(c.voci.size())) {
        EXPECT_EQ(TestoValore(*riga, v), c.voci[static_cast<std::size_t>(v)]) << "byte " << b;
      }
    }
  }
}

// ---- record bytes -> what the editor shows, out-of-range bytes included -------------------------

TEST_F(RecArrTest, RecordByteToControlValue) {
  // Each row puts one byte at a position and checks the value and text shown. Examples: split byte
  // 20 is out of range and shows 60, "C4". Pan byte 0 shows 2, "L15", and byte 16 shows 18, "R1".
  // Byte 0xB3 gives send C low nibble 3, so item 7 " 3", but send D high nibble 11 is over 10, so
  // item 0 "PRG".
  const struct {
    T tipo;
    int indice;
    int pos;
    int byte;
    int valore;
    const char* testo;  // label or item shown
  } casi[] = {
      {T::CursoreVerticale, 0, 15, 90, 120, "120"},    {T::CursoreVerticale, 0, 15, 5, 40, "40"},
      {T::CursoreVerticale, 0, 15, 211, 40, "40"},     {T::CursoreOrizzontale, 2, 17, 20, 60, "C4"},
      {T::CursoreOrizzontale, 2, 17, 97, 60, "C4"},    {T::CursoreOrizzontale, 2, 17, 61, 61, "C4#"},
      {T::Combo, 3, 19, 255, 12, " -1"},               {T::Combo, 3, 19, 245, 22, " -11"},
      {T::Combo, 3, 19, 0, 11, "  0"},                 {T::Combo, 3, 19, 100, 0, " +11"},
      {T::Combo, 2, 103, 1, 46, "Hall"},               {T::Combo, 2, 103, 48, 47, "No Effect"},
      {T::Combo, 1, 13, 9, 0, " 1"},                   {T::Combo, 0, 16, 200, 0, "SINGLE"},
      {T::Combo, 4, 31, 13, 0, " OFF"},                {T::Combo, 6, 20, 8, 0, " Dr1"},
      {T::Combo, 55, 23, 9, 0, " Dr1"},                {T::Combo, 55, 23, 7, 7, " Dr8"},
      {T::CursoreVerticale, 2, 37, 128, 100, "100"},   {T::CursoreVerticale, 3, 38, 255, 1, "OFF"},
      {T::CursoreVerticale, 3, 38, 0, 2, "L15"},       {T::CursoreVerticale, 3, 38, 14, 16, "L1"},
      {T::CursoreVerticale, 3, 38, 16, 18, "R1"},      {T::CursoreVerticale, 3, 38, 31, 33, "PRG"},
      {T::CursoreVerticale, 3, 38, 40, 17, "CNT"},     {T::Combo, 7, 39, 0xB3, 7, " 3"},
      {T::Combo, 8, 39, 0xB3, 0, "PRG"},               {T::Combo, 7, 39, 0x0A, 0, "PRG"},
      {T::Combo, 21, 56, 254, 4, " -2"},               {T::Combo, 21, 56, 3, 2, "  0"},
      {T::Combo, 10, 41, 12, 3, "BOTH"},               {T::Combo, 11, 41, 12, 0, "PLAY"},
      {T::Combo, 11, 41, 0x06, 1, "MUTE"},             {T::Combo, 24, 58, 255, 12, " ORG"},
      {T::Combo, 24, 58, 12, 0, " 12"},                {T::Combo, 24, 58, 0, 11, " 1"},
      {T::Casella, 7, 22, 0x08, 1, ""},                {T::CursoreOrizzontale, 0, 105, 100, 100, "FX"},
      {T::CursoreOrizzontale, 0, 105, 150, 0, "0"},
  };
  for (const auto& c : casi) {
    RecArr r;
    r.SetByte(c.pos, c.byte);
    const VoceControllo& riga = Riga(c.tipo, c.indice);
    EXPECT_EQ(ValoreControllo(riga, r), c.valore) << riga.etichetta << " byte " << c.byte;
    EXPECT_EQ(TestoValore(riga, c.valore), c.testo) << riga.etichetta << " byte " << c.byte;
  }
}

// Notes 36..96 are named with the octave number and a trailing # for sharps: 36 is C2, 60 is C4,
// 61 is C4#. Notes outside that range give "".
TEST_F(RecArrTest, SplitNoteNames) {
  const std::pair<int, const char*> casi[] = {{36, "C2"}, {60, "C4"}, {61, "C4#"}, {70, "A4#"},
                                              {71, "B4"}, {96, "C7"}, {35, ""},    {97, ""}};
  for (auto [nota, nome] : casi) EXPECT_EQ(VisNomeNota(nota), nome) << nota;
}

// Program and bank of track 4 decide the name and label. Bank 0 gives A below 64 and B from 64, so
// 69 is B 05 labelled "B 16". Bank 1 gives C, or from 64 a user program that shows the track's own
// name. Bank 3 gives D or E, and bank 2 gives drum kits. Kit 16, program 128 and bank 4 show
// blanks.
TEST_F(RecArrTest, TrackProgramNameAndLabel) {
  const struct {
    int prog, bank;
    const char* nome;
    const char* etichetta;
  } casi[] = {
      {5, 0, "PrgA05    ", "A 16"},  {69, 0, "PrgB05    ", "B 16"}, {63, 1, "PrgC63    ", "C 88"},
      {8, 3, "PrgD08    ", "D 21"},  {69, 3, "PrgE05    ", "E 16"}, {15, 2, "Kit15     ", "Dr 28"},
      {70, 1, "Mine      ", "U 17"},  {16, 2, "", ""},               {128, 0, "", ""},
      {3, 4, "", ""},
  };
  for (const auto& c : casi) {
    RecArr r;
    r.SetByte(PosTraccia(4), c.prog);
    r.SetByte(PosTraccia(4) + 1, c.bank);
    r.SetNomeTraccia(4, "Mine");
    const ProgramTraccia p = VisProgramTraccia(r, 4, nomi);
    EXPECT_EQ(p.nome, c.nome) << c.prog << "/" << c.bank;
    EXPECT_EQ(p.etichetta, c.etichetta) << c.prog << "/" << c.bank;
  }
}

// Every byte of the record is 0xFD, out of range for every control. The view callback applies each
// shown value as the window's handlers would while filling. Nothing may be sent, the record may
// not be marked modified, and the record must still be exactly what was read.
TEST_F(RecArrTest, OutOfRangeBytesAreShownNeutralAndGoBackUnchanged) {
  // Every byte of the record out of range, from a file.
  std::string rec(kLenRecArr, static_cast<char>(0xFD));
  rec.replace(0, 10, "Odd Bytes ");
  Finestre f;
  f.I(KindArrA, 0) = WinImage::BancaArr(KindArrA, FileArr(4, rec), 1);
  ASSERT_TRUE(EstraiArr(st.RecArr, f.I(KindArrA, 0), 4, nomi));
  AperturaEditArr(st);

  VistaEditArr vista;
  VisualizzaArr(st, nomi, [&](const VistaEditArr& v) {
    vista = v;
    // The window's handlers run while it fills the controls: they do nothing.
    auto ctx = Ctx();
    for (std::size_t i = 0; i < TabControlli().size(); ++i)
      if (v.Valori[i] >= 0) ApplicaControllo(st, TabControlli()[i], v.Valori[i], ctx);
  });
  EXPECT_TRUE(inviati.empty());
  EXPECT_FALSE(st.EditArrModificato);
  EXPECT_EQ(st.RecArr.Record(), rec);
  EXPECT_EQ(vista.Stile, std::string(10, ' '));  // style 253 has no name
  EXPECT_EQ(vista.EffettoAttivo, (std::array<bool, 2>{false, false}));
  for (const auto& p : vista.Program) EXPECT_EQ(p.nome + p.etichetta, "");

  // A change of one control rewrites only its own byte; the rest goes back as read.
  auto ctx = Ctx();
  // Tempo 120 is stored as 90 at kPosTempo, the only byte that may differ after the write-back.
  ApplicaControllo(st, Riga(T::CursoreVerticale, 0), 120, ctx);
  ASSERT_EQ(AggFileArr(st, f, msg), 0);
  std::string atteso = rec;
  atteso[kPosTempo - 1] = 90;
  EXPECT_EQ(f.I(KindArrA, 0).RecArr(4), atteso);
}

// ---- EstraiArr ---------------------------------------------------------------------------------

TEST_F(RecArrTest, ExtractFromBankWindow) {
  // Style 49 and the out-of-range tempo byte 5 and split byte 20 are read from the record. Track 3
  // holds program 70 of bank 1, a user program; track 0 holds program 3 but the record carries no
  // name for it.
  const std::string rec = Record("Polka", {{11, 49}, {15, 5}, {17, 20}, {PosTraccia(3), 70},
                                           {PosTraccia(3) + 1, 1}, {PosTraccia(0), 3}});
  const WinImage img = WinImage::BancaArr(KindArrA, FileArr(2, rec), 1);
  ASSERT_TRUE(EstraiArr(st.RecArr, img, 2, nomi));
  EXPECT_EQ(st.RecArr.Record(), rec);
  // Bank A sources report kind 1, their entry index, and window number 0.
  EXPECT_EQ(st.RecArr.KindSorgente(), 1);
  EXPECT_EQ(st.RecArr.IndiceSorgente(), 2);
  EXPECT_EQ(st.RecArr.NumFinestraSorgente(), 0);
  EXPECT_EQ(st.RecArr.Sub(kPosRecNomeFile, 24), "Arrangement A" + std::string(11, ' '));
  EXPECT_EQ(st.RecArr.NomeStile(), "UserStyle2");
  EXPECT_EQ(st.RecArr.NomeTraccia(3), "UserPrgU6 ");
  EXPECT_EQ(st.RecArr.NomeTraccia(0), std::string(10, ' '));

  VistaEditArr v;
  AperturaEditArr(st);
  VisualizzaArr(st, nomi, [&](const VistaEditArr& x) { v = x; });
  // The caption is the source file name with .arr and the ten-character arrangement name. The view
  // shows the tempo and split bytes as their neutral values 40 and 60.
  EXPECT_EQ(v.Caption, "Edit Arrangement  Arrangement A.arr / Polka     ");
  EXPECT_EQ(st.Caption, v.Caption);
  EXPECT_EQ(v.Nome, "Polka");
  EXPECT_EQ(v.Valori[static_cast<std::size_t>(IndiceRiga(Riga(T::CursoreVerticale, 0)))], 40);
  EXPECT_EQ(v.Valori[static_cast<std::size_t>(IndiceRiga(Riga(T::CursoreOrizzontale, 2)))], 60);
  EXPECT_EQ(v.Program[3].nome, "UserPrgU6 ");
  EXPECT_EQ(v.Program[3].etichetta, "U 17");
}

// Each row sets the style byte (position 11) and its source (position 12). Styles 80 and 255 and
// source 1 give blanks. Style 50 of source 0 takes its name from the style data loaded into the
// window, and source 2 gives blanks even then.
TEST_F(RecArrTest, StyleNameByNumberAndSource) {
  const struct {
    int stile, fonte;
    bool stiliCaricati;
    std::string nome;
  } casi[] = {
      {5, 0, false, "Style05   "},  {79, 0, false, "Style79   "},        {80, 0, false, std::string(10, ' ')},
      {255, 0, false, std::string(10, ' ')}, {5, 1, false, std::string(10, ' ')},
      {51, 0, false, "UserStyle4"}, {50, 0, true, "MyStyle 3 "},         {50, 2, true, std::string(10, ' ')},
  };
  for (const auto& c : casi) {
    WinImage img = WinImage::ArrU("/dati/Songs", FileArr(0, Record("X", {{11, c.stile}, {12, c.fonte}})),
                                  FilePcg(), false, 3, 1);
    if (c.stiliCaricati) {
      std::string sty(200, '\0');
      sty.replace(kOffNomiSty + 20, 10, "MyStyle 3 ");
      img.CaricaStili(sty);
    }
    ASSERT_TRUE(EstraiArr(st.RecArr, img, 0, nomi));
    EXPECT_EQ(st.RecArr.NomeStile(), c.nome) << c.stile << "/" << c.fonte;
  }
}

// Track 7 holds 64 + 12 in bank 1, a user program, so its name comes from this window's own
// program file: "Own12".
TEST_F(RecArrTest, ExtractFromUserWindowNamesItsOwnPrograms) {
  WinImage img = WinImage::ArrU("/dati/Songs", FileArr(63, Record("Last", {{PosTraccia(7), 64 + 12},
                                                                          {PosTraccia(7) + 1, 1}})),
                                FilePcg(), false, 5, 1);
  img.SetParteProgram(2);
  ASSERT_TRUE(EstraiArr(st.RecArr, img, 63, nomi));
  EXPECT_EQ(st.RecArr.NomeTraccia(7), "Own12     ");
  EXPECT_EQ(st.RecArr.KindSorgente(), 3);
  EXPECT_EQ(st.RecArr.IndiceSorgente(), 63);
  EXPECT_EQ(st.RecArr.NumFinestraSorgente(), 5);
  EXPECT_EQ(st.RecArr.NomeFile(), "Songs");

  const std::string prima = st.RecArr.Testo();
  // Entry 64 is past the last entry, and a program bank window holds no arrangements. Both are
  // refused and leave the record as it was.
  EXPECT_FALSE(EstraiArr(st.RecArr, img, 64, nomi));
  EXPECT_FALSE(EstraiArr(st.RecArr, WinImage::BancaPcg(5, nomi.ProgramNames[0], 0, 1), 0, nomi));
  EXPECT_EQ(st.RecArr.Testo(), prima);
}

// ---- AggFileArr --------------------------------------------------------------------------------

TEST_F(RecArrTest, WriteBackRoundTripRenamesTheListLine) {
  // Round trip through a user window: change Keyboard Assign and the name, write back, check the
  // exact bytes, the list line and the flags, then extract again.
  Finestre f;
  const std::string rec = Record("Waltz", {{15, 90}});
  f.I(KindArrU, 4) = WinImage::ArrU("/dati/Songs", FileArr(19, rec), FilePcg(), false, 4, 1);
  f.R(KindArrU, 4)[19] = "34 +Waltz     ";
  const std::string imgPrima = f.I(KindArrU, 4).Testo();
  Apri(f.I(KindArrU, 4), 19);

  auto ctx = Ctx();
  ApplicaControllo(st, Riga(T::Combo, 0), 2, ctx);  // SPLIT
  // CambiaNome returns the new caption with the full name, but the record keeps only the first ten
  // characters.
  EXPECT_EQ(CambiaNome(st, "Slow Waltz in D"), "Edit Arrangement  Songs.arr / Slow Waltz in D");
  EXPECT_EQ(st.RecArr.Nome(), "Slow Waltz");

  ASSERT_EQ(AggFileArr(st, f, msg), 0);
  const WinImage& img = f.I(KindArrU, 4);
  std::string atteso = rec;
  atteso.replace(0, 10, "Slow Waltz");
  // Keyboard Assign item 2 (SPLIT) is stored as 2.
  atteso[kPosKbdAssign - 1] = 2;
  EXPECT_EQ(img.RecArr(19), atteso);
  EXPECT_EQ(img.NomeArr(19), "Slow Waltz");
  EXPECT_TRUE(img.ArrModificati());
  EXPECT_FALSE(st.EditArrModificato);
  EXPECT_FALSE(st.NomeArrModificato);
  // The list line keeps its code and its user mark, and only the name part is replaced.
  EXPECT_EQ((f.R(KindArrU, 4)[19]), "34 +Slow Waltz");
  EXPECT_EQ(f.scritte.size(), 1u);
  // Nothing else in the image moved.
  for (std::size_t k = 0; k < imgPrima.size(); ++k) {
    // Outside the record, its name slot and position 4, every byte of the window image must be
    // unchanged.
    const int pos = static_cast<int>(k) + 1;
    const bool nelRecord = pos >= WinImage::PosRecArr(19) && pos < WinImage::PosRecArr(19) + kLenRecArr;
    const bool nelNome = pos >= WinImage::PosNomeArr(19) && pos < WinImage::PosNomeArr(19) + kLenNome;
    if (!nelRecord && !nelNome && pos != 4) {
      ASSERT_EQ(img.Testo()[k], imgPrima[k]) << pos;
    }
  }
  // Taken out again, it is what was written.
  RecArr di_nuovo;
  // The image must now hold exactly what the editor holds.
  ASSERT_TRUE(EstraiArr(di_nuovo, img, 19, nomi));
  EXPECT_EQ(di_nuovo.Testo(), st.RecArr.Testo());
}

// A bank window takes the record back even with its read-only flag set, and no message is shown.
// Tempo 100 is stored as 70.
TEST_F(RecArrTest, BankWindowAlwaysTakesTheRecordBack) {
  Finestre f;
  f.I(KindArrB, 0) = WinImage::BancaArr(KindArrB, FileArr(0, Record("Rock")), 1);
  f.I(KindArrB, 0).SetReadOnly(true);  // never asked of a bank window
  Apri(f.I(KindArrB, 0), 0);
  auto ctx = Ctx();
  ApplicaControllo(st, Riga(T::CursoreVerticale, 0), 100, ctx);
  EXPECT_EQ(AggFileArr(st, f, msg), 0);
  EXPECT_TRUE(f.I(KindArrB, 0).ArrModificati());
  EXPECT_EQ(f.I(KindArrB, 0).RecArr(0)[kPosTempo - 1], 70);
  EXPECT_TRUE(prompts.boxes.empty());
}

// A read-only user file: AggFileArr returns 1 with one message box titled with the editor's
// caption. Image and list line stay untouched, and the editor keeps its modified flags and bytes,
// so nothing is lost.
TEST_F(RecArrTest, ReadOnlyFileRefusesAndKeepsTheChanges) {
  Finestre f;
  f.I(KindArrU, 2) = WinImage::ArrU("/dati/Fixed", FileArr(1, Record("Tango")), FilePcg(), true, 2, 1);
  f.R(KindArrU, 2)[1] = "12  Tango     ";
  const std::string imgPrima = f.I(KindArrU, 2).Testo();
  Apri(f.I(KindArrU, 2), 1);
  auto ctx = Ctx();
  ApplicaControllo(st, Riga(T::CursoreVerticale, 0), 200, ctx);
  CambiaNome(st, "Tango 2");
  const std::string modificato = st.RecArr.Testo();

  EXPECT_EQ(AggFileArr(st, f, msg), 1);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].testo, "Read Only File");
  EXPECT_EQ(prompts.boxes[0].titolo, "Edit Arrangement  Fixed.arr / Tango 2");
  EXPECT_EQ(f.I(KindArrU, 2).Testo(), imgPrima);
  EXPECT_EQ((f.R(KindArrU, 2)[1]), "12  Tango     ");
  EXPECT_TRUE(st.EditArrModificato);
  EXPECT_TRUE(st.NomeArrModificato);
  EXPECT_EQ(st.RecArr.Testo(), modificato);

  // Closing with Yes: the write-back is refused, so the editor stays open with its changes.
  prompts.risposte = {RispostaSi};
  // Yes tries the write-back. It is refused, so the close is refused and EditArrAnnullato is set.
  EXPECT_FALSE(RichiestaChiusuraEditArr(st, f, msg));
  EXPECT_TRUE(st.EditArrAnnullato);
  EXPECT_EQ(st.RecArr.Testo(), modificato);
  EXPECT_EQ(prompts.boxes[1].titolo, st.Caption);
  // No discards: the window closes and the image is as it was.
  prompts.risposte = {RispostaNo};
  // No closes without writing, and ChiusuraEditArr clears both the open and cancelled flags.
  EXPECT_TRUE(RichiestaChiusuraEditArr(st, f, msg));
  ChiusuraEditArr(st);
  EXPECT_FALSE(st.EditArrAperto);
  EXPECT_FALSE(st.EditArrAnnullato);
  EXPECT_EQ(f.I(KindArrU, 2).Testo(), imgPrima);
}

// prompts.risposte is consumed in order: the first close gets Cancel and stays open, the second
// gets Yes, writes back and closes. An unchanged editor closes without asking.
TEST_F(RecArrTest, CloseQuestionCancelKeepsOpenYesWritesBack) {
  Finestre f;
  f.I(KindArrA, 0) = WinImage::BancaArr(KindArrA, FileArr(0, Record("Beat")), 1);
  Apri(f.I(KindArrA, 0), 0);
  EXPECT_TRUE(RichiestaChiusuraEditArr(st, f, msg));  // nothing changed: no question
  EXPECT_TRUE(prompts.boxes.empty());

  auto ctx = Ctx();
  ApplicaControllo(st, Riga(T::Combo, 1), 3, ctx);
  prompts.risposte = {RispostaAnnulla, RispostaSi};
  EXPECT_FALSE(RichiestaChiusuraEditArr(st, f, msg));
  EXPECT_TRUE(st.EditArrAnnullato);
  EXPECT_EQ(prompts.boxes[0].testo, "The Arrangement has changed.\r\nSave changes ?");
  EXPECT_TRUE(RichiestaChiusuraEditArr(st, f, msg));
  EXPECT_EQ(f.I(KindArrA, 0).RecArr(0)[kPosInitVar - 1], 3);
}

// No window number 7 is registered, so the write-back returns 1 and the changes stay pending. A
// state never filled from a window also gets 1.
TEST_F(RecArrTest, SourceWindowNotOpenIsNotWritten) {
  Finestre f;
  const WinImage img = WinImage::ArrU("/dati/Gone", FileArr(0, Record("Gone")), FilePcg(), false, 7, 1);
  Apri(img, 0);
  CambiaNome(st, "Other");
  EXPECT_EQ(AggFileArr(st, f, msg), 1);
  EXPECT_TRUE(st.EditArrModificato);
  StatoEditArr vuoto;  // a record never taken from a window
  EXPECT_EQ(AggFileArr(vuoto, f, msg), 1);
}

// ---- AssegnaProgram ----------------------------------------------------------------------------

TEST_F(RecArrTest, ProgramPickForEachSource) {
  // Each row picks entry indice from a list window into program field campo. Field f is track (f -
  // 3) / 2 and sends parameter 10 + 10 * track. The value sent is 64 times the bank's place in the
  // order A, B, C, user, D, E, kits, plus the index: B 5 sends 69, D 8 sends 264, kit 15 sends
  // 399. It is stored as program and bank, e.g. E 5 as 69 and 3.
  const struct {
    const char* caso;
    WinImage lista;
    int indice;
    int campo;
    int param, valore, prog, bank;
    const char* nome;
    const char* etichetta;
  } casi[] = {
      {"bank A into Drum", WinImage::BancaPcg(5, nomi.ProgramNames[0], 0, 1), 0, 3, 10, 0, 0, 0,
       "PrgA00    ", "A  11"},
      {"bank B", WinImage::BancaPcg(6, nomi.ProgramNames[1], 0, 1), 5, 9, 40, 69, 69, 0, "PrgB05    ", "B  16"},
      {"bank C", WinImage::BancaPcg(7, nomi.ProgramNames[2], 0, 1), 63, 9, 40, 191, 63, 1, "PrgC63    ",
       "C  88"},
      {"bank D", WinImage::BancaPcg(8, nomi.ProgramNames[3], 0, 1), 8, 9, 40, 264, 8, 3, "PrgD08    ", "D  21"},
      {"bank E into ACC1", WinImage::BancaPcg(9, nomi.ProgramNames[4], 0, 1), 5, 9, 40, 325, 69, 3,
       "PrgE05    ", "E  16"},
      {"drum kits into KBD2", WinImage::Drum(10, nomi.DrumKitNames, 9), 15, 17, 80, 399, 15, 2, "Kit15     ",
       "Dr  28"},
      {"percussion", WinImage::Drum(11, nomi.DrumKitNames, 9), 9, 5, 20, 393, 9, 2, "Kit09     ", "Dr  22"},
      {"own program of a file", WinImage::PcgU("/dati/Mine", FilePcg(), false, 1, 0, 1), 3, 7, 30, 195, 67, 1,
       "Own03     ", "U  14"},
      {"new program file", WinImage::PcgNew("Untitled", FilePcg(), 2, 0), 0, 7, 30, 192, 64, 1, "Own00     ",
       "U  11"},
      {"file record naming B 17", WinImage::PcgU("/dati/Mine", FilePcg(2, Rif(0x00, 0x46)), false, 1, 0, 1), 2, 11,
       50, 70, 70, 0, "Own02     ", "B  17"},
      {"file record naming user 11", WinImage::PcgU("/dati/Mine", FilePcg(2, Rif(0x01, 0x40)), false, 1, 0, 1), 2,
       11, 50, 192, 64, 1, "Own02     ", "U  11"},
      {"file record naming D 23", WinImage::PcgU("/dati/Mine", FilePcg(2, Rif(0x03, 0x0A)), false, 1, 0, 1), 2, 11,
       50, 266, 10, 3, "Own02     ", "D  23"},
      {"file record naming a kit", WinImage::PcgU("/dati/Mine", FilePcg(2, Rif(0x02, 0x05)), false, 1, 0, 1), 2,
       11, 50, 389, 5, 2, "Own02     ", "Dr  16"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    st = StatoEditArr{};
    inviati.clear();
    AperturaEditArr(st);
    // -1 because no other field was selected before, so there is nothing to give its colours back.
    EXPECT_EQ(SelezionaCampoProgram(st, c.campo), -1);
    const auto r = AssegnaProgram(st, c.indice, c.lista, nomi, msg, Cattura());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nome, c.nome);
    EXPECT_EQ(r->etichetta, c.etichetta);
    EXPECT_EQ(inviati, (std::vector<ParamCambio>{{c.param, c.valore, 0}}));
    // Fields 3, 5, ..., 17 hold tracks 0..7, whose program and bank bytes start at PosTraccia.
    const int b = PosTraccia((c.campo - 3) / 2);
    EXPECT_EQ(st.RecArr.Byte(b), c.prog);
    EXPECT_EQ(st.RecArr.Byte(b + 1), c.bank);
    EXPECT_TRUE(st.EditArrModificato);
  }
  // Bank E into ACC1 on the wire.
  EXPECT_EQ(Bytes({40, 325, 0}), "F0 42 30 3C 41 28 45 02 F7");
}

// Refused picks: no field selected, a kit index past the 16 kits, a list that is not programs, and
// file records whose reference names bank 4 or program 128. None sends anything, changes the
// record or marks it modified. Only the two bad file records show "Data format error".
TEST_F(RecArrTest, ProgramPickRefusals) {
  const struct {
    const char* caso;
    WinImage lista;
    int indice;
    int campo;
    bool messaggio;
  } casi[] = {
      {"no field selected", WinImage::BancaPcg(5, nomi.ProgramNames[0], 0, 1), 0, kNessunCampo, false},
      {"drum index past the kits", WinImage::Drum(10, nomi.DrumKitNames, 9), 16, 3, false},
      {"not a program list", WinImage::BancaArr(KindArrA, FileArr(0, Record("A")), 1), 0, 3, false},
      {"record naming bank 4", WinImage::PcgU("/dati/Bad", FilePcg(1, Rif(0x04, 0x01)), false, 1, 0, 1), 1, 3, true},
      {"record naming program 128", WinImage::PcgU("/dati/Bad", FilePcg(1, Rif(0x00, 0x80)), false, 1, 0, 1), 1, 3,
       true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    st = StatoEditArr{};
    inviati.clear();
    prompts.boxes.clear();
    AperturaEditArr(st);
    SelezionaCampoProgram(st, c.campo);
    const std::string prima = st.RecArr.Testo();
    EXPECT_FALSE(AssegnaProgram(st, c.indice, c.lista, nomi, msg, Cattura()));
    EXPECT_TRUE(inviati.empty());
    EXPECT_EQ(st.RecArr.Testo(), prima);
    EXPECT_FALSE(st.EditArrModificato);
    ASSERT_EQ(prompts.boxes.size(), c.messaggio ? 1u : 0u);
    if (c.messaggio) {
      EXPECT_EQ(prompts.boxes[0].testo, "Data format error");
    }
  }
}

// ---- pick mode, effect memory, mute and solo ---------------------------------------------------

TEST_F(RecArrTest, PickModeRunsFromAFieldClickUntilASliderMoves) {
  // Odd fields 3..17 hold programs and even fields their labels. Clicking a program field starts
  // pick mode. Clicking another returns the previous field so its colours can be restored.
  AperturaEditArr(st);
  EXPECT_EQ(st.SelTrackField, kNessunCampo);
  EXPECT_FALSE(st.PickProgram);
  EXPECT_EQ(SelezionaCampoProgram(st, 4), -1);  // a label field: nothing
  EXPECT_FALSE(st.PickProgram);
  EXPECT_EQ(SelezionaCampoProgram(st, 5), -1);
  EXPECT_TRUE(st.PickProgram);
  EXPECT_EQ(SelezionaCampoProgram(st, 5), -1);  // already selected
  EXPECT_EQ(SelezionaCampoProgram(st, 11), 5);  // field 5 gets its colours back
  EXPECT_EQ(st.SelTrackField, 11);

  VisualizzaArr(st, nomi, nullptr);  // refilling keeps the pick
  auto ctx = Ctx();
  // A combo leaves pick mode on. Moving a slider ends it and reports field 11 as deselected.
  EXPECT_EQ(ApplicaControllo(st, Riga(T::Combo, 4), 1, ctx).campoDeselezionato, -1);
  EXPECT_TRUE(st.PickProgram);
  EXPECT_EQ(ApplicaControllo(st, Riga(T::CursoreVerticale, 4), 90, ctx).campoDeselezionato, 11);
  EXPECT_FALSE(st.PickProgram);
  EXPECT_EQ(st.SelTrackField, kNessunCampo);
}

// tabFx[type] keeps one remembered value per effect unit: here 100 for unit 1 and 34 for unit 2,
// both for type 1. The last argument of ApplicaControllo is the value slider's current position.
TEST_F(RecArrTest, EffectTypeBringsBackItsRememberedValue) {
  tabFx[1] = {100, 34};  // Hall
  st.RecArr.SetByte(kPosFxTipo, 1);
  st.RecArr.SetByte(kPosFxValore, 40);
  auto ctx = Ctx();
  const VoceControllo& tipo1 = Riga(T::Combo, 2);

  // Item 47 is type 0, "No Effect": only the type is sent, and the stored value 40 is kept.
  EsitoControllo e = ApplicaControllo(st, tipo1, 47, ctx, 40);  // "No Effect"
  EXPECT_EQ(inviati, (std::vector<ParamCambio>{{6, 0, 0}}));
  EXPECT_FALSE(e.fxAttivo);
  EXPECT_EQ(st.RecArr.Byte(kPosFxValore), 40);

  inviati.clear();
  // Item 46 is type 1: the type is sent, then the remembered 100 is sent and stored, and the
  // memory is marked changed.
  e = ApplicaControllo(st, tipo1, 46, ctx, 40);  // "Hall"
  EXPECT_EQ(inviati, (std::vector<ParamCambio>{{6, 1, 0}, {7, 100, 0}}));
  EXPECT_TRUE(e.fxAttivo);
  EXPECT_EQ(e.fxValore, 100);
  EXPECT_EQ(e.fxEtichetta, "FX");
  EXPECT_EQ(st.RecArr.Byte(kPosFxValore), 100);
  EXPECT_TRUE(fxMod);

  // The slider already at the remembered value: its handler does not run, the value is stored.
  inviati.clear();
  // Position kPosFxValore + 2 is unit 2's value.
  fxMod = false;
  st.RecArr.SetByte(kPosFxValore + 2, 7);
  // The slider's position 34 already equals the remembered value, so only the type is sent. The
  // value is still stored, and the memory is not marked changed.
  e = ApplicaControllo(st, Riga(T::Combo, 9), 46, ctx, 34);
  EXPECT_EQ(inviati, (std::vector<ParamCambio>{{8, 1, 0}}));
  EXPECT_EQ(st.RecArr.Byte(kPosFxValore + 2), 34);
  EXPECT_FALSE(fxMod);

  // Moving the value slider remembers the value for the current type.
  ApplicaControllo(st, Riga(T::CursoreOrizzontale, 1), 55, ctx);
  // Moving unit 2's value slider to 55 updates the memory for the type now selected, type 1.
  EXPECT_EQ(tabFx[1][1], 55);
  EXPECT_TRUE(fxMod);
}

// Button 2t mutes track t and button 2t + 1 solos it. Each track's mute is parameter 15 + 10t.
// Soloing ACC2 (button 9, track 4) mutes the other seven tracks and unmutes track 4. Solo off
// unmutes all eight and clears all 16 states. A mute button toggles. None of this marks the
// arrangement modified.
TEST_F(RecArrTest, SoloMutesTheOtherTracksAndSoloOffUnmutesAll) {
  std::vector<ParamCambio> inv = PremiMuteSolo(st, 9, Cattura());  // solo ACC2
  std::vector<ParamCambio> atteso;
  for (int t = 0; t < 8; ++t) atteso.push_back({15 + 10 * t, t == 4 ? 0 : 1, 0});
  EXPECT_EQ(inv, atteso);
  EXPECT_EQ(inviati, atteso);
  EXPECT_EQ(st.StatoMuteSolo[9], 1);
  EXPECT_EQ(st.StatoMuteSolo[0], 1);
  EXPECT_EQ(st.StatoMuteSolo[8], 0);

  // With a null sender the changes are still returned.
  inv = PremiMuteSolo(st, 9, nullptr);  // solo off
  for (auto& p : atteso) p.valore = 0;
  EXPECT_EQ(inv, atteso);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(st.StatoMuteSolo[static_cast<std::size_t>(k)], 0) << k;

  EXPECT_EQ(PremiMuteSolo(st, 6, nullptr), (std::vector<ParamCambio>{{45, 1, 0}}));  // mute ACC1
  EXPECT_EQ(PremiMuteSolo(st, 6, nullptr), (std::vector<ParamCambio>{{45, 0, 0}}));
  EXPECT_FALSE(st.EditArrModificato);
}

}  // namespace
}  // namespace vuded
