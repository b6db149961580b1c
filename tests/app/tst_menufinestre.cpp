// The main window's menus as the windows see them through FinestraPrincipale: what a window's
// load, unload, line selection and right button do to the items, by window kind; the Open Arr
// item following the free slots; the About box's item; and the settings following the option
// check marks however these change.
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "app/frmMain.h"
#include "core/files/WinImage.h"
#include "shell/FinestraFiglia.h"
#include "shell/FinestraPrincipale.h"
#include "support/FinestreTest.h"

namespace vuded {
namespace {

// A child window of a given kind with a list of two lines ("11  Pop 1     " named, "12" empty),
// reporting to the main window as the real windows do.
class FigliaMenu : public QWidget, public FinestraFiglia {
 public:
  FigliaMenu(int kind, EditorLink* editor = nullptr) : editor_(editor) {
    std::string img(100, '\0');
    img[0] = static_cast<char>(kind);
    img_ = WinImage(img);
    lista_ = new QListWidget(this);
    lista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista_->addItem("11  Pop 1     ");
    lista_->addItem("12            ");
    edit_ = new QPushButton(this);
  }
  WinImage& Tag() override { return img_; }
  QListWidget* Lista() override { return lista_; }
  QPushButton* CommEdit() override { return edit_; }
  EditorLink* Editor() override { return editor_; }

  // Line i current and selected, alone.
  void Seleziona(int i) {
    lista_->clearSelection();
    lista_->setCurrentRow(i);
    lista_->item(i)->setSelected(true);
  }

 private:
  WinImage img_;
  QListWidget* lista_;
  QPushButton* edit_;
  EditorLink* editor_;
};

}  // namespace

class TstMenuFinestre : public QObject, public BancoProva {
  Q_OBJECT

  // A window of kind in the MDI area, made the active child.
  FigliaMenu* Apri(int kind, EditorLink* editor = nullptr) {
    auto* f = new FigliaMenu(kind, editor);
    QMdiSubWindow* s = main_->AggiungiFiglio(f);
    s->show();
    main_->AttivaFiglio(s);
    return f;
  }

  // The enabled items among Cut, Copy, Paste, the Edit title, Close, Save, Save As, the Window
  // menu: "XCPMKSAW", a dash for each one off.
  QString Stato() const {
    QString t;
    t += main_->mnuTaglia->isEnabled() ? 'X' : '-';
    t += main_->mnuCopia->isEnabled() ? 'C' : '-';
    t += main_->mnuIncolla->isEnabled() ? 'P' : '-';
    t += main_->mnuModifica->isEnabled() ? 'M' : '-';
    t += main_->mnuChiudi->isEnabled() ? 'K' : '-';
    t += main_->mnuSalva->isEnabled() ? 'S' : '-';
    t += main_->mnuSalvaAs->isEnabled() ? 'A' : '-';
    t += main_->mnuWindow->isEnabled() ? 'W' : '-';
    return t;
  }

  void TuttoAcceso() {
    for (QAction* a : {main_->mnuTaglia, main_->mnuCopia, main_->mnuIncolla, main_->mnuChiudi, main_->mnuSalva,
                       main_->mnuSalvaAs})
      a->setEnabled(true);
    main_->mnuModifica->setEnabled(true);
    main_->mnuWindow->setEnabled(true);
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    MostraFinestra();
    // The database is not usable: the Edit title follows the clipboard items.
    main_->mnuAggArr->setEnabled(false);
  }
  void cleanup() { Chiudi(); }

  // A bank window's load turns its View item off and Window and Close on; its unload, the last
  // window gone, turns the View item back on and Window, Close, Save and Save As off.
  void bancaCaricataScaricata() {
    FigliaMenu* f = Apri(KindArrB);
    main_->mnuWindow->setEnabled(false);
    main_->mnuChiudi->setEnabled(false);
    ++sys_->fin.NumWinArr;
    main_->Notifica(EventoFinestra::Caricata, *f);
    QVERIFY(!main_->mnuWArrB->isEnabled());
    QVERIFY(main_->mnuWArrA->isEnabled());
    QVERIFY(main_->mnuWindow->isEnabled() && main_->mnuChiudi->isEnabled());
    --sys_->fin.NumWinArr;
    main_->Notifica(EventoFinestra::Scaricata, *f);
    QVERIFY(main_->mnuWArrB->isEnabled());
    QCOMPARE(Stato().mid(3), QString("-----"));
  }

  // A line selection, by window kind: a bank turns Copy on and Cut and Paste off whatever the
  // line; a user file follows the line (Cut on a writable named line) unless the editor it follows
  // is open; a program file also sets the Edit title from its three items.
  void selezione_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("riga");
    QTest::addColumn<bool>("editorAperto");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("bank A, named line") << 1 << 0 << false << "-C-MKSAW";
    QTest::newRow("bank B, empty line") << 2 << 1 << false << "-C-MKSAW";
    QTest::newRow("user file, named line") << 3 << 0 << false << "XC-MKSAW";
    QTest::newRow("user file, named line, editor open") << 3 << 0 << true << "---MKSAW";
    QTest::newRow("user file, empty line") << 3 << 1 << false << "----KSAW";
    QTest::newRow("program file, named line") << 12 << 0 << false << "XC-MKSAW";
    QTest::newRow("program file, empty line") << 12 << 1 << false << "----KSAW";
  }
  void selezione() {
    QFETCH(int, kind);
    QFETCH(int, riga);
    QFETCH(bool, editorAperto);
    QFETCH(QString, atteso);
    EditorFinto& editor = NuovoEditorFinto();
    editor.aperto = editorAperto;
    FigliaMenu* f = Apri(kind, &editor);
    TuttoAcceso();
    f->Seleziona(riga);
    main_->Notifica(EventoFinestra::Selezione, *f);
    QCOMPARE(Stato(), atteso);
  }

  // The arrangement editor's load turns Cut, Copy and Paste off; its activation leaves Close as
  // it was and turns Save and Save As off.
  void editor() {
    TuttoAcceso();
    main_->mnuChiudi->setEnabled(false);
    FigliaMenu* f = Apri(KindEditArr);
    main_->Notifica(EventoFinestra::Caricata, *f);
    QCOMPARE(Stato(), QString("-------W"));
  }

  // The right button: in a bank window Copy follows whether any line is selected; in a user file
  // it stays as it was.
  void menuContestuale() {
    FigliaMenu* banca = Apri(KindArrA);
    main_->mnuCopia->setEnabled(true);
    main_->MostraMenuModifica(*banca, QPoint(10, 10));
    QVERIFY(!main_->mnuCopia->isEnabled());
    main_->mnuModifica->hide();
    banca->Seleziona(1);
    main_->MostraMenuModifica(*banca, QPoint(10, 10));
    QVERIFY(main_->mnuCopia->isEnabled());
    main_->mnuModifica->hide();

    FigliaMenu* file = Apri(KindArrU);
    main_->mnuCopia->setEnabled(false);
    main_->MostraMenuModifica(*file, QPoint(10, 10));
    QVERIFY(!main_->mnuCopia->isEnabled());
    main_->mnuModifica->hide();
  }

  // Open Arr is off exactly while all 16 user-file slots are taken.
  void apriArrSegueGliSlot() {
    FigliaMenu* f = Apri(KindArrU);
    sys_->fin.slot.ArrUSlotUsed.fill(1);
    main_->Notifica(EventoFinestra::Caricata, *f);
    QVERIFY(!main_->mnuOpenArrU->isEnabled());
    sys_->fin.slot.ArrUSlotUsed[15] = 0;
    main_->Notifica(EventoFinestra::Scaricata, *f);
    QVERIFY(main_->mnuOpenArrU->isEnabled());
  }

  // Help > About: its item is off while the box is open.
  void about() {
    main_->mnuInfo->trigger();
    QVERIFY(!main_->mnuInfo->isEnabled());
    QVERIFY(sys_->fin.FormAbout);
    sys_->fin.FormAbout->close();
    QVERIFY(main_->mnuInfo->isEnabled());
  }

  // The settings follow each option's check mark, whether it is clicked or set from code.
  void opzioniSeguonoLeSpunte_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<int>("campo");
    const char* voci[] = {"mnuMIDIThru", "mnuCaricaArr", "mnuCaricaStiliArr", "mnuCaricaStiliNuovoArr",
                          "mnuChangeProgram", "mnuRdOnly", "mnuVisBarraStato", "mnuAddi5DBArr",
                          "mnuVisualizzaPrograms", "mnuCaricaPrograms"};
    for (int i = 0; i < 10; ++i) QTest::newRow(voci[i]) << QString(voci[i]) << i;
  }
  void opzioniSeguonoLeSpunte() {
    QFETCH(QString, voce);
    QFETCH(int, campo);
    const StatoConfig& c = sys_->config;
    const bool* campi[] = {&c.MidiThru,         &c.OptCaricaArr, &c.OptCaricaStiliArr, &c.OptCaricaStiliNuovoArr,
                           &c.OptChangeProgram, &c.OptRdOnly,    &c.OptBarraStato,     &c.OptAggDBArr,
                           &c.OptVisualizzaPrograms, &c.OptCaricaPrograms};
    auto* a = main_->findChild<QAction*>(voce);
    QVERIFY(a);
    a->setChecked(true);
    QVERIFY(*campi[campo]);
    a->setChecked(false);
    QVERIFY(!*campi[campo]);
    if (voce == "mnuVisualizzaPrograms") return;  // not switched off alone while loading is on
    a->trigger();
    QVERIFY(*campi[campo]);
    QVERIFY(a->isChecked());
    a->trigger();
    QVERIFY(!*campi[campo]);
  }
};

}  // namespace vuded

QTEST_MAIN(vuded::TstMenuFinestre)
#include "tst_menufinestre.moc"
