// Window images: lengths and header per kind, positions of the areas, a file's round trip through
// an image; captions, path parts, slots and the saved-record searches.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/FileArr.h"
#include "core/files/Finestre.h"
#include "core/files/Percorsi.h"
#include "core/files/WinImage.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"

namespace vuded {
namespace {

// A 9056-byte arrangement file whose every byte tells its offset apart.
std::string FileArrProva() {
  // Multiplying by 7 alone would repeat every 256 bytes. The k / 251 term shifts each 256-byte
  // step by one or two, so a block copied from a wrong offset fails the comparisons.
  std::string f(kLenFileArr, '\0');
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = static_cast<char>((k * 7 + k / 251) & 0xFF);
  f.replace(0, 4, "KORG");
  return f;
}

// A PCG file of kLenFilePcg (14255) bytes opening with the given signature. With "KPCC" the
// caption names a .pcc file and MagiaKorg reports false; with "KORG" the extension is .pcg.
std::string FilePcgProva(const char* magia) {
  std::string f(kLenFilePcg, '\0');
  for (std::size_t k = 0; k < f.size(); ++k) f[k] = static_cast<char>((k * 13 + 5) & 0xFF);
  f.replace(0, 4, magia);
  return f;
}

// Each kind's length is the sum of its areas. For ArrU that is 20 header + 250 path + 9056
// arrangement + 960 directory + 14255 PCG + 68000 styles = 92541. BancaArr stops after the
// directory at 10286, and PcgU is 20 + 250 + 14255 + 960 = 15485.
TEST(WinImage, LengthAndHeaderPerKind) {
  const std::string arr = FileArrProva(), pcg = FilePcgProva("KORG");
  struct Caso {
    WinImage img;
    int kind;
    std::size_t lunghezza;
    std::map<int, int> header;  // every header char not listed is 0
  };
  // By the table, char 15 takes the slot, char 16 the channel argument and char 17 the last
  // argument. Char 2 follows the read-only argument of ArrU and PcgU and is 1 in every BancaPcg
  // and Drum row; char 18 marks the New kinds.
  const Caso casi[] = {
      {WinImage::BancaArr(1, arr, 2), 1, 10286, {{3, 2}, {17, 2}}},
      {WinImage::BancaArr(2, arr, 1), 2, 10286, {{3, 2}, {17, 1}}},
      {WinImage::ArrU("/d/Songs", arr, pcg, true, 5, 1), 3, 92541, {{2, 1}, {3, 2}, {15, 5}, {17, 1}}},
      {WinImage::ArrNew(7, arr), 4, 91541, {{3, 2}, {15, 7}, {18, 1}}},
      {WinImage::BancaPcg(5, "", 3, 1), 5, 1644, {{2, 1}, {3, 2}, {16, 3}, {17, 1}}},
      {WinImage::BancaPcg(9, "", 15, 2), 9, 1644, {{2, 1}, {3, 2}, {16, 15}, {17, 2}}},
      {WinImage::Drum(10, "", 9), 10, 204, {{2, 1}, {16, 9}}},
      {WinImage::Drum(11, "", 0), 11, 204, {{2, 1}}},
      {WinImage::PcgU("/d/Piano", pcg, true, 16, 4, 1), 12, 15485, {{2, 1}, {6, 2}, {15, 16}, {16, 4}, {17, 1}}},
      {WinImage::PcgNew("Untitled", pcg, 2, 0), 13, 15485, {{6, 2}, {15, 2}, {18, 1}}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.img.Lunghezza(), c.lunghezza);
    EXPECT_EQ(WinImage::LunghezzaPerKind(c.kind), c.lunghezza);
    EXPECT_EQ(c.img.Kind(), c.kind);
    // Positions 2 to 20 are checked one by one, so a char set outside the table fails with its
    // position.
    for (int pos = 2; pos <= 20; ++pos) {
      auto it = c.header.find(pos);
      EXPECT_EQ(c.img.Byte(pos), it == c.header.end() ? 0 : it->second) << "char " << pos;
    }
  }
  // A tool image's whole text is the one char equal to its kind.
  for (int k = 14; k <= 18; ++k) EXPECT_EQ(WinImage::Tool(k).Testo(), std::string(1, static_cast<char>(k)));
}

TEST(WinImage, AreasAsBuilt) {
  const std::string arr = FileArrProva(), pcg = FilePcgProva("KPCC");
  WinImage u = WinImage::ArrU("/d/Songs", arr, pcg, false, 1, 1);
  // The path is padded with spaces to 250 chars from 21, and the arrangement file follows at 271.
  EXPECT_EQ(u.Sub(21, 250), "/d/Songs" + std::string(242, ' '));
  EXPECT_EQ(u.Sub(271, 9056), arr);
  // An arrangement window's selection directory starts as spaces, whereas the program images below
  // start theirs as zero bytes.
  EXPECT_EQ(u.Sub(9327, 960), std::string(960, ' '));
  EXPECT_EQ(u.Sub(10287, 14255), pcg);
  EXPECT_EQ(u.Sub(24542, 68000), std::string(68000, ' '));

  WinImage n = WinImage::ArrNew(1, arr);
  EXPECT_EQ(n.Titolo(), "Untitled (1)");
  // A new arrangement window gets no PCG copy and only 67000 bytes of style room.
  EXPECT_EQ(n.Sub(10287, 14255), std::string(14255, ' '));
  EXPECT_EQ(n.CapacitaStili(), 67000u);

  WinImage b = WinImage::BancaPcg(7, std::string(640, 'n'), 0, 1);
  // Kind 7 names its bank Program C (kind 6 gives Program B in the captions), padded to 24 chars
  // before the 640 bytes of bank data at 45.
  EXPECT_EQ(b.Sub(21, 24), "Program C" + std::string(15, ' '));
  EXPECT_EQ(b.Sub(45, 640), std::string(640, 'n'));
  EXPECT_EQ(b.Sub(685, 960), std::string(960, '\0'));
  EXPECT_EQ(WinImage::Drum(11, "", 0).Sub(21, 24), "Percussion" + std::string(14, ' '));

  WinImage p = WinImage::PcgU("/d/Piano", pcg, false, 1, 0, 1);
  EXPECT_EQ(p.Sub(271, 14255), pcg);
  EXPECT_EQ(p.Sub(14526, 960), std::string(960, '\0'));
  EXPECT_FALSE(p.MagiaKorg());
}

TEST(WinImage, NamedPositions) {
  const std::string pcg = FilePcgProva("KORG");
  WinImage u = WinImage::ArrU("/d/S", FileArrProva(), pcg, false, 1, 1);
  WinImage p = WinImage::PcgU("/d/P", pcg, false, 1, 0, 1);
  WinImage b = WinImage::BancaPcg(5, "", 0, 1);
  // Arrangement positions are file offsets plus 271: the name table at offset 32 lands on 303, and
  // record 0 at 672 lands on 943, with 131 bytes per record.
  EXPECT_EQ(WinImage::PosNomeArr(0), 303);
  EXPECT_EQ(WinImage::PosRecArr(0), 943);
  EXPECT_EQ(WinImage::PosRecArr(63), 943 + 131 * 63);
  // PCG positions add the PCG file's start to fixed offsets: 271 + 88 = 359 in a PCG window and
  // 10287 + 88 = 10375 in an arrangement window. Record i sits at file offset 3431 + 164 * i, so
  // 3702 is 271 + 3431.
  EXPECT_EQ(p.PosNomePcg(0), 359);
  EXPECT_EQ(p.PosRecPcg(1), 3702 + 164);
  EXPECT_EQ(u.PosNomePcg(0), 10375);
  EXPECT_EQ(u.RecPcg(2), pcg.substr(3431 + 164 * 2, 164));
  EXPECT_EQ(WinImage::PosNomeStile(3), 24574 + 30);
  EXPECT_EQ(WinImage::PosDirStile(1), 24620);
  EXPECT_EQ(WinImage::PosDatiStili(), 24638);
  // The selection directory follows each kind's last data area; percussion and tool images have
  // none.
  EXPECT_EQ(u.PosDirSelezione(), 9327);
  EXPECT_EQ(b.PosDirSelezione(), 685);
  EXPECT_EQ(p.PosDirSelezione(), 14526);
  EXPECT_FALSE(WinImage::Drum(10, "", 0).HaDirSelezione());
  EXPECT_FALSE(WinImage::Tool(16).HaDirSelezione());
  EXPECT_EQ(WinImage().PosFilePcg(), 0);

  // Header setters land on their characters.
  u.SetArrModificati(true);
  // Each setter writes one header char: arrangements modified at 4, style state at 9, styles
  // modified at 10, programs modified at 7, channel at 16, untitled mark at 18.
  u.SetStatoStili(1);
  u.SetStiliModificati(true);
  p.SetProgramModificati(true);
  p.SetCanaleMidi(15);
  p.SetSenzaTitolo(true);
  EXPECT_EQ(u.Byte(4), 1);
  EXPECT_EQ(u.Byte(9), 1);
  EXPECT_EQ(u.Byte(10), 1);
  EXPECT_EQ(p.Byte(7), 1);
  EXPECT_EQ(p.Byte(16), 15);
  EXPECT_EQ(p.Byte(18), 1);

  // Selection directory entries: flag then the 14-character line.
  b.SetSelezionata(2, true);
  b.SetRigaDir(2, "11 Piano");
  // Entries take 15 bytes each from 685, so entry 2 starts at 685 + 30 with its flag, then the
  // line padded to 14 chars.
  EXPECT_EQ(b.Sub(685 + 30, 15), "\x01" "11 Piano      ");
  EXPECT_TRUE(b.Selezionata(2));
  EXPECT_EQ(b.RigaDir(2), "11 Piano      ");
}

TEST(WinImage, FileRoundTripKeepsHeaderAndPairsNameWithRecord) {
  const std::string arr = FileArrProva();
  WinImage u = WinImage::ArrU("/d/S", arr, std::string(kLenFilePcg, ' '), false, 1, 1);
  for (int i : {0, 17, 63}) {
    EXPECT_EQ(u.NomeArr(i), arr.substr(32 + 10 * i, 10));
    EXPECT_EQ(u.RecArr(i), arr.substr(672 + 131 * i, 131));
  }
  const std::string rec = "NewName   " + std::string(121, '\x05');
  // Setting record 9 also copies its first 10 chars into name 9 at file offset 32 + 90, so the
  // expected file changes in both places.
  u.SetRecArr(9, rec);
  std::string atteso = arr;
  atteso.replace(672 + 131 * 9, 131, rec);
  atteso.replace(32 + 90, 10, "NewName   ");
  EXPECT_EQ(u.FileArr(), atteso);  // header bytes 4-31 and every other byte carried unchanged
  WinImage copia(u.Testo());
  EXPECT_EQ(copia.FileArr(), atteso);
}

TEST(WinImage, StylePartAndLength) {
  WinImage u = WinImage::ArrU("/d/S", FileArrProva(), "", false, 1, 1);
  std::string sty(65536, 'x');
  // Style entries start at offset 72, 6 bytes each, with the size in bytes 4 and 5. Index 2
  // therefore reads offsets 88 and 89 as 0x1234 = 4660.
  sty[72 + 6 * 2 + 4] = '\x34';  // style 3 size, low byte first
  sty[72 + 6 * 2 + 5] = '\x12';
  u.CaricaStili(sty);
  // Loading sets the style state to 2 and stores the length in chars 12 to 14, high byte first:
  // 65536 = 0x010000 gives 1, 0, 0.
  EXPECT_EQ(u.Byte(9), 2);
  EXPECT_EQ(u.Byte(12), 1);
  EXPECT_EQ(u.Byte(13), 0);
  EXPECT_EQ(u.Byte(14), 0);
  EXPECT_EQ(u.LenStili(), 65536);
  EXPECT_EQ(u.DatiStili(), sty);
  EXPECT_EQ(u.LenStile(2), 0x1234);

  WinImage n = WinImage::ArrNew(1, FileArrProva());
  n.CopiaStiliModello(std::string(300, 's'));
  // 300 = 1 * 256 + 44, so char 13 holds 1 and char 14 holds 44.
  EXPECT_EQ(n.Byte(9), 0);  // a new window's template leaves the state alone
  EXPECT_EQ(n.Byte(13), 1);
  EXPECT_EQ(n.Byte(14), 44);
  // 67001 bytes exceed a new window's 67000. A bank image has no style area, so even one byte is
  // refused.
  EXPECT_THROW(n.CopiaStiliModello(std::string(67001, 's')), std::length_error);
  EXPECT_THROW(WinImage::BancaArr(1, "", 1).CaricaStili("x"), std::length_error);
}

TEST(WinImage, RefusesWhatDoesNotFit) {
  WinImage u = WinImage::ArrU("/d/S", "", "", false, 1, 1);
  // Titles and PcgU paths fit 240 chars and refuse a 241st. Record indices outside 0 to 63 and
  // style index 4 are out of range.
  EXPECT_NO_THROW(u.SetTitolo(std::string(240, 'p')));
  EXPECT_THROW(u.SetTitolo(std::string(241, 'p')), std::length_error);
  EXPECT_THROW(WinImage::PcgU(std::string(241, 'p'), "", false, 1, 0, 1), std::length_error);
  EXPECT_THROW(u.NomeArr(64), std::out_of_range);
  EXPECT_THROW(u.RecArr(-1), std::out_of_range);
  EXPECT_THROW(u.LenStile(4), std::out_of_range);
  EXPECT_THROW(WinImage::Drum(10, "", 0).SetSelezionata(0, true), std::out_of_range);
  // A tool image reads 0 past its one char but throws when written there.
  EXPECT_EQ(WinImage::Tool(14).Byte(16), 0);  // reads past a tool image give 0
  EXPECT_THROW(WinImage::Tool(14).SetByte(2, 1), std::out_of_range);
}

struct CaptionTest : ::testing::Test {
  // ScriptedPrompts records message boxes in boxes. Messaggi picks texts by the language set with
  // ImpostaLingua, where 1 is Italian and 2 English.
  ScriptedPrompts ui;
  Messaggi msg{ui};
};

TEST_F(CaptionTest, PerKindInBothLanguages) {
  const std::string arr = FileArrProva();
  WinImage songs = WinImage::ArrU("/music/arr/Songs", arr, "", true, 2, 1);
  WinImage pcgFile = WinImage::PcgU("/music/Piano  ", FilePcgProva("KORG"), false, 3, 0, 1);
  WinImage pccFile = WinImage::PcgU("/music/Piano", FilePcgProva("KPCC"), true, 3, 15, 1);
  WinImage pcgNew = WinImage::PcgNew("SenzaNome", FilePcgProva("KORG"), 4, 9);
  WinImage pcgNewEn = WinImage::PcgNew("Untitled", FilePcgProva("KORG"), 4, 9);
  struct Caso {
    const WinImage* img;
    int lingua;
    std::string atteso;
  };
  WinImage bankA = WinImage::BancaArr(1, arr, 1), newArr = WinImage::ArrNew(1, arr);
  WinImage pcgB = WinImage::BancaPcg(6, "", 0, 1), perc = WinImage::Drum(11, "", 9);
  WinImage tool = WinImage::Tool(16);
  // Captions take the path's last part with trailing spaces dropped, add the extension by
  // signature and the slot in brackets, and show the channel argument plus one. A read-only image
  // gets a suffix; a tool image gets no caption.
  const Caso casi[] = {
      {&bankA, 1, "Arrangement A"},
      {&songs, 1, "File Arrangement Songs.arr (2) - File di Sola Lettura"},
      {&songs, 2, "File Arrangement Songs.arr (2) - Read Only File"},
      {&newArr, 1, "Nuovo File Arrangement Untitled (1).arr (1)"},
      {&newArr, 2, "New File Arrangement Untitled (1).arr (1)"},
      {&pcgB, 1, "Program B - MIDI Channel 1 - File di Sola Lettura"},
      {&perc, 2, "Percussion - MIDI Channel 10 - Read Only File"},
      {&pcgFile, 2, "File Program Piano.pcg (3) - MIDI Channel 1"},
      {&pccFile, 2, "File Program Piano.pcc (3) - MIDI Channel 16 - Read Only File"},
      {&pcgNew, 1, "Nuovo File Program SenzaNome.pcg (4) - MIDI Channel 10"},
      {&pcgNewEn, 2, "New File Program Untitled.pcg (4) - MIDI Channel 10"},
      {&tool, 1, ""},
  };
  for (const auto& c : casi) {
    msg.ImpostaLingua(c.lingua);
    EXPECT_EQ(CaptionFinestra(*c.img, msg), c.atteso);
  }
}

TEST(Percorsi, DirectoryAndNameParts) {
  struct Caso {
    const char* path;
    const char* dir;
    const char* nome;
  };
  // The split is at the last slash. The directory is what precedes it, empty for a root file or
  // slashless text, and the name is what follows, without trailing spaces.
  const Caso casi[] = {
      {"/home/u/Songs.arr", "/home/u", "Songs.arr"},
      {"/home/u/Songs   ", "/home/u", "Songs"},   // trailing spaces dropped from the name
      {"Arrangement A", "", "Arrangement A"},     // no separator: the name is the whole text
      {"Untitled (3)  ", "", "Untitled (3)"},
      {"/Songs", "", "Songs"},                    // a file at the root: empty directory part
      {"/a b/c d/", "/a b/c d", ""},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(EstraiDir(c.path), c.dir) << c.path;
    EXPECT_EQ(EstraiNomeFile(c.path), c.nome) << c.path;
  }
}

// A path too long for a window is refused with a message that says so, the path shortened as the
// File menu shortens a recent file so the box stays narrow; the path the user named (with its
// extension) is the one shown when given.
TEST(Percorsi, LongPathsAreRefusedWithAMessage) {
  ScriptedPrompts ui;
  Messaggi msg{ui};
  // lungo is 241 chars, one more than the 240-char path checked first; cartellaLunga is 8 + 233 =
  // 241, so its "/song" path runs to 246.
  const std::string lungo = "/" + std::string(240, 'a');
  const std::string cartellaLunga = "/home/u/" + std::string(233, 'd');
  struct Caso {
    int lingua;
    std::string pathSenzaEst;
    std::string pathMostrato;
    const char* testo;
  };
  // With no shown path, the path without extension is shortened; otherwise the shown path is, so
  // the last two cases end in song.arr.
  const Caso casi[] = {
      {2, lungo, "", "Path too long: /aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
      {1, lungo, "", "Percorso troppo lungo: /aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
      {2, cartellaLunga + "/song", cartellaLunga + "/song.arr", "Path too long: /ho.../song.arr"},
      {1, cartellaLunga + "/song", cartellaLunga + "/song.arr", "Percorso troppo lungo: /ho.../song.arr"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    ui.boxes.clear();
    msg.ImpostaLingua(c.lingua);
    // A 240-char path passes with no box. A longer one returns false after exactly one box titled
    // with the caller's text.
    EXPECT_TRUE(ControllaPercorso(msg, "Opening x", std::string(240, 'a'), c.pathMostrato));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(ControllaPercorso(msg, "Opening x", c.pathSenzaEst, c.pathMostrato));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].titolo, "Opening x");
    EXPECT_EQ(ui.boxes[0].testo, c.testo);
  }
}

// The shortening of the File menu's recent files.
TEST(Percorsi, PercorsoAbbreviato) {
  // Short paths stay whole. In the second case the head "/ho..." is followed by whole trailing
  // parts; a part too long is cut and ends in "...". Every shortened result here is 38 chars or
  // fewer.
  const std::pair<std::string, std::string> casi[] = {
      {"/home/u/songs/ballads/slow.arr", "/home/u/songs/ballads/slow.arr"},
      {"/home/user/music/i5/arrangements/abc.arr", "/ho.../i5/arrangements/abc.arr"},
      {"/home/user/music/i5/arrangements/abcdefghijklmnopqrstuvwxyz0123456789.arr",
       "/ho.../abcdefghijklmnopqrstuvwxyz01..."},
      {"abcdefghijklmnopqrstuvwxyz0123456789XYZ", "abcdefghijklmnopqrstuvwxyz012345678..."},
  };
  for (const auto& [path, atteso] : casi) EXPECT_EQ(PercorsoAbbreviato(path), atteso) << path;
}

TEST(Slot, LowestFreeOrZero) {
  StatoSlot s;
  // The lowest 1-based slot with a zero flag is returned, or 0 when every flag is set. A flag of
  // -1 counts as used, so with slots 1 and 2 taken the answer is 3.
  EXPECT_EQ(SlotLiberoArr(s), 1);
  s.ArrUSlotUsed[0] = 1;
  s.ArrUSlotUsed[1] = -1;  // any nonzero flag is used
  EXPECT_EQ(SlotLiberoArr(s), 3);
  EXPECT_EQ(SlotLiberoPcg(s), 1);
  s.PcgUSlotUsed.fill(1);
  EXPECT_EQ(SlotLiberoPcg(s), 0);
  s.PcgUSlotUsed[15] = 0;
  EXPECT_EQ(SlotLiberoPcg(s), 16);
}

// Records shaped as the settings hold them.
struct ArrRec {
  char Path[240];
  unsigned char OpenFlag;
};
struct PcgRec {
  std::string Path;
  int OpenState;
};

// Pads or cuts the path to exactly 240 chars, leaving no terminator.
ArrRec Arr(const std::string& p, int flag) {
  ArrRec r{};
  std::string s = p;
  s.resize(240, ' ');
  s.copy(r.Path, 240);
  r.OpenFlag = static_cast<unsigned char>(flag);
  return r;
}

TEST(CercaWinRec, OpenNormalOrMinimizedExactPath) {
  std::array<ArrRec, 16> arrTab{};
  for (auto& r : arrTab) r = Arr("", 0);
  arrTab[4] = Arr("/d/Songs", 0);
  // A record counts as open only when its trimmed path matches exactly and its flag is 1 or 2.
  // Flag 0, or PCG state 3, gives 0.
  EXPECT_EQ(CercaArrWinRec(arrTab, "/d/Songs"), 0);  // closed
  arrTab[4] = Arr("/d/Songs", 2);
  EXPECT_EQ(CercaArrWinRec(arrTab, "/d/Songs"), 1);  // reopened minimized: still open
  arrTab[4] = Arr("/d/Songs", 1);
  EXPECT_EQ(CercaArrWinRec(arrTab, "/d/Songs"), 1);
  EXPECT_EQ(CercaArrWinRec(arrTab, "/d/songs"), 0);  // case-sensitive
  EXPECT_EQ(CercaArrWinRec(arrTab, "/d/Song"), 0);
  arrTab[15] = Arr(std::string(240, 'z'), 1);          // a full record is read to its end only
  EXPECT_EQ(CercaArrWinRec(arrTab, std::string(240, 'z')), 1);

  std::vector<PcgRec> pcgTab(16, PcgRec{"", 0});
  pcgTab[0] = {"/d/Songs  ", 2};
  EXPECT_EQ(CercaPcgWinRec(pcgTab, "/d/Songs"), 1);
  pcgTab[0].OpenState = 3;  // not a reopen state
  EXPECT_EQ(CercaPcgWinRec(pcgTab, "/d/Songs"), 0);
}

TEST(CaricaPcgArr, OpensTheCompanionOnlyWhenAskedAndNotOpen) {
  StatoFile f;
  f.DirCorrente = "/d";
  f.NomeFileArr = "Songs";
  std::vector<std::string> aperti;
  auto apri = [&](const std::string& p) { aperti.push_back(p); };
  int aperto = 0;
  auto cerca = [&](const std::string&) { return aperto; };
  // Each call sets the working path to the current folder plus the arrangement name. The opener
  // runs only when asked and the search reports the companion not open.
  CaricaPcgArr(f, false, cerca, apri);
  EXPECT_EQ(f.PathLavoro, "/d/Songs");
  EXPECT_TRUE(aperti.empty());
  aperto = 1;
  CaricaPcgArr(f, true, cerca, apri);
  EXPECT_TRUE(aperti.empty());
  aperto = 0;
  CaricaPcgArr(f, true, cerca, apri);
  EXPECT_EQ(aperti, std::vector<std::string>{"/d/Songs"});
}

}  // namespace
}  // namespace vuded
