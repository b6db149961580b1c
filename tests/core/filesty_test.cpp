// Style files: load checks, the writer's length and padding, safe replacement, and the last style
// sent in the instance file.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/FileLayer.h"
#include "core/files/FileSty.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

// Stores v as two bytes, low byte first. Bits above 16 are lost: 70000 would be stored as 4464.
void Put16(std::string& s, std::size_t pos, long v) {
  s[pos] = static_cast<char>(v & 255);
  s[pos + 1] = static_cast<char>((v >> 8) & 255);
}

// A style file with the given four sizes; the first style's data begins with name 0.
std::string FileSty(std::array<long, 4> dim, const std::string& nome0 = "Rock 1    ") {
  // The 96-byte header holds "KORG", 'x' at offset 4 and 4 at offset 6 (the byte a test changes to
  // give a type mismatch), four ten-byte names from offset 32, and from offset 72 one six-byte
  // directory entry per style.
  std::string s(96, '\0');
  s.replace(0, 4, "KORG");
  s[4] = 'x';
  s[6] = 4;
  for (int k = 0; k < 4; ++k) s.replace(32 + 10 * k, 10, k == 0 ? nome0 : std::string(10, ' '));
  // Each directory entry has its offset's low byte at +0, its high byte at +2, and its size at +4.
  // The offset starts at 32 and grows by the size rounded up to 16, so sizes {17,0,0,0} give
  // offsets 32, 64, 64, 64.
  long off = 32, total = 0;
  for (int k = 0; k < 4; ++k) {
    s[72 + 6 * k] = static_cast<char>(off & 255);
    s[72 + 6 * k + 2] = static_cast<char>((off >> 8) & 255);
    Put16(s, 72 + 6 * k + 4, dim[k]);
    off += (dim[k] + 15) / 16 * 16;
    total += dim[k];
  }
  // The data bytes cycle through 0x20 to 0x79. The first ten become name 0, so the data repeats
  // the header name; the "nome" case breaks that match at offset 96. With a total under ten, no
  // name is written.
  std::string dati(static_cast<std::size_t>(total), '\0');
  for (std::size_t i = 0; i < dati.size(); ++i) dati[i] = static_cast<char>(0x20 + i % 90);
  if (total >= 10) dati.replace(0, 10, nome0);
  return s + dati;
}

// Makes a user arrangement image with filler arrangement and program parts, then loads sty into
// its style part.
WinImage ImmagineConStili(const std::string& path, const std::string& sty) {
  WinImage img = WinImage::ArrU(path, std::string(kLenFileArr, 'a'), std::string(kLenFilePcg, 'p'), false, 1, 1);
  img.CaricaStili(sty);
  return img;
}

class FileStyTest : public ::testing::Test {
 protected:
  // Clears any write fault a test installed, so it cannot affect the next test.
  void TearDown() override { ImpostaGuastoScrittura(nullptr); }
  CartellaProva cartella_{"sty"};
  const std::string dir_{cartella_.dir};
  ScriptedPrompts ui;
  Messaggi msg{ui};
  StatoFile f;
};

TEST_F(FileStyTest, LoadChecksEachCase) {
  const std::string ok = FileSty({100, 0, 40, 0});
  std::string tipo = ok;
  tipo[6] = 3;  // "KORG" and the first name still match
  std::string nome = ok;
  // Offset 96 is the first data byte, so the copy of the name in the data no longer matches the
  // header.
  nome[96] = 'X';
  std::string oltreFine = ok;
  // Entry 0's size goes from 100 to 200, so the sizes add up to 240, but the file holds only 140
  // data bytes.
  Put16(oltreFine, 72 + 4, 200);  // sizes reach past the end of the file
  std::string oltre67000 = FileSty({65535, 1369, 0, 0});  // 96 + total = 67000: fits exactly
  std::string troppo = oltre67000 + "padding!";
  // Entry 1's size becomes 1370: 96 + 66905 = 67001, past 67000, even though the padding makes the
  // file long enough.
  Put16(troppo, 72 + 6 + 4, 1370);  // one byte more than the style part holds
  // 67016 bytes; the load keeps only the first 67000.
  const std::string lungo = FileSty({65535, 1369, 0, 0}) + std::string(16, ' ');  // padded past 67000
  struct Caso {
    const char* nome;
    std::string dati;
    int esito;
  };
  // "corto" is shorter than the 96-byte header; "senzadati" has 4 of the 140 data bytes its sizes
  // need.
  const Caso casi[] = {
      {"ok", ok, StyLetto},
      {"vuoto96", FileSty({0, 0, 0, 0}), StyLetto},  // a style part without styles, as written
      {"record2", FileSty({32201 - 96, 0, 0, 0}), StyLetto},
      {"pieno", oltre67000, StyLetto},
      {"lungo", lungo, StyLetto},
      {"tipo", tipo, StyNonValido},
      {"nome", nome, StyNonValido},
      {"oltrefine", oltreFine, StyNonValido},
      {"troppo", troppo, StyNonValido},
      {"corto", ok.substr(0, 95), StyNonValido},
      {"senzadati", ok.substr(0, 100), StyNonValido},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ui.boxes.clear();
    // A marker buffer, so a refusal can be seen to keep the earlier contents.
    f.BufSty = "previous";
    f.LenSty = 8;
    f.StyCaricato = false;
    const std::string p = dir_ + "/" + c.nome + ".sty";
    ScriviFileAtomico(p, c.dati);
    EXPECT_EQ(CaricaFileSty(p, f, msg), c.esito);
    EXPECT_EQ(msg.st.MsgText, "Apertura di " + std::string(c.nome) + ".sty");
    if (c.esito == StyLetto) {
      // The loader keeps at most 67000 bytes, and LenSty follows what it kept.
      const std::string atteso = c.dati.substr(0, 67000);
      EXPECT_EQ(f.BufSty, atteso);
      EXPECT_EQ(f.LenSty, static_cast<long>(atteso.size()));
      EXPECT_TRUE(f.StyCaricato);
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      EXPECT_EQ(f.BufSty, "previous");
      EXPECT_FALSE(f.StyCaricato);
      ASSERT_EQ(ui.boxes.size(), 1u);
      // Unlike the arrangement and program loaders, this message names no file.
      EXPECT_EQ(ui.boxes[0].testo, "Formato dati errato");
    }
    EXPECT_EQ(LeggiFile(p), c.dati);
  }
}

TEST_F(FileStyTest, EmptyOrMissingGiveTwoAndLeaveNoFile) {
  const std::string vuoto = dir_ + "/v.sty", assente = dir_ + "/a.sty";
  ScriviFileAtomico(vuoto, "");
  for (const std::string& p : {vuoto, assente}) {
    EXPECT_EQ(CaricaFileSty(p, f, msg), StyAssente) << p;
    EXPECT_FALSE(EsisteFile(p)) << p;
  }
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(f.StyCaricato);
}

// The file written is the style file as loaded (header, names, directory, data) in 16-byte
// records, the last record completed with the image characters that follow the data. A user
// arrangement window holds the style file from image character 24542 on.
TEST_F(FileStyTest, WrittenFileIsHeaderPlusSixteenByteRecords) {
  const std::string seguito = "FOLLOWING-CHARS-";
  struct Caso {
    std::array<long, 4> dim;
    std::size_t lunghezza;
  };
  // The expected length is 96 plus the total rounded up to 16: total 0 gives 96, total 17 gives
  // 128, and total 33 (sizes 16, 16, 0, 1) gives 144.
  for (const Caso& c : {Caso{{0, 0, 0, 0}, 96}, Caso{{17, 0, 0, 0}, 128}, Caso{{16, 16, 0, 1}, 96 + 48}}) {
    const std::string sty = FileSty(c.dim, "Ab        ");
    WinImage img = ImmagineConStili(dir_ + "/song", sty);
    // Writes a marker right after the style file in the image; the padding comes from its first
    // characters, for example 15 of them when the file is 113 bytes.
    img.Scrivi(24542 + static_cast<int>(sty.size()), seguito);
    const std::string atteso = sty + seguito.substr(0, c.lunghezza - sty.size());
    std::string out;
    // ContenutoFileSty builds the bytes SalvaFileSty writes; the path is the image path plus
    // ".sty".
    ASSERT_TRUE(ContenutoFileSty(img, out));
    EXPECT_EQ(out, atteso);
    ASSERT_TRUE(SalvaFileSty(img, msg));
    EXPECT_EQ(LeggiFile(dir_ + "/song.sty"), atteso);
  }
  // Total 17, every byte written out: the header with its directory (style 1 at offset 32, 17
  // bytes; the empty styles at 64), the data, then 15 following characters.
  const std::string sty = FileSty({17, 0, 0, 0});
  WinImage img = ImmagineConStili(dir_ + "/song", sty);
  // 96 + 17 = 113, the end of this style file in the image.
  img.Scrivi(24542 + 113, seguito);
  // Entry 0 is offset 0x20 (32) with size 0x11 (17); entries 1 to 3 are offset 0x40 (64) with size
  // 0.
  const std::string directory("\x20\0\0\0\x11\0"
                              "\x40\0\0\0\0\0"
                              "\x40\0\0\0\0\0"
                              "\x40\0\0\0\0\0", 24);
  // The data is "Rock 1    " followed by the cycling bytes for i = 10 to 16 ('*' to '0'), then 15
  // marker characters fill the record up to 128.
  const std::string atteso = std::string("KORGx\0\4", 7) + std::string(25, '\0') + "Rock 1    " +
                             std::string(30, ' ') + directory + "Rock 1    *+,-./0" + "FOLLOWING-CHARS";
  ASSERT_TRUE(SalvaFileSty(img, msg));
  EXPECT_EQ(LeggiFile(dir_ + "/song.sty"), atteso);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileStyTest, WriterRefusesSizesPastTheStylePartAndPadsAtTheImageEnd) {
  // A new arrangement image's style part ends with the image: the last record is completed
  // with spaces instead of reading past it.
  const std::string sty = FileSty({65535, 1364, 0, 0});  // 96 + total = 66995
  WinImage nuovo = WinImage::ArrNew(1, std::string(kLenFileArr, 'a'));
  nuovo.CopiaStiliModello(sty);
  std::string out;
  ASSERT_TRUE(ContenutoFileSty(nuovo, out));
  // The total is 66899, which rounds up to 66912; 96 + 66912 = 67008, so 13 bytes follow the
  // file's 66995.
  ASSERT_EQ(out.size(), 67008u);  // 8 bytes past the image's end
  EXPECT_TRUE(out.substr(0, 66995) == sty);
  EXPECT_EQ(out.substr(66995), std::string(13, ' '));

  WinImage img = ImmagineConStili(dir_ + "/bad", FileSty({10, 0, 0, 0}));
  // Sizes of 65535 in entries 1 and 2 go past the style part, so no contents are built, the old
  // file stays, and one box is shown.
  img.Scrivi(WinImage::PosDirStile(1) + 4, std::string("\xff\xff", 2));
  img.Scrivi(WinImage::PosDirStile(2) + 4, std::string("\xff\xff", 2));
  ScriviFileAtomico(dir_ + "/bad.sty", "old");
  EXPECT_FALSE(ContenutoFileSty(img, out));
  EXPECT_FALSE(SalvaFileSty(img, msg));
  EXPECT_TRUE(LeggiFile(dir_ + "/bad.sty") == "old");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "Formato dati errato");
}

TEST_F(FileStyTest, SaveReplacesLongerFileWholeAndKeepsItOnFailure) {
  const std::string p = dir_ + "/song.sty";
  // The old file is longer than the 128 bytes to be written, to show that no tail of it is left.
  ScriviFileAtomico(p, std::string(5000, 'O'));
  WinImage img = ImmagineConStili(dir_ + "/song", FileSty({20, 0, 0, 0}));
  std::string atteso;
  ASSERT_TRUE(ContenutoFileSty(img, atteso));

  int scritture = 0;
  // The first write reports ErrDiscoPieno and later writes succeed; scritture counts the attempts.
  ImpostaGuastoScrittura([&](const std::string&, std::size_t) { return ++scritture == 1 ? int(ErrDiscoPieno) : 0; });
  ui.risposte = {RispostaAnnulla};
  EXPECT_FALSE(SalvaFileSty(img, msg));
  EXPECT_EQ(LeggiFile(p), std::string(5000, 'O'));  // never deleted first
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].pulsanti, Pulsanti::RiprovaAnnulla);
  EXPECT_EQ(ui.boxes[0].testo, "Disco pieno");
  EXPECT_EQ(ui.boxes[0].titolo, "Apertura di song.sty");

  scritture = 0;
  // Retry makes a second attempt, which succeeds.
  ui.risposte = {RispostaRiprova};
  EXPECT_TRUE(SalvaFileSty(img, msg));
  EXPECT_EQ(scritture, 2);
  EXPECT_EQ(LeggiFile(p), atteso);  // no tail of the old file
  // 96 + 20 rounded up to 16 gives 128.
  EXPECT_EQ(atteso.size(), 128u);

  CancFileSty(img);
  EXPECT_FALSE(EsisteFile(p));
  // A second delete, with the file already gone, does not throw.
  EXPECT_NO_THROW(CancFileSty(img));  // nothing to delete
}

class UltimoStyTest : public FileStyTest {
 protected:
  // An instance record whose counts and reserved bytes differ from anything this code writes.
  std::string Record() {
    // A 145-byte record with bytes i*7+1; offsets 50 to 73 hold a space-padded 24-character name,
    // the only bytes a save may change.
    std::string r(145, '\0');
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<char>(i * 7 + 1);
    r.replace(50, 24, "Older                   ");
    return r;
  }
  std::string pathIst() const { return dir_ + "/VorqBv10"; }
};

TEST_F(UltimoStyTest, SaveChangesOnlyTheLastStyleBytes) {
  const std::string vecchio = Record();
  ScriviFileAtomico(pathIst(), vecchio);
  // Reading trims the trailing spaces of the name field.
  EXPECT_EQ(LeggiUltimoSty(msg, pathIst()), "Older");
  EXPECT_EQ(msg.st.MsgText, "Apertura di VorqBv10");

  // The base name is cut to its first 24 characters, "A very long arrangement ", trailing blank
  // included.
  WinImage img = ImmagineConStili(dir_ + "/A very long arrangement name.x", FileSty({0, 0, 0, 0}));
  std::string etichetta;
  // Returns 0 on success and passes the cut name plus ".sty" to the callback.
  EXPECT_EQ(SalvaUltimoSty(img, msg, pathIst(), [&](const std::string& t) { etichetta = t; }), 0);
  const std::string nuovo = LeggiFile(pathIst());
  std::string atteso = vecchio;
  atteso.replace(50, 24, "A very long arrangement ");
  EXPECT_EQ(nuovo, atteso);
  EXPECT_EQ(LeggiUltimoSty(msg, pathIst()), "A very long arrangement");
  EXPECT_EQ(etichetta, "A very long arrangement .sty");  // the name as cut, its blank kept

  // A short name is padded to 24 characters with spaces.
  WinImage corto = ImmagineConStili(dir_ + "/Pop", FileSty({0, 0, 0, 0}));
  EXPECT_EQ(SalvaUltimoSty(corto, msg, pathIst()), 0);
  atteso.replace(50, 24, "Pop                     ");
  EXPECT_EQ(LeggiFile(pathIst()), atteso);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(UltimoStyTest, MissingOrEmptyInstanceFileLeavesNothingBehind) {
  WinImage img = ImmagineConStili(dir_ + "/Pop", FileSty({0, 0, 0, 0}));
  // A missing instance file reads as "" and makes a save return 1. Neither call creates the file,
  // and both delete an empty one.
  EXPECT_EQ(LeggiUltimoSty(msg, pathIst()), "");
  EXPECT_EQ(SalvaUltimoSty(img, msg, pathIst()), 1);
  EXPECT_FALSE(EsisteFile(pathIst()));
  ScriviFileAtomico(pathIst(), "");
  EXPECT_EQ(SalvaUltimoSty(img, msg, pathIst()), 1);
  EXPECT_FALSE(EsisteFile(pathIst()));
  ScriviFileAtomico(pathIst(), "");
  EXPECT_EQ(LeggiUltimoSty(msg, pathIst()), "");
  EXPECT_FALSE(EsisteFile(pathIst()));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(UltimoStyTest, FailedWriteKeepsTheInstanceFile) {
  const std::string vecchio = Record();
  ScriviFileAtomico(pathIst(), vecchio);
  WinImage img = ImmagineConStili(dir_ + "/Pop", FileSty({0, 0, 0, 0}));
  // Every write fails with ErrDiscoNonPronto; after Cancel the save returns 1 and the file is
  // unchanged.
  ImpostaGuastoScrittura([](const std::string&, std::size_t) { return int(ErrDiscoNonPronto); });
  ui.risposte = {RispostaAnnulla};
  EXPECT_EQ(SalvaUltimoSty(img, msg, pathIst()), 1);
  EXPECT_EQ(LeggiFile(pathIst()), vecchio);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].pulsanti, Pulsanti::RiprovaAnnulla);
  EXPECT_EQ(ui.boxes[0].titolo, "Apertura di VorqBv10");
}

TEST_F(UltimoStyTest, DefaultPathIsTheSystemFolder) {
  // The variable is saved and restored at the end, so other tests see it as it was.
  const char* prima = std::getenv("VUDED21_SYSDIR");
  const std::string salvato = prima ? prima : "";
  ::setenv("VUDED21_SYSDIR", dir_.c_str(), 1);
  ScriviFileAtomico(pathIst(), Record());
  // With no path given, the instance file is looked for in the folder named by VUDED21_SYSDIR.
  EXPECT_EQ(LeggiUltimoSty(msg), "Older");
  if (prima)
    ::setenv("VUDED21_SYSDIR", salvato.c_str(), 1);
  else
    ::unsetenv("VUDED21_SYSDIR");
}

}  // namespace
}  // namespace vuded
