// File > Open: the dialog's settings, which chosen files are loaded (and which are refused, with
// what message), the new program file from its template, the recent-file list, and the Qt dialog
// with its read-only box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ApriFile.h"
#include "shell/Sistema.h"
#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

// A buffer of exactly kLenFileArr bytes that the arrangement open accepts: "KORG" at offset 0 and
// the name "First" blank padded at offsets 32 and 672, zeros elsewhere.
std::string FileArrValidoPerTest() {
  std::string f(kLenFileArr, '\0');
  f.replace(0, 4, "KORG");
  f.replace(32, 10, "First     ");
  f.replace(672, 10, "First     ");
  return f;
}

// Replaces the file dialog: records the options it is given and the number of calls, then either
// cancels or returns risposta as the user's choice.
struct DialogoFinto : DialogoApri {
  RisultatoApri risposta;
  bool annulla = false;
  OpzioniApri visto;
  int chiamate = 0;
  bool Scegli(const OpzioniApri& in, RisultatoApri& out) override {
    visto = in;
    ++chiamate;
    if (annulla) return false;
    out = risposta;
    return true;
  }
};

class ApriFileTest : public ::testing::Test {
 protected:
  // Language 2 gives the English texts the cases compare; x.txt holds a valid arrangement under a
  // wrong ending, and bad.arr has an arrangement's ending with contents the loader refuses.
  void SetUp() override {
    sys_ = std::make_unique<Sistema>(ui_);
    sys_->msg.ImpostaLingua(2);
    ScriviFileAtomico(P("song.arr"), FileArrValidoPerTest());
    ScriviFileAtomico(P("x.txt"), FileArrValidoPerTest());
    ScriviFileAtomico(P("bad.arr"), "not an arrangement file");
  }
  std::string P(const std::string& nome) const { return dir_ + "/" + nome; }

  // Sets the dialog's answer (path, 1-based filter index, read-only box), then runs the open
  // routine for the given window kind and returns its result code.
  int Apri(int kind, const std::string& path, int filtro = 1, bool solaLettura = false) {
    dialogo_.risposta = {path, filtro, solaLettura};
    return frmMain_OpenFileDlg(*sys_, kind, dialogo_, scelta_);
  }

  CartellaProva cartella_{"apri"};
  const std::string dir_{cartella_.dir};
  ScriptedPrompts ui_;
  std::unique_ptr<Sistema> sys_;
  DialogoFinto dialogo_;
  SceltaApri scelta_;
};

TEST_F(ApriFileTest, DialogSettingsFollowTheKindAndTheOptions) {
  StatoConfig& cfg = sys_->config;
  cfg.DirPcg = "/pcg";
  cfg.OptRdOnly = true;
  dialogo_.annulla = true;
  // Even on a cancel the options are built and passed, so visto can be checked while the result is
  // ApriNulla.
  EXPECT_EQ(frmMain_OpenFileDlg(*sys_, KindArrU, dialogo_, scelta_), ApriNulla);
  EXPECT_EQ(dialogo_.visto.Titolo, "Vuded21 - i5 Plinvar v 2.1 - Open File");
  EXPECT_EQ(dialogo_.visto.Filtro, "Arrangements (*.arr)|*.arr|Programs (*.pcg;*.pcc)|*.pcg;*.pcc| All files (*.*)|*.*|");
  EXPECT_EQ(dialogo_.visto.IndiceFiltro, 1);
  EXPECT_EQ(dialogo_.visto.DirIniziale, "/pcg");  // no arrangement folder yet
  EXPECT_TRUE(dialogo_.visto.SolaLettura);
  EXPECT_EQ(dialogo_.visto.TestoSolaLettura, "Read Only File");

  cfg.DirArr = "/arr";
  cfg.OptRdOnly = false;
  frmMain_OpenFileDlg(*sys_, KindArrU, dialogo_, scelta_);
  EXPECT_EQ(dialogo_.visto.DirIniziale, "/arr");
  EXPECT_FALSE(dialogo_.visto.SolaLettura);
  frmMain_OpenFileDlg(*sys_, KindPcgU, dialogo_, scelta_);
  // A program kind selects the second filter, an arrangement kind the first.
  EXPECT_EQ(dialogo_.visto.IndiceFiltro, 2);
  EXPECT_EQ(dialogo_.visto.DirIniziale, "/pcg");
  // With DirPcg cleared, a program open falls back to DirArr, the mirror of the first case.
  cfg.DirPcg.clear();
  frmMain_OpenFileDlg(*sys_, KindPcgU, dialogo_, scelta_);
  EXPECT_EQ(dialogo_.visto.DirIniziale, "/arr");
}

TEST_F(ApriFileTest, ArrangementFileLoadedWithItsPlaceAndReadOnlyChoice) {
  sys_->file.DirCorrente = "/old";
  EXPECT_EQ(Apri(KindArrU, P("song.arr"), 1, true), ApriCaricato);
  EXPECT_EQ(sys_->file.BufFileArr, FileArrValidoPerTest());
  // A load records the file's folder both as the current folder and as DirArr, the name without
  // its ending, and the read-only box in RdOnlyArr.
  EXPECT_EQ(sys_->file.DirCorrente, dir_);
  EXPECT_EQ(sys_->file.NomeFileArr, "song");
  EXPECT_EQ(sys_->config.DirArr, dir_);
  EXPECT_TRUE(sys_->fin.RdOnlyArr);
  EXPECT_EQ(scelta_.Path, P("song.arr"));
  EXPECT_TRUE(ui_.boxes.empty());
  // Under "All files" the name's ending decides.
  EXPECT_EQ(Apri(KindArrU, P("song.arr"), 3), ApriCaricato);
  EXPECT_FALSE(sys_->fin.RdOnlyArr);
}

// Files that are not opened: the result, and the message shown (none for a cancel, an open file,
// a missing file).
TEST_F(ApriFileTest, RefusedChoices) {
  struct Caso {
    const char* nome;
    std::string path;
    int filtro;
    int esito;
    std::vector<std::string> messaggi;
  };
  // The path is dir_ plus 241 - dir_.size() characters, so 241 characters before ".arr" and 245
  // with it; the message shortens it to the first three characters of dir_, dots and the start of
  // the name.
  const std::string lungo = dir_ + "/" + std::string(241 - dir_.size() - 1, 'n');
  const std::vector<Caso> casi = {
      {"program filter", P("song.arr"), 2, ApriNulla, {"Error reading song.arr"}},
      {"unknown ending", P("x.txt"), 3, ApriNulla, {"Error reading x.txt"}},
      {"arrangement filter, other ending", P("x.txt"), 1, ApriNulla, {"Error reading x.txt"}},
      {"no name", "", 1, ApriNulla, {}},
      {"missing", P("gone.arr"), 1, ApriAssente, {}},
      {"path too long", lungo + ".arr", 1, ApriNulla,
       {"Path too long: " + dir_.substr(0, 3) + ".../nnnnnnnnnnnnnnnnnnnnnnnnnnnn..."}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ui_.boxes.clear();
    sys_->config.DirArr = "/before";
    // DirArr is reset before each case, so the check below shows that a refused choice leaves the
    // stored folder alone.
    EXPECT_EQ(Apri(KindArrU, c.path, c.filtro), c.esito);
    EXPECT_EQ(ui_.Testi(), c.messaggi);
    if (c.esito == ApriNulla) {
      EXPECT_EQ(sys_->config.DirArr, "/before");
    }
  }
  // A bad file: the loader's own message.
  ui_.boxes.clear();
  // Only the count is checked: the text is the loader's.
  EXPECT_EQ(Apri(KindArrU, P("bad.arr")), ApriNulla);
  EXPECT_EQ(ui_.boxes.size(), 1u);
  // Cancel: nothing changes, the read-only choice included.
  sys_->fin.RdOnlyArr = true;
  dialogo_.annulla = true;
  ui_.boxes.clear();
  EXPECT_EQ(Apri(KindArrU, P("song.arr"), 1, false), ApriNulla);
  EXPECT_TRUE(sys_->fin.RdOnlyArr);
  EXPECT_TRUE(ui_.boxes.empty());
}

// A file open in a window, normal or minimized, is not loaded again.
TEST_F(ApriFileTest, FileOpenInAWindow) {
  for (int stato : {1, 2}) {
    // The table entry holds the path without its ending; filling the buffer with 'z' shows that
    // ApriGiaAperto leaves it untouched.
    sys_->config.ArrWinTab[4] = {P("song"), stato, 0, 0, 0, 0};
    sys_->file.BufFileArr.assign(kLenFileArr, 'z');
    EXPECT_EQ(Apri(KindArrU, P("song.arr")), ApriGiaAperto);
    EXPECT_EQ(sys_->file.BufFileArr, std::string(kLenFileArr, 'z'));
  }
  // With OpenFlag 0 the same entry no longer blocks the load.
  sys_->config.ArrWinTab[4].OpenFlag = 0;
  EXPECT_EQ(Apri(KindArrU, P("song.arr")), ApriCaricato);
}

TEST_F(ApriFileTest, ProgramFile) {
  // "KPCC" at the start and kLenFilePcg bytes make a program file accepted here; its ending is
  // kept in EstPcg.
  ScriviFileAtomico(P("prog.pcc"), "KPCC" + std::string(kLenFilePcg - 4, '\0'));
  EXPECT_EQ(Apri(KindPcgU, P("prog.pcc"), 2, true), ApriCaricato);
  EXPECT_EQ(scelta_.EstPcg, "pcc");
  EXPECT_EQ(sys_->file.DirFilePcg, dir_);
  EXPECT_EQ(sys_->file.NomeFilePcg, "prog");
  EXPECT_EQ(sys_->config.DirPcg, dir_);
  EXPECT_TRUE(sys_->fin.RdOnlyPcg);
  EXPECT_EQ(Apri(KindPcgU, P("song.arr"), 2), ApriNulla);  // not a program file's name
  dialogo_.annulla = true;
  // A cancelled program open clears NomeFilePcg and DirFilePcg, unlike the arrangement cancel
  // above, which keeps RdOnlyArr.
  EXPECT_EQ(Apri(KindPcgU, P("prog.pcc"), 2), ApriNulla);
  EXPECT_EQ(sys_->file.NomeFilePcg, "");
  EXPECT_EQ(sys_->file.DirFilePcg, "");
}

TEST_F(ApriFileTest, NewProgramFileFromTemplate) {
  std::string modello(kLenFilePcg, '\x11');
  sys_->avvio.PathPcgTmpl = P("i5Pcg");
  ScriviFileAtomico(sys_->avvio.PathPcgTmpl, modello);
  EXPECT_EQ(frmMain_OpenFileDlg(*sys_, KindPcgNew, dialogo_, scelta_), ApriCaricato);
  // The new program file is built from the template without showing the dialog.
  EXPECT_EQ(dialogo_.chiamate, 0);
  const std::string& b = sys_->file.BufFilePcg;
  // Names (88..727) and records (3431..13926) cleared; the rest as in the template.
  ASSERT_EQ(b.size(), kLenFilePcg);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // 3431 + 64 * 164 = 13927, so the cleared records end at byte 13926; the names span 640 bytes,
    // 64 names of 10.
    const bool azzerato = (i >= 88 && i < 728) || (i >= 3431 && i < 3431 + 64 * 164);
    ASSERT_EQ(b[i], azzerato ? '\0' : '\x11') << "byte " << i;
  }

  // With the template gone, the next call fails with a not-found message naming the path.
  std::remove(sys_->avvio.PathPcgTmpl.c_str());
  EXPECT_EQ(frmMain_OpenFileDlg(*sys_, KindPcgNew, dialogo_, scelta_), ApriNulla);
  EXPECT_EQ(ui_.Testi(), std::vector<std::string>{"File " + P("i5Pcg") + " not found"});
}

TEST(RecentFiles, AppendedUntilFullThenNewestFirst) {
  std::array<std::string, 8> r;
  r.fill(std::string(250, ' '));
  // Eight adds fill the list in order of arrival; each entry is the path blank padded to 250
  // characters (7 + 243).
  for (int i = 0; i < 8; ++i) AggiungiRecentFile(r, "/f" + std::to_string(i) + ".arr");
  EXPECT_EQ(r[0], "/f0.arr" + std::string(243, ' '));
  EXPECT_EQ(r[7].substr(0, 7), "/f7.arr");
  // Once the list is full, a new entry goes to the front, the rest move down one and the last
  // drops; a path already listed is not merged.
  AggiungiRecentFile(r, "/f3.arr");  // already listed: added again
  EXPECT_EQ(r[0].substr(0, 7), "/f3.arr");
  EXPECT_EQ(r[1].substr(0, 7), "/f0.arr");
  EXPECT_EQ(r[7].substr(0, 7), "/f6.arr");  // the oldest (f7) dropped
}

// Runs azione on the modal widget of type W once it is shown.
template <class W>
void QuandoAperto(std::function<void(W*)> azione) {
  // The timer fires from the event loop the modal dialog runs, so azione runs inside the dialog's
  // exec; stop and deleteLater make it run once and free the timer.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, azione] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      azione(w);
    }
  });
  timer->start(5);
}

TEST_F(ApriFileTest, QtDialogShowsTheOptionsAndReturnsTheReadOnlyBox) {
  OpzioniApri o;
  o.DirIniziale = dir_;
  o.IndiceFiltro = 2;
  o.SolaLettura = true;
  o.Filtro = kFiltroApri;
  o.Titolo = "Open here";
  o.TestoSolaLettura = "Read Only File";
  // The "|"-separated pairs are expected as Qt name filters "Name (patterns)", with ";" turned
  // into a space and "*.*" into "*"; IndiceFiltro 2 selects the second.
  QuandoAperto<QFileDialog>([this](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Open here");
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d->nameFilters(),
              QStringList({"Arrangements (*.arr)", "Programs (*.pcg *.pcc)", "All files (*)"}));
    EXPECT_EQ(d->selectedNameFilter(), "Programs (*.pcg *.pcc)");
    EXPECT_EQ(d->directory().absolutePath().toStdString(), dir_);
    auto* box = d->findChild<QCheckBox*>("SolaLettura");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Read Only File");
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    d->selectNameFilter("Arrangements (*.arr)");
    d->selectFile(QString::fromStdString(P("song.arr")));
    // Invoked as a slot so the dialog closes as accepted and Scegli returns the choices made
    // above.
    QMetaObject::invokeMethod(d, "accept");
  });
  DialogoApriQt dialogo;
  RisultatoApri r;
  ASSERT_TRUE(dialogo.Scegli(o, r));
  EXPECT_EQ(r.Path, P("song.arr"));
  // The chosen filter comes back as a 1-based index, the same form IndiceFiltro takes in.
  EXPECT_EQ(r.IndiceFiltro, 1);
  EXPECT_FALSE(r.SolaLettura);
}

}  // namespace
}  // namespace vuded
