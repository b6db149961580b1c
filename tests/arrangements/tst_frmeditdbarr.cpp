// The database editor end to end: the rows and the count from the database on disk, Delete (its
// button, the Delete key, the main window's Cut) with the file's bytes after, Add All over the
// working folder, opening a row's file (never through an invalid name), the clean-up and an
// addition refilling the open list, a damaged database, a folder or a pipe in the database's place
// at each database command, and the window's size in both languages.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "arrangements/frmEditDBArr.h"
#include "arrangements/frmFindID.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "shell/Sistema.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"

using namespace vuded;

class TstFrmEditDBArr : public QObject, BancoProva {
  Q_OBJECT

  std::string dir() const { return dir_->path().toStdString(); }
  std::string LeggiDB() { return LeggiFile(PathSistema(kNomeFileDB)); }

  frmEditDBArr* Apri() {
    main_->mnuWEditDBArr->setEnabled(true);
    main_->mnuWEditDBArr->trigger();
    QMdiSubWindow* s = sys_->fin.FormEditDBArr;
    if (!s) return nullptr;
    auto* w = qobject_cast<frmEditDBArr*>(s->widget());
    QTest::qWaitFor([w] { return w->Caricata(); }, 2000);
    return w;
  }

  static QStringList Righe(const frmEditDBArr* w) {
    QStringList r;
    for (int i = 0; i < w->ListaDBArr->count(); ++i) r << w->ListaDBArr->item(i)->text();
    return r;
  }

  static void Seleziona(frmEditDBArr* w, int riga) {
    QListWidget* l = w->ListaDBArr;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    // Entries for IDs 3, 5 and 4 in slots 3 to 5, sorted by name.
    ScriviFileAtomico(PathSistema(kNomeFileDB), RecordDBArrProva({{"a", 3}, {"b", 5}, {"c", 4}}, dir()));
    MostraFinestra();
  }

  void cleanup() { Chiudi(); }

  void apertura() {
    frmEditDBArr* w = Apri();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Edit i5DBArr"));
    QCOMPARE(Righe(w), (QStringList{" 1\ti5ArrA", " 2\ti5ArrB", " 3\ta.arr", " 5\tb.arr", " 4\tc.arr"}));
    QCOMPARE(w->EtichettaConto->text(), QStringLiteral(" 5/999"));
    QCOMPARE(w->EtichettaNomeFile->text(), QStringLiteral("File Name"));
    QCOMPARE(w->EtichettaID->text(), QStringLiteral("ID"));
    QCOMPARE(w->CommDelete->text(), QStringLiteral("&Delete"));
    QCOMPARE(w->CommApri->text(), QStringLiteral("&Open"));
    QCOMPARE(w->CommAddAll->text(), QStringLiteral("Add All"));
    QCOMPARE(w->CommClose->text(), QStringLiteral("&Close"));
    QCOMPARE(w->EtichettaCartella->text(), QString::fromStdString(dir()));
    QVERIFY(!w->CommDelete->isEnabled());
    QVERIFY(!w->CommApri->isEnabled());
    QVERIFY(sys_->fin.EditDBArrAperto);
    QCOMPARE(sys_->fin.NumWinTool, std::int16_t{1});
    QVERIFY(!main_->mnuWEditDBArr->isEnabled());
    QCOMPARE(w->Tag().Kind(), 15);

    w->CommClose->click();
    QVERIFY(!sys_->fin.EditDBArrAperto);
    QVERIFY(main_->mnuWEditDBArr->isEnabled());
    QCOMPARE(sys_->fin.NumWinTool, std::int16_t{0});
  }

  // Deleting row 2 frees ID 3, moves the other entries down one slot and selects the row now at
  // position 2; the file holds the record as changed.
  void cancella() {
    frmEditDBArr* w = Apri();
    Seleziona(w, 2);
    QVERIFY(w->CommDelete->isEnabled());
    QVERIFY(w->CommApri->isEnabled());
    QVERIFY(main_->mnuTaglia->isEnabled());
    w->CommDelete->click();
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"b", 5}, {"c", 4}}, dir()));
    QCOMPARE(Righe(w), (QStringList{" 1\ti5ArrA", " 2\ti5ArrB", " 5\tb.arr", " 4\tc.arr"}));
    QCOMPARE(w->EtichettaConto->text(), QStringLiteral(" 4/999"));
    QCOMPARE(w->ListaDBArr->currentRow(), 2);
    QVERIFY(w->ListaDBArr->item(2)->isSelected());
    QVERIFY(!w->CommDelete->isEnabled());
    QVERIFY(w->CommApri->isEnabled());

    // The last row deleted: the new last row is selected. The Delete key deletes too.
    Seleziona(w, 3);
    QTest::keyClick(w->ListaDBArr, Qt::Key_Delete);
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"b", 5}}, dir()));
    QCOMPARE(w->ListaDBArr->currentRow(), 2);

    // The main window's Cut on the editor deletes the selected entry.
    Seleziona(w, 2);
    main_->mnuTaglia->trigger();
    QCOMPARE(LeggiDB(), RecordDBArrProva({}, dir()));
    QCOMPARE(Righe(w), (QStringList{" 1\ti5ArrA", " 2\ti5ArrB"}));
  }

  // Rows 0 and 1 (the bank files) are never deleted: button, Delete key and Cut do nothing.
  void righeBanche() {
    frmEditDBArr* w = Apri();
    const std::string prima = LeggiDB();
    for (int riga : {0, 1}) {
      Seleziona(w, riga);
      QVERIFY(!w->CommDelete->isEnabled());
      QVERIFY(!main_->mnuTaglia->isEnabled());
      QTest::keyClick(w->ListaDBArr, Qt::Key_Delete);
      w->CommDelete_Click();
      main_->Comando(ComandoPrincipale::Taglia);
      QCOMPARE(w->ListaDBArr->count(), 5);
    }
    QCOMPARE(LeggiDB(), prima);
  }

  // Add All on a folder with b.arr, a.arr and c.arr, the database listing b: a and c in sorted
  // places, each with the lowest free ID in the order processed.
  void aggiungiTutti() {
    ScriviFileAtomico(PathSistema(kNomeFileDB), RecordDBArrProva({{"b", 3}}, dir()));
    for (const char* n : {"b.arr", "a.arr", "c.arr"}) ScriviFileAtomico(Percorso(n), Arr('x'));
    ScriviFileAtomico(Percorso("notes.txt"), "x");
    frmEditDBArr* w = Apri();
    w->CommAddAll->click();
    QCOMPARE(ui_->stato, std::string("Update i5DBArr"));
    QVERIFY(w->TimerAddAll->isActive());
    QTRY_VERIFY(!w->TimerAddAll->isActive());
    QCOMPARE(ui_->storiaStato[ui_->storiaStato.size() - 2], std::string("Update i5DBArr 3/3"));
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"a", 4}, {"b", 3}, {"c", 5}}, dir()));
    QCOMPARE(Righe(w), (QStringList{" 1\ti5ArrA", " 2\ti5ArrB", " 4\ta.arr", " 3\tb.arr", " 5\tc.arr"}));
    QCOMPARE(w->EtichettaConto->text(), QStringLiteral(" 5/999"));
    QCOMPARE(w->ListaFileCartella->count(), 3);
    QCOMPARE(w->ListaCartella->item(0)->text(), QString::fromStdString(dir()));
    QCOMPARE(ui_->stato, std::string());
    QVERIFY(ui_->boxes.empty());
  }

  // Opening a row: the file's window opens; a second time (the window open) nothing more.
  void apriRiga() {
    ScriviFileAtomico(Percorso("b.arr"), Arr('x'));
    frmEditDBArr* w = Apri();
    Seleziona(w, 3);
    w->CommApri->click();
    QCOMPARE(ui_->stato, std::string("Opening b.arr"));
    QTRY_VERIFY(!w->TimerApertura->isActive());
    QMdiSubWindow* s = sys_->fin.FormArrU[1];
    QVERIFY(s);
    auto* arr = qobject_cast<frmArrU*>(s->widget());
    QCOMPARE(arr->Tag().Titolo(), Percorso("b"));
    // The window sees the editor's record: its ID.
    QCOMPARE(arr->TestoID->text(), QStringLiteral(" 5"));

    main_->mdiArea->setActiveSubWindow(sys_->fin.FormEditDBArr);
    Seleziona(w, 3);
    w->CommApri->click();
    QTRY_VERIFY(!w->TimerApertura->isActive());
    QVERIFY(!sys_->fin.FormArrU[2]);
    QCOMPARE(ui_->stato, std::string());

    // A listed file that is missing is named.
    Seleziona(w, 2);
    w->CommApri->click();
    QTRY_VERIFY(!w->TimerApertura->isActive());
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"File a.arr not found"}));
  }

  // A row whose name leads into a subfolder ("a/b") opens nothing, though a file is there.
  void apriRigaNomeNonValido() {
    QVERIFY(QDir(dir_->path()).mkdir("a"));
    ScriviFileAtomico(Percorso("a/b.arr"), Arr('x'));
    ScriviFileAtomico(PathSistema(kNomeFileDB), RecordDBArrProva({{"a/b", 3}}, dir()));
    frmEditDBArr* w = Apri();
    Seleziona(w, 2);
    QTest::mouseClick(w->CommApri, Qt::LeftButton);
    QTRY_VERIFY(!w->TimerApertura->isActive());
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"Invalid file name in i5DBArr: entry left out"}));
    QCOMPARE(ui_->boxes[0].titolo, std::string("Edit i5DBArr"));
    QVERIFY(!sys_->fin.FormArrU[1]);
    QCOMPARE(ui_->stato, std::string());
  }

  // The clean-up while the editor is open refills its list (no stale row can be deleted); an
  // addition from a user arrangement window refills it too.
  void aggiornamentoConEditorAperto() {
    ScriviFileAtomico(Percorso("c.arr"), Arr('x'));
    frmEditDBArr* w = Apri();
    Seleziona(w, 3);
    main_->mnuAggArr->setEnabled(true);
    main_->mnuAggArr->trigger();
    QTRY_COMPARE(ui_->stato, std::string());
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"c", 4}}, dir()));
    QCOMPARE(Righe(w), (QStringList{" 1\ti5ArrA", " 2\ti5ArrB", " 4\tc.arr"}));
    // Its progress on the status line, last the whole count, then the line cleared.
    QVERIFY(ui_->storiaStato.size() >= 3);
    QCOMPARE(ui_->storiaStato[ui_->storiaStato.size() - 2], std::string("Update i5DBArr 3/3"));
    QVERIFY(!w->CommDelete->isEnabled());
    w->CommDelete_Click();  // no row current: nothing
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"c", 4}}, dir()));

    // Add i5DBArr of a user arrangement window on d.arr.
    ScriviFileAtomico(Percorso("d.arr"), Arr('x'));
    QCOMPARE(CaricaFileArr(Percorso("d.arr"), sys_->file, sys_->msg), int(ArrCaricato));
    sys_->file.DirCorrente = dir();
    sys_->file.NomeFileArr = "d";
    sys_->fin.SlotArrU = 1;
    sys_->fin.slot.ArrUSlotUsed[0] = 1;
    auto* arr = qobject_cast<frmArrU*>(frmArrU::Mostra(*main_)->widget());
    QCOMPARE(arr->TestoID->text(), QString());  // no ID yet
    arr->CommAdd_->click();
    QTRY_VERIFY(!arr->TimerAddDBArr->isActive());
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"c", 4}, {"d", 3}}, dir()));
    QCOMPARE(Righe(w), (QStringList{" 1\ti5ArrA", " 2\ti5ArrB", " 4\tc.arr", " 3\td.arr"}));
    QCOMPARE(w->EtichettaConto->text(), QStringLiteral(" 4/999"));
    QCOMPARE(arr->TestoID->text(), QStringLiteral(" 3"));  // the ID it has now
  }

  // A database run under way: the update waits for its end, then runs.
  void aggiornamentoAttende() {
    sys_->file.DBArrInUso = true;
    main_->mnuAggArr->setEnabled(true);
    main_->mnuAggArr->trigger();
    QTest::qWait(200);
    QCOMPARE(ui_->stato, std::string("Update i5DBArr"));
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"a", 3}, {"b", 5}, {"c", 4}}, dir()));
    sys_->file.DBArrInUso = false;
    QTRY_COMPARE(ui_->stato, std::string());
    QCOMPARE(LeggiDB(), RecordDBArrProva({}, dir()));
  }

  // No database yet: File > Open Arr with automatic adding asks, creates it with the file as ID 3,
  // turns the database menus on, and the window shows the ID.
  void nuovoDatabase() {
    QFile::remove(QString::fromStdString(PathSistema(kNomeFileDB)));
    for (QAction* a : {main_->mnuAggArr, main_->mnuWFindID, main_->mnuWEditDBArr}) a->setEnabled(false);
    main_->mnuModifica->setEnabled(false);
    ScriviFileAtomico(Percorso("song.arr"), Arr('x'));
    sys_->config.OptAggDBArr = true;
    ui_->risposte = {RispostaSi};
    ApriArrU(Percorso("song.arr"));
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{
                               "Choose the directory of the opened file as working directory of i5DBArr ?"}));
    QCOMPARE(LeggiDB(), RecordDBArrProva({{"song", 3}}, dir()));
    for (QAction* a : {main_->mnuAggArr, main_->mnuWFindID, main_->mnuWEditDBArr}) QVERIFY(a->isEnabled());
    QVERIFY(main_->mnuModifica->isEnabled());
    auto* w = qobject_cast<frmArrU*>(sys_->fin.FormArrU[1]->widget());
    QCOMPARE(w->TestoID->text(), QStringLiteral(" 3"));
    QCOMPARE(sys_->config.ArrWinTab[1].IDArr, 3);
    QVERIFY(!w->CommAdd_->isEnabled());  // automatic adding on
  }

  void databaseDanneggiato() {
    ScriviFileAtomico(PathSistema(kNomeFileDB), "i5DBArr but short");
    main_->mnuWEditDBArr->setEnabled(true);
    main_->mnuWEditDBArr->trigger();
    QTRY_COMPARE(ui_->boxes.size(), std::size_t{1});
    QCOMPARE(ui_->boxes[0].testo, std::string("File i5DBArr data error"));
    QTRY_VERIFY(!sys_->fin.FormEditDBArr);
    QVERIFY(!sys_->fin.EditDBArrAperto);
    QCOMPARE(sys_->fin.NumWinTool, std::int16_t{0});
    QCOMPARE(LeggiDB(), std::string("i5DBArr but short"));
  }

  // A folder or a pipe in the database's place: the start-up says nothing and leaves the database
  // commands on; each command the user gives names the file, and the path is left as it is.
  void databaseNonFile_data() {
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("titolo");
    for (bool pipe : {false, true}) {
      const char* tipo = pipe ? "pipe" : "folder";
      QTest::addRow("%s, View > i5DBArr", tipo) << pipe << "view" << "Edit i5DBArr";
      QTest::addRow("%s, Find Arrangement (ID)", tipo) << pipe << "find" << "Find Arrangement (ID)";
      QTest::addRow("%s, Update i5DBArr", tipo) << pipe << "update" << "Reading i5DBArr";
      QTest::addRow("%s, Add i5DBArr", tipo) << pipe << "add" << "Reading i5DBArr";
    }
  }
  void databaseNonFile() {
    QFETCH(bool, pipe);
    QFETCH(QString, comando);
    QFETCH(QString, titolo);
    const std::string db = PathSistema(kNomeFileDB);
    QVERIFY(std::filesystem::remove(db));
    if (pipe)
      QCOMPARE(::mkfifo(db.c_str(), 0644), 0);
    else
      QVERIFY(std::filesystem::create_directory(db));
    ScriviFileAtomico(Percorso("song.arr"), Arr('x'));
    sys_->config.OptAggDBArr = false;
    main_->MDIForm_Load();
    QTRY_VERIFY(!main_->TimerRiapriArrU->isActive());  // the start-up's reopening, with nothing to reopen
    QVERIFY(ui_->boxes.empty());
    for (QAction* a : {main_->mnuWEditDBArr, main_->mnuWFindID, main_->mnuAggArr}) QVERIFY(a->isEnabled());

    if (comando == "view") {
      main_->mnuWEditDBArr->trigger();
      QTRY_COMPARE(ui_->boxes.size(), std::size_t{1});
      QTRY_VERIFY(!sys_->fin.FormEditDBArr);
    } else if (comando == "find") {
      main_->mnuWFindID->trigger();
      auto* find = In<frmFindID>(sys_->fin.FormFindID);
      QVERIFY(find);
      QTest::keyClicks(find->TestoID, "311");
      QTest::mouseClick(find->CommOK, Qt::LeftButton);
      QTRY_VERIFY(!find->TimerRicerca->isActive());
    } else if (comando == "update") {
      main_->mnuAggArr->trigger();
      QTRY_COMPARE(ui_->stato, std::string());
    } else {
      frmArrU* arr = ApriArrU(Percorso("song.arr"));
      QVERIFY(arr);
      QVERIFY(ui_->boxes.empty());  // the lookup at opening says nothing
      QTest::mouseClick(arr->CommAdd_, Qt::LeftButton);
      QTRY_VERIFY(!arr->TimerAddDBArr->isActive());
    }
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"Error reading i5DBArr"}));
    QCOMPARE(QString::fromStdString(ui_->boxes[0].titolo), titolo);
    QCOMPARE(std::filesystem::is_fifo(db), pipe);
    QCOMPARE(std::filesystem::is_directory(db), !pipe);
  }

  // A folder whose text is 3900 twips or wider: its first three characters, "...", and a tail.
  void etichettaCartella() {
    const auto cento = [](const std::string& s) { return static_cast<int>(s.size()) * 100; };
    QCOMPARE(TestoDirDBArr("/home/user/songs", cento), std::string("/home/user/songs"));
    // 50 characters, 5000 twips: room 3800 - 600; the tail loop stops at character 18, the text
    // keeps characters 20 to 50.
    const std::string d = "/home/user/music/korg/i5/arrangements/2000/summers";
    QCOMPARE(d.size(), std::size_t{50});
    QCOMPARE(TestoDirDBArr(d, cento), std::string("/ho...rg/i5/arrangements/2000/summers"));
  }

  // Both windows fit a main window of 800 x 600 in both languages, every button wide enough for
  // its caption.
  void dimensioni_data() { DatiLingue(); }
  void dimensioni() {
    const int lingua = LinguaDellaRiga();
    frmEditDBArr* w = Apri();
    QVERIFY(w);
    main_->mnuWFindID->setEnabled(true);
    main_->mnuWFindID->trigger();
    const QRect area = main_->mdiArea->viewport()->rect();
    for (QMdiSubWindow* s : {static_cast<QMdiSubWindow*>(sys_->fin.FormEditDBArr),
                             static_cast<QMdiSubWindow*>(sys_->fin.FormFindID)}) {
      QVERIFY(s);
      QVERIFY2(s->width() <= area.width() && s->height() <= area.height(), qPrintable(MisureNellArea(s)));
    }
    for (QPushButton* b : {w->CommDelete, w->CommApri, w->CommAddAll, w->CommClose})
      QVERIFY(b->width() >= b->sizeHint().width());
    auto* f = qobject_cast<frmFindID*>(sys_->fin.FormFindID->widget());
    QVERIFY(f->CommOK->width() >= f->CommOK->sizeHint().width());
    QVERIFY(f->TestoID->width() >= f->TestoID->fontMetrics().horizontalAdvance(QStringLiteral("99999")));
    if (lingua == 1) QCOMPARE(w->CommDelete->text(), QStringLiteral("&Cancella"));
  }
};

QTEST_MAIN(TstFrmEditDBArr)
#include "tst_frmeditdbarr.moc"
