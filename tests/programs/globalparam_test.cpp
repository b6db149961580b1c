// The global-parameter editor's logic: how each control is stored in its column and read back,
// the dumps sent on each change (exact bytes), the set list, the resets, GLOBAL, the global
// channel, and the settings record that keeps the sets.
#include "programs/GlobalParam.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"
#include "shell/Config.h"
#include "support/InvioProva.h"

namespace vuded {
namespace {

constexpr auto& B = Byte;
using Msgs = std::vector<std::string>;

// The dump of a set whose only non-zero value is master tune -1 (stored 255), channel n.
std::string DumpTuneMeno1(int n) {
  return B({0xF0, 0x42, 0x30 | n, 0x3C, 0x51,
            0x01, 0x7F, 0, 0, 0, 0, 0, 0,
            0x00, 0, 0, 0, 0, 0, 0, 0,
            0x00, 0, 0, 0, 0, 0, 0, 0,
            0x00, 0, 0, 0, 0, 0, 0, 0, 0xF7});
}

// "User 3": tune -50, transpose -12, damper "-", pedals 43 and 35, main scale "USER SCALE" on
// " B", user scale C 50 and C# -50, curves 8 and 4, sub scale "PURE MAJOR" on " F".
void RigaUser3(MatriceGlobal& m) {
  auto& r = m[3];
  r = {206, 244, 1, 43, 35, 9, 11, 50, 206, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 3, 2, 5, 0, 0, 0, 0, 0};
}
std::string DumpUser3() {
  return B({0xF0, 0x42, 0x30, 0x3C, 0x51,
            0x03, 0x4E, 0x74, 0x01, 0x2B, 0x23, 0x09, 0x0B,
            0x02, 0x32, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x03,
            0x00, 0x02, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7});
}

class GlobalParamTest : public InvioProva {
 protected:
  GlobalParamTest() : InvioProva("global") {}

  StatoConfig cfg;
  StatoGlobalParam st;
  GlobalParam gp{st, invio, cfg.MatGlobalParam};
};

TEST(GlobalParamValori, StoredValuesAndBack) {
  EXPECT_EQ(TuneInMatrice(-1), 255);
  EXPECT_EQ(TuneInMatrice(-50), 206);
  EXPECT_EQ(TuneInMatrice(50), 50);
  EXPECT_EQ(TuneInMatrice(0), 0);
  EXPECT_EQ(TuneDaMatrice(206), -50);
  EXPECT_EQ(TuneDaMatrice(255), -1);
  EXPECT_EQ(TuneDaMatrice(50), 50);
  EXPECT_EQ(TuneDaMatrice(100), 0);  // never produced: shown as 0
  EXPECT_EQ(TransposeInMatrice(0), 12);   // " 12"
  EXPECT_EQ(TransposeInMatrice(12), 0);   // " 0"
  EXPECT_EQ(TransposeInMatrice(13), 255); // "-1"
  EXPECT_EQ(TransposeInMatrice(24), 244); // "-12"
  EXPECT_EQ(IndiceTranspose(244), 24);
  EXPECT_EQ(IndiceTranspose(0), 12);
  EXPECT_EQ(IndiceTranspose(12), 0);
  EXPECT_EQ(IndiceTranspose(100), 12);
  EXPECT_EQ(VociCombo(0)[0], " 12");
  EXPECT_EQ(VociCombo(0)[13], "-1");
  EXPECT_EQ(VociCombo(7).size(), 44u);
  EXPECT_EQ(VociCombo(7)[43], "MASTER VOLUME");
  EXPECT_EQ(VociCombo(3)[9], "USER SCALE");
  EXPECT_EQ(VociCombo(4)[1], " C#");
  EXPECT_EQ(VociCombo(9)[15], " 16");
}

// Opening on the set shown last fills the controls and sends that set (every dump the same).
TEST_F(GlobalParamTest, OpensOnTheLastSetAndSendsIt) {
  RigaUser3(cfg.MatGlobalParam);
  cfg.MatGlobalParam[9][0] = 3;
  gp.Apertura();
  const Msgs m = Nuovi();
  ASSERT_FALSE(m.empty());
  for (const std::string& d : m) EXPECT_EQ(d, DumpUser3());
  EXPECT_EQ(st.ListaSet, 3);
  EXPECT_EQ(st.RigaCorrente, 3);
  EXPECT_FALSE(st.InCaricamento);
  EXPECT_EQ(st.CursoreMasterTune, -50);
  EXPECT_EQ(st.EtichettaMasterTune, "-50");
  EXPECT_EQ(st.ComboParametri[0], 24);
  EXPECT_EQ(st.Damper, 1);
  EXPECT_EQ(st.ComboParametri[7], 43);
  EXPECT_EQ(st.ComboParametri[8], 35);
  EXPECT_EQ(st.ComboParametri[3], 9);
  EXPECT_EQ(st.ComboParametri[4], 11);
  EXPECT_EQ(st.CursoriScalaUtente[0], 50);
  EXPECT_EQ(st.EtichetteScalaUtente[1], "-50");
  EXPECT_EQ(st.ComboParametri[1], 7);
  EXPECT_EQ(st.ComboParametri[2], 3);
  EXPECT_EQ(st.ComboParametri[5], 2);
  EXPECT_EQ(st.ComboParametri[6], 5);
  EXPECT_EQ(st.ComboParametri[9], 0);
  std::array<int, 28> attesa{206, 244, 1, 43, 35, 9, 11, 50, 206, 0, 0, 0, 0, 0,
                             0,   0,   0, 0,  0,  7, 3, 2,  5,  0,   0, 0, 0, 0};
  EXPECT_EQ(cfg.MatGlobalParam[3], attesa);
}

TEST_F(GlobalParamTest, EachChangeSendsTheWholeSet) {
  cfg.MatGlobalParam[9][0] = 1;
  gp.Apertura();
  Nuovi();
  gp.CursoreMasterTune_Change(-1);
  EXPECT_EQ(Nuovi(), Msgs{DumpTuneMeno1(0)});
  EXPECT_EQ(cfg.MatGlobalParam[1][0], 255);
  EXPECT_EQ(st.EtichettaMasterTune, "-1");

  // Key transpose items " 0", "-1", "-12".
  for (auto [indice, memorizzato] : std::vector<std::pair<int, int>>{{12, 0}, {13, 255}, {24, 244}}) {
    gp.ComboParametri_Click(0, indice);
    EXPECT_EQ(cfg.MatGlobalParam[1][1], memorizzato);
    EXPECT_EQ(Nuovi().size(), 1u);
  }
  gp.ComboParametri_Click(0, 12);
  Nuovi();

  gp.SceltaDamper_Click(true);
  EXPECT_EQ(cfg.MatGlobalParam[1][2], 1);
  EXPECT_EQ(Nuovi().size(), 1u);
  gp.SceltaDamper_Click(false);
  EXPECT_EQ(cfg.MatGlobalParam[1][2], 0);

  // The global channel: nothing sent, no set changed; the next dump carries it.
  Nuovi();
  const auto prima = cfg.MatGlobalParam;
  gp.ComboParametri_Click(kComboCanale, 2);
  EXPECT_TRUE(Nuovi().empty());
  EXPECT_EQ(strumento.GlobalChannel, 2);
  EXPECT_EQ(cfg.MatGlobalParam, prima);
  gp.CursoriScalaUtente_Change(3, 0);  // user scale D#: unchanged value, the set goes out again
  EXPECT_EQ(Nuovi(), Msgs{DumpTuneMeno1(2)});
}

TEST_F(GlobalParamTest, ChoosingAnotherSetKeepsTheEditsAndIsSavedAtExit) {
  RigaUser3(cfg.MatGlobalParam);
  cfg.MatGlobalParam[9][0] = 1;
  gp.Apertura();
  gp.CursoreMasterTune_Change(-1);
  Nuovi();
  gp.ListaSet_Click(3);
  const Msgs m = Nuovi();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), DumpUser3());
  EXPECT_EQ(cfg.MatGlobalParam[1][0], 255);
  EXPECT_EQ(st.CursoreMasterTune, -50);
  gp.Chiusura();
  EXPECT_EQ(cfg.MatGlobalParam[9][0], 3);

  // The settings record of the sets after exit: rows 1..8, 23 bytes each, then the last set.
  const std::string r = CodificaRecord(37, cfg, std::string(250, '\0'));
  ASSERT_EQ(r.size(), 250u);
  std::string atteso(250, '\0');
  atteso[0] = static_cast<char>(255);  // User 1 master tune -1
  const std::vector<int> user3 = {206, 244, 1, 43, 35, 9, 11, 50, 206, 0, 0, 0,
                                  0,   0,   0, 0,  0,  0, 0, 7,  3,   2, 5};
  for (std::size_t c = 0; c < user3.size(); ++c) atteso[46 + c] = static_cast<char>(user3[c]);
  atteso[184] = 3;
  EXPECT_EQ(r, atteso);
}

TEST_F(GlobalParamTest, DefaultSetIsEditedButNotSaved) {
  gp.Apertura();  // (9, 0) = 0: "DEFAULT"
  EXPECT_EQ(st.ListaSet, 0);
  gp.CursoreMasterTune_Change(-1);
  EXPECT_EQ(cfg.MatGlobalParam[0][0], 255);
  gp.Chiusura();
  EXPECT_EQ(CodificaRecord(37, cfg, std::string(250, '\0')), std::string(250, '\0'));
}

TEST_F(GlobalParamTest, ResetsAndGlobal) {
  RigaUser3(cfg.MatGlobalParam);
  cfg.MatGlobalParam[3][25] = 9;  // not edited: kept
  cfg.MatGlobalParam[9][0] = 3;
  gp.Apertura();
  Nuovi();
  gp.CommResetMT_Click();
  std::array<int, 28> dopoMT{0, 0, 0, 0, 0, 0, 0, 50, 206, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0,   0, 0, 9, 0, 0};
  EXPECT_EQ(cfg.MatGlobalParam[3], dopoMT);
  EXPECT_EQ(st.Damper, 0);
  EXPECT_EQ(st.ComboParametri[0], 12);
  Msgs m = Nuovi();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), B({0xF0, 0x42, 0x30, 0x3C, 0x51,
                         0x00, 0, 0, 0, 0, 0, 0, 0,
                         0x02, 0x32, 0x4E, 0, 0, 0, 0, 0,
                         0x00, 0, 0, 0, 0, 0, 0, 0,
                         0x00, 0, 0, 0, 0, 0x09, 0, 0, 0xF7}));

  gp.CommResetUS_Click();
  for (int c = 7; c <= 18; ++c) EXPECT_EQ(cfg.MatGlobalParam[3][static_cast<std::size_t>(c)], 0);
  for (int v : st.CursoriScalaUtente) EXPECT_EQ(v, 0);
  m = Nuovi();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), B({0xF0, 0x42, 0x30, 0x3C, 0x51, 0, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0, 0x09, 0, 0, 0xF7}));

  gp.CommGlobal_Click();
  EXPECT_EQ(Nuovi(), Msgs{B({0xF0, 0x42, 0x30, 0x39, 0x4E, 0x04, 0xF7})});
  EXPECT_EQ(strumento.ModoStrumento, 2);
}

// Values no control can show, from a settings file made by hand: the reader puts 0 in their
// place, and the editor shows and stores a value of its own range even when handed one.
TEST_F(GlobalParamTest, OutOfRangeSettingsAreReplaced) {
  std::string r37(250, '\0');
  r37[0] = 100;  // master tune 100
  r37[1] = 100;  // transpose 100
  r37[3] = 60;   // pedal function 60
  r37[184] = 12; // set 12
  DecodificaRecord(37, r37, cfg);
  EXPECT_EQ(cfg.MatGlobalParam[1][0], 0);
  EXPECT_EQ(cfg.MatGlobalParam[1][1], 0);
  EXPECT_EQ(cfg.MatGlobalParam[1][3], 0);
  EXPECT_EQ(cfg.MatGlobalParam[9][0], 0);

  cfg.MatGlobalParam[2] = {100, 100, 7, 60, 0, 99, 0, 128, 0, 0, 0, 0, 0, 0,
                           0,   0,   0, 0,  0, 0,  0, 0,  0,   0, 0, 0, 0, 0};
  cfg.MatGlobalParam[9][0] = 2;
  gp.Apertura();
  std::array<int, 28> atteso{};
  EXPECT_EQ(cfg.MatGlobalParam[2], atteso);
  for (const std::string& d : Nuovi())
    for (std::size_t i = 1; i + 1 < d.size(); ++i) EXPECT_LT(static_cast<unsigned char>(d[i]), 0x80);
}

}  // namespace
}  // namespace vuded
