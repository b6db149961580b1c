// The settings file: record layout, 16-bit encodings and their limits, first-run file, checks of
// values read back, short and corrupt files, the reader and writer on disk, and the name tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/Avvio.h"
#include "shell/Config.h"
#include "shell/Istanza.h"
#include "shell/NomiStrumento.h"
#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "core/midi/MidiBackend.h"
#include "core/midi/MidiPort.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

// Length of one settings record; the offsets and sizes checked below (a 240-byte path then its
// fields, 45 records in a file) rely on it being 250.
constexpr int R = kLunRecConfig;

// Returns record n counting from 1, so Rec(f, 38) starts at byte 37 * R; substr stops at the end
// of a short file and throws std::out_of_range when the record starts past it.
std::string Rec(const std::string& file, int n) {
  return file.substr(static_cast<std::size_t>(n - 1) * R, R);
}
// Reads one byte as 0..255: the cast to unsigned char keeps bytes such as 0xCE from reading back
// negative.
int B(const std::string& s, int off) { return static_cast<unsigned char>(s[off]); }
// Reads a 16-bit value stored high byte first, e.g. bytes 0x3E, 0x80 give 62 * 256 + 128 = 16000.
int W(const std::string& s, int off) { return B(s, off) * 256 + B(s, off + 1); }

// A valid file written at exit by a default configuration.
std::string FileBase() { return CodificaConfig(StatoConfig{}, 2, 0, FileConfigPrimoAvvio(2)); }

class ConfigTest : public ::testing::Test {
 protected:
  // Clears the write-fault hook so a fault injected through ImpostaGuastoScrittura does not reach
  // the next test.
  void TearDown() override { ImpostaGuastoScrittura(nullptr); }
  // CaricaConfig and SalvaConfig take no path, yet the tests read and remove their files here,
  // under the folder of cartella_.
  std::string PathConfig() const { return dir_ + "/Vuded21.ini"; }
  std::string PathIstanza() const { return dir_ + "/VorqBv10"; }

  // Members are built in declaration order: ui_ before msg_, which reports through it, and
  // cartella_ before dir_, which copies its folder name; reordering them would read members not
  // yet built.
  ScriptedPrompts ui_;
  Messaggi msg_{ui_};
  CartellaProva cartella_{"cfg", true};
  const std::string dir_{cartella_.dir};
};

// Each program bank holds 640 characters, 64 names of 10 blank-padded characters, so name k starts
// at 10 * k; the 16th drum kit starts at 150, and style index 52 is ten blanks.
TEST(NomiStrumentoTest, BuiltInTables) {
  const NomiStrumento n = CostruisciNomiStrumento();
  for (const auto& banco : n.ProgramNames) EXPECT_EQ(banco.size(), 640u);
  EXPECT_EQ(n.ProgramNames[0].substr(0, 10), "Piano     ");
  EXPECT_EQ(n.ProgramNames[3].substr(10, 10), "BigBandPno");
  EXPECT_EQ(n.ProgramNames[4].substr(630, 10), "Sunrise   ");
  ASSERT_EQ(n.DrumKitNames.size(), 160u);
  EXPECT_EQ(n.DrumKitNames.substr(150, 10), "Perc Kit2 ");
  EXPECT_EQ(n.StyleNames[26], "Slow Shuff");
  EXPECT_EQ(n.StyleNames[52], std::string(10, ' '));
  EXPECT_EQ(n.StyleNames[79], "Techno    ");
}

// Biased values are stored as v + 16000 after clamping v to -16000..16000: -100 gives 15900 (0x3E
// 0x1C), 20000 gives 32000 (0x7D 0x00) and reads back 16000. Plain values are clamped to
// 0..limite, so 40000 with limit 32000 becomes 32000 and -5 becomes 0.
TEST(ConfigCodec, SixteenBitEncodings) {
  struct Caso {
    bool biased;
    int v, limite, alto, basso, letto;
  };
  const std::vector<Caso> casi = {
      {true, -20000, 0, 0x00, 0x00, -16000}, {true, 20000, 0, 0x7D, 0x00, 16000},
      {true, -100, 0, 0x3E, 0x1C, -100},     {true, 0, 0, 0x3E, 0x80, 0},
      {false, 3100, 65535, 0x0C, 0x1C, 3100}, {false, 40000, 32000, 0x7D, 0x00, 32000},
      {false, -5, 32000, 0x00, 0x00, 0},      {false, 65535, 65535, 0xFF, 0xFF, 65535},
  };
  for (const Caso& c : casi) {
    // Filler 0x5A around offsets 1 and 2 shows that a write touches only those two bytes.
    std::string r(4, '\x5A');
    if (c.biased) ScriviBiased(r, 1, c.v);
    else ScriviPlain(r, 1, c.v, c.limite);
    EXPECT_EQ(B(r, 1), c.alto) << c.v;
    EXPECT_EQ(B(r, 2), c.basso) << c.v;
    EXPECT_EQ(B(r, 0), 0x5A);
    EXPECT_EQ(B(r, 3), 0x5A);
    // Reading undoes the bias, so a clamped value reads back clamped, not as written.
    EXPECT_EQ(c.biased ? LeggiBiased(r, 1) : LeggiPlain(r, 1), c.letto) << c.v;
  }
}

// Encodes record 1 over a record read from disk, then checks each byte a value owns, the bytes no
// value owns, and what decoding gives back.
TEST(ConfigCodec, RecordOneLayout) {
  StatoConfig c;
  c.OptRdOnly = c.OptCaricaStiliNuovoArr = c.OptCaricaPrograms = c.OptCaricaArr = c.MidiThru = true;
  c.OptBarraStato = false;
  // Keyboard settings 1..16 land at offsets 29..44, setting i at 28 + i.
  for (int i = 1; i <= 16; ++i) c.SetTastiera[i] = 40 + i;
  // Top -100 is biased to 15900 at offset 50; left 20000 is clamped to 16000 and stored as 32000
  // at offset 52.
  c.WinPosAB[1] = {1, 7, -100, 20000};
  c.WinPosAB[2] = {0, 0, 500, 500};  // not open: stays zero
  // Here the top is plain and clamped, 40000 becoming 32000 at 62, while the biased left -20000
  // clamps to -16000 and is stored as 0 at 64; channel 9 goes to 67.
  c.WinPosBank[5] = {1, 9, 40000, -20000};
  // Entry 11 sits 36 bytes after entry 5, at 98: six bytes per entry.
  c.WinPosBank[11] = {2, 3, 10, 10};
  // 100 and -50 are biased to 16100 and 15950 at 108 and 110, 9000 and 12000 stored plain at 112
  // and 114, the last field 0 at 116.
  c.PosMain = {0, 100, -50, 9000, 12000, 0};
  c.PosFindID = {0, 500, 300, 1};
  // Tool entries take five bytes, entry 15 at 122 and entry 19 at 142; the encoder writes a plain
  // top (33000 clamps to 32000, -7 to 0) and a biased left, and leaves the fifth byte as read.
  c.WinPosTool[15] = {33000, 10};
  c.WinPosTool[19] = {-7, -16000};

  // Every byte past the 8-byte signature is 0x5A, so any byte the encoder leaves alone still reads
  // 0x5A.
  std::string letto(R, '\x5A');
  letto.replace(0, 8, std::string("Vuded21\0", 8));
  // Language 2 goes to offset 24 and channel 13 to offset 28.
  const std::string r = CodificaRecord1(c, 2, 13, letto);

  struct Atteso {
    int off, valore;
    bool parola;
  };
  const std::vector<Atteso> attesi = {
      {16, 1, false}, {17, 0, false}, {19, 1, false}, {20, 0, false}, {21, 0, false},
      {22, 1, false}, {24, 2, false}, {25, 0, false}, {26, 0, false}, {27, 1, false},
      {28, 13, false}, {29, 41, false}, {44, 56, false}, {45, 1, false},
      {50, 15900, true}, {52, 32000, true}, {54, 1, false}, {55, 0, false},
      {56, 0, true}, {58, 0, true}, {60, 0, true},                        // WinPosAB(2)
      {62, 32000, true}, {64, 0, true}, {66, 1, false}, {67, 9, false},  // WinPosBank(5)
      {68, 0, true}, {96, 0, true}, {98, 10, true}, {100, 16010, true}, {102, 2, false},
      {103, 3, false}, {104, 3100, true}, {106, 6550, true},
      {108, 16100, true}, {110, 15950, true}, {112, 9000, true}, {114, 12000, true},
      {116, 0, false}, {117, 500, true}, {119, 16300, true}, {121, 1, false},
      {122, 32000, true}, {124, 16010, true}, {126, 0x5A, false},  // fifth byte as read
      {142, 0, true}, {144, 0, true}, {146, 0x5A, false},
      // bytes no value owns stay as read
      {8, 0x5A, false}, {18, 0x5A, false}, {23, 0x5A, false}, {46, 0x5A, false},
      {49, 0x5A, false}, {147, 0x5A, false}, {249, 0x5A, false},
  };
  for (const Atteso& a : attesi) {
    EXPECT_EQ(a.parola ? W(r, a.off) : B(r, a.off), a.valore) << "offset " << a.off;
  }

  StatoConfig d;
  int lingua = 0, canale = 0;
  // Decoding returns the clamped values, not the ones first set: a left of 20000 returns as 16000,
  // a top of -7 as 0.
  DecodificaRecord1(r, d, lingua, canale);
  EXPECT_EQ(lingua, 2);
  EXPECT_EQ(canale, 13);
  EXPECT_TRUE(d.OptRdOnly && d.OptCaricaStiliNuovoArr && d.OptCaricaPrograms && d.OptCaricaArr);
  EXPECT_FALSE(d.OptBarraStato || d.OptChangeProgram || d.OptCaricaStiliArr);
  EXPECT_EQ(d.WinPosAB[1].Top, -100);
  EXPECT_EQ(d.WinPosAB[1].Left, 16000);
  EXPECT_EQ(d.WinPosBank[5].Top, 32000);
  EXPECT_EQ(d.WinPosBank[5].Left, -16000);
  EXPECT_EQ(d.WinPosBank[5].Channel, 9);
  // Every main-window value was in range, so all return unchanged.
  EXPECT_EQ(d.PosMain, c.PosMain);
  EXPECT_EQ(d.WinPosTool[19].Top, 0);
  EXPECT_EQ(d.WinPosTool[19].Left, -16000);
}

// A path longer than its record holds is never written cut: the window is not marked for
// reopening (250 zero bytes) and the recent file is left out (250 blanks); one that fits is kept.
TEST(ConfigCodec, PathsTooLongAreLeftOutNeverCut) {
  // Record 21 holds ArrWinTab[1], 22 ArrWinTab[2], 5 PcgWinTab[1], 38 and 39 RecentFiles[0] and
  // [1]; a window path field is 240 bytes and a recent file fills its 250-byte record, so 241 and
  // 251 characters are too long while 240 and 250 fit.
  StatoConfig cfg;
  const std::string lungo241 = "/" + std::string(240, 'p');
  const std::string giusto240 = "/" + std::string(239, 'q');
  cfg.ArrWinTab[1] = {lungo241, 1, 0, 0, 0, 0};
  cfg.ArrWinTab[2] = {giusto240, 1, 0, 0, 0, 0};
  cfg.PcgWinTab[1] = {lungo241, 0, 1, 0, 0, 0, 0};
  cfg.RecentFiles[0] = "/" + std::string(250, 'r');
  cfg.RecentFiles[1] = "/" + std::string(249, 's');
  EXPECT_EQ(CodificaRecord(21, cfg, std::string(250, 'x')), std::string(250, '\0'));
  EXPECT_EQ(CodificaRecord(5, cfg, std::string(250, 'x')), std::string(250, '\0'));
  const std::string r22 = CodificaRecord(22, cfg, std::string(250, 'x'));
  EXPECT_EQ(r22.substr(0, 240), giusto240);
  // Byte 240, right after the path, holds the entry's first number, here 1.
  EXPECT_EQ(r22[240], '\1');
  EXPECT_EQ(CodificaRecord(38, cfg, std::string(250, 'x')), std::string(250, ' '));
  EXPECT_EQ(CodificaRecord(39, cfg, std::string(250, 'x')), "/" + std::string(249, 's'));
}

TEST(ConfigCodec, MaximizedMainWindowKeepsPreviousNormalPosition) {
  // Distinct values in bytes 108..115 tell a copy of the read record apart from a fresh encoding.
  std::string letto = Rec(FileBase(), 1);
  for (int o = 108; o < 116; ++o) letto[o] = static_cast<char>(o);
  StatoConfig c;
  // With the last field 2 the four position words are copied from the read record and only the
  // state byte 116 is written.
  c.PosMain = {0, 1, 2, 3, 4, 2};
  const std::string r = CodificaRecord1(c, 1, 0, letto);
  EXPECT_EQ(r.substr(108, 8), letto.substr(108, 8));
  EXPECT_EQ(B(r, 116), 2);
}

TEST(ConfigCodec, EffectTableRecordOnlyRewrittenWhenChanged) {
  std::string letto(R, '\0');
  // Every byte differs from its neighbours (i * 7 wraps past 255), so any rewritten byte shows.
  for (int i = 0; i < R; ++i) letto[i] = static_cast<char>(i * 7);
  StatoConfig c;
  // With FXTabModificata false, record 4 comes back byte for byte as read.
  EXPECT_EQ(CodificaRecord(4, c, letto), letto);
  c.FXTabModificata = true;
  // Entry n puts its first value at n - 1 and its second at 46 + n: entry 1 at 0 and 47, entry 47
  // at 46 and 93; bytes from 94 on stay as read.
  c.TabValoriFX[1] = {11, 12};
  c.TabValoriFX[47] = {99, 100};
  const std::string r = CodificaRecord(4, c, letto);
  EXPECT_EQ(B(r, 0), 11);
  EXPECT_EQ(B(r, 47), 12);
  EXPECT_EQ(B(r, 46), 99);
  EXPECT_EQ(B(r, 93), 100);
  EXPECT_EQ(B(r, 22), 100);  // effect type 23, effect 1: its first-run value
  EXPECT_EQ(r.substr(94), letto.substr(94));
}

TEST(ConfigCodec, WindowTablesAndPlainRecords) {
  StatoConfig c;
  // With OpenState 0 the whole record is zero although a path is set.
  c.PcgWinTab[1].Path = "/not/open";  // OpenState 0: a zero record
  // Record 6: byte 240 holds the third field 2, 241 the channel 5, top 40000 clamps to 32000, left
  // -20000 is biased to 0, then bytes 1, 1 and two zero bytes.
  c.PcgWinTab[2] = {"/a/b.pcg", 5, 2, 40000, -20000, 1, 1};
  // Record 23: left 400 is biased to 16400, byte 241 stays 0, and 77 is stored nowhere, so IDArr
  // reads back 0.
  c.ArrWinTab[3] = {"/a/song", 1, 300, 400, 1, 77};
  // Row r, column c sits at (r - 1) * 23 + c in record 37: [2][5] at 28, [8][22] at 183, [9][0] at
  // 184; column 25 lies past a row's 23 bytes.
  c.MatGlobalParam[1][0] = 206;
  c.MatGlobalParam[2][5] = 9;
  c.MatGlobalParam[8][22] = 11;
  c.MatGlobalParam[8][25] = 1;  // not stored
  c.MatGlobalParam[9][0] = 3;
  c.DirArr = "/home/u/arr";
  c.RecentFiles[0] = "/home/u/x.arr";
  const std::string f = CodificaConfig(c, 1, 0, FileConfigPrimoAvvio(1));

  EXPECT_EQ(Rec(f, 5), std::string(R, '\0'));
  const std::string p = Rec(f, 6);
  EXPECT_EQ(p.substr(0, 240), "/a/b.pcg" + std::string(232, ' '));
  EXPECT_EQ(B(p, 240), 2);
  EXPECT_EQ(B(p, 241), 5);
  EXPECT_EQ(W(p, 242), 32000);
  EXPECT_EQ(W(p, 244), 0);
  EXPECT_EQ(B(p, 246), 1);
  EXPECT_EQ(B(p, 247), 1);
  EXPECT_EQ(p.substr(248), std::string(2, '\0'));
  const std::string a = Rec(f, 23);
  EXPECT_EQ(a.substr(0, 240), "/a/song" + std::string(233, ' '));
  EXPECT_EQ(B(a, 240), 1);
  EXPECT_EQ(B(a, 241), 0);
  EXPECT_EQ(W(a, 242), 300);
  EXPECT_EQ(W(a, 244), 16400);
  EXPECT_EQ(B(a, 246), 1);
  EXPECT_EQ(Rec(f, 21), std::string(R, '\0'));

  const std::string m = Rec(f, 37);
  std::string mAtteso(R, '\0');
  mAtteso[0] = '\xCE';
  mAtteso[23 + 5] = 9;
  mAtteso[7 * 23 + 22] = 11;
  mAtteso[184] = 3;
  EXPECT_EQ(m, mAtteso);

  // Folder and recent-file records are padded with blanks to 250 bytes; an empty one is all
  // blanks.
  EXPECT_EQ(Rec(f, 2), "/home/u/arr" + std::string(239, ' '));
  EXPECT_EQ(Rec(f, 3), std::string(R, ' '));
  EXPECT_EQ(Rec(f, 38), "/home/u/x.arr" + std::string(237, ' '));
  EXPECT_EQ(Rec(f, 45), std::string(R, ' '));

  StatoConfig d;
  int lingua = 0, canale = 0;
  DecodificaConfig(f, d, lingua, canale);
  // DirArr comes back without its padding, while window paths and recent files keep it.
  EXPECT_EQ(d.DirArr, "/home/u/arr");
  EXPECT_EQ(d.PcgWinTab[2].Left, -16000);
  EXPECT_EQ(d.PcgWinTab[2].Top, 32000);
  EXPECT_EQ(d.PcgWinTab[1].OpenState, 0);
  EXPECT_EQ(d.ArrWinTab[3].Path.substr(0, 8), "/a/song ");
  EXPECT_EQ(d.ArrWinTab[3].IDArr, 0);
  EXPECT_EQ(d.MatGlobalParam[1][0], 206);
  EXPECT_EQ(d.MatGlobalParam[8][25], 0);
  EXPECT_EQ(d.MatGlobalParam[9][0], 3);
  EXPECT_EQ(d.RecentFiles[0], "/home/u/x.arr" + std::string(237, ' '));
}

// Values read back that the program could not use fall back to their first-run defaults.
TEST(ConfigCodec, CorruptValuesFallBack) {
  // Each case puts one byte into a valid file: out-of-range bytes give the first-run value and
  // in-range ones are kept, e.g. language 7 or 0 gives 1, channel 16 gives 0 while 15 stays,
  // keyboard setting 16 keeps 96 but turns 35 and 97 into 60.
  struct Caso {
    int record, offset, valore;
    std::function<int(const StatoConfig&, int lingua, int canale)> leggi;
    int atteso;
  };
  using C = const StatoConfig&;
  const std::vector<Caso> casi = {
      {1, 24, 7, [](C, int l, int) { return l; }, 1},
      {1, 24, 0, [](C, int l, int) { return l; }, 1},
      {1, 28, 16, [](C, int, int g) { return g; }, 0},
      {1, 28, 15, [](C, int, int g) { return g; }, 15},
      {1, 16, 2, [](C c, int, int) { return int(c.OptRdOnly); }, 0},
      {1, 17, 2, [](C c, int, int) { return int(c.OptChangeProgram); }, 1},
      {1, 29, 16, [](C c, int, int) { return c.SetTastiera[1]; }, 0},
      {1, 30, 2, [](C c, int, int) { return c.SetTastiera[2]; }, 1},
      {1, 32, 4, [](C c, int, int) { return c.SetTastiera[4]; }, 2},
      {1, 33, 128, [](C c, int, int) { return c.SetTastiera[5]; }, 100},
      {1, 43, 127, [](C c, int, int) { return c.SetTastiera[15]; }, 127},
      {1, 44, 97, [](C c, int, int) { return c.SetTastiera[16]; }, 60},
      {1, 44, 35, [](C c, int, int) { return c.SetTastiera[16]; }, 60},
      {1, 44, 96, [](C c, int, int) { return c.SetTastiera[16]; }, 96},
      {1, 67, 16, [](C c, int, int) { return c.WinPosBank[5].Channel; }, 1},
      {4, 0, 101, [](C c, int, int) { return c.TabValoriFX[1][0]; }, 25},
      {4, 47, 200, [](C c, int, int) { return c.TabValoriFX[1][1]; }, 34},
      {4, 0, 100, [](C c, int, int) { return c.TabValoriFX[1][0]; }, 100},
      {5, 241, 200, [](C c, int, int) { return c.PcgWinTab[1].Channel; }, 0},
      {37, 184, 9, [](C c, int, int) { return c.MatGlobalParam[9][0]; }, 0},
      {37, 184, 8, [](C c, int, int) { return c.MatGlobalParam[9][0]; }, 8},
      {37, 3, 44, [](C c, int, int) { return c.MatGlobalParam[1][3]; }, 0},
      {37, 0, 100, [](C c, int, int) { return c.MatGlobalParam[1][0]; }, 0},
      {37, 0, 205, [](C c, int, int) { return c.MatGlobalParam[1][0]; }, 0},
      {37, 1, 243, [](C c, int, int) { return c.MatGlobalParam[1][1]; }, 0},
      {37, 1, 244, [](C c, int, int) { return c.MatGlobalParam[1][1]; }, 244},
      {37, 23 + 19, 8, [](C c, int, int) { return c.MatGlobalParam[2][19]; }, 0},
      {37, 23 + 21, 9, [](C c, int, int) { return c.MatGlobalParam[2][21]; }, 9},
  };
  for (const Caso& k : casi) {
    std::string f = FileBase();
    // The byte's place is (record - 1) * R + offset, e.g. record 37 offset 184 is 36 * R + 184.
    f[static_cast<std::size_t>(k.record - 1) * R + k.offset] = static_cast<char>(k.valore);
    StatoConfig c;
    int lingua = 0, canale = 0;
    DecodificaConfig(f, c, lingua, canale);
    EXPECT_EQ(k.leggi(c, lingua, canale), k.atteso)
        << "record " << k.record << " offset " << k.offset << " value " << k.valore;
  }
}

// MsgExHeight lives in record 1, the effect entries in record 4 and RecentFiles[7] in record 45; a
// record cut short counts as missing.
TEST(ConfigCodec, ShortFileKeepsDefaultsOfMissingRecords) {
  StatoConfig scritto;
  scritto.MsgExHeight = 4000;
  scritto.TabValoriFX[2][0] = 7;
  scritto.FXTabModificata = true;
  scritto.RecentFiles[7] = "/r.pcg";
  const std::string pieno = CodificaConfig(scritto, 2, 0, FileConfigPrimoAvvio(2));
  // R keeps record 1 alone, R + 100 adds part of record 2, and 44 * R + 249 leaves record 45 one
  // byte short.
  for (std::size_t lunghezza : {std::size_t(R), std::size_t(R + 100), std::size_t(44 * R + 249)}) {
    SCOPED_TRACE(lunghezza);
    StatoConfig c;
    // Values set before decoding show that a missing record resets its fields to first-run values
    // rather than keeping what the state held.
    c.TabValoriFX[3][0] = 0;
    c.RecentFiles[7] = "stale";
    int lingua = 0, canale = 0;
    DecodificaConfig(pieno.substr(0, lunghezza), c, lingua, canale);
    EXPECT_EQ(c.MsgExHeight, 4000);
    // Record 45 is short in every case, so RecentFiles[7] is 250 blanks, neither the saved path
    // nor the stale value.
    EXPECT_EQ(c.RecentFiles[7], std::string(R, ' '));
    if (lunghezza < 4 * R) {
      EXPECT_EQ(c.TabValoriFX[2][0], 30);  // first-run values of effect types 2 and 3
      EXPECT_EQ(c.TabValoriFX[3][0], 25);
    } else {
      EXPECT_EQ(c.TabValoriFX[2][0], 7);
    }
  }
}

// A file without a valid record 1 starts a first run: one language question, the state reset, a
// fresh file written, and the instance file rewritten unless it holds another copy's live record.
TEST_F(ConfigTest, FirstRunWritesDefaultsAfterTheLanguageQuestion) {
  struct Caso {
    const char* nome;
    bool presente;
    std::string istanzaPrima;
    bool istanzaRifatta;
  };
  // The record of a running copy: InstCount 1, Running 1.
  RecIstanza viva = InitRecIstanza();
  viva.InstCount = 1;
  viva.Running = 1;
  const std::string istanzaViva = CodificaRecIstanza(viva);
  const std::vector<Caso> casi = {
      {"no instance file", false, "", true},
      {"invalid instance file", true, "junk", true},
      {"another copy's instance file", true, istanzaViva, false},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    std::filesystem::remove(PathIstanza());
    if (k.presente) ScriviFileAtomico(PathIstanza(), k.istanzaPrima);
    ScriviFileAtomico(PathConfig(), "not a settings file");
    StatoConfig cfg;
    cfg.OptRdOnly = true;
    StatoStrumento strum;
    strum.GlobalChannel = 9;
    int domande = 0;
    // The answer 2 also sets BaseLingua to 200.
    ASSERT_TRUE(CaricaConfig(cfg, strum, msg_, [&] {
      ++domande;
      return 2;
    }));
    EXPECT_EQ(domande, 1);
    EXPECT_EQ(msg_.st.Lingua, 2);
    EXPECT_EQ(msg_.st.BaseLingua, 200);
    // Values set before the call are reset: GlobalChannel 9 becomes 0 and OptRdOnly false.
    EXPECT_EQ(strum.GlobalChannel, 0);
    EXPECT_FALSE(cfg.OptRdOnly);
    EXPECT_TRUE(cfg.OptBarraStato);
    EXPECT_EQ(cfg.SetTastiera[16], 60);
    EXPECT_EQ(cfg.PosMain[5], 2);
    EXPECT_EQ(cfg.WinPosBank[7].Channel, 1);
    EXPECT_EQ(cfg.TabValoriFX[23][0], 100);

    // The first-run file is 45 records: record 1 holds only the signature and the language at 24,
    // records 2..37 are zero and 38..45 blank, so defaults held in cfg such as 60 for keyboard
    // setting 16 do not appear in it.
    const std::string f = LeggiFile(PathConfig());
    ASSERT_EQ(f.size(), 45u * R);
    std::string rec1(R, '\0');
    rec1.replace(0, 7, "Vuded21");
    rec1[24] = 2;
    EXPECT_EQ(Rec(f, 1), rec1);
    for (int n = 2; n <= 37; ++n) EXPECT_EQ(Rec(f, n), std::string(R, '\0')) << n;
    for (int n = 38; n <= 45; ++n) EXPECT_EQ(Rec(f, n), std::string(R, ' ')) << n;

    // A missing or invalid instance file is replaced by the initial record; a live one left by
    // another copy stays as it was.
    const std::string ist = LeggiFile(PathIstanza());
    EXPECT_EQ(ist, k.istanzaRifatta ? CodificaRecIstanza(InitRecIstanza()) : istanzaViva);
  }
}

// An answer of 0 fails the load and leaves no settings file, whether none existed or a bad one
// did.
TEST_F(ConfigTest, LanguageLeftWithoutChoiceDeletesSettings) {
  for (bool esistente : {false, true}) {
    if (esistente) ScriviFileAtomico(PathConfig(), "bad");
    StatoConfig cfg;
    StatoStrumento strum;
    EXPECT_FALSE(CaricaConfig(cfg, strum, msg_, [] { return 0; }));
    EXPECT_FALSE(std::filesystem::exists(PathConfig()));
  }
}

TEST_F(ConfigTest, WriteAndReadBackOnDisk) {
  StatoConfig c;
  c.OptCaricaStiliArr = c.OptAggDBArr = true;
  c.OptBarraStato = false;
  c.SetTastiera[16] = 72;
  // Left -20000 reads back clamped to -16000.
  c.PcgWinTab[4] = {"/p/q.pcc", 3, 1, 120, -20000, 0, 1};
  c.ArrWinTab[16] = {"/p/r", 2, 5, 6, 0, 0};
  c.DirPcg = "/p";
  c.MatGlobalParam[4][18] = 255;
  c.MatGlobalParam[0][0] = 7;  // row 0 is never kept
  StatoStrumento strum;
  strum.GlobalChannel = 11;
  msg_.ImpostaLingua(1);
  msg_.st.Lingua = 2;  // switched during the run: stored, shown next run
  ASSERT_TRUE(SalvaConfig(c, strum, msg_));

  StatoConfig d;
  StatoStrumento s2;
  ScriptedPrompts ui2;
  Messaggi m2(ui2);
  // The file is valid, so the question, which would answer 0 and fail the load, is never asked.
  ASSERT_TRUE(CaricaConfig(d, s2, m2, [] { return 0; }));
  EXPECT_EQ(m2.st.Lingua, 2);
  EXPECT_EQ(m2.st.BaseLingua, 200);
  EXPECT_EQ(s2.GlobalChannel, 11);
  EXPECT_TRUE(d.OptCaricaStiliArr && d.OptAggDBArr);
  EXPECT_FALSE(d.OptBarraStato);
  EXPECT_EQ(d.SetTastiera[16], 72);
  EXPECT_EQ(d.PcgWinTab[4].Left, -16000);
  EXPECT_EQ(d.PcgWinTab[4].Channel, 3);
  EXPECT_EQ(d.PcgWinTab[4].IsPcc, 1);
  EXPECT_EQ(d.ArrWinTab[16].OpenFlag, 2);
  EXPECT_EQ(d.DirPcg, "/p");
  EXPECT_EQ(d.MatGlobalParam[4][18], 255);
  EXPECT_EQ(d.MatGlobalParam[0][0], 0);
  // Loading a valid file shows nothing.
  EXPECT_TRUE(ui2.boxes.empty());
}

// With the file removed mid-run, the exit's write still produces a complete file, so the next load
// asks no question and reads the setting back.
TEST_F(ConfigTest, SettingsRemovedDuringTheRunAreWrittenReadable) {
  StatoConfig c;
  c.SetTastiera[1] = 4;
  StatoStrumento strum;
  msg_.ImpostaLingua(2);
  ASSERT_TRUE(SalvaConfig(c, strum, msg_));
  std::filesystem::remove(PathConfig());
  ASSERT_TRUE(SalvaConfig(c, strum, msg_));
  StatoConfig d;
  int domande = 0;
  // The comma expression counts the question and answers 1.
  ASSERT_TRUE(CaricaConfig(d, strum, msg_, [&] { return ++domande, 1; }));
  EXPECT_EQ(domande, 0);
  EXPECT_EQ(d.SetTastiera[1], 4);
}

// The hook fails only the settings file's first two writes with ErrDiscoNonPronto; the first run
// retries until the write succeeds and shows no message.
TEST_F(ConfigTest, FirstRunWriteRetriedWhileDiskNotReady) {
  int guasti = 0;
  ImpostaGuastoScrittura([&](const std::string& p, std::size_t) {
    if (p != PathConfig() || guasti >= 2) return 0;
    ++guasti;
    return static_cast<int>(ErrDiscoNonPronto);
  });
  StatoConfig cfg;
  StatoStrumento strum;
  ASSERT_TRUE(CaricaConfig(cfg, strum, msg_, [] { return 1; }));
  EXPECT_EQ(guasti, 2);
  // The file written is exactly the first-run file for language 1.
  EXPECT_EQ(LeggiFile(PathConfig()), FileConfigPrimoAvvio(1));
  EXPECT_TRUE(ui_.boxes.empty());
}

// The name tables are built even when the settings cannot be read at all.
TEST_F(ConfigTest, NameTablesBuiltWhenSettingsUnreadable) {
  // A folder at the settings path cannot be read as a file; start-up goes on without the language
  // question.
  std::filesystem::create_directory(PathConfig());
  MidiPort midi(msg_, CreaBackendMidi("none"));
  StatoAvvio av;
  StatoConfig cfg;
  StatoStrumento strum;
  NomiStrumento nomi;
  int domande = 0;
  EXPECT_TRUE(AvviaProgramma(av, cfg, nomi, strum, midi, msg_, [&] { return ++domande, 1; }));
  EXPECT_EQ(domande, 0);
  EXPECT_EQ(nomi.StyleNames[26], "Slow Shuff");
  EXPECT_EQ(nomi.ProgramNames[2].size(), 640u);
  // The start-up paths are built in the current folder.
  const std::string dir = std::filesystem::current_path().string();
  EXPECT_EQ(av.PathArrA, dir + "/i5ArrA");
  EXPECT_EQ(av.PathGuidaEn, dir + "/Vuded21UserGuide.txt");
}

}  // namespace
}  // namespace vuded
