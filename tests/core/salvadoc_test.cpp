// Saving documents: side style files, fault injection at the file layer, File > Save by kind,
// Save As with a scripted dialog, its filters and the extension forced on the typed name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/FileLayer.h"
#include "core/files/SalvaDoc.h"
#include "core/messages/Messaggi.h"
#include "core/messages/ResourceStrings.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/FileProva.h"
#include "support/SalvaProva.h"

namespace vuded {
namespace {

// Scripted Save As dialog: it records each option set it is shown in viste, returns false to act
// as Cancel when annulla is set, and otherwise hands back the preset risposta. Tests read viste to
// tell whether a save got as far as opening the dialog.
struct DialogoScritto : DialogoSalva {
  bool annulla = false;
  RisultatoDialogo risposta;
  // Every OpzioniDialogo received, in call order, cancelled calls included; an empty viste after a
  // refused save shows the refusal came before the dialog.
  std::vector<OpzioniDialogo> viste;
  bool Scegli(const OpzioniDialogo& in, RisultatoDialogo& out) override {
    viste.push_back(in);
    // On cancel out is left untouched, so the caller must rely on the return value alone.
    if (annulla) return false;
    out = risposta;
    return true;
  }
};

class SalvaDocTest : public SalvaProva {
 protected:
  SalvaDocTest() : SalvaProva("save") {}
  // Bank saves go to pathA and pathB, and Save As starts in dirArr or dirPcg;
  // SaveAsProgramForcesTheExtensionOfItsMagic expects dirPcg to be rewritten by a save, so these
  // members are read and updated through imp.
  void SetUp() override {
    pathA = dir_ + "/i5ArrA";
    pathB = dir_ + "/i5ArrB";
    dirArr = dir_ + "/arr";
    dirPcg = dir_ + "/pcg";
  }

  // User arrangement on dir_/nome with a 20-style part: stato9 and mod10 set the style state and
  // its flag, and the arrangement flag is always set so every save has something to write.
  WinImage ArrU(const std::string& nome, int stato9, bool mod10, bool ro = false) {
    WinImage img = WinImage::ArrU(dir_ + "/" + nome, Arr('u'), Pcg("KORG"), ro, 1, 1);
    img.CaricaStili(Sty(20));
    img.SetStatoStili(stato9);
    img.SetStiliModificati(mod10);
    img.SetArrModificati(true);
    return img;
  }
  // The magic passed in picks the file's extension: "KPCC" gives .pcc and "KORG" gives .pcg in the
  // tests below.
  WinImage PcgU(const std::string& nome, const std::string& magia) {
    WinImage img = WinImage::PcgU(dir_ + "/" + nome, Pcg(magia), false, 1, 0, 1);
    img.SetProgramModificati(true);
    return img;
  }
  std::string File(const std::string& nome) { return LeggiFile(dir_ + "/" + nome); }
  bool Esiste(const std::string& nome) { return EsisteFile(dir_ + "/" + nome); }

  DialogoScritto dlg;
};

TEST_F(SalvaDocTest, UserArrangementSaveHandlesTheSideFile) {
  struct Caso {
    int stato9;
    bool mod10;
    const char* sty;  // side file afterwards: "-" deleted, "old" untouched, "new" rewritten
  };
  // State 1 deletes the side file whatever mod10 is; state 2 rewrites it only when its flag is
  // set; state 0 leaves it alone.
  for (const Caso& c : {Caso{1, false, "-"}, Caso{1, true, "-"}, Caso{2, true, "new"}, Caso{2, false, "old"},
                        Caso{0, false, "old"}}) {
    SCOPED_TRACE(testing::Message() << c.stato9 << c.mod10);
    // The 12000-byte file is longer than what is written, so the exact comparison below fails if
    // the save leaves an old tail.
    ScriviFileAtomico(dir_ + "/song.arr", std::string(12000, 'O'));  // longer than the format
    ScriviFileAtomico(dir_ + "/song.sty", "old");
    WinImage img = ArrU("song", c.stato9, c.mod10);
    EXPECT_EQ(SalvaFileArr(img, f, msg), Salvato);
    EXPECT_TRUE(File("song.arr") == Arr('u'));
    EXPECT_EQ(f.PathLavoro, dir_ + "/song.arr");
    EXPECT_FALSE(img.ArrModificati());
    const std::string sty = c.sty;
    if (sty == "-") { EXPECT_FALSE(Esiste("song.sty")); }
    if (sty == "old") { EXPECT_EQ(File("song.sty"), "old"); }
    if (sty == "new") { EXPECT_EQ(File("song.sty"), Sty(20) + std::string(12, ' ')); }  // 96 + 32
    // No case here leaves the file "old" with mod10 set, so this expects the flag cleared in every
    // case.
    EXPECT_EQ(img.StiliModificati(), sty == "old" && c.mod10);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SalvaDocTest, FailedWriteKeepsOldFileAndFlags) {
  struct Caso {
    int errore;
    int risposta;
    Pulsanti pulsanti;
    const char* testo;     // the save's own reaction (the arrangement file)
    const char* testoSty;  // the style writer's: the shared disk-error routine
  };
  const Caso casi[] = {
      {ErrDiscoPieno, RispostaAnnulla, Pulsanti::RiprovaAnnulla, "Disco pieno", "Disco pieno"},
      {ErrDiscoNonPronto, RispostaAnnulla, Pulsanti::RiprovaAnnulla, "Disco non pronto o non formattato",
       "Disco non pronto o non formattato"},
      // A file or folder that may not be written is a writing error in every saver.
      {ErrPermessoNegato, RispostaOk, Pulsanti::Ok, "Errore di scrittura su disco", "Errore di scrittura su disco"},
  };
  // The failing write: the arrangement file itself, or the side file after it.
  for (const char* bersaglio : {"song.arr", "song.sty"}) {
    const bool sty = std::string(bersaglio) == "song.sty";
    for (const Caso& c : casi) {
      SCOPED_TRACE(testing::Message() << bersaglio << " " << c.errore);
      // The hook from the previous case is removed first, or the two setup writes below could
      // fail.
      ImpostaGuastoScrittura(nullptr);
      ScriviFileAtomico(dir_ + "/song.arr", "old arr");
      ScriviFileAtomico(dir_ + "/song.sty", "old sty");
      const WinImage prima = ArrU("song", 2, true);
      WinImage img = prima;
      // The hook fails only the target path with the case's error code; returning 0 lets every
      // other write go through.
      ImpostaGuastoScrittura([&](const std::string& p, std::size_t) {
        return p == dir_ + "/" + bersaglio ? c.errore : 0;
      });
      ui.boxes.clear();
      ui.risposte = {c.risposta};
      EXPECT_EQ(SalvaFileArr(img, f, msg), NonSalvato);
      // Testo compares the whole image, so the changed flags and data must survive the failed
      // save.
      EXPECT_EQ(img.Testo(), prima.Testo());  // still changed
      EXPECT_EQ(File(bersaglio), std::string(bersaglio) == "song.arr" ? "old arr" : "old sty");
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].pulsanti, c.pulsanti);
      // A failed side-file write is reported by the style writer under "Apertura di song.sty"; a
      // failed arrangement write uses the application title.
      EXPECT_EQ(ui.boxes[0].titolo, sty ? std::string("Apertura di song.sty") : std::string(kTitoloApp));
      EXPECT_EQ(ui.boxes[0].testo, sty ? c.testoSty : c.testo);
    }
  }
  // Retry after a full disk writes the file.
  int n = 0;
  // n counts write attempts: the first returns ErrDiscoPieno and later ones 0, so answering Retry
  // makes the second attempt succeed.
  ImpostaGuastoScrittura([&](const std::string&, std::size_t) { return ++n == 1 ? int(ErrDiscoPieno) : 0; });
  ui.risposte = {RispostaRiprova};
  WinImage img = ArrU("song", 2, true);
  EXPECT_EQ(SalvaFileArr(img, f, msg), Salvato);
  EXPECT_TRUE(File("song.arr") == Arr('u'));
  EXPECT_FALSE(img.ArrModificati());
}

TEST_F(SalvaDocTest, FileSaveByKind) {
  // Pre-filled with 20000 bytes, so the exact match shows the bank file was fully replaced.
  ScriviFileAtomico(pathA, std::string(20000, 'O'));
  WinImage banca = WinImage::BancaArr(KindArrA, Arr('a'), 1);
  banca.SetArrModificati(true);
  EXPECT_EQ(SalvaDoc(banca, msg, imp), Salvato);
  EXPECT_TRUE(LeggiFile(pathA) == Arr('a'));
  EXPECT_EQ(msg.st.MsgText, "Salva i5ArrA");
  EXPECT_FALSE(banca.ArrModificati());

  // A style part emptied by a cut is written as a file without styles.
  WinImage u = ArrU("cut", 1, false);
  u.Scrivi(WinImage::PosDirStile(0) + 4, std::string(2, '\0'));
  EXPECT_EQ(SalvaDoc(u, msg, imp), Salvato);
  EXPECT_EQ(File("cut.sty").size(), 96u);
  // The style file is written after the arrangement file, so its title is the last status message
  // left in msg.st.
  EXPECT_EQ(msg.st.MsgText, "Apertura di cut.sty");  // the style writer's title comes last

  // A new arrangement file already named: side file deleted without styles, written with them.
  WinImage nuovo = WinImage::ArrNew(1, Arr('n'));
  // A new document given a title and cleared of the untitled mark is saved in place by File >
  // Save, without a dialog.
  nuovo.SetTitolo(dir_ + "/new");
  nuovo.SetSenzaTitolo(false);
  ScriviFileAtomico(dir_ + "/new.sty", "old");
  EXPECT_EQ(SalvaDoc(nuovo, msg, imp), Salvato);
  EXPECT_FALSE(Esiste("new.sty"));
  // Once styles are copied in with state 2 and the flag set, the next save writes new.sty and
  // clears the flag.
  nuovo.CopiaStiliModello(Sty(5));
  nuovo.SetStatoStili(2);
  nuovo.SetStiliModificati(true);
  EXPECT_EQ(SalvaDoc(nuovo, msg, imp), Salvato);
  EXPECT_EQ(File("new.sty").size(), 112u);
  EXPECT_FALSE(nuovo.StiliModificati());

  // Program files: the magic chooses the extension, the other one is removed.
  WinImage p = PcgU("prog", "KPCC");
  ScriviFileAtomico(dir_ + "/prog.pcg", "stale");
  EXPECT_EQ(SalvaDoc(p, msg, imp), Salvato);
  EXPECT_TRUE(File("prog.pcc") == Pcg("KPCC"));
  EXPECT_FALSE(Esiste("prog.pcg"));
  EXPECT_FALSE(p.ProgramModificati());
  // Changing the magic to KORG turns the next save into prog.pcg and removes prog.pcc, the reverse
  // of the save just before.
  p.Scrivi(kPosFile, "KORG");
  EXPECT_EQ(SalvaDoc(p, msg, imp), Salvato);
  EXPECT_TRUE(Esiste("prog.pcg"));
  EXPECT_FALSE(Esiste("prog.pcc"));

  // A new program file saved once under a name is saved again there.
  WinImage pn = WinImage::PcgNew("Untitled", Pcg("KORG", 'n'), 1, 0);
  pn.SetTitolo(dir_ + "/np");
  pn.SetSenzaTitolo(false);
  EXPECT_EQ(SalvaDoc(pn, msg, imp), Salvato);
  EXPECT_TRUE(File("np.pcg") == Pcg("KORG", 'n'));
  // None of the saves in this test may have shown a box.
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SalvaDocTest, FileSaveRefusals) {
  WinImage ro = ArrU("ro", 0, false, true);
  const WinImage roPrima = ro;
  EXPECT_EQ(SalvaDoc(ro, msg, imp), NonSalvato);
  EXPECT_FALSE(Esiste("ro.arr"));
  EXPECT_EQ(ro.Testo(), roPrima.Testo());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].testo, "File di Sola Lettura");

  // An untitled document returns NonSalvato without a box of its own: the count at the end stays
  // at the read-only box.
  WinImage senza = WinImage::ArrNew(2, Arr('n'));  // untitled: Save As is needed
  EXPECT_EQ(SalvaDoc(senza, msg, imp), NonSalvato);
  // A program bank reports Salvato yet writes nothing; the empty folder checked next proves no
  // file was created.
  WinImage banca = WinImage::BancaPcg(KindPcgA, std::string(640, ' '), 0, 1);
  EXPECT_EQ(SalvaDoc(banca, msg, imp), Salvato);  // nothing of its own to write
  EXPECT_EQ(std::filesystem::directory_iterator(dir_) == std::filesystem::directory_iterator(), true);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(SalvaDocTest, FileSaveDiskErrorsUseTheSaveTitle) {
  ScriviFileAtomico(dir_ + "/d.arr", "old");
  WinImage img = ArrU("d", 0, false);
  const WinImage prima = img;
  ImpostaGuastoScrittura([](const std::string&, std::size_t) { return int(ErrDiscoPieno); });
  // Two answers: Retry makes one more failing attempt and a second box, Cancel then ends the save,
  // so exactly two boxes appear.
  ui.risposte = {RispostaRiprova, RispostaAnnulla};  // one retry, then give up: no endless loop
  EXPECT_EQ(SalvaDoc(img, msg, imp), NonSalvato);
  EXPECT_EQ(img.Testo(), prima.Testo());
  EXPECT_EQ(File("d.arr"), "old");
  ASSERT_EQ(ui.boxes.size(), 2u);
  // File > Save titles its disk errors "Salva" plus the file name, not the application title the
  // window save uses.
  EXPECT_EQ(ui.boxes[1].titolo, "Salva d.arr");
  EXPECT_EQ(ui.boxes[1].testo, "Disco pieno");

  ui.boxes.clear();
  ImpostaGuastoScrittura([](const std::string&, std::size_t) { return int(ErrDiscoNonPronto); });
  EXPECT_EQ(SalvaDoc(img, msg, imp), NonSalvato);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].pulsanti, Pulsanti::RiprovaAnnulla);
  EXPECT_EQ(ui.boxes[0].testo, "Disco non pronto o non formattato");

  // The side file's write is reported under the style writer's title; the save fails.
  ui.boxes.clear();
  // State 2 with the flag set forces a side-file write, and only that write fails; the whole save
  // still returns NonSalvato.
  WinImage s = ArrU("d", 2, true);
  const WinImage sPrima = s;
  ImpostaGuastoScrittura([this](const std::string& p, std::size_t) {
    return p == dir_ + "/d.sty" ? int(ErrDiscoPieno) : 0;
  });
  EXPECT_EQ(SalvaDoc(s, msg, imp), NonSalvato);
  EXPECT_EQ(s.Testo(), sPrima.Testo());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].titolo, "Apertura di d.sty");
  EXPECT_EQ(ui.boxes[0].testo, "Disco pieno");
}

TEST_F(SalvaDocTest, SaveAsDialogSettingsPerKind) {
  // The expected filter and title strings are the English ones, which language 2 selects.
  msg.ImpostaLingua(2);
  struct Caso {
    WinImage img;
    std::string dir, est, nome, filtro;
  };
  const Caso casi[] = {
      {WinImage::BancaArr(KindArrA, Arr('a'), 1), dirArr, "arr", "i5ArrA.arr", "Arrangements (*.arr)|*.arr| All files (*.*)|*.*|"},
      {WinImage::BancaArr(KindArrB, Arr('a'), 1), dirArr, "arr", "i5ArrB.arr", "Arrangements (*.arr)|*.arr| All files (*.*)|*.*|"},
      {ArrU("song", 0, false), dirArr, "arr", dir_ + "/song.arr", "Arrangements (*.arr)|*.arr| All files (*.*)|*.*|"},
      {WinImage::ArrNew(3, Arr('n')), dirArr, "arr", "Untitled.arr", "Arrangements (*.arr)|*.arr| All files (*.*)|*.*|"},
      {PcgU("p", "KPCC"), dir_, "pcc", "p.pcc", "Programs (*.pcc)|*.pcc| All files (*.*)|*.*|"},
      {WinImage::PcgNew("Untitled", Pcg("KORG"), 1, 0), dirPcg, "pcg", "Untitled.pcg", "Programs (*.pcg)|*.pcg| All files (*.*)|*.*|"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    OpzioniDialogo o = OpzioniSalvaCome(c.img, msg, imp);
    EXPECT_EQ(o.DirIniziale, c.dir);
    EXPECT_EQ(o.EstDefault, c.est);
    EXPECT_EQ(o.NomeFile, c.nome);
    EXPECT_EQ(o.Filtro, c.filtro);
    EXPECT_EQ(o.IndiceFiltro, 1);
    EXPECT_EQ(o.Titolo, "Save file as");
    ASSERT_TRUE(o.PathFinale);
    // For arrangements ".PCC" is not the arr extension, so ".arr" is appended: "/d/x.PCC" becomes
    // "/d/x.PCC.arr"; program kinds replace the extension, giving "/d/x.pcc" or "/d/x.pcg".
    EXPECT_EQ(o.PathFinale("/d/x.PCC"), c.est == "arr" ? "/d/x.PCC.arr" : "/d/x." + c.est);
  }
}

TEST_F(SalvaDocTest, ForcedExtensionKeepsEveryOtherCharacter) {
  struct Caso {
    const char* path;
    const char* atteso;
  };
  // Only one listed extension is removed, in any case: "/a/x.arr.arr" loses just the last; a name
  // that is only ".arr", a dot inside a folder name, or a name shorter than the extension stays as
  // it was.
  for (const Caso& c : {Caso{"/a/x.arr", "/a/x"}, Caso{"/a/x.ARR", "/a/x"}, Caso{"/a/x", "/a/x"},
                        Caso{"/a/my.song", "/a/my.song"}, Caso{"/a/.arr", "/a/.arr"}, Caso{"/a.b/q", "/a.b/q"},
                        Caso{"/a/x.arr.arr", "/a/x.arr"}, Caso{"/a/ab", "/a/ab"}}) {
    EXPECT_EQ(PathSenzaEstensione(c.path, {"arr"}), c.atteso) << c.path;
  }
  EXPECT_EQ(PathSenzaEstensione("/a/x.pcc", {"pcg", "pcc"}), "/a/x");
  EXPECT_EQ(PathSenzaEstensione("/a/x.pcc", {"arr"}), "/a/x.pcc");
}

TEST_F(SalvaDocTest, SaveAsRefusesReadOnlyAndHonoursCancelAndEmptyName) {
  WinImage ro = ArrU("ro", 0, false, true);
  // A read-only image is refused before the dialog opens, with an empty box title.
  EXPECT_EQ(SalvaDocCome(ro, f, msg, imp, dlg), NonSalvato);
  EXPECT_TRUE(dlg.viste.empty());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].titolo, "");
  EXPECT_EQ(ui.boxes[0].testo, "File di Sola Lettura");

  ui.boxes.clear();
  WinImage img = ArrU("song", 2, true);
  const WinImage prima = img;
  dlg.annulla = true;
  EXPECT_EQ(SalvaDocCome(img, f, msg, imp, dlg), NonSalvato);
  dlg.annulla = false;
  // An empty name counts as Salvato but writes nothing and leaves the image unchanged.
  dlg.risposta = {"", 1};
  EXPECT_EQ(SalvaDocCome(img, f, msg, imp, dlg), Salvato);
  EXPECT_EQ(img.Testo(), prima.Testo());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(dlg.viste.size(), 2u);
  EXPECT_FALSE(Esiste("song.arr"));
}

TEST_F(SalvaDocTest, SaveAsNewArrangementWritesItsOwnFormatUnderAnyFilter) {
  WinImage img = WinImage::ArrNew(1, Arr('n'));
  img.CopiaStiliModello(Sty(3));
  img.SetStatoStili(2);
  img.SetStiliModificati(true);
  img.SetArrModificati(true);
  // "All files" is filter 2; ".Song" is not the arr extension, so ".arr" is appended to My.Song
  // rather than replacing anything.
  dlg.risposta = {dir_ + "/My.Song", 2};  // "All files" left selected
  EXPECT_EQ(SalvaDocCome(img, f, msg, imp, dlg), Salvato);
  EXPECT_TRUE(File("My.Song.arr") == Arr('n'));
  EXPECT_EQ(File("My.Song.sty").size(), 112u);
  // The kind stays KindArrNew; the title changes, the untitled mark is cleared, and f.NomeFileArr
  // keeps the name without its extension.
  EXPECT_EQ(img.Kind(), KindArrNew);
  EXPECT_EQ(img.Titolo(), dir_ + "/My.Song");
  EXPECT_FALSE(img.SenzaTitolo());
  EXPECT_FALSE(img.ArrModificati());
  EXPECT_FALSE(img.StiliModificati());
  EXPECT_EQ(f.NomeFileArr, "My.Song");

  // From then on File > Save writes it under the new name.
  img.SetArrModificati(true);
  img.SetFileArr(Arr('m'));
  EXPECT_EQ(SalvaDoc(img, msg, imp), Salvato);
  EXPECT_TRUE(File("My.Song.arr") == Arr('m'));
}

TEST_F(SalvaDocTest, SaveAsProgramForcesTheExtensionOfItsMagic) {
  ScriviFileAtomico(dir_ + "/p.pcc", "stale");
  WinImage img = PcgU("orig", "KORG");
  // The chosen name ends in .pcc but the KORG magic forces p.pcg, and the stale p.pcc is removed
  // as the other format.
  dlg.risposta = {dir_ + "/p.pcc", 1};
  EXPECT_EQ(SalvaDocCome(img, f, msg, imp, dlg), Salvato);
  EXPECT_TRUE(File("p.pcg") == Pcg("KORG"));
  EXPECT_FALSE(Esiste("p.pcc"));
  // Save As writes only the new name: orig.pcg is never created.
  EXPECT_FALSE(Esiste("orig.pcg"));
  EXPECT_EQ(dirPcg, dir_);
  EXPECT_EQ(filtro, 2);
  EXPECT_EQ(f.NomeFilePcg, "p");
  EXPECT_EQ(img.Titolo(), dir_ + "/p");
  EXPECT_FALSE(img.ProgramModificati());
}

TEST_F(SalvaDocTest, SaveAsOfBankKeepsTheBankWindow) {
  WinImage banca = WinImage::BancaArr(KindArrA, Arr('a'), 1);
  // The dialog proposes the bank's own file name, and after the copy the window stays a bank, so
  // File > Save still writes pathA.
  dlg.risposta = {dir_ + "/copy.arr", 1};
  EXPECT_EQ(SalvaDocCome(banca, f, msg, imp, dlg), Salvato);
  EXPECT_EQ(dlg.viste.at(0).NomeFile, "i5ArrA.arr");
  EXPECT_TRUE(File("copy.arr") == Arr('a'));
  EXPECT_EQ(banca.Kind(), KindArrA);
  EXPECT_EQ(SalvaDoc(banca, msg, imp), Salvato);
  EXPECT_TRUE(LeggiFile(pathA) == Arr('a'));
}

TEST_F(SalvaDocTest, SaveAsFailureLeavesImageAndTargetAsTheyWere) {
  WinImage img = PcgU("orig", "KPCC");
  const WinImage prima = img;
  // Every write fails and the single Cancel answer ends the save, leaving one box under the
  // application title.
  ImpostaGuastoScrittura([](const std::string&, std::size_t) { return int(ErrDiscoPieno); });
  ui.risposte = {RispostaAnnulla};
  dlg.risposta = {dir_ + "/new", 1};
  EXPECT_EQ(SalvaDocCome(img, f, msg, imp, dlg), NonSalvato);
  EXPECT_EQ(img.Testo(), prima.Testo());
  EXPECT_FALSE(Esiste("new.pcc"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].titolo, kTitoloApp);
  EXPECT_EQ(ui.boxes[0].testo, "Disco pieno");

  // A path longer than a window holds is refused before anything is written.
  ImpostaGuastoScrittura(nullptr);
  ui.boxes.clear();
  // A 250-character name is refused with a single box, and the image is left unchanged.
  dlg.risposta = {dir_ + "/" + std::string(250, 'x'), 1};
  EXPECT_EQ(SalvaDocCome(img, f, msg, imp, dlg), NonSalvato);
  EXPECT_EQ(img.Testo(), prima.Testo());
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
}  // namespace vuded
