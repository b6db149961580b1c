// What a user sees of every window: in a main window of 800 x 600, in both languages, no label,
// button or check box narrower than its text, and every child window inside the window area (or
// scrolling inside it); file names and data names with accented letters read right in captions,
// the window list and the database editor.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/ApriFile.h"
#include "app/DialogoSalvaQt.h"
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmArrU.h"
#include "arrangements/ListaColonne.h"
#include "arrangements/frmEditDBArr.h"
#include "core/files/CartellaSistema.h"
#include "core/files/DBArr.h"
#include "core/files/FileLayer.h"
#include "shell/Sistema.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"
#include "support/ProgrammiProva.h"
#include "support/TestiTagliati.h"

using namespace vuded;

class TstAspetto : public QObject, BancoProva {
  Q_OBJECT

  void ScriviModelli() {
    ScriviFileAtomico(Percorso("i5ArrA"), FileArrNomi("Caff\xE8 \xE0\xE9"));
    ScriviFileAtomico(Percorso("i5ArrB"), FileArrNomi("\xC0\xC8\xC9\xD9\xE0\xE8\xE9\xF9\xFF\xE7"));
    ScriviFileAtomico(Percorso("i5Pcg"), FilePcgProva(64));
    // The style template: one style of 32 bytes named "Empty" (the name at 32 and at 96).
    std::string sty = Sty(32);
    sty.replace(32, 10, "Empty     ");
    sty.replace(96, 10, "Empty     ");
    ScriviFileAtomico(Percorso("i5Sty"), sty);
    BancheNelDir();
    sys_->avvio.PathPcgTmpl = Percorso("i5Pcg");
    sys_->avvio.PathSty = Percorso("i5Sty");
    ScriviFileAtomico(PathSistema(kNomeFileDB), RecordDBArrProva({}, dir_->path().toStdString()));
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    ScriviModelli();
    MostraFinestra();
  }
  void cleanup() { Chiudi(); }

  // Every window of the View and File menus, one after another in a main window of 800 x 600:
  // inside the window area (or scrolling inside it), no text cut.
  void finestre_data() { DatiLingue(); }
  void finestre() {
    LinguaDellaRiga();
    const QRect area = main_->mdiArea->viewport()->rect();
    QStringList fuori;
    const auto controlla = [&](QAction* voce) {
      const int prima = static_cast<int>(main_->mdiArea->subWindowList().size());
      voce->setEnabled(true);
      voce->trigger();
      QTest::qWait(50);
      QMdiSubWindow* s = main_->mdiArea->activeSubWindow();
      if (!s || main_->mdiArea->subWindowList().size() != prima + 1) {
        fuori << voce->objectName() + QStringLiteral(": no new window ") +
                     QString::fromStdString(ui_->Testi().empty() ? std::string() : ui_->Testi().back());
        return;
      }
      // The database editor loads on its timer's tick, after it shows.
      if (auto* db = qobject_cast<frmEditDBArr*>(s->widget())) QTest::qWaitFor([db] { return db->Caricata(); }, 2000);
      QTest::qWait(50);
      const QString nome = voce->objectName() + QStringLiteral(" '") + s->windowTitle() + QLatin1Char('\'');
      const bool scorre = qobject_cast<QScrollArea*>(s->widget()) != nullptr ||
                          !s->widget()->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly).isEmpty();
      if (!scorre && (s->width() > area.width() || s->height() > area.height()))
        fuori << QStringLiteral("%1: %2x%3 outside %4x%5").arg(nome).arg(s->width()).arg(s->height())
                     .arg(area.width()).arg(area.height());
      if (s->x() < 0 || s->y() < 0) fuori << QStringLiteral("%1: at %2,%3").arg(nome).arg(s->x()).arg(s->y());
      fuori << TestiTagliati(s->widget(), nome);
    };
    for (QAction* v : {main_->mnuWArrA, main_->mnuWArrB, main_->mnuWProgA, main_->mnuWProgB, main_->mnuWProgC,
                       main_->mnuWProgD, main_->mnuWProgE, main_->mnuWDrum, main_->mnuWPerc, main_->mnuGlobalParam,
                       main_->mnuMsgEx, main_->mnuTastiera, main_->mnuNewArr, main_->mnuNewPcg, main_->mnuWEditDBArr,
                       main_->mnuWFindID})
      controlla(v);

    // The arrangement editor, from the first entry of bank A: no text cut on either page (the
    // window area scrolls to the part it cannot show).
    auto* banca = qobject_cast<frmArrAB*>(sys_->fin.FormArrAB[1]->widget());
    QVERIFY(banca);
    main_->mdiArea->setActiveSubWindow(sys_->fin.FormArrAB[1]);
    QListWidget* lista = banca->Lista();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    QTRY_VERIFY(!banca->TimerSelezione->isActive());
    QTest::mouseClick(banca->CommEdit(), Qt::LeftButton);
    QVERIFY(sys_->fin.FormEditArr);
    QWidget* editor = sys_->fin.FormEditArr->widget();
    fuori << TestiTagliati(editor, editor->windowTitle());
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QLatin1Char('\n'))));
  }

  // A file name in UTF-8 (as a modern file system holds it) reads right in the window caption and
  // the Window menu; the arrangement names beside it are Latin-1.
  void nomeFileAccentato() {
    const std::string nome = "Caff\xC3\xA8 Per\xC3\xB9";
    ScriviFileAtomico(Percorso(nome + ".arr"), FileArrNomi("Perr\xF9 \xFF"));
    ApriArrU(Percorso(nome + ".arr"));
    auto* w = In<frmArrU>(main_->mdiArea->activeSubWindow());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("File Arrangement Caff\u00E8 Per\u00F9.arr (1)"));
    QCOMPARE(w->ListaArr->item(0)->text().mid(4).trimmed(), QStringLiteral("Perr\u00F9 \u00FF"));
    emit main_->mnuWindow->aboutToShow();
    const auto voci = main_->mnuWindow->actions();
    QVERIFY(std::any_of(voci.begin(), voci.end(), [](QAction* a) {
      return a->text().endsWith(QStringLiteral("File Arrangement Caff\u00E8 Per\u00F9.arr (1)"));
    }));

    // The editor's caption: the file name beside the arrangement's own.
    QListWidget* lista = w->ListaArr;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
    QTest::mouseClick(w->CommEdit(), Qt::LeftButton);
    QVERIFY(sys_->fin.FormEditArr);
    QCOMPARE(sys_->fin.FormEditArr->widget()->windowTitle(),
             QStringLiteral("Edit Arrangement  Caff\u00E8 Per\u00F9.arr / Perr\u00F9 \u00FF   "));
    QVERIFY(ui_->boxes.empty());
  }

  // The database editor lists a file name in UTF-8 as it reads and opens that file from its row.
  void databaseNomeAccentato() {
    const std::string nome = "Caff\xC3\xA8";
    ScriviFileAtomico(Percorso(nome + ".arr"), FileArrNomi("Arr 0"));
    ScriviFileAtomico(PathSistema(kNomeFileDB), RecordDBArrProva({{nome, 3}}, dir_->path().toStdString()));
    main_->mnuWEditDBArr->setEnabled(true);
    main_->mnuWEditDBArr->trigger();
    QVERIFY(sys_->fin.FormEditDBArr);
    auto* db = qobject_cast<frmEditDBArr*>(sys_->fin.FormEditDBArr->widget());
    QTRY_VERIFY(db->Caricata());
    QCOMPARE(db->ListaDBArr->item(2)->text(), QStringLiteral(" 3\tCaff\u00E8.arr"));
    QListWidget* l = db->ListaDBArr;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
    db->CommApri->click();
    QTRY_VERIFY(!db->TimerApertura->isActive());
    QMdiSubWindow* s = sys_->fin.FormArrU[1];
    QVERIFY(s);
    QCOMPARE(qobject_cast<frmArrU*>(s->widget())->Tag().Titolo(), Percorso(nome));
    QCOMPARE(s->widget()->windowTitle(), QStringLiteral("File Arrangement Caff\u00E8.arr (1)"));
  }

  // The user guide's lines are 80 characters: in a main window of 800 x 600 the window is wide
  // enough to show them whole, with no horizontal scrolling.
  void guidaRigheIntere() {
    main_->resize(800, 600);
    QTest::qWait(20);
    std::string testo = "UserGuide.txt\r\n";
    for (int i = 0; i < 30; ++i) testo += std::string(79, static_cast<char>('a' + i % 26)) + ".\r\n";
    sys_->avvio.PathGuidaEn = Percorso("Vuded21UserGuide.txt");
    ScriviFileAtomico(sys_->avvio.PathGuidaEn, testo);
    main_->mnuGuida->trigger();
    QVERIFY(sys_->fin.FormHelp);
    auto* guida = qobject_cast<frmHelp*>(sys_->fin.FormHelp->widget());
    QVERIFY(guida);
    QTRY_VERIFY(guida->isVisible());
    QCOMPARE(guida->TestoGuida->horizontalScrollBar()->maximum(), 0);
    QVERIFY(sys_->fin.FormHelp->width() <= main_->mdiArea->viewport()->width());
  }

  // Window > Cascade moves the windows one below the other and keeps their sizes (Qt's own
  // cascade would shrink the user guide to its size hint).
  void cascataTieneDimensioni() {
    main_->resize(1024, 768);
    QTest::qWait(20);
    sys_->avvio.PathGuidaEn = Percorso("Vuded21UserGuide.txt");
    ScriviFileAtomico(sys_->avvio.PathGuidaEn, "UserGuide.txt\r\n" + std::string(70, 'x') + "\r\n");
    main_->mnuWArrA->trigger();
    main_->mnuTastiera->trigger();
    main_->mnuGuida->trigger();
    QTest::qWait(50);
    const QList<QMdiSubWindow*> finestre = main_->mdiArea->subWindowList();
    QCOMPARE(finestre.size(), 3);
    QList<QSize> prima;
    for (QMdiSubWindow* s : finestre) prima << s->size();
    main_->mnuWCascade->trigger();
    QTest::qWait(20);
    for (int i = 0; i < finestre.size(); ++i) {
      QCOMPARE(finestre[i]->size(), prima[i]);
      if (i > 0) QVERIFY(finestre[i]->y() > finestre[i - 1]->y());
    }
  }

  // The Open and Save As dialogs show the size, type and date of a file whole, and the places
  // list its names whole, in a main window of 800 x 600.
  void dialoghiFile() {
    main_->resize(800, 600);
    QTest::qWait(20);
    // Qt's own settings (the dialog's saved column widths) in the test's folder.
    qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
    ScriviFileAtomico(Percorso("Caff\xC3\xA8 Per\xC3\xB9.arr"), FileArrNomi("Arr 0"));
    QStringList fuori;
    bool visto = false;
    auto guarda = std::make_shared<std::function<void()>>();
    *guarda = [&fuori, &visto, guarda] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* vista = dlg ? dlg->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
      if (!vista || !vista->model() || vista->model()->rowCount(vista->rootIndex()) == 0) {
        QTimer::singleShot(20, *guarda);
        return;
      }
      // The dialog restores the column widths of its last use: they must not stay narrower than
      // what the columns show now.
      for (int c = 1; c < vista->header()->count(); ++c) vista->header()->resizeSection(c, 10);
      QTest::qWait(50);
      // Each cell's text beside the margins of the item's frame (3 pixels a side).
      const QAbstractItemModel* m = vista->model();
      for (int r = 0; r < m->rowCount(vista->rootIndex()); ++r)
        for (int c = 1; c < vista->header()->count(); ++c) {
          const QString t = m->index(r, c, vista->rootIndex()).data().toString();
          const int serve = vista->fontMetrics().horizontalAdvance(t) + 6;
          if (!t.isEmpty() && vista->header()->sectionSize(c) < serve)
            fuori << QStringLiteral("column %1 '%2': %3 < %4").arg(c).arg(t).arg(vista->header()->sectionSize(c)).arg(serve);
        }
      if (auto* posti = dlg->findChild<QAbstractItemView*>(QStringLiteral("sidebar")))
        if (posti->viewport()->width() < posti->sizeHintForColumn(0))
          fuori << QStringLiteral("places: %1 < %2").arg(posti->viewport()->width()).arg(posti->sizeHintForColumn(0));
      visto = true;
      dlg->reject();
    };
    QTimer::singleShot(0, *guarda);
    DialogoApriQt apri(main_.get());
    OpzioniApri o;
    o.Filtro = "Arrangements (*.arr)|*.arr";
    o.IndiceFiltro = 1;
    o.DirIniziale = dir_->path().toStdString();
    RisultatoApri r;
    QVERIFY(!apri.Scegli(o, r));
    QVERIFY(visto);
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstAspetto)
#include "tst_aspetto.moc"
