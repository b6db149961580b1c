// The on-screen keyboard's logic: keys to notes in every play mode, Hold Note, Hold Chord, All
// Notes Off, the octave shift, the controller sliders, the split selector and the two mode buttons,
// with the exact bytes that reach the (fake) MIDI transport.
#include "programs/Tastiera.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"
#include "support/InvioProva.h"

namespace vuded {
namespace {

constexpr auto& B = Byte;
using Msgs = std::vector<std::string>;

// The first-run keyboard settings: channel 1, Click Key on, Hold Note off, octave 2, volume 100,
// pan, Vel On, Vel Off and bend 64, split C4.
std::array<int, 17> SetPrimoAvvio() {
  return {0, 0, 1, 0, 2, 100, 64, 64, 64, 0, 0, 64, 0, 0, 0, 0, 60};
}

class TastieraTest : public InvioProva {
 protected:
  TastieraTest() : InvioProva("tastiera") {
    strumento.LogMonitor = true;
    invio.monitor = &monitor;
  }

  // Opens the keyboard and forgets what the opening sent.
  void Apri() {
    tastiera.Apertura();
    Nuovi();
  }
  // Notes still sounding on the instrument after everything sent so far (channel, note).
  std::set<std::pair<int, int>> Suonano() {
    port.Svuota();
    std::set<std::pair<int, int>> s;
    for (const std::string& m : reg->Messaggi()) {
      const int st = static_cast<unsigned char>(m[0]);
      const int c = st & 0x0F;
      if ((st & 0xF0) == 0x90 && m[2] != 0) s.insert({c, m[1]});
      if ((st & 0xF0) == 0x80 || ((st & 0xF0) == 0x90 && m[2] == 0)) s.erase({c, m[1]});
      if ((st & 0xF0) == 0xB0 && m[1] == 0x7B)
        for (auto it = s.begin(); it != s.end();) it = it->first == c ? s.erase(it) : std::next(it);
    }
    return s;
  }

  std::array<int, 17> set = SetPrimoAvvio();
  StatoTastiera st;
  Tastiera tastiera{st, invio, set};
};

TEST_F(TastieraTest, OpeningSendsTheSlidersInOrderThenTheSplit) {
  tastiera.Apertura();
  EXPECT_EQ(Nuovi(), (Msgs{B({0xB0, 0x07, 0x64}), B({0xB0, 0x0A, 0x40}), B({0xB0, 0x49, 0x00}),
                           B({0xB0, 0x48, 0x00}), B({0xE0, 0x7F, 0x40}), B({0xB0, 0x01, 0x00}),
                           B({0xB0, 0x02, 0x00}), B({0xB0, 0x5B, 0x00}), B({0xB0, 0x5D, 0x00}),
                           B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x02, 0x3C, 0x00, 0xF7})}));
  EXPECT_TRUE(strumento.LogNote);
  EXPECT_EQ(st.BaseOttava, 36);
  EXPECT_EQ(st.TestoNotaSplit, " C4");
  EXPECT_EQ(st.EtichetteValori[1], "0");  // pan 64
  EXPECT_EQ(st.EtichetteValori[6], "0");  // bend 64
  EXPECT_EQ(st.EtichetteOttave[0], "C2");
  EXPECT_EQ(st.EtichetteOttave[5], "C7");
  EXPECT_TRUE(st.HoldNoteAbilitato);
  EXPECT_TRUE(st.SplitAbilitato);
}

// (octave setting, key, Hold Note) -> the messages of a press and of the release that follows.
TEST_F(TastieraTest, KeysPlayNotesByOctaveInClickMode) {
  struct Caso {
    int ottava, tasto;
    bool hold;
    Msgs premi, rilascia;
    std::string testo;
  };
  const std::vector<Caso> casi = {
      {3, 0, false, {B({0x90, 0x30, 0x40})}, {B({0x80, 0x30, 0x40})}, "C/Do (48)"},
      {3, 60, false, {B({0x90, 0x6C, 0x40})}, {B({0x80, 0x6C, 0x40})}, "C/Do (108)"},
      {0, 0, false, {B({0x90, 0x0C, 0x40})}, {B({0x80, 0x0C, 0x40})}, "C/Do (12)"},
      {0, 60, false, {B({0x90, 0x48, 0x40})}, {B({0x80, 0x48, 0x40})}, "C/Do (72)"},
      {2, 25, false, {B({0x90, 0x3D, 0x40})}, {B({0x80, 0x3D, 0x40})}, "C#/Do# (61)"},
      {2, 35, true, {B({0x90, 0x47, 0x40})}, {}, "B/Si (71)"},  // held: the release sends nothing
  };
  Apri();
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tasto);
    tastiera.CursoreOttava_Change(c.ottava);
    st.CasellaHoldNote = c.hold;
    Nuovi();
    tastiera.Key_MouseDown(c.tasto);
    EXPECT_EQ(Nuovi(), c.premi);
    EXPECT_EQ(st.UltimaNota, c.testo);
    EXPECT_TRUE(st.Marcatore[static_cast<std::size_t>(c.tasto)]);
    tastiera.Key_MouseUp(c.tasto);
    EXPECT_EQ(Nuovi(), c.rilascia);
  }
}

TEST_F(TastieraTest, VelocitySlidersSendNothingAndSetTheNextNotes) {
  Apri();
  monitor.testo = "keep";
  tastiera.Cursori_Change(kCursoreVelOn, 100);
  tastiera.Cursori_Change(kCursoreVelOff, 10);
  EXPECT_TRUE(Nuovi().empty());
  EXPECT_EQ(monitor.testo, "keep");
  tastiera.Key_MouseDown(24);
  tastiera.Key_MouseUp(24);
  EXPECT_EQ(Nuovi(), (Msgs{B({0x90, 0x3C, 0x64}), B({0x80, 0x3C, 0x0A})}));
  EXPECT_EQ(st.UltimaNota, "");
  EXPECT_EQ(monitor.testo, "80 3C 0A \r\n\r\n");  // notes are logged while the keyboard is open
}

TEST_F(TastieraTest, HoldNoteKeepsNotesUntilTheKeyIsPressedAgain) {
  set[3] = 1;
  Apri();
  for (int k : {24, 28, 31}) {
    tastiera.Key_MouseDown(k);
    tastiera.Key_MouseUp(k);
  }
  EXPECT_EQ(Nuovi(), (Msgs{B({0x90, 60, 0x40}), B({0x90, 64, 0x40}), B({0x90, 67, 0x40})}));
  tastiera.Key_MouseDown(28);
  EXPECT_EQ(Nuovi(), (Msgs{B({0x80, 64, 0x40})}));
  EXPECT_FALSE(st.Marcatore[28]);
  EXPECT_TRUE(st.Marcatore[24]);
  EXPECT_EQ(st.NoteTenute[64], 0);
  EXPECT_EQ(st.NoteTenute[67], 1);
}

TEST_F(TastieraTest, HoldChordPlaysTheShapeFromEachKey) {
  set[3] = 1;
  Apri();
  tastiera.CommHoldChord_Click();  // no held note: nothing
  EXPECT_EQ(st.ModoAccordo, 0);
  EXPECT_TRUE(st.HoldChordAbilitato);
  for (int k : {24, 28, 31}) tastiera.Key_MouseDown(k);  // C E G: 60 64 67
  Nuovi();
  tastiera.CommHoldChord_Click();
  EXPECT_FALSE(st.HoldChordAbilitato);
  tastiera.Key_MouseDown(26);  // D
  EXPECT_EQ(Nuovi(), (Msgs{B({0xB0, 0x7B, 0x00}), B({0x90, 62, 0x40}), B({0x90, 66, 0x40}),
                           B({0x90, 69, 0x40})}));
  EXPECT_EQ(st.UltimaNota, "A/La (69)");
  tastiera.Key_MouseUp(26);
  EXPECT_TRUE(Nuovi().empty());

  // Octave 3: the chord from key 60 (108) keeps only the notes up to 108.
  tastiera.CursoreOttava_Change(3);
  Nuovi();
  tastiera.Key_MouseDown(60);
  EXPECT_EQ(Nuovi(), (Msgs{B({0xB0, 0x7B, 0x00}), B({0x90, 108, 0x40})}));
}

TEST_F(TastieraTest, HoverModePlaysUnderThePointer) {
  set[2] = 0;
  Apri();
  EXPECT_FALSE(st.HoldNoteAbilitato);
  EXPECT_FALSE(st.HoldChordAbilitato);
  tastiera.Key_MouseDown(24);  // a click plays nothing in hover mode
  EXPECT_TRUE(Nuovi().empty());
  tastiera.Cursori_Change(kCursoreVelOff, 5);
  tastiera.Key_MouseMove(24, 500);
  tastiera.Key_MouseMove(24, 700);  // same key: nothing more
  tastiera.Key_MouseMove(26, 500);
  EXPECT_EQ(Nuovi(), (Msgs{B({0x90, 60, 0x40}), B({0x80, 60, 0x05}), B({0x90, 62, 0x40})}));
  // The lowest 36 twips of the sounding white key: note off with velocity 64, the name stays.
  tastiera.Key_MouseMove(26, 1368);
  EXPECT_EQ(Nuovi(), (Msgs{B({0x80, 62, 0x40})}));
  EXPECT_EQ(st.UltimaNota, "D/Re (62)");
  EXPECT_FALSE(st.Marcatore[26]);
  // Moving on inside the strip starts nothing.
  tastiera.Key_MouseMove(26, 1380);
  tastiera.Key_MouseMove(26, 1390);
  EXPECT_TRUE(Nuovi().empty());
  // A black key's strip starts at 936; off the keys the sounding note is released.
  tastiera.Key_MouseMove(25, 935);
  tastiera.Fuori_MouseMove();
  EXPECT_EQ(Nuovi(), (Msgs{B({0x90, 61, 0x40}), B({0x80, 61, 0x05})}));
  EXPECT_TRUE(Suonano().empty());
}

TEST_F(TastieraTest, CheckBoxRules) {
  set[3] = 1;
  Apri();
  tastiera.Key_MouseDown(24);
  Nuovi();
  // Click Key unchecked with Hold Note checked: one All Notes Off, Hold Note unchecked and
  // disabled, Hold Chord disabled.
  st.CasellaClickKey = false;
  tastiera.CasellaClickKey_Click();
  EXPECT_EQ(Nuovi(), (Msgs{B({0xB0, 0x7B, 0x00})}));
  EXPECT_FALSE(st.CasellaHoldNote);
  EXPECT_FALSE(st.HoldNoteAbilitato);
  EXPECT_FALSE(st.HoldChordAbilitato);
  EXPECT_EQ(st.CambioDaCodice, 0);
  // Back to click mode: Hold Note enabled, nothing sent.
  st.CasellaClickKey = true;
  tastiera.CasellaClickKey_Click();
  EXPECT_TRUE(Nuovi().empty());
  EXPECT_TRUE(st.HoldNoteAbilitato);
  // Hold Note checked by the user: All Notes Off, Hold Chord enabled.
  st.CasellaHoldNote = true;
  tastiera.CasellaHoldNote_Click();
  EXPECT_EQ(Nuovi(), (Msgs{B({0xB0, 0x7B, 0x00})}));
  EXPECT_TRUE(st.HoldChordAbilitato);
  // In chord mode, unchecking Click Key sends All Notes Off twice and ends chord mode.
  tastiera.Key_MouseDown(24);
  tastiera.CommHoldChord_Click();
  Nuovi();
  st.CasellaClickKey = false;
  tastiera.CasellaClickKey_Click();
  EXPECT_EQ(Nuovi(), (Msgs{B({0xB0, 0x7B, 0x00}), B({0xB0, 0x7B, 0x00})}));
  EXPECT_EQ(st.ModoAccordo, 0);
  EXPECT_FALSE(st.CasellaHoldNote);
  EXPECT_FALSE(st.HoldChordAbilitato);
  EXPECT_TRUE(Suonano().empty());
}

// Changing the channel while notes are held silences them on the old channel first.
TEST_F(TastieraTest, ChannelChangeSilencesTheOldChannelFirst) {
  set[3] = 1;
  Apri();
  tastiera.Key_MouseDown(24);
  tastiera.Key_MouseDown(28);
  tastiera.ComboCanale_Click(3);
  tastiera.Key_MouseDown(31);
  tastiera.Key_MouseDown(31);
  EXPECT_EQ(Nuovi(), (Msgs{B({0x90, 60, 0x40}), B({0x90, 64, 0x40}), B({0xB0, 0x7B, 0x00}),
                           B({0x93, 67, 0x40}), B({0x83, 67, 0x40})}));
  EXPECT_TRUE(Suonano().empty());
  EXPECT_EQ(tastiera.CiSonoNoteTenute(), 0);
  // With nothing sounding the change sends nothing.
  tastiera.ComboCanale_Click(4);
  EXPECT_TRUE(Nuovi().empty());

  // Hover mode: the sounding note is released on the channel it was played on.
  st.CasellaClickKey = false;
  tastiera.CasellaClickKey_Click();
  Nuovi();
  tastiera.Key_MouseMove(30, 100);
  tastiera.ComboCanale_Click(5);
  tastiera.Fuori_MouseMove();
  EXPECT_EQ(Nuovi(), (Msgs{B({0x94, 66, 0x40}), B({0xB4, 0x7B, 0x00})}));
  EXPECT_TRUE(Suonano().empty());
}

// All Notes Off forgets every held flag, also of notes outside the keys shown, and the chord.
TEST_F(TastieraTest, AllNotesOffClearsHeldAndChordFlags) {
  set[3] = 1;
  Apri();
  tastiera.Key_MouseDown(60);  // 96 at octave 2
  tastiera.CursoreOttava_Change(0); // keys now 12..72
  tastiera.CommAllNoteOff_Click();
  EXPECT_EQ(tastiera.CiSonoNoteTenute(), 0);
  tastiera.CommHoldChord_Click();  // nothing left to capture
  EXPECT_EQ(st.ModoAccordo, 0);
  tastiera.Key_MouseDown(10);
  tastiera.Key_MouseDown(10);
  Msgs m = Nuovi();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(Msgs(m.end() - 3, m.end()),
            (Msgs{B({0xB0, 0x7B, 0x00}), B({0x90, 22, 0x40}), B({0x80, 22, 0x40})}));
  EXPECT_TRUE(Suonano().empty());

  // A chord silenced by All Notes Off does not come back with the next key.
  tastiera.CursoreOttava_Change(2);
  tastiera.Key_MouseDown(24);
  tastiera.Key_MouseDown(28);
  tastiera.CommHoldChord_Click();
  tastiera.Key_MouseDown(60);  // chord 96 100: the 100 is not on the keys shown
  tastiera.CommAllNoteOff_Click();
  EXPECT_EQ(tastiera.CiSonoNoteTenute(), 0);
  EXPECT_EQ(st.NoteAccordo[60], 0);
  Nuovi();
  tastiera.Key_MouseDown(26);
  EXPECT_EQ(Nuovi(), (Msgs{B({0x90, 62, 0x40})}));
  tastiera.Key_MouseDown(26);
  EXPECT_TRUE(Suonano().empty());
}

// The controller table: slider -> status, controller number, value label.
TEST_F(TastieraTest, ControllerSlidersOnTheKeyboardChannel) {
  Apri();
  tastiera.ComboCanale_Click(2);
  struct Caso {
    int cursore, valore;
    Msgs inviati;
    std::string etichetta;
  };
  const std::vector<Caso> casi = {
      {0, 100, {B({0xB2, 0x07, 0x64})}, "100"},
      {1, 0, {B({0xB2, 0x0A, 0x00})}, "-64"},
      {1, 127, {B({0xB2, 0x0A, 0x7F})}, "63"},
      {2, 90, {}, "90"},
      {3, 30, {}, "30"},
      {4, 10, {B({0xB2, 0x49, 0x0A})}, "10"},
      {5, 20, {B({0xB2, 0x48, 0x14})}, "20"},
      {6, 64, {B({0xE2, 0x7F, 0x40})}, "0"},
      {6, 0, {B({0xE2, 0x7F, 0x00})}, "-64"},
      {7, 1, {B({0xB2, 0x01, 0x01})}, "1"},
      {8, 2, {B({0xB2, 0x02, 0x02})}, "2"},
      {9, 91, {B({0xB2, 0x5B, 0x5B})}, "91"},
      {10, 93, {B({0xB2, 0x5D, 0x5D})}, "93"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cursore);
    tastiera.Cursori_Change(c.cursore, c.valore);
    EXPECT_EQ(Nuovi(), c.inviati);
    EXPECT_EQ(st.EtichetteValori[static_cast<std::size_t>(c.cursore)], c.etichetta);
    EXPECT_EQ(set[static_cast<std::size_t>(c.cursore + 5)], c.valore);
  }
  tastiera.Cursori_Change(0, 100);
  EXPECT_EQ(monitor.testo, "B2 07 64 \r\n\r\n");
}

// A slider dragged quickly: every value goes out once, in order, and the drag never waits for the
// paced wire.
TEST_F(TastieraTest, FastSliderSendsEveryValueOnceInOrder) {
  reg->cadenzato = true;
  port.ImpostaVelocita(600);  // a slow wire: the 171 messages below take about 0.85 s
  Apri();
  const auto t0 = std::chrono::steady_clock::now();
  for (int v = 0; v <= 127; ++v) tastiera.Cursori_Change(0, v);
  for (int v = 127; v >= 0; v -= 3) tastiera.Cursori_Change(9, v);
  const auto durata = std::chrono::steady_clock::now() - t0;
  EXPECT_LT(durata, std::chrono::milliseconds(400));
  Msgs attesi;
  for (int v = 0; v <= 127; ++v) attesi.push_back(B({0xB0, 0x07, v}));
  for (int v = 127; v >= 0; v -= 3) attesi.push_back(B({0xB0, 0x5B, v}));
  EXPECT_EQ(Nuovi(), attesi);
}

TEST_F(TastieraTest, SplitSelectorAndMarker) {
  Apri();
  tastiera.CursoreSplit_Change(61);
  EXPECT_EQ(st.TestoNotaSplit, " C4#");
  EXPECT_EQ(Nuovi(), (Msgs{B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x02, 0x3D, 0x00, 0xF7})}));
  EXPECT_EQ(monitor.testo, "F0 42 30 3C 41 02 3D 00 F7 \r\n\r\n");
  EXPECT_EQ(set[16], 60);  // kept at closing only
  // Octave change re-sends the unchanged split.
  tastiera.CursoreOttava_Change(1);
  EXPECT_EQ(Nuovi(), (Msgs{B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x02, 0x3D, 0x00, 0xF7})}));
  // Marker: X = 70 - 150 \ 2 + 10 = 5; q x (7w - q \ 2) + the offset of the note in the octave.
  EXPECT_EQ(LeftMarcatore(60, 2), 5 + 2 * (1764 - 1));
  EXPECT_EQ(LeftMarcatore(61, 2), 5 + 2 * (1764 - 1) + 150);
  EXPECT_EQ(LeftMarcatore(36, 3), 5 - 1764);  // left of the keys
  EXPECT_EQ(LeftMarcatore(96, 0), 5 + 7 * (1764 - 3));  // beyond their right end
  EXPECT_GT(LeftMarcatore(96, 0), kTastiLeft + 36 * kLargBianco);
  EXPECT_EQ(LeftMarcatore(71, 2), 5 + 2 * (1764 - 1) + 6 * 252 + 80);
  EXPECT_EQ(TopMarcatore(), 2650 - 150 - 20);
  EXPECT_EQ(TestoSplit(96), " C7");
  EXPECT_EQ(TestoSplit(70), " A4#");
  EXPECT_EQ(TestoSplit(36), " C2");
}

TEST_F(TastieraTest, ModeButtonsSilenceAndSwitchTheSplitControls) {
  strumento.GlobalChannel = 1;
  Apri();
  tastiera.Key_MouseDown(24);
  tastiera.CommSongPlay_Click();
  EXPECT_EQ(Nuovi(), (Msgs{B({0x90, 60, 0x40}), B({0xF0, 0x42, 0x31, 0x39, 0x4E, 0x06, 0xF7}),
                           B({0xB0, 0x7B, 0x00})}));
  EXPECT_EQ(strumento.ModoStrumento, 1);
  EXPECT_FALSE(st.SplitAbilitato);
  EXPECT_EQ(monitor.testo, "F0 42 31 39 4E 06 F7 \r\n\r\n");
  tastiera.CommArrPlay_Click();
  EXPECT_EQ(Nuovi(), (Msgs{B({0xF0, 0x42, 0x31, 0x39, 0x4E, 0x0A, 0xF7}), B({0xB0, 0x7B, 0x00})}));
  EXPECT_TRUE(st.SplitAbilitato);
  EXPECT_TRUE(strumento.LogMonitor);
  EXPECT_TRUE(Suonano().empty());
}

TEST_F(TastieraTest, ClosingSilencesAndKeepsTheSettings) {
  set[3] = 1;
  Apri();
  tastiera.Key_MouseDown(24);
  tastiera.ComboCanale_Click(6);
  tastiera.CursoreOttava_Change(3);
  tastiera.CursoreSplit_Change(72);
  tastiera.Key_MouseDown(0);
  Nuovi();
  tastiera.Chiusura();
  EXPECT_EQ(Nuovi(), (Msgs{B({0xB6, 0x7B, 0x00})}));
  EXPECT_TRUE(Suonano().empty());
  EXPECT_EQ(set, (std::array<int, 17>{0, 6, 1, 1, 3, 100, 64, 64, 64, 0, 0, 64, 0, 0, 0, 0, 72}));
}

// Settings the keyboard cannot show fall back to their first-run values; no data byte reaches
// 80h.
TEST_F(TastieraTest, OutOfRangeSettingsAreReplaced) {
  set = {0, 20, 0, 1, 9, 200, 128, 255, 130, 0, 0, 64, 0, 0, 0, 0, 20};
  tastiera.Apertura();
  Msgs m = Nuovi();
  ASSERT_EQ(m.size(), 10u);
  EXPECT_EQ(m[0], B({0xB0, 0x07, 0x64}));
  EXPECT_EQ(m[1], B({0xB0, 0x0A, 0x40}));
  EXPECT_EQ(m[9], B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x02, 0x3C, 0x00, 0xF7}));
  EXPECT_EQ(st.CanaleTastiera, 0);
  EXPECT_EQ(st.Ottava, 2);
  EXPECT_FALSE(st.CasellaClickKey);
  EXPECT_FALSE(st.CasellaHoldNote);  // Hold Note only in click mode
  EXPECT_EQ(st.ValoriCursori[2], 64);
  for (const std::string& s : m)
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
      EXPECT_LT(static_cast<unsigned char>(s[i]), 0x80);
}

TEST(TastieraGeometria, KeysAndNames) {
  EXPECT_EQ(LeftTasto(0), 0);
  EXPECT_EQ(LeftTasto(1), 160);
  EXPECT_EQ(LeftTasto(3), 252 + 190);
  EXPECT_EQ(LeftTasto(8), 4 * 252 + 177);
  EXPECT_EQ(LeftTasto(60), 35 * 252);
  EXPECT_EQ(TastoInPunto(170, 500), 1);
  EXPECT_EQ(TastoInPunto(170, 1000), 0);   // below the black key
  EXPECT_EQ(TastoInPunto(35 * 252 + 10, 1400), 60);
  EXPECT_EQ(TastoInPunto(36 * 252, 100), -1);
  EXPECT_EQ(TestoNota(60), "C/Do (60)");
  EXPECT_EQ(TestoNota(68), "G#/Sol# (68)");
  EXPECT_EQ(TestoNota(107), "B/Si (107)");
}

}  // namespace
}  // namespace vuded
