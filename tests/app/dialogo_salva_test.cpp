// The Qt Save As dialog: filters and settings from the options, the extension forced on the
// typed name, and the overwrite question asked about the file actually written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/DialogoSalvaQt.h"
#include "core/files/FileLayer.h"
#include "support/CartellaProva.h"

namespace vuded {
namespace {

// Runs azione on the modal widget of type W once it is shown.
template <class W>
void QuandoAperto(std::function<void(W*)> azione) {
  // The timer has no parent and polls every 5 ms, firing while Scegli blocks in the dialog's own
  // event loop; it stops and is queued for deletion once a W is the active modal widget, before
  // azione runs, so each call acts once.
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

class DialogoSalvaQtTest : public ::testing::Test {
 protected:
  // IndiceFiltro counts from 1, so 1 selects the first filter; Filtro lists name and pattern pairs
  // split by '|'.
  void SetUp() override {
    o.DirIniziale = dir_;
    o.EstDefault = "pcg";
    o.NomeFile = "Untitled.pcg";
    o.IndiceFiltro = 1;
    o.Filtro = "Programs (*.pcg)|*.pcg| All files (*.*)|*.*|";
    o.Titolo = "Save file as";
    // Strips a .pcg or .pcc ending and adds .pcg: "my.song" becomes "my.song.pcg", "x.pcc" becomes
    // "x.pcg".
    o.PathFinale = [](const std::string& p) { return PathSenzaEstensione(p, {"pcg", "pcc"}) + ".pcg"; };
  }
  CartellaProva cartella_{"dlg"};
  const std::string dir_{cartella_.dir};
  OpzioniDialogo o;
  DialogoSalvaQt dialogo;
};

TEST(FiltriQt, PairsBecomeNameFilters) {
  // The all-files pattern *.* becomes * and the blank before its name is dropped.
  EXPECT_EQ(FiltriQt("Arrangements (*.arr)|*.arr| All files (*.*)|*.*|"),
            QStringList({"Arrangements (*.arr)", "All files (*)"}));
}

TEST_F(DialogoSalvaQtTest, ShowsTheOptionsAndForcesTheExtension) {
  QuandoAperto<QFileDialog>([this](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Save file as");
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->nameFilters(), QStringList({"Programs (*.pcg)", "All files (*)"}));
    EXPECT_EQ(d->selectedNameFilter(), "Programs (*.pcg)");
    EXPECT_EQ(d->defaultSuffix(), "pcg");
    EXPECT_EQ(d->directory().absolutePath().toStdString(), dir_);
    d->selectNameFilter("All files (*)");
    d->selectFile(QString::fromStdString(dir_ + "/my.song"));
    QMetaObject::invokeMethod(d, "accept");
  });
  RisultatoDialogo r;
  ASSERT_TRUE(dialogo.Scegli(o, r));
  EXPECT_EQ(r.Path, dir_ + "/my.song.pcg");
  // Choosing the second filter returns index 2.
  EXPECT_EQ(r.IndiceFiltro, 2);
}

TEST_F(DialogoSalvaQtTest, OverwriteQuestionIsAboutTheForcedName) {
  ScriviFileAtomico(dir_ + "/x.pcg", "old");
  bool chiesto = false;
  QuandoAperto<QFileDialog>([&](QFileDialog* d) {
    QuandoAperto<QMessageBox>([&](QMessageBox* m) {
      chiesto = m->text().contains("x.pcg");
      m->button(QMessageBox::No)->click();  // the dialog stays open
      // Queued with d as context, the reject runs after the box closes; Scegli then returns false
      // and x.pcg keeps its content.
      QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    // The typed x.pcc is forced to x.pcg, which exists, so the overwrite question must name x.pcg.
    d->selectFile(QString::fromStdString(dir_ + "/x.pcc"));
    QMetaObject::invokeMethod(d, "accept");
  });
  RisultatoDialogo r;
  EXPECT_FALSE(dialogo.Scegli(o, r));
  EXPECT_TRUE(chiesto);
  EXPECT_EQ(LeggiFile(dir_ + "/x.pcg"), "old");
}

}  // namespace
}  // namespace vuded
