// The program windows in the main window: View > Program A-E, Drum and Percussion, File > Open
// Pcg/c, what a click and the buttons send, the pick into the editor's track, the counters and
// the View items, closing a changed file, bad files, and the fit at 800 x 600.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QtTest>

#include "app/ApriFile.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmEditArr.h"
#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "programs/FinestraPcg.h"
#include "programs/frmDrum.h"
#include "programs/frmPcgAE.h"
#include "programs/frmPcgUN.h"
#include "support/FinestreTest.h"
#include "support/ProgrammiProva.h"

namespace vuded {

namespace {

// A Save As dialog that is cancelled.
struct SalvaAnnullato : DialogoSalva {
  int volte = 0;
  bool Scegli(const OpzioniDialogo& /*in*/, RisultatoDialogo& /*out*/) override {
    ++volte;
    return false;
  }
};

// Program 5 refers to bank B's program 70 (bank 0, program 70), program 6 to a program the
// instrument cannot take (program byte 85h).
std::string FileConRiferimenti() {
  std::string f = FilePcgProva(4);
  f.replace(3431 + 164 * 5, 3, Byte({1, 0, 70}));
  f.replace(88 + 50, 10, "Ref Piano ");
  f.replace(3431 + 164 * 6, 3, Byte({1, 3, 0x85}));
  f.replace(88 + 60, 10, "Bad Ref   ");
  f.replace(0, 4, "KPCC");
  return f;
}

}  // namespace

class TstFrmPcg : public QObject, BancoProva {
  Q_OBJECT

  QAction* Voce(int kind) {
    switch (kind) {
      case 5: return main_->mnuWProgA;
      case 6: return main_->mnuWProgB;
      case 7: return main_->mnuWProgC;
      case 8: return main_->mnuWProgD;
      case 9: return main_->mnuWProgE;
      case 10: return main_->mnuWDrum;
      default: return main_->mnuWPerc;
    }
  }

  // The child window whose tag is of kind k (null when none is open).
  template <class W>
  W* Finestra(int k) {
    for (QMdiSubWindow* s : main_->mdiArea->subWindowList())
      if (auto* w = qobject_cast<W*>(s->widget()))
        if (w->Tag().Kind() == k) return w;
    return nullptr;
  }

  // The room the title bar of frame s leaves for its caption, as the frame's style lays the bar
  // out: the frame's width less its borders, the window icon and the title bar's buttons (pixels).
  static int SpazioCaption(QMdiSubWindow* s) {
    QStyleOptionTitleBar opt;
    opt.initFrom(s);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = s->windowFlags();
    opt.titleBarState = s->windowState();
    opt.text = s->windowTitle();
    QStyle* stile = s->style();
    const int bordo = stile->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, s)
                          ? 0
                          : stile->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, s);
    opt.rect = QRect(bordo, bordo, s->width() - 2 * bordo, stile->pixelMetric(QStyle::PM_TitleBarHeight, &opt, s));
    return stile->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, s).width();
  }
  // The width of frame s's caption in the font of a frame's title bar (pixels).
  static int LarghezzaTestoCaption(const QMdiSubWindow* s) {
    return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(s->windowTitle());
  }

  static void Clicca(QListWidget* lista, int i) {
    lista->scrollToItem(lista->item(i));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
  }

  // A program file written in the test folder and opened through File > Open Pcg/c.
  frmPcgUN* Apri(const std::string& nome, const std::string& dati) {
    ScriviFileAtomico(Percorso(nome), dati);
    DialogoApriFinto dialogo;
    dialogo.risposta.Path = Percorso(nome);
    dialogo.risposta.IndiceFiltro = 2;
    frmMain_mnuOpenPcgU_Click(*main_, dialogo);
    return Finestra<frmPcgUN>(KindPcgU);
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    MostraFinestra({800, 600});
    Inviati();
  }
  void cleanup() { Chiudi(); }

  // Every View item opens its window: the item goes off, the window counts itself; Close gives
  // the item back, uncounts the window and unmarks it for reopening.
  void vistaApreEChiude_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("righe");
    QTest::addColumn<QString>("ultima");
    QTest::addColumn<QString>("caption");
    QTest::newRow("A") << 5 << 64 << "88  SynBrass 2" << "Program A - MIDI Channel 3 - Read Only File";
    QTest::newRow("C") << 7 << 64 << "88  Metal Clav" << "Program C - MIDI Channel 3 - Read Only File";
    QTest::newRow("E") << 9 << 64 << "88  Sunrise   " << "Program E - MIDI Channel 3 - Read Only File";
    QTest::newRow("drum") << 10 << 16 << "28  Perc Kit2 " << "Drum - MIDI Channel 3 - Read Only File";
    QTest::newRow("percussion") << 11 << 16 << "28  Perc Kit2 " << "Percussion - MIDI Channel 3 - Read Only File";
  }
  void vistaApreEChiude() {
    QFETCH(int, kind);
    QFETCH(int, righe);
    QFETCH(QString, ultima);
    QFETCH(QString, caption);
    sys_->config.WinPosBank[static_cast<std::size_t>(kind)].Channel = 2;
    Voce(kind)->trigger();
    QWidget* w = kind <= 9 ? static_cast<QWidget*>(Finestra<frmPcgAE>(kind)) : Finestra<frmDrum>(kind);
    QVERIFY(w);
    auto* lista = w->findChild<QListWidget*>("ListaPcg");
    QCOMPARE(lista->count(), righe);
    QCOMPARE(lista->item(righe - 1)->text(), ultima);
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(!Voce(kind)->isEnabled());
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(1));
    QCOMPARE(sys_->config.WinPosBank[static_cast<std::size_t>(kind)].OpenFlag, 1);
    QVERIFY(main_->mnuWindow->isEnabled() && main_->mnuChiudi->isEnabled());
    w->findChild<QPushButton*>("CommClose")->click();
    QTRY_VERIFY(main_->mdiArea->subWindowList().isEmpty());
    QVERIFY(Voce(kind)->isEnabled());
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(0));
    QCOMPARE(sys_->config.WinPosBank[static_cast<std::size_t>(kind)].OpenFlag, 0);
    QVERIFY(!main_->mnuWindow->isEnabled() && !main_->mnuChiudi->isEnabled());
  }

  // The counters follow the windows that exist: every kind open at once, then closed one by one;
  // the exit keeps the banks marked for reopening.
  void contatori() {
    for (int k = 5; k <= 11; ++k) Voce(k)->trigger();
    QVERIFY(Apri("one.pcg", FilePcgProva(3)));
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(8));
    QCOMPARE(main_->mdiArea->subWindowList().size(), 8);
    for (int k = 5; k <= 11; ++k) QVERIFY(!Voce(k)->isEnabled());
    int n = 8;
    for (QMdiSubWindow* s : main_->mdiArea->subWindowList()) {
      s->close();
      --n;
      QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(n));
    }
    QCOMPARE(sys_->fin.slot.PcgUSlotUsed[0], std::int16_t(0));
    for (int k = 5; k <= 11; ++k) QVERIFY(Voce(k)->isEnabled());
    QVERIFY(!main_->mnuWindow->isEnabled());

    // Closed by the exit: still marked for reopening.
    main_->mnuWProgC->trigger();
    main_->mnuWDrum->trigger();
    QVERIFY(Apri("two.pcg", FilePcgProva(3)));
    QCOMPARE(main_->mdiArea->subWindowList().size(), 3);
    main_->close();
    QCOMPARE(sys_->config.WinPosBank[7].OpenFlag, 1);
    QCOMPARE(sys_->config.WinPosBank[10].OpenFlag, 1);
    QCOMPARE(sys_->config.PcgWinTab[1].OpenState, 1);
    QCOMPARE(sys_->config.PcgWinTab[1].IsPcc, 0);
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(0));
  }

  // The exit keeps a minimized program-file window minimized for the next start, and records the
  // ".pcc" form of a file whose magic is "KPCC".
  void uscitaMinimizzata() {
    QVERIFY(Apri("refs.pcc", FileConRiferimenti()));
    static_cast<QMdiSubWindow*>(sys_->fin.FormPcgU[1])->showMinimized();
    main_->close();
    QCOMPARE(sys_->config.PcgWinTab[1].OpenState, 2);
    QCOMPARE(sys_->config.PcgWinTab[1].IsPcc, 1);
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(0));
  }

  // A click auditions on the window's channel: bank select and program change.
  void audizione() {
    main_->mnuWProgC->trigger();
    auto* c = Finestra<frmPcgAE>(7);
    c->ListaCanali->setCurrentRow(9);
    QCOMPARE(c->windowTitle(), QString("Program C - MIDI Channel 10 - Read Only File"));
    QCOMPARE(sys_->config.WinPosBank[7].Channel, 9);
    Clicca(c->ListaPcg, 10);
    QCOMPARE(Inviati(), Byte({0xB9, 0x00, 0x00, 0xB9, 0x20, 0x01, 0xC9, 0x0A}));
    QCOMPARE(main_->EtichettaProgramInviato->text(), QString("HamNCheese"));
    QVERIFY(main_->mnuCopia->isEnabled() && !main_->mnuTaglia->isEnabled());

    sys_->config.WinPosBank[11].Channel = 15;
    main_->mnuWPerc->trigger();
    auto* p = Finestra<frmDrum>(11);
    QCOMPARE(p->windowTitle(), QString("Percussion - MIDI Channel 16 - Read Only File"));
    Clicca(p->ListaPcg, 9);
    QCOMPARE(Inviati(), Byte({0xBF, 0x00, 0x00, 0xBF, 0x20, 0x02, 0xCF, 0x79}));
    QVERIFY(!main_->mnuCopia->isEnabled());
    // The right button neither selects nor plays a kit (the drum windows have no pop-up menu).
    const QPoint punto = p->ListaPcg->visualItemRect(p->ListaPcg->item(3)).center();
    QTest::mouseClick(p->ListaPcg->viewport(), Qt::RightButton, {}, punto);
    QCOMPARE(Inviati(), std::string());
    QCOMPARE(p->ListaPcg->currentRow(), 9);
  }

  // Pick mode: the click puts the program into the editor's selected track (record bytes) and
  // sends that track's parameter change, and nothing else.
  void pick_data() {
    QTest::addColumn<int>("kind");  // 12: the program file of FileConRiferimenti
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("campo");
    QTest::addColumn<int>("pos");   // the track's program byte in the record (1-based)
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QByteArray>("inviato");
    auto B = [](std::initializer_list<int> b) { return QByteArray::fromStdString(Byte(b)); };
    QTest::newRow("E 16 into ACC1") << 9 << 5 << 9 << 59 << 69 << 3 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x28, 0x45, 0x02, 0xF7});
    QTest::newRow("A 11 into Drum") << 5 << 0 << 3 << 35 << 0 << 0 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x0A, 0x00, 0x00, 0xF7});
    QTest::newRow("B 88 into Perc") << 6 << 63 << 5 << 43 << 127 << 0 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x14, 0x7F, 0x00, 0xF7});
    QTest::newRow("C 12 into Bass") << 7 << 1 << 7 << 51 << 1 << 1 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x1E, 0x01, 0x01, 0xF7});
    QTest::newRow("D 13 into ACC2") << 8 << 2 << 11 << 67 << 2 << 3 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x32, 0x02, 0x02, 0xF7});
    QTest::newRow("drum 28 into ACC3") << 10 << 15 << 13 << 75 << 15 << 2 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x3C, 0x0F, 0x03, 0xF7});
    QTest::newRow("perc 22 into Drum") << 11 << 9 << 3 << 35 << 9 << 2 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x0A, 0x09, 0x03, 0xF7});
    QTest::newRow("file U 14 into KBD1") << 12 << 3 << 15 << 83 << 67 << 1 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x46, 0x43, 0x01, 0xF7});
    QTest::newRow("file reference into KBD2") << 12 << 5 << 17 << 91 << 70 << 0 << B({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x50, 0x46, 0x00, 0xF7});
  }
  void pick() {
    QFETCH(int, kind);
    QFETCH(int, riga);
    QFETCH(int, campo);
    QFETCH(int, pos);
    QFETCH(int, program);
    QFETCH(int, bank);
    QFETCH(QByteArray, inviato);
    QListWidget* lista = nullptr;
    if (kind == 12) {
      lista = Apri("refs.pcc", FileConRiferimenti())->ListaPcg;
    } else {
      Voce(kind)->trigger();
      lista = kind <= 9 ? Finestra<frmPcgAE>(kind)->ListaPcg : Finestra<frmDrum>(kind)->ListaPcg;
    }
    Inviati();
    main_->EtichettaProgramInviato->setText("before");
    sys_->editArr.PickProgram = true;
    sys_->editArr.SelTrackField = campo;
    Clicca(lista, riga);
    QTest::qWait(50);  // a program-file click would send on its timer's tick
    QCOMPARE(QByteArray::fromStdString(Inviati()), inviato);
    QCOMPARE(sys_->editArr.RecArr.Byte(pos), program);
    QCOMPARE(sys_->editArr.RecArr.Byte(pos + 1), bank);
    QVERIFY(sys_->editArr.EditArrModificato);
    QCOMPARE(main_->EtichettaProgramInviato->text(), QString("before"));
    QVERIFY(ui_->boxes.empty());
  }

  // The whole road: bank A's arrangement in the editor, a click on ACC1's program field, a program
  // picked from View > Program C: the track changes on the instrument and in the editor.
  void editorProgramC() {
    BancheNelDir();
    std::string arr(kLenFileArr, '\0');
    arr.replace(0, 4, "KORG");
    arr.replace(32, 10, "Pop Ballad");
    arr.replace(672, 10, "Pop Ballad");
    ScriviFileAtomico(sys_->avvio.PathArrA, arr);
    main_->mnuWArrA->trigger();
    auto* banca = qobject_cast<frmArrAB*>(static_cast<QMdiSubWindow*>(sys_->fin.FormArrAB[1])->widget());
    QVERIFY(banca);
    Clicca(banca->Lista(), 0);
    QTRY_VERIFY(!banca->TimerSelezione->isActive());
    QTest::mouseClick(banca->CommEdit(), Qt::LeftButton);
    auto* e = qobject_cast<frmEditArr*>(static_cast<QMdiSubWindow*>(sys_->fin.FormEditArr)->widget());
    QVERIFY(e);
    e->SchedeEditor->setCurrentIndex(1);
    QTest::mouseClick(e->CampiTesto[9], Qt::LeftButton);
    QVERIFY(sys_->editArr.PickProgram);
    Inviati();

    main_->mnuWProgC->trigger();
    Clicca(Finestra<frmPcgAE>(7)->ListaPcg, 4);
    QCOMPARE(Inviati(), Byte({0xF0, 0x42, 0x30, 0x3C, 0x41, 0x28, 0x04, 0x01, 0xF7}));
    QCOMPARE(sys_->editArr.RecArr.Byte(59), 4);
    QCOMPARE(sys_->editArr.RecArr.Byte(60), 1);
    QCOMPARE(e->CampiTesto[9]->text(), QString("Hard Tines"));
    QCOMPARE(e->CampiTesto[10]->text(), QString("C  15"));
    QVERIFY(sys_->editArr.EditArrModificato);
  }

  // A reference to a program the instrument cannot take: refused with its message, nothing sent,
  // whether auditioned or picked.
  void riferimentoErrato() {
    frmPcgUN* w = Apri("refs.pcc", FileConRiferimenti());
    QCOMPARE(w->ListaPcg->item(5)->text(), QString("16 +Ref Piano "));
    Clicca(w->ListaPcg, 5);  // a good reference auditions even with Change Program off
    QTRY_VERIFY(!w->TimerInvio[1]->isActive());
    QCOMPARE(Inviati(), Byte({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x00, 0xC0, 0x46}));
    Clicca(w->ListaPcg, 6);
    QTRY_VERIFY(!w->TimerInvio[1]->isActive());
    QCOMPARE(Inviati(), std::string());
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Data format error"});
    QCOMPARE(ui_->stato, std::string("No program to send"));
    sys_->editArr.PickProgram = true;
    sys_->editArr.SelTrackField = 9;
    Clicca(w->ListaPcg, 5);
    Inviati();
    Clicca(w->ListaPcg, 6);
    QCOMPARE(Inviati(), std::string());
    QCOMPARE(ui_->boxes.size(), std::size_t(2));
    QCOMPARE(sys_->editArr.RecArr.Program(3), 70);  // the good pick stays
  }

  // File > Open Pcg/c through the real dialog, a click, Load, SONG PLAY: the capture holds
  // exactly the dumps of the fixture file and the messages that follow them.
  void apriCliccaInvia() {
    const std::string path = Percorso("Songs.pcg");
    ScriviFileAtomico(path, FilePcgProva(3));
    sys_->config.DirPcg = dir_->path().toStdString();
    bool scelto = false;
    std::function<void()> scegli = [&] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) {
        QTimer::singleShot(20, scegli);
        return;
      }
      dlg->selectFile(QString::fromStdString(path));
      scelto = true;
      QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    };
    QTimer::singleShot(0, scegli);
    main_->mnuOpenPcgU->trigger();
    QVERIFY(scelto);
    auto* w = Finestra<frmPcgUN>(KindPcgU);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("File Program Songs.pcg (1) - MIDI Channel 1"));
    QCOMPARE(w->ListaPcg->item(1)->text(), QString("12  Prog1     "));
    QCOMPARE(TrimDestro(sys_->config.RecentFiles[0]), path);
    QCOMPARE(sys_->fin.slot.PcgUSlotUsed[0], std::int16_t(1));
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(1));

    // A click: the status text first, the dump of this program on the tick.
    Clicca(w->ListaPcg, 1);
    QCOMPARE(ui_->stato, std::string("Loading Program"));
    QTRY_VERIFY(!w->TimerInvio[1]->isActive());
    QCOMPARE(Inviati(), DumpProg1() + Byte({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x01, 0xC0, 0x40}));
    QCOMPARE(main_->EtichettaProgramInviato->text(), QString("Prog1"));
    QCOMPARE(ui_->stato, std::string());

    // Load: programs 0 to 2 (the last named) in one dump.
    w->CommLoad->click();
    QTRY_VERIFY(!w->TimerInvio[0]->isActive());
    QCOMPARE(Inviati(), DumpProg0a2() + Byte({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x01, 0xC0, 0x40}));

    w->CommSongPlay->click();
    QCOMPARE(Inviati(), Byte({0xF0, 0x42, 0x30, 0x39, 0x4E, 0x06, 0xF7}));
    QCOMPARE(main_->EtichettaModo->text(), QString("Mode: SONG PLAY"));

    // Change Program on: a click auditions instead of dumping.
    sys_->config.OptChangeProgram = true;
    Clicca(w->ListaPcg, 2);
    QTRY_VERIFY(!w->TimerInvio[1]->isActive());
    QCOMPARE(Inviati(), Byte({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x01, 0xC0, 0x42}));
  }

  // Nothing to send: an empty line sends nothing, Load of a file without programs sends nothing
  // and says so.
  void nienteDaInviare() {
    frmPcgUN* w = Apri("empty.pcg", FilePcgProva(0));
    QCOMPARE(w->ListaPcg->item(0)->text(), QString("11            "));
    Clicca(w->ListaPcg, 0);
    QTest::qWait(50);
    QVERIFY(!w->TimerInvio[1]->isActive());
    w->CommLoad->click();
    QTRY_VERIFY(!w->TimerInvio[0]->isActive());
    QCOMPARE(Inviati(), std::string());
    QCOMPARE(ui_->stato, std::string("No program to send"));
    QVERIFY(!ui_->clessidra);

    // A named line clicked, an empty one selected before the tick: the tick sends nothing, says
    // so, and the next click starts with its status text again.
    w->ListaPcg->item(2)->setText("13  Late      ");
    Clicca(w->ListaPcg, 2);
    QCOMPARE(ui_->stato, std::string("Loading Program"));
    w->ListaPcg->setCurrentRow(5);
    QTRY_VERIFY(!w->TimerInvio[1]->isActive());
    QCOMPARE(Inviati(), std::string());
    QCOMPARE(ui_->stato, std::string("No program to send"));
    QVERIFY(!ui_->clessidra);
    Clicca(w->ListaPcg, 2);
    QCOMPARE(ui_->stato, std::string("Loading Program"));
    QVERIFY(w->TimerInvio[1]->isActive());
  }

  // A file shorter than its format, or a folder: bad format, no window, nothing created or
  // deleted, no slot taken.
  void fileErrati() {
    const std::string corto = FilePcgProva(3).substr(0, 14254);
    QVERIFY(!Apri("short.pcg", corto));
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Data format error"});
    QCOMPARE(LeggiFile(Percorso("short.pcg")), corto);
    QVERIFY(QDir().mkdir(QString::fromStdString(Percorso("dir.pcg"))));
    DialogoApriFinto dialogo;
    dialogo.risposta.Path = Percorso("dir.pcg");
    dialogo.risposta.IndiceFiltro = 2;
    frmMain_mnuOpenPcgU_Click(*main_, dialogo);
    QCOMPARE(ui_->boxes.size(), std::size_t(2));
    QVERIFY(EsisteDir(Percorso("dir.pcg")));
    QVERIFY(main_->mdiArea->subWindowList().isEmpty());
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(0));
    QCOMPARE(sys_->fin.slot.PcgUSlotUsed[0], std::int16_t(0));
    QVERIFY(sys_->config.RecentFiles[0].find_first_not_of(' ') == std::string::npos);
  }

  // Names and file names from files are shown as Latin-1.
  void latin1() {
    std::string dati = FilePcgProva(1);
    dati.replace(88, 10, "Caf\xE9 \xFF    ");
    std::string base = dir_->path().toStdString() + "/Can\xE7on";  // the name's bytes as they are
    ScriviFileAtomico(base + ".pcg", dati);
    QCOMPARE(main_->OpenPcgFile(base), 0);
    auto* w = Finestra<frmPcgUN>(KindPcgU);
    QVERIFY(w);
    QCOMPARE(w->ListaPcg->item(0)->text(), QString::fromUtf8("11  Café ÿ    "));
    QCOMPARE(w->windowTitle(), QString::fromUtf8("File Program Cançon.pcg (1) - MIDI Channel 1"));
    sys_->config.OptChangeProgram = true;
    Clicca(w->ListaPcg, 0);
    QCOMPARE(main_->EtichettaProgramInviato->text(), QString::fromUtf8("Café ÿ"));
  }

  // Closing a changed file asks: Cancel keeps it, No closes it; an untitled one whose Save As is
  // cancelled stays open.
  void chiusuraModificato() {
    frmPcgUN* w = Apri("changed.pcg", FilePcgProva(2));
    w->Tag().SetProgramModificati(true);
    ui_->risposte = {RispostaAnnulla};
    QMdiSubWindow* cornice = sys_->fin.FormPcgU[1];
    cornice->close();
    QVERIFY(sys_->fin.FormPcgU[1]);
    QCOMPARE(ui_->boxes.back().testo, std::string("The file has changed\r\nSave changes ?"));
    QCOMPARE(ui_->boxes.back().titolo, std::string("File Program changed.pcg (1) - MIDI Channel 1"));
    ui_->risposte = {RispostaNo};
    cornice->close();
    QTRY_VERIFY(!sys_->fin.FormPcgU[1]);
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(0));

    // An untitled window.
    sys_->file.BufFilePcg = FilePcgProva(0);
    sys_->fin.SlotPcgU = 1;
    sys_->fin.NewPcgSlotUsed[1] = 1;
    ++sys_->fin.NumWinPcg;
    auto salva = std::make_shared<SalvaAnnullato>();
    QMdiSubWindow* nuova = frmPcgUN::Mostra(*main_, KindPcgNew, [salva] {
      struct Rimanda : DialogoSalva {
        std::shared_ptr<SalvaAnnullato> d;
        bool Scegli(const OpzioniDialogo& i, RisultatoDialogo& o) override { return d->Scegli(i, o); }
      };
      auto r = std::make_unique<Rimanda>();
      r->d = salva;
      return r;
    });
    QVERIFY(nuova);
    auto* n = qobject_cast<frmPcgUN*>(nuova->widget());
    QCOMPARE(n->windowTitle(), QString("New File Program Untitled.pcg (1) - MIDI Channel 1"));
    QCOMPARE(n->ListaPcg->item(63)->text(), QString("88  "));
    n->Tag().SetProgramModificati(true);
    ui_->risposte = {RispostaSi};
    nuova->close();
    QCOMPARE(salva->volte, 1);
    QVERIFY(sys_->fin.FormPcgNew[1]);
    ui_->risposte = {RispostaNo};
    nuova->close();
    QTRY_VERIFY(!sys_->fin.FormPcgNew[1]);
    QCOMPARE(sys_->fin.NewPcgSlotUsed[1], std::int16_t(0));
    QCOMPARE(sys_->fin.NumWinPcg, std::int16_t(0));
  }

  // A slot's saved record gives the window its channel, read-only choice and place (a place off
  // the MDI area is brought back into it); closing it by itself unmarks it for reopening.
  void recordSalvato() {
    PcgWinRec& r = sys_->config.PcgWinTab[1];
    r.OpenState = 1;
    r.Channel = 5;
    r.ReadOnly = 1;
    r.Top = -90000;
    r.Left = 300000;
    frmPcgUN* w = Apri("saved.pcg", FilePcgProva(1));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("File Program saved.pcg (1) - MIDI Channel 6 - Read Only File"));
    QCOMPARE(w->ListaCanali->currentRow(), 5);
    QMdiSubWindow* cornice = sys_->fin.FormPcgU[1];
    QVERIFY(main_->mdiArea->viewport()->rect().intersects(cornice->geometry()));
    QVERIFY(cornice->geometry().top() >= 0);
    QTest::keyClick(w->ListaPcg, Qt::Key_Delete);  // Cut refused on a read-only file
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Read Only File"});
    w->ListaCanali->setCurrentRow(9);
    QCOMPARE(r.Channel, 9);
    QCOMPARE(w->Tag().CanaleMidi(), 9);
    cornice->close();
    QCOMPARE(r.OpenState, 0);
    QCOMPARE(r.Path, Percorso("saved"));
  }

  // At 800 x 600 every program window fits in the MDI area, with no control squeezed below what
  // its text needs; a place restored from the settings outside the area is brought back into it.
  void misura800x600() {
    sys_->msg.ImpostaLingua(1);  // the longer captions ("File di Sola Lettura")
    sys_->config.WinPosBank[7].OpenFlag = 1;
    sys_->config.WinPosBank[7].Top = 150000;
    sys_->config.WinPosBank[7].Left = -150000;
    main_->mnuWProgC->trigger();
    main_->mnuWDrum->trigger();
    QVERIFY(Apri("fit.pcg", FilePcgProva(3)));
    QTest::qWait(20);
    const QRect area = main_->mdiArea->viewport()->rect();
    for (QMdiSubWindow* s : main_->mdiArea->subWindowList()) {
      const QString nome = s->widget()->objectName();
      QVERIFY2(area.contains(s->geometry()), qPrintable(nome));
      // The whole caption shows in the title bar.
      QVERIFY2(SpazioCaption(s) >= LarghezzaTestoCaption(s),
               qPrintable(QString("%1: %2 < %3")
                              .arg(s->windowTitle())
                              .arg(SpazioCaption(s))
                              .arg(LarghezzaTestoCaption(s))));
      for (QPushButton* b : s->widget()->findChildren<QPushButton*>())
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(nome + " " + b->text()));
      for (QLabel* l : s->widget()->findChildren<QLabel*>())
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(nome + " " + l->text()));
      auto* lista = s->widget()->findChild<QListWidget*>("ListaPcg");
      QVERIFY2(lista->width() >= lista->fontMetrics().horizontalAdvance(lista->item(0)->text()), qPrintable(nome));
      QVERIFY2(lista->height() >= 10 * lista->sizeHintForRow(0), qPrintable(nome));
    }
  }
};

}  // namespace vuded

QTEST_MAIN(vuded::TstFrmPcg)
#include "tst_frmpcg.moc"
