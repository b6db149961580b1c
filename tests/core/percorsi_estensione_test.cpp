// Documents named with upper-case extensions (copied from the instrument's floppies, "SONG.ARR"):
// the path a stored name without extension resolves to, and the saves and checks that use it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/FileLayer.h"
#include "core/files/FilePcg.h"
#include "core/files/FileSty.h"
#include "core/files/Percorsi.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/CartellaProva.h"
#include "support/FileProva.h"

namespace vuded {
namespace {

class PercorsiEstensioneTest : public ::testing::Test {
 protected:
  std::string P(const std::string& nome) const { return dir_ + "/" + nome; }
  void Crea(const std::vector<std::string>& nomi, const std::string& dati = "old") {
    for (const std::string& n : nomi) ScriviFileAtomico(P(n), dati);
  }
  bool Esiste(const std::string& nome) const { return EsisteFile(P(nome)); }

  CartellaProva cartella_{"est"};
  const std::string dir_{cartella_.dir};
  ScriptedPrompts ui;
  Messaggi msg{ui};
  StatoFile f;
};

// The extension in any case of its letters; only the letters a-z change case (a Latin-1 name keeps
// its bytes, so the database's order of names does not follow the machine's locale).
TEST(PercorsiTesto, ExtensionInAnyCaseAndUpperCaseOfAsciiOnly) {
  const struct {
    const char* path;
    const char* est;
    bool atteso;
  } casi[] = {
      {"/d/SONG.ARR", ".arr", true}, {"/d/song.Arr", ".arr", true}, {"song.arr", ".ARR", true},
      {"/d/songarr", ".arr", false}, {"/d/song.arr ", ".arr", false}, {"rr", ".arr", false},
      {"/d/x.pcc", ".pcg", false},
  };
  for (const auto& c : casi) EXPECT_EQ(HaEstensione(c.path, c.est), c.atteso) << c.path << " " << c.est;
  EXPECT_EQ(Maiuscolo("caf\xE9 song-1"), "CAF\xE9 SONG-1");
  EXPECT_EQ(StrNumero(7), " 7");
  EXPECT_EQ(StrNumero(-7), "-7");
}

TEST_F(PercorsiEstensioneTest, PathConEstensioneFindsTheFileAsNamed) {
  struct Caso {
    std::vector<std::string> file;
    const char* atteso;
  };
  const std::vector<Caso> casi = {
      {{}, "x.arr"},                       // a new file: the lower-case name
      {{"x.arr"}, "x.arr"},
      {{"x.ARR"}, "x.ARR"},
      {{"x.arr", "x.ARR"}, "x.arr"},       // the exact name first
      {{"x.Arr", "x.ARR"}, "x.ARR"},       // then in name order
      {{"X.ARR", "xx.arr", "x.ar"}, "x.arr"},  // the name itself must match exactly
  };
  for (const Caso& c : casi) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    Crea(c.file);
    EXPECT_EQ(PathConEstensione(P("x"), ".arr"), P(c.atteso)) << c.atteso;
  }
  // A folder of that name is no file.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(P("x.ARR"));
  EXPECT_EQ(PathConEstensione(P("x"), ".arr"), P("x.arr"));
  EXPECT_EQ(PathConEstensione(P("missing/x"), ".sty"), P("missing/x.sty"));

  Crea({"y.pcc", "y.PCC", "y.pcg"});
  EXPECT_EQ(FileConEstensione(P("y"), ".pcc"), (std::vector<std::string>{P("y.pcc"), P("y.PCC")}));
  EXPECT_TRUE(FileConEstensione(P("y"), ".arr").empty());
}

TEST_F(PercorsiEstensioneTest, ArrangementSavesWriteBackToTheUpperCaseFiles) {
  struct Caso {
    int stato9;  // 1: style part emptied (the window's save deletes the side file), 2: rewritten
    bool fileSave;
  };
  for (const Caso& c : {Caso{2, false}, Caso{2, true}, Caso{1, false}}) {
    SCOPED_TRACE(testing::Message() << c.stato9 << c.fileSave);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    Crea({"SONG.ARR", "SONG.STY"});
    if (c.stato9 == 1) Crea({"SONG.Sty"});  // a twin would be read at the next opening
    WinImage img = WinImage::ArrU(P("SONG"), Arr('u'), Pcg("KORG"), false, 1, 1);
    img.CaricaStili(Sty(20));
    img.SetStatoStili(c.stato9);
    img.SetStiliModificati(true);
    img.SetArrModificati(true);
    std::string a, b;
    int filtro = 1;
    ImpostazioniSalva imp{a, b, a, b, filtro};
    EXPECT_EQ(c.fileSave ? SalvaDoc(img, msg, imp) : SalvaFileArr(img, f, msg), Salvato);
    EXPECT_TRUE(LeggiFile(P("SONG.ARR")) == Arr('u'));
    EXPECT_FALSE(Esiste("SONG.arr"));
    EXPECT_FALSE(Esiste("SONG.sty"));
    EXPECT_EQ(Esiste("SONG.STY"), c.stato9 == 2);
    EXPECT_FALSE(Esiste("SONG.Sty"));
    if (c.stato9 == 2) { EXPECT_EQ(LeggiFile(P("SONG.STY")), Sty(20) + std::string(12, ' ')); }
  }
  EXPECT_TRUE(ui.boxes.empty());

  // The side file's own delete finds it as well.
  Crea({"SONG.STY"});
  CancFileSty(WinImage::ArrU(P("SONG"), Arr('u'), Pcg("KORG"), false, 1, 1));
  EXPECT_FALSE(Esiste("SONG.STY"));
}

TEST_F(PercorsiEstensioneTest, ProgramSaveKeepsItsNameAndRemovesTheOtherFormat) {
  struct Caso {
    const char* magia;
    std::vector<std::string> prima;
    const char* scritto;
    std::vector<std::string> rimossi;
  };
  const std::vector<Caso> casi = {
      {"KORG", {"x.PCG", "x.pcc", "x.PCC"}, "x.PCG", {"x.pcg", "x.pcc", "x.PCC"}},
      {"KPCC", {"x.PCC", "x.PCG"}, "x.PCC", {"x.pcc", "x.PCG"}},
      {"KORG", {"x.pcg", "x.PCG"}, "x.pcg", {"x.pcc"}},  // the exact name; the other case untouched
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.scritto);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    Crea(c.prima);
    WinImage img = WinImage::PcgU(P("x"), Pcg(c.magia), false, 1, 0, 1);
    img.SetProgramModificati(true);
    std::string a, b;
    int filtro = 1;
    ImpostazioniSalva imp{a, b, a, b, filtro};
    EXPECT_EQ(SalvaDoc(img, msg, imp), Salvato);
    EXPECT_TRUE(LeggiFile(P(c.scritto)) == Pcg(c.magia));
    for (const std::string& n : c.rimossi) EXPECT_FALSE(Esiste(n)) << n;
  }
  EXPECT_TRUE(Esiste("x.PCG"));

  // Save As onto an existing upper-case file overwrites it; the dialog asks about that file.
  struct Dialogo : DialogoSalva {
    std::string scelto, finale;
    bool Scegli(const OpzioniDialogo& in, RisultatoDialogo& out) override {
      finale = in.PathFinale(scelto);
      out = {scelto, 1};
      return true;
    }
  } dlg;
  dlg.scelto = P("z.PCG");
  Crea({"z.PCG"});
  WinImage img = WinImage::PcgU(P("x"), Pcg("KORG", 'z'), false, 1, 0, 1);
  std::string a, b;
  int filtro = 1;
  ImpostazioniSalva imp{a, b, a, b, filtro};
  EXPECT_EQ(SalvaDocCome(img, f, msg, imp, dlg), Salvato);
  EXPECT_EQ(dlg.finale, P("z.PCG"));
  EXPECT_TRUE(LeggiFile(P("z.PCG")) == Pcg("KORG", 'z'));
  EXPECT_FALSE(Esiste("z.pcg"));
  EXPECT_EQ(img.Titolo(), P("z"));
}

TEST_F(PercorsiEstensioneTest, CompanionProgramFileFoundUnderAnyCase) {
  Crea({"SONG.PCC"}, Pcg("KPCC"));
  std::string path = P("SONG");
  EXPECT_EQ(VerificaFilePcg(path, f, msg), VerificaPcgOk);
  EXPECT_EQ(path, P("SONG.PCC"));
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace vuded
