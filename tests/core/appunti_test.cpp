// The internal clipboard on window images: Copy, Cut and Paste of arrangements (with their user
// styles) and programs, by source window, selection, target window and position; the read-only
// refusals; the style part after a cut and after a paste; the style file's limits.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "core/files/Appunti.h"
#include "core/files/FileArr.h"
#include "core/files/FileLayer.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"

namespace vuded {
namespace {

using namespace std::string_literals;

// A 131-byte arrangement record: name, style number, style source, then 119 bytes of riempi.
std::string Rec(const std::string& nome, int stile, int fonte, char riempi) {
  std::string r = nome;
  r.resize(10, ' ');
  r += static_cast<char>(stile);
  r += static_cast<char>(fonte);
  return r + std::string(119, riempi);
}

// An arrangement file: a 32-byte header "KORG" 01 02 .. 1C, the names, the records; slots not
// given are empty (name of spaces, record of spaces and zeros).
std::string FileArrProva(const std::map<int, std::string>& rec) {
  std::string s = "KORG";
  for (int b = 1; b <= 28; ++b) s += static_cast<char>(b);
  std::string nomi, records;
  for (int i = 0; i < 64; ++i) {
    auto it = rec.find(i);
    const std::string r = it != rec.end() ? it->second : std::string(10, ' ') + std::string(121, '\0');
    nomi += r.substr(0, 10);
    records += r;
  }
  return s + nomi + records;
}

// A style file: "KORG" 00 00 04, the four table values, the names, the directory built by the
// 16-byte rule (bytes 1 and 3 zero), then the data: style k is its name followed by its size - 10
// copies of riempi[k].
std::string StyProva(std::array<std::string, 4> nomi, std::array<long, 4> dim, const std::string& riempi = "abcd") {
  std::string s("KORG\0\0\4"s);
  s.resize(16, '\0');
  s += "\x20\0\0\0\x28\0\0\0\x48\0\0\0\x18\0\0\0"s;
  for (auto& n : nomi) {
    n.resize(10, ' ');
    s += n;
  }
  long off = 32;
  std::string dati;
  for (int k = 0; k < 4; ++k) {
    s += static_cast<char>(off & 255);
    s += '\0';
    s += static_cast<char>(off >> 8);
    s += '\0';
    s += static_cast<char>(dim[k] & 255);
    s += static_cast<char>(dim[k] >> 8);
    off = (off + dim[k] + 15) / 16 * 16;
    if (dim[k] > 0) dati += nomi[k] + std::string(static_cast<std::size_t>(dim[k] - 10), riempi[k]);
  }
  return s + dati;
}

std::string Codice(int i) { return {static_cast<char>('1' + i / 8), static_cast<char>('1' + i % 8)}; }

// What an arrangement window shows: code, " +" for a user style in a file window, the name.
VistaAppunti VistaArr(const WinImage& img, std::vector<int> selezionate = {}, int corrente = -1) {
  VistaAppunti v;
  for (int i = 0; i < 64; ++i) {
    const std::string rec = img.RecArr(i);
    const bool utente = img.Kind() >= 3 && rec[11] == 0 && rec[10] >= 48 && rec[10] <= 51 &&
                        rec.substr(0, 10) != std::string(10, ' ');
    v.righe.push_back(Codice(i) + (utente ? " +" : "  ") + img.NomeArr(i));
  }
  v.selezionate.assign(64, false);
  for (int i : selezionate) v.selezionate[static_cast<std::size_t>(i)] = true;
  v.corrente = corrente >= 0 ? corrente : (selezionate.empty() ? -1 : selezionate.front());
  return v;
}

class AppuntiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    msg_.ImpostaLingua(2);
    for (int s = 0; s < 80; ++s) {
      nomiStili_[static_cast<std::size_t>(s)] = "Style" + std::to_string(100 + s).substr(1) + "   ";
    }
    dir_ = std::filesystem::temp_directory_path() / ("vuded_appunti_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    pathSty_ = (dir_ / "i5Sty").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  AmbienteAppunti Amb() { return AmbienteAppunti{msg_, file_, nomiStili_, pathSty_}; }

  // A user arrangement window on /tmp/x/Songs (slot 1) with its side file read when given.
  static WinImage ArrU(const std::map<int, std::string>& rec, const std::string& sty = {}, bool ro = false) {
    WinImage w = WinImage::ArrU("/tmp/x/Songs", FileArrProva(rec), std::string(kLenFilePcg, ' '), ro, 1, 1);
    if (!sty.empty()) w.CaricaStili(sty);
    return w;
  }

  // Copies the selected lines of src into the clipboard.
  Appunti Copiato(WinImage& src, const std::vector<int>& sel) {
    Appunti clip;
    EXPECT_TRUE(Copia(clip, src, VistaArr(src, sel)));
    return clip;
  }

  ScriptedPrompts ui_;
  Messaggi msg_{ui_};
  StatoFile file_;
  std::array<std::string, 80> nomiStili_;
  std::filesystem::path dir_;
  std::string pathSty_;
};

// ---- Copy

TEST_F(AppuntiTest, CopiaScriveLaDirectoryInteraNellAppuntoENellaSorgente) {
  WinImage banca = WinImage::BancaArr(1, FileArrProva({{0, Rec("Pop 1", 5, 0, 'p')}}), 1);
  VistaAppunti v = VistaArr(banca, {0, 2});
  v.righe[2] = "13";  // a line emptied by a cut: only its code
  Appunti clip;
  ASSERT_TRUE(Copia(clip, banca, v));
  EXPECT_EQ(clip.ClipKind, 1);
  EXPECT_EQ(clip.ClipImage.Sub(9327, 30), "\x01" "11  Pop 1     " "\0" "12            "s);
  // The short line fills its whole entry: no name of an earlier copy is left behind.
  EXPECT_EQ(clip.ClipImage.Sub(9327 + 30, 15), "\x01" "13            ");
  EXPECT_EQ(banca.Testo(), clip.ClipImage.Testo());

  // No line selected: every flag 0, and Paste then finds nothing.
  Copia(clip, banca, VistaArr(banca));
  for (int i = 0; i < 64; ++i) EXPECT_EQ(clip.ClipImage.Byte(9327 + 15 * i), 0) << i;
  WinImage nuova = WinImage::ArrNew(1, FileArrProva({}));
  VistaAppunti vn = VistaArr(nuova, {0});
  AmbienteAppunti amb = Amb();
  EXPECT_FALSE(Incolla(clip, nuova, vn, amb));
}

TEST_F(AppuntiTest, CopiaDaUnaFinestraSenzaDirectoryLasciaGliAppunti) {
  WinImage banca = WinImage::BancaArr(2, FileArrProva({{0, Rec("Pop 1", 5, 0, 'p')}}), 1);
  Appunti clip = Copiato(banca, {0});
  const std::string prima = clip.ClipImage.Testo();
  for (int kind : {10, 11, 14, 15, 16, 17, 18}) {
    WinImage img = kind <= 11 ? WinImage::Drum(kind, std::string(160, 'k'), 0) : WinImage::Tool(kind);
    const std::string img0 = img.Testo();
    EXPECT_FALSE(Copia(clip, img, VistaArr(banca, {0}))) << kind;
    EXPECT_EQ(clip.ClipKind, 2) << kind;
    EXPECT_EQ(clip.ClipImage.Testo(), prima) << kind;
    EXPECT_EQ(img.Testo(), img0) << kind;
  }
}

// ---- Paste of arrangements: (source, selection, target, position) -> record, line, flags

TEST_F(AppuntiTest, IncollaArrangementDiUnoStileDelloStrumento) {
  struct Caso {
    const char* nome;
    int kindSorgente;  // 1 bank A, 3 user file
    int kindDestinazione;
    std::vector<int> selezione;
    int posizione;
    int slotAtteso;
    std::string rigaAttesa;
  };
  const Caso casi[] = {
      {"bank A to a new file", 1, 4, {0}, 2, 2, "13  Pop 1"},
      {"bank A to a user file", 1, 3, {0}, 9, 9, "22  Pop 1"},
      {"user file to a user file", 3, 3, {0}, 63, 63, "88  Pop 1"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const std::map<int, std::string> rec{{0, Rec("Pop 1", 5, 0, 'p')}, {1, Rec("Waltz", 79, 0, 'w')}};
    WinImage src = c.kindSorgente == 1 ? WinImage::BancaArr(1, FileArrProva(rec), 1) : ArrU(rec);
    Appunti clip = Copiato(src, c.selezione);
    WinImage dst = c.kindDestinazione == 4 ? WinImage::ArrNew(1, FileArrProva({})) : ArrU({});
    const std::string prima = dst.Testo();
    VistaAppunti v = VistaArr(dst, {c.posizione});
    v.stili = {"Style05   "};
    AmbienteAppunti amb = Amb();
    ASSERT_TRUE(Incolla(clip, dst, v, amb));
    EXPECT_EQ(dst.Sub(943 + 131 * c.slotAtteso, 131), "Pop 1     \x05\0"s + std::string(119, 'p'));
    EXPECT_EQ(dst.Sub(303 + 10 * c.slotAtteso, 10), "Pop 1     ");
    EXPECT_EQ(v.righe[static_cast<std::size_t>(c.slotAtteso)], c.rigaAttesa);
    EXPECT_EQ(dst.Byte(3), 2);
    EXPECT_EQ(dst.Byte(4), 1);
    EXPECT_EQ(dst.Byte(9), 0);
    EXPECT_EQ(dst.Byte(10), 0);
    EXPECT_EQ(v.stili, std::vector<std::string>{"Style05   "});  // listed already
    EXPECT_EQ(v.commLoad, 1);
    EXPECT_EQ(v.commLS, -1);
    // Nothing else of the image changed.
    std::string atteso = prima;
    atteso.replace(942 + 131 * c.slotAtteso, 131, dst.Sub(943 + 131 * c.slotAtteso, 131));
    atteso.replace(302 + 10 * c.slotAtteso, 10, "Pop 1     ");
    atteso[3] = 1;
    EXPECT_EQ(dst.Testo(), atteso);
  }
}

TEST_F(AppuntiTest, IncollaAggiungeLoStileSoloSeNonElencatoEIlNumero79) {
  WinImage banca = WinImage::BancaArr(1, FileArrProva({{0, Rec("Pop 1", 5, 0, 'p')}, {1, Rec("Waltz", 79, 0, 'w')},
                                                        {2, Rec("Odd", 80, 0, 'o')}, {3, Rec("Src1", 7, 1, 's')}}),
                                      1);
  Appunti clip = Copiato(banca, {0, 1, 2, 3});
  WinImage dst = ArrU({});
  VistaAppunti v = VistaArr(dst, {}, 10);
  v.stili = {"Style05   "};
  AmbienteAppunti amb = Amb();
  ASSERT_TRUE(Incolla(clip, dst, v, amb));
  EXPECT_EQ(v.stili, (std::vector<std::string>{"Style05   ", "Style79   "}));
  EXPECT_EQ(v.righe[10], "23  Pop 1");
  EXPECT_EQ(v.righe[11], "24  Waltz");
  EXPECT_EQ(v.righe[12], "25  Odd");
  EXPECT_EQ(v.righe[13], "26  Src1");
  EXPECT_EQ(dst.Sub(943 + 131 * 13, 12), "Src1      \x07\x01");
}

TEST_F(AppuntiTest, IncollaUnoStileUtenteNellaParteStiliDellaDestinazione) {
  // Source: "Jazz Arr" uses user style 2 ("1"), which is "Jazz" (20 bytes) behind "Rock" (30 bytes).
  const std::string sty = StyProva({"Rock", "Jazz", "", ""}, {30, 20, 0, 0}, "rj  ");
  WinImage src = ArrU({{0, Rec("Rock Arr", 48, 0, 'r')}, {1, Rec("Jazz Arr", 49, 0, 'q')}}, sty);
  Appunti clip = Copiato(src, {1});

  // Target: a user file without a style file: an empty style part is prepared and Jazz becomes
  // its first style.
  WinImage dst = ArrU({});
  VistaAppunti v = VistaArr(dst, {0});
  AmbienteAppunti amb = Amb();
  ASSERT_TRUE(Incolla(clip, dst, v, amb));
  EXPECT_EQ(dst.Sub(943, 131), "Jazz Arr  0\0"s + std::string(119, 'q'));
  EXPECT_EQ(v.righe[0], "11 +Jazz Arr");
  const std::string parteAttesa =
      "KORG\x01\x02\x04\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c"
      "\x20\0\0\0\x28\0\0\0\x48\0\0\0\x18\0\0\0"
      "Jazz      " "          " "          " "          "
      "\x20 \0 \x14\0" "\x40 \0 \0\0" "\x40 \0 \0\0" "\x40 \0 \0\0"
      "Jazz      jjjjjjjjjj"s;
  EXPECT_EQ(dst.Sub(24542, static_cast<int>(parteAttesa.size())), parteAttesa);
  EXPECT_EQ(dst.Byte(3), 2);
  EXPECT_EQ(dst.Byte(4), 1);
  EXPECT_EQ(dst.Byte(9), 2);
  EXPECT_EQ(dst.Byte(10), 1);
  EXPECT_EQ(v.stili, std::vector<std::string>{"Jazz      "});
  EXPECT_EQ(v.testoStile, "Jazz      ");
  EXPECT_EQ(v.commLS, 1);
  EXPECT_EQ(v.commLoad, 1);

  // Pasted again into the same target: the style of that name is reused, no data copied.
  const std::string parte = dst.Sub(24542, 68000);
  v = VistaArr(dst, {5});
  v.stili = {"Jazz      "};
  ASSERT_TRUE(Incolla(clip, dst, v, amb));
  EXPECT_EQ(dst.Sub(943 + 131 * 5, 12), "Jazz Arr  0\0"s);
  EXPECT_EQ(dst.Sub(24542, 68000), parte);
  EXPECT_EQ(v.stili, std::vector<std::string>{"Jazz      "});
}

TEST_F(AppuntiTest, IncollaInUnFileNuovoTieneLaDirectoryDelModello) {
  // A new file's style part holds the template (two styles of 16 bytes); the prepared part keeps
  // its directory, so Jazz takes the first slot and the template's second style stays behind it.
  WinImage dst = WinImage::ArrNew(2, FileArrProva({}));
  dst.CopiaStiliModello(StyProva({"Tmpl A", "Tmpl B", "", ""}, {16, 16, 0, 0}, "uv  "));
  const std::string sty = StyProva({"Rock", "Jazz", "", ""}, {30, 20, 0, 0}, "rj  ");
  WinImage src = ArrU({{0, Rec("Rock Arr", 48, 0, 'r')}, {1, Rec("Jazz Arr", 49, 0, 'q')}}, sty);
  Appunti clip = Copiato(src, {1});
  VistaAppunti v = VistaArr(dst, {0});
  AmbienteAppunti amb = Amb();
  ASSERT_TRUE(Incolla(clip, dst, v, amb));
  EXPECT_EQ(dst.Sub(943, 131), "Jazz Arr  0\0"s + std::string(119, 'q'));
  const std::string parteAttesa =
      "KORG\x01\x02\x04\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c"
      "\x20\0\0\0\x28\0\0\0\x48\0\0\0\x18\0\0\0"
      "Jazz      " "          " "          " "          "
      "\x20\0\0\0\x14\0" "\x40\0\0\0\x10\0" "\x50\0\0\0\0\0" "\x50\0\0\0\0\0"
      "Jazz      jjjjjjjjjj" "Tmpl B    vvvvvv"s;
  EXPECT_EQ(dst.Sub(24542, static_cast<int>(parteAttesa.size())), parteAttesa);
  EXPECT_EQ(dst.Byte(4), 1);
  EXPECT_EQ(dst.Byte(9), 2);
  EXPECT_EQ(dst.Byte(10), 1);
  EXPECT_EQ(dst.Lunghezza(), 91541u);
}

TEST_F(AppuntiTest, IncollaNelTerzoStileTieneGliStiliSeguenti) {
  // Target styles: "Pop" 16 bytes, a free slot of 12, "Bossa" 25, "Funk" 10. Jazz (20 bytes)
  // takes the free slot 2; Bossa and Funk follow right behind it.
  const std::string dstSty = StyProva({"Pop", "", "Bossa", "Funk"}, {16, 12, 25, 10}, "p bf");
  WinImage dst = ArrU({{0, Rec("Pop Arr", 48, 0, 'o')}}, dstSty);
  const std::string sty = StyProva({"Rock", "Jazz", "", ""}, {30, 20, 0, 0}, "rj  ");
  WinImage src = ArrU({{0, Rec("Rock Arr", 48, 0, 'r')}, {1, Rec("Jazz Arr", 49, 0, 'q')}}, sty);
  Appunti clip = Copiato(src, {1});
  VistaAppunti v = VistaArr(dst, {1});
  AmbienteAppunti amb = Amb();
  ASSERT_TRUE(Incolla(clip, dst, v, amb));
  EXPECT_EQ(dst.Sub(943 + 131, 12), "Jazz Arr  1\0"s);
  EXPECT_EQ(dst.Sub(24542 + 32, 40), "Pop       Jazz      Bossa     Funk      ");
  EXPECT_EQ(dst.Sub(24542 + 72, 24),
            "\x20\0\0\0\x10\0" "\x30\0\0\0\x14\0" "\x50\0\0\0\x19\0" "\x70\0\0\0\x0a\0"s);
  EXPECT_EQ(dst.Sub(24638, 16 + 20 + 25 + 10),
            "Pop       pppppp" "Jazz      jjjjjjjjjj" "Bossa     bbbbbbbbbbbbbbb" "Funk      ");
}

TEST_F(AppuntiTest, IncollaRifiutaIlQuintoStileEProsegue) {
  const std::string pieno = StyProva({"A", "B", "C", "D"}, {10, 10, 10, 10});
  WinImage dst = ArrU({{0, Rec("A Arr", 48, 0, 'a')}}, pieno);
  const std::string sty = StyProva({"Rock", "Jazz", "", ""}, {30, 20, 0, 0}, "rj  ");
  WinImage src = ArrU({{0, Rec("Jazz Arr", 49, 0, 'q')}, {1, Rec("Pop 1", 5, 0, 'p')}}, sty);
  Appunti clip = Copiato(src, {0, 1});
  const std::string parte = dst.Sub(24542, 68000);
  VistaAppunti v = VistaArr(dst, {}, 4);
  AmbienteAppunti amb = Amb();
  ASSERT_TRUE(Incolla(clip, dst, v, amb));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].titolo, "Paste arrangement");
  EXPECT_EQ(ui_.boxes[0].testo, "Not more than 4 styles per file are allowed");
  // The next entry goes into the same line.
  EXPECT_EQ(v.righe[4], "15  Pop 1");
  EXPECT_EQ(dst.Sub(943 + 131 * 4, 12), "Pop 1     \x05\0"s);
  EXPECT_EQ(dst.Sub(24542, 68000), parte);
  EXPECT_EQ(dst.Byte(10), 0);
}

TEST_F(AppuntiTest, IncollaSiFermaAllaPrimaRigaOccupataOFuoriDallaSelezione) {
  std::map<int, std::string> tre{{0, Rec("One", 1, 0, '1')}, {1, Rec("Two", 2, 0, '2')}, {2, Rec("Three", 3, 0, '3')}};
  WinImage src = WinImage::BancaArr(1, FileArrProva(tre), 1);
  Appunti clip = Copiato(src, {0, 1, 2});
  AmbienteAppunti amb = Amb();
  {
    // Cursor on line 5; lines 5 and 6 empty, 7 used: two pasted.
    WinImage dst = ArrU({{7, Rec("Used", 4, 0, 'u')}});
    VistaAppunti v = VistaArr(dst, {}, 5);
    ASSERT_TRUE(Incolla(clip, dst, v, amb));
    EXPECT_EQ(v.righe[5], "16  One");
    EXPECT_EQ(v.righe[6], "17  Two");
    EXPECT_EQ(v.righe[7], "18  Used      ");
    EXPECT_EQ(dst.Sub(943 + 131 * 7, 10), "Used      ");
  }
  {
    // Lines 3 and 9 selected: from 3, stopping at 4, which is not selected.
    WinImage dst = ArrU({});
    VistaAppunti v = VistaArr(dst, {3, 9});
    ASSERT_TRUE(Incolla(clip, dst, v, amb));
    EXPECT_EQ(v.righe[3], "14  One");
    EXPECT_EQ(v.righe[4], "15            ");
    EXPECT_EQ(v.righe[9], "22            ");
  }
  {
    // Line 63: one pasted, then past the end.
    WinImage dst = ArrU({});
    VistaAppunti v = VistaArr(dst, {63});
    ASSERT_TRUE(Incolla(clip, dst, v, amb));
    EXPECT_EQ(v.righe[63], "88  One");
  }
  {
    // An occupied line under the cursor: nothing pasted, nothing changed.
    WinImage dst = ArrU({{2, Rec("Used", 4, 0, 'u')}});
    const std::string prima = dst.Testo();
    VistaAppunti v = VistaArr(dst, {2});
    EXPECT_FALSE(Incolla(clip, dst, v, amb));
    EXPECT_EQ(dst.Testo(), prima);
  }
  // The clipboard is only read: the same entries paste again elsewhere.
  EXPECT_EQ(clip.ClipImage.Testo(), src.Testo());
}

TEST_F(AppuntiTest, IncollaDiUnoStileUtenteSenzaFileStileOConNumeroErrato) {
  AmbienteAppunti amb = Amb();
  {
    // The source's styles were not read: the walk stops, what was pasted before stays.
    WinImage src = ArrU({{0, Rec("Pop 1", 5, 0, 'p')}, {1, Rec("Jazz Arr", 49, 0, 'q')}, {2, Rec("Two", 2, 0, '2')}});
    Appunti clip = Copiato(src, {0, 1, 2});
    WinImage dst = ArrU({});
    VistaAppunti v = VistaArr(dst, {}, 0);
    ASSERT_TRUE(Incolla(clip, dst, v, amb));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].titolo, "File .sty assente");
    EXPECT_EQ(ui_.boxes[0].testo, "generic error");
    EXPECT_EQ(v.righe[0], "11  Pop 1");
    EXPECT_EQ(v.righe[1], "12            ");
    EXPECT_EQ(dst.Byte(9), 0);
  }
  ui_.boxes.clear();
  {
    // A " +" line whose record names no user style: reported, nothing pasted at all.
    const std::string sty = StyProva({"Rock", "", "", ""}, {30, 0, 0, 0});
    WinImage src = ArrU({{0, Rec("Pop 1", 5, 0, 'p')}, {1, Rec("Bad", 48, 1, 'b')}}, sty);
    Appunti clip = Copiato(src, {0, 1});
    clip.ClipImage.Scrivi(9327 + 15 + 1, "12 +Bad       ");
    WinImage dst = ArrU({});
    const std::string prima = dst.Testo();
    VistaAppunti v = VistaArr(dst, {0});
    const VistaAppunti v0 = v;
    EXPECT_FALSE(Incolla(clip, dst, v, amb));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].titolo, "Paste arrangement");
    EXPECT_EQ(ui_.boxes[0].testo, "Error reading Bad");
    EXPECT_EQ(dst.Testo(), prima);
    EXPECT_EQ(v.righe, v0.righe);
  }
}

// ---- Paste of programs

TEST_F(AppuntiTest, IncollaProgrammi) {
  std::string nomi;
  for (int i = 0; i < 64; ++i) nomi += "Prog E" + std::to_string(10 + i) + "  ";
  WinImage bancaE = WinImage::BancaPcg(9, nomi, 0, 1);
  VistaAppunti vb;
  for (int i = 0; i < 64; ++i) vb.righe.push_back(Codice(i) + "  " + bancaE.NomeBanca(i));
  vb.selezionate.assign(64, false);
  vb.selezionate[5] = true;
  Appunti clip;
  ASSERT_TRUE(Copia(clip, bancaE, vb));

  // A program of bank E line 5 into a new program file: a reference record, mark " +", "KPCC".
  std::string tmpl = std::string("KORG") + std::string(kLenFilePcg - 4, '\0');
  WinImage nuovo = WinImage::PcgNew("Untitled", tmpl, 1, 0);
  VistaAppunti v;
  for (int i = 0; i < 64; ++i) v.righe.push_back(Codice(i) + "  ");
  v.selezionate.assign(64, false);
  v.selezionate[0] = true;
  v.corrente = 0;
  AmbienteAppunti amb = Amb();
  ASSERT_TRUE(Incolla(clip, nuovo, v, amb));
  EXPECT_EQ(nuovo.Sub(3702, 164), "\x01\x03\x45"s + std::string(161, '\0'));
  EXPECT_EQ(nuovo.Sub(359, 10), "Prog E15  ");
  EXPECT_EQ(v.righe[0], "11 +Prog E15  ");
  EXPECT_EQ(nuovo.Sub(271, 4), "KPCC");
  EXPECT_EQ(nuovo.Byte(7), 1);
  EXPECT_EQ(v.commLoad, 1);

  // Program-file records with byte 0 = 0 into a file whose other records are not references.
  std::string pcg = "KORG" + std::string(kLenFilePcg - 4, '\0');
  pcg.replace(88, 10, "Piano 1   ");
  pcg.replace(3431, 164, "\x00\x11\x22"s + std::string(161, 'z'));
  WinImage file = WinImage::PcgU("/tmp/x/Prog", pcg, false, 2, 0, 1);
  VistaAppunti vf;
  for (int i = 0; i < 64; ++i) vf.righe.push_back(Codice(i) + "  " + file.NomePcg(i));
  vf.selezionate.assign(64, false);
  vf.selezionate[0] = true;
  ASSERT_TRUE(Copia(clip, file, vf));
  WinImage dst = WinImage::PcgU("/tmp/x/Other", "KPCC" + std::string(kLenFilePcg - 4, '\0'), false, 3, 0, 1);
  VistaAppunti vd;
  for (int i = 0; i < 64; ++i) vd.righe.push_back(Codice(i) + "  " + std::string(10, '\0'));
  vd.selezionate.assign(64, false);
  vd.corrente = 40;
  vd.righe[40] = "61";
  ASSERT_TRUE(Incolla(clip, dst, vd, amb));
  EXPECT_EQ(dst.Sub(3702 + 164 * 40, 164), "\x00\x11\x22"s + std::string(161, 'z'));
  EXPECT_EQ(dst.Sub(359 + 400, 10), "Piano 1   ");
  EXPECT_EQ(vd.righe[40], "61  Piano 1   ");
  EXPECT_EQ(dst.Sub(271, 4), "KORG");
}

// ---- Read-only documents

TEST_F(AppuntiTest, SolaLetturaRifiutaIncollaETaglia) {
  WinImage banca = WinImage::BancaArr(1, FileArrProva({{0, Rec("Pop 1", 5, 0, 'p')}}), 1);
  Appunti clip = Copiato(banca, {0});
  AmbienteAppunti amb = Amb();

  WinImage ro = ArrU({{3, Rec("Mine", 6, 0, 'm')}}, {}, true);
  const std::string prima = ro.Testo();
  VistaAppunti v = VistaArr(ro, {0});
  const VistaAppunti v0 = v;
  EXPECT_FALSE(Incolla(clip, ro, v, amb));
  EXPECT_EQ(ro.Testo(), prima);
  EXPECT_EQ(v.righe, v0.righe);

  // Cut from it: refused, the clipboard still holds bank A.
  v = VistaArr(ro, {3});
  EXPECT_FALSE(Taglia(clip, ro, v, amb));
  EXPECT_EQ(ro.Testo(), prima);
  EXPECT_EQ(clip.ClipKind, 1);
  EXPECT_EQ(clip.ClipImage.Testo(), banca.Testo());

  // A read-only program file.
  WinImage pcg = WinImage::PcgU("/tmp/x/Prog", "KORG" + std::string(kLenFilePcg - 4, 'x'), true, 1, 0, 1);
  const std::string pcg0 = pcg.Testo();
  VistaAppunti vp;
  vp.righe.assign(64, "11  xxxxxxxxxx");
  vp.selezionate.assign(64, true);
  EXPECT_FALSE(Taglia(clip, pcg, vp, amb));
  EXPECT_EQ(pcg.Testo(), pcg0);

  ASSERT_EQ(ui_.boxes.size(), 3u);
  for (const auto& b : ui_.boxes) {
    EXPECT_EQ(b.testo, "Read Only File");
    EXPECT_EQ(b.titolo, "");
  }
}

// ---- Cut

class TagliaTest : public AppuntiTest {
 protected:
  // The template "i5Sty": its first style is 24 bytes, "Blank Sty " then 14 'T'.
  void Modello() { Scrivi(pathSty_, StyProva({"Blank Sty", "", "", ""}, {24, 0, 0, 0}, "T   ")); }
  static void Scrivi(const std::string& path, const std::string& dati) { ScriviFileAtomico(path, dati); }
};

TEST_F(TagliaTest, UltimoArrangementDiUnoStileLoToglie) {
  Modello();
  // Styles: Rock 30, Jazz 20, Funk 12; "Jazz Arr" alone uses Jazz.
  const std::string sty = StyProva({"Rock", "Jazz", "Funk", ""}, {30, 20, 12, 0}, "rjf ");
  WinImage img = ArrU(
      {{0, Rec("Rock Arr", 48, 0, 'r')}, {1, Rec("Jazz Arr", 49, 0, 'q')}, {2, Rec("Funk Arr", 50, 0, 'f')}}, sty);
  VistaAppunti v = VistaArr(img, {1});
  v.stili = {"Rock      ", "Jazz      ", "Funk      "};
  v.testoStile = "Jazz      ";
  v.testoID = " 3 12";
  Appunti clip;
  AmbienteAppunti amb = Amb();
  ASSERT_TRUE(Taglia(clip, img, v, amb));
  EXPECT_TRUE(ui_.boxes.empty());
  EXPECT_EQ(v.righe[1], "12");
  EXPECT_EQ(img.Sub(943 + 131, 12), "          1\0"s);
  EXPECT_EQ(img.Sub(313, 10), "          ");
  EXPECT_EQ(img.Sub(24542 + 32, 40), "Rock      " "          " "Funk      " "          ");
  // The blank (the template's first style, its name blanked) in Jazz's place, Funk behind it.
  EXPECT_EQ(img.Sub(24542 + 72, 24),
            "\x20\0\0\0\x1e\0" "\x40\0\0\0\x18\0" "\x60\0\0\0\x0c\0" "\x70\0\0\0\0\0"s);
  EXPECT_EQ(img.Sub(24638, 30 + 24 + 12),
            "Rock      rrrrrrrrrrrrrrrrrrrr" "          TTTTTTTTTTTTTT" "Funk      ff");
  EXPECT_EQ(v.stili, (std::vector<std::string>{"Rock      ", "Funk      "}));
  EXPECT_EQ(v.testoStile, "");
  EXPECT_EQ(v.testoID, "");
  EXPECT_EQ(img.Byte(3), 2);
  EXPECT_EQ(img.Byte(4), 1);
  EXPECT_EQ(img.Byte(9), 2);
  EXPECT_EQ(img.Byte(10), 1);
  EXPECT_EQ(v.commLoad, 1);
  EXPECT_EQ(v.commLS, 1);
  // The clipboard holds the file as it was before the cut.
  EXPECT_EQ(clip.ClipImage.Sub(943 + 131, 10), "Jazz Arr  ");
  EXPECT_EQ(clip.ClipImage.Sub(24542 + 42, 10), "Jazz      ");
}

// Cutting the last arrangement of a style whose blank does not fit where it stood (Big 65460 and
// Jazz 20: the template's 24-byte blank would put the third offset at 65536): refused, the message
// naming the file's style file.
TEST_F(TagliaTest, BiancoCheNonEntraNominaIlFileStili) {
  Modello();
  const std::string sty = StyProva({"Big", "Jazz", "", ""}, {65460, 20, 0, 0}, "bj  ");
  WinImage img = ArrU({{0, Rec("Jazz Arr", 49, 0, 'q')}}, sty);
  VistaAppunti v = VistaArr(img, {0});
  Appunti clip;
  AmbienteAppunti amb = Amb();
  EXPECT_FALSE(Taglia(clip, img, v, amb));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].titolo, "File Style");
  EXPECT_EQ(ui_.boxes[0].testo, "Error reading Songs.sty");
}

TEST_F(TagliaTest, StileAncoraUsatoRestaEDueSelezionatiLoTolgonoAlSecondo) {
  Modello();
  const std::string sty = StyProva({"Rock", "Jazz", "", ""}, {30, 20, 0, 0}, "rj  ");
  const std::map<int, std::string> rec{{0, Rec("Jazz 1", 49, 0, '1')}, {1, Rec("Jazz 2", 49, 0, '2')},
                                       {2, Rec("Rock Arr", 48, 0, 'r')}};
  AmbienteAppunti amb = Amb();
  {
    WinImage img = ArrU(rec, sty);
    const std::string parte = img.Sub(24542, 68000);
    VistaAppunti v = VistaArr(img, {0});
    v.stili = {"Rock      ", "Jazz      "};
    Appunti clip;
    ASSERT_TRUE(Taglia(clip, img, v, amb));
    EXPECT_EQ(img.Sub(24542, 68000), parte);
    EXPECT_EQ(img.Byte(10), 0);
    EXPECT_EQ(img.Byte(9), 2);
    EXPECT_EQ(v.stili, (std::vector<std::string>{"Rock      ", "Jazz      "}));
  }
  {
    WinImage img = ArrU(rec, sty);
    VistaAppunti v = VistaArr(img, {0, 1});
    v.stili = {"Rock      ", "Jazz      "};
    Appunti clip;
    ASSERT_TRUE(Taglia(clip, img, v, amb));
    EXPECT_EQ(img.Sub(24542 + 32, 20), "Rock                ");
    EXPECT_EQ(img.Sub(24542 + 78, 6), "\x40\0\0\0\x18\0"s);
    EXPECT_EQ(img.Byte(10), 1);
    EXPECT_EQ(v.stili, std::vector<std::string>{"Rock      "});
  }
  {
    // Every user style gone: the part holds no style (9 = 1), Load Styles off; the last named
    // arrangement gone: Load Arr off, character 3 = 0.
    WinImage img = ArrU(rec, sty);
    VistaAppunti v = VistaArr(img, {0, 1, 2});
    Appunti clip;
    ASSERT_TRUE(Taglia(clip, img, v, amb));
    EXPECT_EQ(img.Sub(24542 + 32, 40), std::string(40, ' '));
    EXPECT_EQ(img.Byte(9), 1);
    EXPECT_EQ(img.Byte(3), 0);
    EXPECT_EQ(v.commLS, 0);
    EXPECT_EQ(v.commLoad, 0);
  }
}

TEST_F(TagliaTest, StileDelloStrumentoEFileSenzaStili) {
  AmbienteAppunti amb = Amb();
  const std::map<int, std::string> rec{{0, Rec("A", 3, 0, 'a')}, {1, Rec("B", 3, 0, 'b')}, {2, Rec("C", 9, 7, 'c')},
                                       {3, Rec("D", 200, 0, 'd')}};
  WinImage img = ArrU(rec);
  VistaAppunti v = VistaArr(img, {0, 2, 3});
  v.stili = {"Style03   ", "Style09   "};
  Appunti clip;
  ASSERT_TRUE(Taglia(clip, img, v, amb));
  // Style 3 is still used by B; style 9 goes (looked up by byte 10 alone); 200 has no name.
  EXPECT_EQ(v.stili, std::vector<std::string>{"Style03   "});
  EXPECT_EQ(v.righe[0], "11");
  EXPECT_EQ(v.righe[1], "12  B         ");
  EXPECT_EQ(img.Byte(4), 1);
  // A file whose styles were never read keeps its style part state: saving leaves its side file.
  EXPECT_EQ(img.Byte(9), 0);
  EXPECT_EQ(v.commLS, -1);
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(TagliaTest, BancaSvuotaLoSlotSenzaParteStili) {
  AmbienteAppunti amb = Amb();
  WinImage banca = WinImage::BancaArr(2, FileArrProva({{0, Rec("Pop 1", 5, 0, 'p')}, {1, Rec("Pop 2", 6, 0, 'q')}}), 1);
  VistaAppunti v = VistaArr(banca, {1});
  v.stili = {"Style05   ", "Style06   "};
  v.testoStile = "Style06   ";
  v.testoID = " 2 12";
  Appunti clip;
  ASSERT_TRUE(Taglia(clip, banca, v, amb));
  EXPECT_EQ(banca.Lunghezza(), 10286u);
  EXPECT_EQ(banca.Sub(943 + 131, 131), std::string(10, ' ') + "\x06\0"s + std::string(119, 'q'));
  EXPECT_EQ(banca.Sub(313, 10), "          ");
  EXPECT_EQ(v.righe[1], "12");
  EXPECT_EQ(v.stili, std::vector<std::string>{"Style05   "});
  EXPECT_EQ(v.testoStile, "");
  EXPECT_EQ(v.testoID, "");
  EXPECT_EQ(banca.Byte(4), 1);
  EXPECT_EQ(banca.Byte(3), 2);
  EXPECT_EQ(clip.ClipKind, 2);
}

TEST_F(TagliaTest, RigaPiuSenzaStileUtenteOModelloAssente) {
  AmbienteAppunti amb = Amb();
  const std::string sty = StyProva({"Rock", "", "", ""}, {30, 0, 0, 0});
  {
    WinImage img = ArrU({{0, Rec("Pop 1", 5, 0, 'p')}, {1, Rec("Bad Arr", 48, 2, 'b')}}, sty);
    const std::string prima = img.Testo();
    VistaAppunti v = VistaArr(img, {0, 1});
    v.righe[1] = "12 +Bad Arr   ";
    v.stili = {"Style05   ", "Rock      "};
    const VistaAppunti v0 = v;
    Appunti clip;
    EXPECT_FALSE(Taglia(clip, img, v, amb));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].titolo, "File Arrangement Songs.arr (1)");
    EXPECT_EQ(ui_.boxes[0].testo, "Error reading Bad Arr");
    // Nothing was cut, nothing copied.
    EXPECT_EQ(img.Testo(), prima);
    EXPECT_EQ(v.righe, v0.righe);
    EXPECT_EQ(v.stili, v0.stili);
    EXPECT_TRUE(clip.ClipImage.Vuota());
    EXPECT_EQ(clip.ClipKind, 0);
  }
  ui_.boxes.clear();
  {
    // The template is missing: "Reading <path>" / "File not found"; nothing changes.
    WinImage img = ArrU({{0, Rec("Rock Arr", 48, 0, 'r')}}, sty);
    const std::string prima = img.Testo();
    VistaAppunti v = VistaArr(img, {0});
    v.stili = {"Rock      "};
    Appunti clip;
    EXPECT_FALSE(Taglia(clip, img, v, amb));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].titolo, "Reading " + pathSty_);
    EXPECT_EQ(ui_.boxes[0].testo, "File not found");
    EXPECT_EQ(img.Testo(), prima);
    EXPECT_TRUE(clip.ClipImage.Vuota());
    EXPECT_EQ(v.righe[0], "11 +Rock Arr  ");
    EXPECT_EQ(v.stili, std::vector<std::string>{"Rock      "});
  }
}

TEST_F(TagliaTest, ProgrammiTagliati) {
  AmbienteAppunti amb = Amb();
  std::string pcg = "KPCC" + std::string(kLenFilePcg - 4, '\0');
  pcg.replace(88, 20, "Piano 1   Ref E 5   ");
  pcg.replace(3431, 164, "\x00\x11"s + std::string(162, 'z'));
  pcg.replace(3431 + 164, 3, "\x01\x03\x45"s);
  WinImage img = WinImage::PcgNew("Untitled", pcg, 1, 0);
  VistaAppunti v;
  v.righe = {"11  Piano 1   ", "12 +Ref E 5   "};
  for (int i = 2; i < 64; ++i) v.righe.push_back(Codice(i) + "  ");
  v.selezionate.assign(64, false);
  v.selezionate[1] = true;
  Appunti clip;
  ASSERT_TRUE(Taglia(clip, img, v, amb));
  EXPECT_EQ(img.Sub(3702 + 164, 164), std::string(164, '\0'));
  EXPECT_EQ(img.Sub(369, 10), "          ");
  EXPECT_EQ(v.righe[1], "12");
  // The last reference gone: "KORG". The other names are ten zeros, the cut one ten spaces:
  // characters 6 and 7 stay.
  EXPECT_EQ(img.Sub(271, 4), "KORG");
  EXPECT_EQ(img.Byte(7), 1);
  EXPECT_EQ(img.Byte(6), 2);
  EXPECT_EQ(v.commLoad, 1);
  EXPECT_EQ(clip.ClipKind, 13);
}

// ---- The style file's limits

TEST_F(AppuntiTest, OffsetDellaDirectory) {
  EXPECT_EQ(OffsetStili({100, 40, 0, 16}), (std::array<long, 4>{32, 144, 192, 192}));
  EXPECT_EQ(OffsetStili({65456, 20, 0, 0}), (std::array<long, 4>{32, 65488, 65520, 65520}));
  EXPECT_TRUE(StiliEntrano({100, 40, 0, 16}));
  EXPECT_TRUE(StiliEntrano({65456, 20, 0, 0}));
  EXPECT_TRUE(StiliEntrano({65488, 0, 0, 0}));   // every offset 65520
  // Offsets past the two bytes of their entry: 32 + 65460 = 65492, raised to 65504, + 20 raised
  // to 65536 (65512 without the alignment); 32 + 65503 = 65535, raised to 65536.
  EXPECT_FALSE(StiliEntrano({65460, 20, 0, 0}));
  EXPECT_FALSE(StiliEntrano({65503, 0, 0, 0}));
  EXPECT_FALSE(StiliEntrano({30000, 35527, 0, 0}));  // 65527 bytes of data
}

TEST_F(AppuntiTest, IncollaOltreIlLimiteDegliStiliRifiutato) {
  const std::string sty = StyProva({"Rock", "Jazz", "", ""}, {30, 20, 0, 0}, "rj  ");
  WinImage src = ArrU({{0, Rec("Jazz Arr", 49, 0, 'q')}}, sty);
  Appunti clip = Copiato(src, {0});
  AmbienteAppunti amb = Amb();
  struct Caso {
    long grande;  // size of the target's one style
    bool entra;
  };
  // 65456 + 20: offsets 32, 65488, 65520, 65520. 65460 + 20: the third offset is 65536, which
  // its two bytes cannot hold, though the total (65480) is below 65526 and the offsets without the
  // 16-byte alignment would be 65492 and 65512. 65507 + 20 = 65527 bytes: too much.
  for (const Caso& c : {Caso{65456, true}, Caso{65460, false}, Caso{65507, false}}) {
    SCOPED_TRACE(c.grande);
    ui_.boxes.clear();
    WinImage dst = WinImage::ArrNew(1, FileArrProva({}));
    dst.CaricaStili(StyProva({"Big", "", "", ""}, {c.grande, 0, 0, 0}, "B   "));
    const std::string prima = dst.Testo();
    VistaAppunti v = VistaArr(dst, {0});
    const bool ok = Incolla(clip, dst, v, amb);
    EXPECT_EQ(ok, c.entra);
    if (c.entra) {
      EXPECT_EQ(dst.Sub(24542 + 78, 6), "\xd0\0\xff\0\x14\0"s);
      EXPECT_EQ(dst.Sub(24638 + static_cast<int>(c.grande), 20), "Jazz      jjjjjjjjjj");
      continue;
    }
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].titolo, "File Style");
    EXPECT_EQ(ui_.boxes[0].testo, "Error reading Untitled (1).sty");
    EXPECT_EQ(dst.Testo(), prima);  // nothing written, past the limit or anywhere
  }
}

}  // namespace
}  // namespace vuded
