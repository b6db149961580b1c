// Reopening the windows of the last run: the saved records as a table -> the windows that open
// (kinds, slots, read-only, checked places), the order of the reopening timers, the automatic
// sending allowed only for a single reopened file, files gone or not files reported once and their
// records dropped (nothing created), paths too long for a window refused whole, a bank window
// opened before its reopening tick (or marked open by a stale menu state) never doubled.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

// A saved user-arrangement record: record number, file (in the test folder, without ".arr"; "" no
// record), open flag, Top, Left (twips), read-only.
struct RecArrProva {
  int numero;
  std::string file;
  int openFlag;
  int top;
  int left;
  int readOnly;
};

// What a reopened user-arrangement window must show: slot, file, read-only, frame position in
// pixels.
struct FinestraAttesa {
  int slot;
  std::string file;
  bool readOnly;
  QPoint pos;
};

}  // namespace

Q_DECLARE_METATYPE(std::vector<RecArrProva>)
Q_DECLARE_METATYPE(std::vector<FinestraAttesa>)
Q_DECLARE_METATYPE(std::vector<std::string>)

class TstRiapertura : public QObject, public BancoProva {
  Q_OBJECT

  // The kinds of the child windows open, sorted.
  std::vector<int> Kinds() const {
    std::vector<int> k;
    for (QMdiSubWindow* s : main_->mdiArea->subWindowList())
      if (auto* f = dynamic_cast<FinestraFiglia*>(s->widget())) k.push_back(f->Tag().Kind());
    std::sort(k.begin(), k.end());
    return k;
  }

  frmArrU* ArrU(int slot) const { return In<frmArrU>(sys_->fin.FormArrU[static_cast<std::size_t>(slot)]); }

  void ScriviArr(const std::string& nome) { ScriviFileAtomico(Percorso(nome + ".arr"), Arr('x')); }

 private slots:
  void init() {
    if (!Prepara()) return;
    BancheNelDir(Arr('a'), Arr('b'));
    MostraFinestra();
  }
  void cleanup() { Chiudi(); }

  // The table of saved user-arrangement records: the files reopen in the lowest slots in record
  // order, their records move down; a record 240 characters long is the longest taken.
  void fileUtente_data() {
    QTest::addColumn<std::vector<RecArrProva>>("record");
    QTest::addColumn<std::vector<FinestraAttesa>>("finestre");
    QTest::addColumn<bool>("autoLoad");
    QTest::addColumn<std::vector<std::string>>("messaggi");

    QTest::newRow("nothing open") << std::vector<RecArrProva>{} << std::vector<FinestraAttesa>{} << true
                                  << std::vector<std::string>{};
    QTest::newRow("one file: automatic sending")
        << std::vector<RecArrProva>{{4, "uno", 1, 300, 600, 0}}
        << std::vector<FinestraAttesa>{{1, "uno", false, QPoint(40, 20)}} << true << std::vector<std::string>{};
    QTest::newRow("records 3 and 7: slots 1 and 2, read-only kept, a place off the area checked")
        << std::vector<RecArrProva>{{3, "tre", 1, 300, 600, 1}, {7, "sette", 1, 30000, 30000, 0}}
        << std::vector<FinestraAttesa>{{1, "tre", true, QPoint(40, 20)}, {2, "sette", false, QPoint(0, 0)}}
        << false << std::vector<std::string>{};
    QTest::newRow("a file gone and a folder: reported once each, records dropped")
        << std::vector<RecArrProva>{{2, "sparito", 1, 0, 0, 0}, {5, "cartella", 1, 0, 0, 0}, {9, "nove", 1, 150, 150, 0}}
        << std::vector<FinestraAttesa>{{1, "nove", false, QPoint(10, 10)}} << false
        << std::vector<std::string>{"File not found", "Error reading cartella.arr"};
    QTest::newRow("the same file in two records: one window")
        << std::vector<RecArrProva>{{1, "uno", 1, 0, 0, 0}, {2, "uno", 1, 150, 150, 0}}
        << std::vector<FinestraAttesa>{{1, "uno", false, QPoint(0, 0)}} << false << std::vector<std::string>{};
  }
  void fileUtente() {
    QFETCH(std::vector<RecArrProva>, record);
    QFETCH(std::vector<FinestraAttesa>, finestre);
    QFETCH(bool, autoLoad);
    QFETCH(std::vector<std::string>, messaggi);
    for (const char* f : {"uno", "tre", "sette", "nove"}) ScriviArr(f);
    std::filesystem::create_directory(Percorso("cartella.arr"));
    for (const RecArrProva& r : record) {
      ArrWinRec& w = sys_->config.ArrWinTab[static_cast<std::size_t>(r.numero)];
      w.Path = Percorso(r.file) + std::string(5, ' ');  // as read: blank padded
      w.OpenFlag = r.openFlag;
      w.Top = r.top;
      w.Left = r.left;
      w.ReadOnly = r.readOnly;
    }
    main_->MDIForm_Load();
    // Nothing else marked: the user files' timer is armed at once.
    QCOMPARE(main_->NumFinestreDaRiaprire, 0);
    QVERIFY(main_->TimerRiapriArrU->isActive());
    main_->TimerRiapriArrU_Timer();
    QVERIFY(!main_->TimerRiapriArrU->isActive());
    QCOMPARE(sys_->fin.AutoLoadArrU, autoLoad);

    std::vector<int> attesi(finestre.size(), KindArrU);
    QCOMPARE(Kinds(), attesi);
    for (const FinestraAttesa& a : finestre) {
      frmArrU* w = ArrU(a.slot);
      QVERIFY2(w, ("slot " + std::to_string(a.slot)).c_str());
      QCOMPARE(w->Tag().Titolo(), Percorso(a.file));
      QCOMPARE(w->Tag().NumFinestra(), a.slot);
      QCOMPARE(w->Tag().ReadOnly(), a.readOnly);
      QCOMPARE(sys_->fin.FormArrU[static_cast<std::size_t>(a.slot)]->pos(), a.pos);
      const ArrWinRec& rec = sys_->config.ArrWinTab[static_cast<std::size_t>(a.slot)];
      QCOMPARE(rec.Path, Percorso(a.file));
      QCOMPARE(rec.OpenFlag, 1);
      QCOMPARE(rec.ReadOnly, a.readOnly ? 1 : 0);
      // The single file runs its automatic loading chain; several do not.
      QCOMPARE(w->TimerCaricaArr->isActive(), autoLoad);
    }
    // Slots past the windows are free; every other record is no longer marked open.
    for (int s = 1; s <= 16; ++s) {
      const bool usato = static_cast<std::size_t>(s) <= finestre.size();
      QCOMPARE(sys_->fin.slot.ArrUSlotUsed[static_cast<std::size_t>(s - 1)] != 0, usato);
      if (!usato) QCOMPARE(sys_->config.ArrWinTab[static_cast<std::size_t>(s)].OpenFlag, 0);
    }
    QCOMPARE(ui_->Testi(), messaggi);
    // Nothing was created for the file that is gone.
    QCOMPARE(LunghezzaFile(Percorso("sparito.arr")), -1LL);
    if (!messaggi.empty()) {
      QCOMPARE(ui_->boxes[0].titolo, std::string("Opening sparito.arr"));
      QCOMPARE(ui_->boxes[1].titolo, std::string("Opening cartella.arr"));
    }
  }

  // With Load Arrangement on, the one reopened file sends its 64 arrangements by itself; of two
  // reopened files neither does.
  void invioAutomatico_data() {
    QTest::addColumn<int>("file");
    QTest::newRow("one file") << 1;
    QTest::newRow("two files") << 2;
  }
  void invioAutomatico() {
    QFETCH(int, file);
    sys_->config.OptCaricaArr = true;
    for (int i = 1; i <= file; ++i) {
      ScriviArr("auto" + std::to_string(i));
      sys_->config.ArrWinTab[static_cast<std::size_t>(i)] = {Percorso("auto" + std::to_string(i)), 1, 0, 0, 0, 0};
    }
    main_->MDIForm_Load();
    Inviati();
    main_->TimerRiapriArrU_Timer();
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU || file > 1);
    QTest::qWait(100);
    // The dump of the 64 records of the file (all 'x': groups of seven after a zero byte).
    std::string dump = std::string("\xF0\x42\x30\x3C\x64", 5);
    const std::string dati(64 * 131, 'x');
    for (std::size_t i = 0; i < dati.size(); i += 7) dump += '\0' + dati.substr(i, 7);
    dump += '\xF7';
    QCOMPARE(Inviati(), file == 1 ? dump : std::string());
  }

  // Banks, program banks, drum kits and the files: every marked window on a tick of its own, the
  // files after all of them; bank B's file gone: its message, and the files still reopen.
  void ordineTimer() {
    ScriviArr("uno");
    std::remove(Percorso("i5ArrB").c_str());
    sys_->config.WinPosAB[1] = {1, 0, 150, 300};
    sys_->config.WinPosAB[2] = {1, 0, 0, 0};
    sys_->config.WinPosBank[6] = {1, 2, 150, 450};
    sys_->config.WinPosBank[11] = {1, 3, 30000, -15000};  // off the area: the top left
    ArrWinRec& rec = sys_->config.ArrWinTab[1];
    rec.Path = Percorso("uno");
    rec.OpenFlag = 1;
    main_->MDIForm_Load();
    QCOMPARE(main_->NumFinestreDaRiaprire, 4);
    for (int k : {1, 2, 6, 11}) QVERIFY(main_->TimerRiapriFinestra[static_cast<std::size_t>(k)]->isActive());
    QVERIFY(!main_->TimerRiapriArrU->isActive());
    // The ticks in the order the event loop gives them; the files come last.
    QTRY_COMPARE(Kinds(), (std::vector<int>{KindArrA, KindArrU, 6, KindPerc}));
    QCOMPARE(main_->NumFinestreRiaperte, 4);
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"File i5ArrB not found"}));
    QCOMPARE(sys_->fin.FormArrAB[1]->pos(), QPoint(20, 10));
    QCOMPARE(sys_->fin.FormDrum[KindPerc]->pos(), QPoint(0, 0));
    for (QMdiSubWindow* f : main_->mdiArea->subWindowList())
      if (dynamic_cast<FinestraFiglia*>(f->widget())->Tag().Kind() == 6) QCOMPARE(f->pos(), QPoint(30, 10));
  }

  // The find window marked open is shown again, before the files.
  void finestraFind() {
    ScrivifileDB();
    sys_->config.PosFindID[3] = 1;
    main_->MDIForm_Load();
    QCOMPARE(main_->NumFinestreDaRiaprire, 1);
    QVERIFY(main_->TimerRiapriFinestra[KindFindID]->isActive());
    QTRY_VERIFY(sys_->fin.FormFindID);
    QTRY_VERIFY(!main_->TimerRiapriArrU->isActive());
    QCOMPARE(main_->NumFinestreRiaperte, 1);
  }

  // A program bank the user opened before its reopening tick is not opened a second time; a View
  // item left off with no window of its kind (a window that never finished, a run that did not
  // end normally) does not keep the bank from opening.
  void bancaGiaAperta() {
    sys_->config.WinPosBank[5] = {1, 0, 0, 0};
    sys_->config.WinPosAB[1] = {1, 0, 0, 0};
    main_->MDIForm_Load();
    main_->mnuWProgA->trigger();
    main_->mnuWArrA->trigger();
    QCOMPARE(Kinds(), (std::vector<int>{KindArrA, 5}));
    main_->TimerRiapriFinestra_Timer(5);
    main_->TimerRiapriFinestra_Timer(1);
    QCOMPARE(Kinds(), (std::vector<int>{KindArrA, 5}));
    QCOMPARE(main_->NumFinestreRiaperte, 2);
    QVERIFY(main_->TimerRiapriArrU->isActive());

    // Closed, with its View item left off: the next opening still opens it.
    for (QMdiSubWindow* s : main_->mdiArea->subWindowList()) s->close();
    QTRY_COMPARE(Kinds(), std::vector<int>{});
    main_->mnuWDrum->setEnabled(false);
    emit main_->mnuView->aboutToShow();
    QVERIFY(main_->mnuWDrum->isEnabled());
    main_->mnuWDrum->trigger();
    QCOMPARE(Kinds(), std::vector<int>{KindDrum});
  }

  // An exit refused after the windows closed leaves their reopen flags set; the next exit marks
  // only the bank windows really open.
  void flagBancaStantio() {
    main_->MDIForm_Load();
    main_->mnuWProgC->trigger();
    sys_->config.WinPosAB[2].OpenFlag = 1;     // bank B closed during the refused exit
    sys_->config.WinPosBank[10].OpenFlag = 1;  // drum kits likewise
    main_->MDIForm_QueryUnload();
    QCOMPARE(sys_->config.WinPosAB[2].OpenFlag, 0);
    QCOMPARE(sys_->config.WinPosBank[10].OpenFlag, 0);
    QCOMPARE(sys_->config.WinPosBank[7].OpenFlag, 1);
    for (QMdiSubWindow* s : main_->mdiArea->subWindowList()) s->close();
    QCOMPARE(sys_->config.WinPosBank[7].OpenFlag, 1);  // closed by the exit: reopens next time
  }

  // Program files of the last run: one gone, one a folder; each reported once, its record
  // dropped, nothing created; the good one reopens in slot 1.
  void programFile() {
    ScriviFileAtomico(Percorso("buono.pcg"), Pcg("KORG"));
    std::filesystem::create_directory(Percorso("cartella.pcg"));
    auto& t = sys_->config.PcgWinTab;
    t[2] = {Percorso("sparito"), 0, 1, 0, 0, 0, 0};
    t[3] = {Percorso("cartella"), 0, 1, 0, 0, 0, 0};
    t[4] = {Percorso("buono"), 5, 1, 0, 0, 1, 0};
    main_->MDIForm_Load();
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"File not found", "Error reading cartella.pcg"}));
    QCOMPARE(ui_->boxes[0].titolo, std::string("Opening sparito.pcg"));
    QCOMPARE(ui_->boxes[1].titolo, std::string("Opening cartella.pcg"));
    QCOMPARE(LunghezzaFile(Percorso("sparito.pcg")), -1LL);
    QCOMPARE(Kinds(), std::vector<int>{KindPcgU});
    QCOMPARE(t[1].Path, Percorso("buono"));
    QCOMPARE(t[1].OpenState, 1);
    QCOMPARE(t[1].ReadOnly, 1);
    for (int i : {2, 3, 4}) QCOMPARE(t[static_cast<std::size_t>(i)].OpenState, 0);
  }

  // Update Automatically i5DBArr: each open user arrangement window's Add i5DBArr button is off
  // while the option is on.
  void opzioneAddDBArr() {
    ScriviArr("uno");
    ScriviArr("tre");
    sys_->config.ArrWinTab[1] = {Percorso("uno"), 1, 0, 0, 0, 0};
    sys_->config.ArrWinTab[2] = {Percorso("tre"), 1, 0, 0, 0, 0};
    main_->MDIForm_Load();
    main_->TimerRiapriArrU_Timer();
    QVERIFY(ArrU(1)->CommAdd_->isEnabled() && ArrU(2)->CommAdd_->isEnabled());
    main_->mnuAddi5DBArr->trigger();
    QVERIFY(!ArrU(1)->CommAdd_->isEnabled() && !ArrU(2)->CommAdd_->isEnabled());
    main_->mnuAddi5DBArr->trigger();
    QVERIFY(ArrU(1)->CommAdd_->isEnabled() && ArrU(2)->CommAdd_->isEnabled());
  }

  // A saved path longer than a window holds is refused with the message that says so, the path
  // shortened, never cut.
  void percorsoTroppoLungo() {
    const std::string lungo = Percorso(std::string(250, 'n'));
    ArrWinRec& rec = sys_->config.ArrWinTab[1];
    rec.Path = lungo;
    rec.OpenFlag = 1;
    PcgWinRec& pcg = sys_->config.PcgWinTab[1];
    pcg.Path = lungo;
    pcg.OpenState = 1;
    main_->MDIForm_Load();
    main_->TimerRiapriArrU_Timer();
    QCOMPARE(Kinds(), std::vector<int>{});
    QCOMPARE(ui_->boxes.size(), std::size_t(2));
    const std::string abbreviato = lungo.substr(0, 3) + ".../nnnnnnnnnnnnnnnnnnnnnnnnnnnn...";
    for (const auto& b : ui_->boxes) QCOMPARE(b.testo, "Path too long: " + abbreviato);
    QCOMPARE(sys_->config.ArrWinTab[1].OpenFlag, 0);
    QCOMPARE(sys_->config.PcgWinTab[1].OpenState, 0);
  }

  // A recent file whose path is longer than a window holds: refused with its message before
  // anything is read, never cut; no window, no slot.
  void recentePercorsoTroppoLungo() {
    const std::string base = Percorso(std::string(240 - Percorso("").size() + 1, 'r'));
    ScriviFileAtomico(base + ".arr", Arr('x'));
    main_->MDIForm_Load();
    sys_->config.RecentFiles[0] = base + ".arr";
    main_->mnuRecentFile_Click(0);
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Path too long: " + base.substr(0, 3) +
                                                     ".../rrrrrrrrrrrrrrrrrrrrrrrrrrrr..."});
    QCOMPARE(ui_->boxes[0].titolo, "Opening " + EstraiNomeFile(base) + ".arr");
    QCOMPARE(Kinds(), std::vector<int>{});
    QCOMPARE(sys_->fin.slot.ArrUSlotUsed[0], std::int16_t(0));
  }

  // Update i5DBArr in its two phases: the click shows the status text and arms TimerAggArr; the
  // tick runs the clean-up and clears the status line.
  void aggiornamentoDuePassi() {
    ScrivifileDB();
    main_->MDIForm_Load();
    QVERIFY(main_->mnuAggArr->isEnabled());
    main_->mnuAggArr->trigger();
    QCOMPARE(ui_->stato, std::string("Update i5DBArr"));
    QVERIFY(main_->TimerAggArr->isActive());
    QCOMPARE(LeggiFile(PathSistemaProva("i5DBArr")), RecordDBArrProva({{"gone", 3}}, dir_->path().toStdString()));
    main_->TimerAggArr_Timer();
    QVERIFY(!main_->TimerAggArr->isActive());
    QCOMPARE(ui_->stato, std::string());
    QCOMPARE(LeggiFile(PathSistemaProva("i5DBArr")), RecordDBArrProva({}, dir_->path().toStdString()));
  }

 private:
  std::string PathSistemaProva(const std::string& nome) const { return Percorso(nome); }
  // A database listing one file that does not exist.
  void ScrivifileDB() {
    ScriviFileAtomico(PathSistemaProva("i5DBArr"), RecordDBArrProva({{"gone", 3}}, dir_->path().toStdString()));
  }
};

QTEST_MAIN(TstRiapertura)
#include "tst_riapertura.moc"
