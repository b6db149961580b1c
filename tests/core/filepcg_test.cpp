// Program files: the loader's results and the companion check's choice between ".pcg" and ".pcc".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/FileLayer.h"
#include "core/files/FilePcg.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"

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
  void SetUp() override {
    char tmpl[] = "/tmp/vuded21-pcg-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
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
      {"names", nomi, "-", VerificaPcgErrato, "pcg", "Formato dati  errato"},
      {"pcgkpcc", FilePcg("KPCC"), "-", VerificaPcgErrato, "pcg", "Formato dati  errato"},
      {"pcconly", "-", FilePcg("KPCC", "xxxxxxxxxx"), VerificaPcgOk, "pcc", ""},
      {"pcckorg", "-", FilePcg("KORG"), VerificaPcgErrato, "pcc", "Formato dati  errato"},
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

}  // namespace
}  // namespace vuded
