// Program files: the loader's results and the companion check's choice between ".pcg" and ".pcc".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "core/files/FileLayer.h"
#include "core/files/FilePcg.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

std::string FilePcg(const std::string& magia, const std::string& nome0 = "Piano 1   ") {
  std::string f(kLenFilePcg, '\0');
  f.replace(0, 4, magia);
  f.replace(88, 10, nome0);
  f.replace(3431, 10, nome0);
  return f;
}

class FilePcgTest : public ::testing::Test {
 protected:
  CartellaProva cartella_{"pcg"};
  const std::string dir_{cartella_.dir};
  ScriptedPrompts ui;
  Messaggi msg{ui};
  StatoFile f;
};

TEST_F(FilePcgTest, LoaderResults) {
  std::string nomi = FilePcg("KORG");
  nomi[3431] = 'X';  // only the magic counts for the loader
  struct Caso {
    const char* nome;
    std::string dati;
    int esito;
  };
  const Caso casi[] = {
      {"a.pcg", FilePcg("KORG"), PcgCaricato},
      {"b.pcc", FilePcg("KPCC"), PcgCaricato},
      {"c.pcg", nomi, PcgCaricato},
      {"d.pcg", FilePcg("KORG") + "tail", PcgCaricato},
      {"e.pcg", FilePcg("KXXX"), PcgNonValido},
      {"f.pcg", FilePcg("KORG").substr(0, 200), PcgNonValido},  // cut short
      {"g.pcg", "", PcgAssente},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ui.boxes.clear();
    const std::string p = dir_ + "/" + c.nome;
    ScriviFileAtomico(p, c.dati);
    EXPECT_EQ(CaricaFilePcg(p, f, msg), c.esito);
    EXPECT_EQ(msg.st.MsgText, std::string("Apertura di ") + c.nome);
    EXPECT_EQ(f.DirFilePcg, dir_);
    EXPECT_EQ(f.NomeFilePcg, c.esito == PcgCaricato ? std::string(c.nome, 1) : "");
    EXPECT_EQ(ui.boxes.size(), c.esito == PcgNonValido ? 1u : 0u);
    if (c.esito == PcgCaricato) { EXPECT_TRUE(f.BufFilePcg == c.dati.substr(0, kLenFilePcg)); }
    EXPECT_EQ(EsisteFile(p), c.esito != PcgAssente);
  }
  EXPECT_EQ(CaricaFilePcg(dir_ + "/none.pcg", f, msg), PcgAssente);
  EXPECT_FALSE(EsisteFile(dir_ + "/none.pcg"));
}

TEST_F(FilePcgTest, CompanionCheckPicksTheRightFile) {
  struct Caso {
    const char* nome;
    std::string pcg, pcc;  // "-" = absent
    int esito;
    const char* est;       // extension the path ends in
    const char* testo;     // message shown, "" for none
  };
  std::string nomi = FilePcg("KORG");
  nomi[3431] = 'X';
  const Caso casi[] = {
      {"both", FilePcg("KORG"), FilePcg("KPCC"), VerificaPcgOk, "pcg", ""},
      {"short", FilePcg("KORG").substr(0, 100), FilePcg("KPCC"), VerificaPcgOk, "pcc", ""},
      {"names", nomi, "-", VerificaPcgErrato, "pcg", "Formato dati names.pcg errato"},
      {"pcgkpcc", FilePcg("KPCC"), "-", VerificaPcgErrato, "pcg", "Formato dati pcgkpcc.pcg errato"},
      {"pcconly", "-", FilePcg("KPCC", "xxxxxxxxxx"), VerificaPcgOk, "pcc", ""},
      {"pcckorg", "-", FilePcg("KORG"), VerificaPcgErrato, "pcc", "Formato dati pcckorg.pcc errato"},
      {"none", "-", "-", VerificaPcgAssente, "pcc", "File assente"},
      {"empty", "", "", VerificaPcgAssente, "pcc", "File assente"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ui.boxes.clear();
    const std::string base = dir_ + "/" + c.nome;
    if (c.pcg != "-") ScriviFileAtomico(base + ".pcg", c.pcg);
    if (c.pcc != "-") ScriviFileAtomico(base + ".pcc", c.pcc);
    std::string path = base;
    EXPECT_EQ(VerificaFilePcg(path, f, msg), c.esito);
    EXPECT_EQ(path, base + "." + c.est);
    if (*c.testo) {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].testo, c.testo);
    } else {
      EXPECT_TRUE(ui.boxes.empty());
    }
    if (c.esito == VerificaPcgAssente) {
      EXPECT_EQ(ui.boxes[0].titolo, "Apertura di " + std::string(c.nome) + ".Pcg/c");
      EXPECT_FALSE(EsisteFile(base + ".pcg"));  // empty files deleted, none created
      EXPECT_FALSE(EsisteFile(base + ".pcc"));
    }
  }
  EXPECT_TRUE(EsisteFile(dir_ + "/short.pcg"));  // a wrong length that is not empty stays
}

// Program 0 of a ".pcg" as the check sees it: name entry 0 (offset 88) beside record 0 (offset
// 3431). An empty slot as Cut leaves it (ten spaces, 164 zero bytes) is taken; a name entry that
// differs from a real record's name is not.
TEST_F(FilePcgTest, CompanionCheckProgramZero) {
  struct Caso {
    const char* nome;
    std::string voce, record;  // name entry 0; record 0 from its first byte (the rest zeros)
    int esito;
  };
  const std::string spazi(10, ' ');
  const Caso casi[] = {
      {"cut", spazi, std::string(164, '\0'), VerificaPcgOk},
      {"same", "Piano 1   ", "Piano 1   \x05\x06", VerificaPcgOk},
      {"blank", spazi, spazi + "\x05\x06", VerificaPcgOk},
      {"other", "Organ 2   ", "Piano 1   \x05\x06", VerificaPcgErrato},
      {"noname", spazi, "Piano 1   \x05\x06", VerificaPcgErrato},
      {"nodata", "Piano 1   ", std::string(164, '\0'), VerificaPcgErrato},
      {"zeroname", spazi, std::string(10, '\0') + "\x05\x06", VerificaPcgErrato},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    ui.boxes.clear();
    std::string dati = FilePcg("KORG");
    dati.replace(88, 10, c.voce);
    dati.replace(3431, 164, c.record + std::string(164 - c.record.size(), '\0'));
    const std::string base = dir_ + "/" + c.nome;
    ScriviFileAtomico(base + ".pcg", dati);
    std::string path = base;
    EXPECT_EQ(VerificaFilePcg(path, f, msg), c.esito);
    EXPECT_EQ(path, base + ".pcg");
    if (c.esito == VerificaPcgOk) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_TRUE(f.BufFilePcg == dati);
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].testo, "Formato dati " + std::string(c.nome) + ".pcg errato");
    }
  }
}

// Paths that are not regular files are refused without being read, created or deleted, with the
// reading error naming them: a folder and a pipe (whose read would wait for a writer for ever).
TEST_F(FilePcgTest, NotARegularFileGetsTheReadingErrorNamingIt) {
  const std::string cartella = dir_ + "/folder.pcg";
  const std::string tubo = dir_ + "/pipe.pcg";
  std::filesystem::create_directory(cartella);
  ASSERT_EQ(mkfifo(tubo.c_str(), 0600), 0);
  struct Caso {
    std::string path;
    int lingua;
    const char* testo;
  };
  const Caso casi[] = {
      {cartella, 1, "Formato dati folder.pcg errato"},
      {tubo, 2, "Error reading pipe.pcg"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.path);
    ui.boxes.clear();
    msg.ImpostaLingua(c.lingua);
    EXPECT_EQ(CaricaFilePcg(c.path, f, msg), PcgNonValido);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].testo, c.testo);
    EXPECT_EQ(f.NomeFilePcg, "");
    EXPECT_TRUE(std::filesystem::exists(c.path));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(tubo));

  // The companion check passes over them for the other name; with no program file under the other
  // name it names the one that is there.
  msg.ImpostaLingua(2);
  const std::string base = dir_ + "/pipe";
  std::string path = base;
  ui.boxes.clear();
  EXPECT_EQ(VerificaFilePcg(path, f, msg), VerificaPcgErrato);
  EXPECT_EQ(path, tubo);
  ASSERT_EQ(ui.Testi(), std::vector<std::string>{"Error reading pipe.pcg"});
  EXPECT_EQ(ui.boxes[0].titolo, "Opening pipe.pcg");
  EXPECT_TRUE(std::filesystem::is_fifo(tubo));
  EXPECT_FALSE(std::filesystem::exists(base + ".pcc"));

  ScriviFileAtomico(base + ".pcc", FilePcg("KPCC"));
  path = base;
  ui.boxes.clear();
  EXPECT_EQ(VerificaFilePcg(path, f, msg), VerificaPcgOk);
  EXPECT_EQ(path, base + ".pcc");
  EXPECT_TRUE(ui.boxes.empty());
}

// The magic follows the records: "KPCC" as soon as one record starts with 1, "KORG" otherwise.
TEST_F(FilePcgTest, MagicRule) {
  std::string file = FilePcg("KPCC");
  EXPECT_EQ(MagiaPerRecord(file), "KORG");
  file[3431 + 164 * 63] = 1;  // the last record refers to an internal program
  EXPECT_EQ(MagiaPerRecord(file), "KPCC");
  file[3431 + 164 * 63] = 2;
  file[3431 + 164 * 0 + 1] = 1;  // a 1 elsewhere in a record does not count
  EXPECT_EQ(MagiaPerRecord(file), "KORG");

  WinImage img = WinImage::PcgU("/tmp/x", FilePcg("KORG"), false, 1, 0, 1);
  img.SetByte(3702 + 164 * 7, 1);
  AggMagiaPcg(img);
  EXPECT_EQ(img.Sub(271, 4), "KPCC");
  img.SetByte(3702 + 164 * 7, 0);
  AggMagiaPcg(img);
  EXPECT_EQ(img.Sub(271, 4), "KORG");
  WinImage banca = WinImage::BancaPcg(5, std::string(640, 'n'), 0, 1);
  const std::string prima = banca.Testo();
  AggMagiaPcg(banca);  // no program part: untouched
  EXPECT_EQ(banca.Testo(), prima);
}

}  // namespace
}  // namespace vuded
