// The File menu driven through its items: Save and Save As on the active window (a read-only one
// refused), New Pcg/c and New Arr from their templates, and the recent-file list (eight entries,
// the newest first once it is full, an entry reopening its file, one whose file is gone reported
// and removed).
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "shell/FinestraFiglia.h"
#include "shell/Sistema.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"
#include "support/ProgrammiProva.h"

using namespace vuded;

class TstMenuFile : public QObject, BancoProva {
  Q_OBJECT

  // name.arr written and opened through File > Open Arr; its window.
  frmArrU* ApriArr(const std::string& nome, bool solaLettura = false) {
    ScriviFileAtomico(Percorso(nome + ".arr"), FileArrNomi());
    ApriArrU(Percorso(nome + ".arr"), solaLettura);
    return In<frmArrU>(main_->mdiArea->activeSubWindow());
  }

  std::vector<std::string> Recenti() const {
    std::vector<std::string> v;
    for (const std::string& r : sys_->config.RecentFiles) v.push_back(TrimDestro(r));
    return v;
  }
  int VociRecentiVisibili() const {
    int n = 0;
    for (QAction* a : main_->mnuRecentFile) n += a->isVisible() ? 1 : 0;
    return n;
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    MostraFinestra();
  }
  void cleanup() { Chiudi(); }

  // File > Save writes the active window's file and clears its changed flag.
  void salva() {
    frmArrU* w = ApriArr("song");
    QVERIFY(w);
    QVERIFY(main_->mnuSalva->isEnabled());
    w->Tag().Scrivi(WinImage::PosNomeArr(0), "Saved Arr ");
    w->Tag().SetArrModificati(true);
    main_->mnuSalva->trigger();
    QVERIFY(ui_->boxes.empty());
    QCOMPARE(LeggiFile(Percorso("song.arr")).substr(32, 10), std::string("Saved Arr "));
    QCOMPARE(LeggiFile(Percorso("song.arr")).size(), std::size_t{9056});
    QVERIFY(!w->Tag().ArrModificati());
  }

  // Save on a read-only window: refused with "Read Only File" (code 17), the file untouched.
  void salvaSolaLettura() {
    frmArrU* w = ApriArr("song", true);
    QVERIFY(w);
    w->Tag().Scrivi(WinImage::PosNomeArr(0), "Saved Arr ");
    w->Tag().SetArrModificati(true);
    main_->mnuSalva->trigger();
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Read Only File"});
    QCOMPARE(LeggiFile(Percorso("song.arr")), FileArrNomi());
    QVERIFY(w->Tag().ArrModificati());
    ui_->boxes.clear();
    main_->mnuSalvaAs->trigger();  // no dialog either
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Read Only File"});
  }

  // Save As through the dialog: the file under the new name, the window's caption and the record
  // that reopens it at the next start follow it.
  void salvaCome() {
    frmArrU* w = ApriArr("song");
    QVERIFY(w);
    w->Tag().Scrivi(WinImage::PosNomeArr(0), "Copy Arr  ");
    w->Tag().SetArrModificati(true);
    bool visto = false;
    RispondiDialogoFile(Percorso("copy.arr"), &visto);
    main_->mnuSalvaAs->trigger();
    QVERIFY(visto);
    QVERIFY(ui_->boxes.empty());
    QCOMPARE(LeggiFile(Percorso("copy.arr")).substr(32, 10), std::string("Copy Arr  "));
    QCOMPARE(LeggiFile(Percorso("song.arr")), FileArrNomi());
    QCOMPARE(w->windowTitle(), QStringLiteral("File Arrangement copy.arr (1)"));
    QCOMPARE(w->Tag().Titolo(), Percorso("copy"));
    QCOMPARE(TrimDestro(sys_->config.ArrWinTab[1].Path), Percorso("copy"));
    QVERIFY(!w->Tag().ArrModificati());

    // A program file's name typed for it: still an arrangement file, under that name with ".arr".
    visto = false;
    RispondiDialogoFile(Percorso("prog.pcg"), &visto);
    main_->mnuSalvaAs->trigger();
    QVERIFY(visto);
    QVERIFY(!EsisteFile(Percorso("prog.pcg")));
    QCOMPARE(LeggiFile(Percorso("prog.pcg.arr")).size(), std::size_t{9056});
    QCOMPARE(w->windowTitle(), QStringLiteral("File Arrangement prog.pcg.arr (1)"));
  }

  // New Pcg/c: an untitled program file from the template, its names and programs cleared; Save
  // on it goes through Save As; the item goes off when the 16 numbers are used.
  void nuovoPcg() {
    std::string modello = FilePcgProva(5);
    ScriviFileAtomico(Percorso("i5Pcg"), modello);
    sys_->avvio.PathPcgTmpl = Percorso("i5Pcg");
    main_->mnuNewPcg->trigger();
    QMdiSubWindow* s = sys_->fin.FormPcgNew[1];
    QVERIFY(s);
    auto* f = dynamic_cast<FinestraFiglia*>(s->widget());
    QCOMPARE(f->Tag().Kind(), 13);
    QVERIFY(f->Tag().SenzaTitolo());
    QCOMPARE(f->Lista()->item(0)->text(), QStringLiteral("11  "));
    QCOMPARE(sys_->fin.NewPcgSlotUsed[1], std::int16_t{1});

    bool visto = false;
    RispondiDialogoFile(Percorso("nuovo.pcg"), &visto);
    main_->mnuSalva->trigger();
    QVERIFY(visto);
    const std::string scritto = LeggiFile(Percorso("nuovo.pcg"));
    QCOMPARE(scritto.size(), std::size_t{14255});
    QCOMPARE(scritto.substr(0, 4), std::string("KORG"));
    QCOMPARE(scritto.substr(88, 640), std::string(640, '\0'));          // names: zero bytes
    QCOMPARE(scritto.substr(3431, 64 * 164), std::string(64 * 164, '\0'));  // programs cleared
    QCOMPARE(scritto.substr(4, 84), modello.substr(4, 84));             // the rest as the template
    QVERIFY(!f->Tag().SenzaTitolo());
    QCOMPARE(f->Tag().Kind(), 13);

    for (int n = 2; n <= 16; ++n) main_->mnuNewPcg->trigger();
    QVERIFY(sys_->fin.FormPcgNew[16]);
    QVERIFY(!main_->mnuNewPcg->isEnabled());
    sys_->fin.FormPcgNew[3]->close();
    QTRY_VERIFY(main_->mnuNewPcg->isEnabled());

    // A missing template: said with its path, nothing opens.
    EliminaFile(Percorso("i5Pcg"));
    ui_->boxes.clear();
    main_->mnuNewPcg->trigger();
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"File " + Percorso("i5Pcg") + " not found"});
    QVERIFY(!sys_->fin.FormPcgNew[3]);
  }

  // New Arr: bank A's file with blank names and the style template with blank names in a new
  // arrangement file window; without bank A's file, code 5 with its path and no window.
  void nuovoArr() {
    ScriviFileAtomico(Percorso("i5ArrA"), FileArrNomi("Bank A 0"));
    sys_->avvio.PathArrA = Percorso("i5ArrA");
    sys_->avvio.PathSty = Percorso("i5Sty");
    std::string sty("KORG\x00\x00\x04", 7);
    sty.resize(32, '\0');
    sty += "Tmpl Sty 0" + std::string(30, ' ') + std::string("\x20\x00\x00\x00\x10\x00", 6) + std::string(18, '\0');
    sty += "Tmpl Sty 0" + std::string(6, '\x05');
    ScriviFileAtomico(Percorso("i5Sty"), sty);
    main_->mnuNewArr->trigger();
    QVERIFY(ui_->boxes.empty());
    QVERIFY(sys_->fin.NewArrSlotUsed[1]);
    QMdiSubWindow* s = main_->mdiArea->activeSubWindow();
    QVERIFY(s);
    auto* f = dynamic_cast<FinestraFiglia*>(s->widget());
    QCOMPARE(f->Tag().Kind(), 4);
    QCOMPARE(f->Tag().FileArr().substr(32, 640), std::string(640, ' '));
    QCOMPARE(f->Tag().FileArr().substr(672, 10), std::string(10, ' '));
    QCOMPARE(f->Tag().FileArr().substr(682, 121), std::string(121, '\x01'));
    QCOMPARE(f->Tag().FileArr().substr(0, 32), FileArrNomi().substr(0, 32));

    EliminaFile(Percorso("i5ArrA"));
    main_->mnuNewArr->trigger();
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"File " + Percorso("i5ArrA") + " not found"});
    QVERIFY(!sys_->fin.NewArrSlotUsed[2]);
  }

  // Eight entries, then the newest first; an entry opens its file again; a file open already is
  // reported; a file gone is reported and its entry removed.
  void recenti() {
    for (int i = 1; i <= 9; ++i) QVERIFY(ApriArr("f" + std::to_string(i)));
    QCOMPARE(Recenti(), (std::vector<std::string>{Percorso("f9.arr"), Percorso("f1.arr"), Percorso("f2.arr"),
                                                  Percorso("f3.arr"), Percorso("f4.arr"), Percorso("f5.arr"),
                                                  Percorso("f6.arr"), Percorso("f7.arr")}));
    QCOMPARE(VociRecentiVisibili(), 8);
    QVERIFY(main_->mnuRecentFile[0]->text().startsWith(QStringLiteral("&1  ")));
    QVERIFY(main_->mnuRecentFile[0]->text().endsWith(QStringLiteral("f9.arr")));
    QVERIFY(main_->mnuRecentFile[7]->text().endsWith(QStringLiteral("f7.arr")));

    // Open already.
    main_->mnuRecentFile[2]->trigger();
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"File already open"});
    QCOMPARE(ui_->boxes[0].titolo, std::string("Opening f2.arr"));

    // Closed, then reopened from its entry: a window again, the list as it was.
    QMdiSubWindow* f2 = sys_->fin.FormArrU[2];
    QVERIFY(f2);
    f2->close();
    QTRY_VERIFY(!sys_->fin.FormArrU[2]);
    main_->mnuRecentFile[2]->trigger();
    QVERIFY(sys_->fin.FormArrU[2]);
    auto* w = qobject_cast<frmArrU*>(sys_->fin.FormArrU[2]->widget());
    QCOMPARE(w->Tag().Titolo(), Percorso("f2"));
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    QCOMPARE(Recenti()[2], Percorso("f2.arr"));
    QCOMPARE(ui_->boxes.size(), std::size_t{1});

    // Gone: said once, the entry removed, the later ones move up.
    sys_->fin.FormArrU[4]->close();
    QTRY_VERIFY(!sys_->fin.FormArrU[4]);
    EliminaFile(Percorso("f4.arr"));
    ui_->boxes.clear();
    const int finestre = static_cast<int>(main_->mdiArea->subWindowList().size());
    main_->mnuRecentFile[4]->trigger();
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"File not found"});
    QCOMPARE(ui_->boxes[0].titolo, std::string("Opening f4.arr"));
    QCOMPARE(static_cast<int>(main_->mdiArea->subWindowList().size()), finestre);
    QVERIFY(!EsisteFile(Percorso("f4.arr")));
    QCOMPARE(Recenti(), (std::vector<std::string>{Percorso("f9.arr"), Percorso("f1.arr"), Percorso("f2.arr"),
                                                  Percorso("f3.arr"), Percorso("f5.arr"), Percorso("f6.arr"),
                                                  Percorso("f7.arr"), ""}));
    QCOMPARE(VociRecentiVisibili(), 7);
    QVERIFY(main_->mnuRecentFile[4]->text().endsWith(QStringLiteral("f5.arr")));
    QCOMPARE(sys_->config.RecentFiles[7].size(), std::size_t{250});
  }

  // A program file from its entry.
  void recentePcg() {
    ScriviFileAtomico(Percorso("songs.pcg"), FilePcgProva(2));
    AggRecentFile(*main_, Percorso("songs.pcg"));
    main_->mnuRecentFile[0]->trigger();
    QVERIFY(sys_->fin.FormPcgU[1]);
    auto* f = dynamic_cast<FinestraFiglia*>(sys_->fin.FormPcgU[1]->widget());
    QCOMPARE(f->Tag().Titolo(), Percorso("songs"));
    QCOMPARE(f->Lista()->item(1)->text(), QStringLiteral("12  Prog1     "));
    QVERIFY(ui_->boxes.empty());
  }
};

QTEST_MAIN(TstMenuFile)
#include "tst_menufile.moc"
