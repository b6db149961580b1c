// Edit > Copy, Cut and Paste through the real windows: an arrangement copied from bank A, pasted
// into a user file and saved (the file on disk holds the record); Cut on a bank window empties the
// slot and the bank file saved holds it empty; a read-only file takes no Paste; the monitor offers
// no clipboard item (its text box copies to the system clipboard); a program of bank C pasted into
// a program file.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <string>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmArrU.h"
#include "core/files/FileLayer.h"
#include "programs/frmPcgAE.h"
#include "programs/frmPcgUN.h"
#include "support/FinestreTest.h"

using namespace vuded;
using namespace std::string_literals;

namespace {

// A 131-byte record: name, style number, style source, then 119 bytes 0x30 + (k mod 64).
std::string Rec(const std::string& nome, int stile) {
  std::string r = nome;
  r.resize(10, ' ');
  r += static_cast<char>(stile);
  r += '\0';
  for (int k = 0; k < 119; ++k) r += static_cast<char>(0x30 + k % 64);
  return r;
}

// An arrangement file: "KORG", header bytes 4..31, names, records; the slots in vuote are empty
// (ten spaces and zeros), the others "Arr NN" on style 3.
std::string FileArr(const std::string& rec0, std::initializer_list<int> vuote) {
  std::string f = "KORG";
  for (int k = 4; k < 32; ++k) f += static_cast<char>(k);
  std::string nomi, record;
  for (int i = 0; i < 64; ++i) {
    std::string r = i == 0 ? rec0 : Rec("Arr " + std::to_string(i), 3);
    for (int v : vuote)
      if (v == i) r = std::string(10, ' ') + std::string(121, '\0');
    nomi += r.substr(0, 10);
    record += r;
  }
  return f + nomi + record;
}

}  // namespace

class TstAppunti : public QObject, BancoProva {
  Q_OBJECT

  std::string bancaA_;

  frmArrAB* ApriBancaA() {
    main_->mnuWArrA_Click();
    return In<frmArrAB>(sys_->fin.FormArrAB[1]);
  }

  frmArrU* ApriFile(const std::string& nome, const std::string& arr, bool solaLettura = false) {
    ScriviFileAtomico(Percorso(nome + ".arr"), arr);
    return ApriArrU(Percorso(nome + ".arr"), solaLettura);
  }

  // A click on line i of a list, and the tick of the window's selection timer when it has one.
  static void Clicca(QListWidget* lista, QTimer* timer, int i) {
    lista->scrollToItem(lista->item(i));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
    if (timer) QTRY_VERIFY(!timer->isActive());
  }

  static QMdiSubWindow* Cornice(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }

 private slots:
  void init() {
    if (!Prepara()) return;
    BancheNelDir();
    bancaA_ = FileArr(Rec("Bank Pop 1", 5), {});
    ScriviFileAtomico(sys_->avvio.PathArrA, bancaA_);
    MostraFinestra();
    main_->mnuAggArr->setEnabled(false);  // no database: the Edit title follows its items
  }
  void cleanup() { Chiudi(); }

  void copiaDaBancaAIncollaInFileUtenteESalva() {
    frmArrAB* banca = ApriBancaA();
    QVERIFY(banca);
    Clicca(banca->Lista(), banca->TimerSelezione, 0);
    QVERIFY(main_->mnuCopia->isEnabled());
    main_->mnuCopia->trigger();
    QCOMPARE(sys_->clip.ClipKind, 1);

    const std::string file = FileArr(Rec("Own 0", 7), {5, 6});
    frmArrU* w = ApriFile("song", file);
    QVERIFY(w);
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    Clicca(w->Lista(), w->TimerSelezione, 5);
    QVERIFY(main_->mnuIncolla->isEnabled());
    QVERIFY(!main_->mnuCopia->isEnabled());
    main_->mnuIncolla->trigger();

    QCOMPARE(w->Lista()->item(5)->text(), QStringLiteral("16  Bank Pop 1"));
    QCOMPARE(w->Tag().Byte(4), 1);
    QCOMPARE(w->ComboStili->findText(QString::fromStdString(sys_->nomi.StyleNames[5])), w->ComboStili->count() - 1);
    QVERIFY(w->CommLoad->isEnabled());
    // The pasted line is named now: Copy and Cut, no Paste.
    QVERIFY(main_->mnuCopia->isEnabled() && main_->mnuTaglia->isEnabled() && !main_->mnuIncolla->isEnabled());
    // The clipboard is only read: pasted again into the next empty line.
    Clicca(w->Lista(), w->TimerSelezione, 6);
    main_->mnuIncolla->trigger();
    QCOMPARE(w->Lista()->item(6)->text(), QStringLiteral("17  Bank Pop 1"));

    // Closing asks to save; Yes writes the file.
    ui_->risposte.push_back(RispostaSi);
    QVERIFY(Cornice(w)->close());
    const std::string scritto = LeggiFile(Percorso("song.arr"));
    QCOMPARE(scritto.size(), std::size_t{9056});
    const std::string atteso = "Bank Pop 1\x05\0"s + Rec("", 0).substr(12);
    QCOMPARE(scritto.substr(672 + 131 * 5, 131), atteso);
    QCOMPARE(scritto.substr(672 + 131 * 6, 131), atteso);
    QCOMPARE(scritto.substr(32 + 50, 20), std::string("Bank Pop 1Bank Pop 1"));
    std::string resto = file;
    resto.replace(32 + 50, 20, "Bank Pop 1Bank Pop 1");
    resto.replace(672 + 131 * 5, 131, atteso);
    resto.replace(672 + 131 * 6, 131, atteso);
    QCOMPARE(scritto, resto);
  }

  // A bank window offers Cut from its activation until a line click; Cut empties the slot (no
  // style part), and the bank file saved at closing holds it empty.
  void tagliaSuBanca() {
    frmArrAB* banca = ApriBancaA();
    QVERIFY(banca);
    Clicca(banca->Lista(), banca->TimerSelezione, 1);
    QVERIFY(!main_->mnuTaglia->isEnabled());
    // Another window comes to the front, then the bank again: its activation offers Cut.
    frmArrU* altro = ApriFile("other", FileArr(Rec("Own 0", 7), {}));
    QVERIFY(altro);
    main_->mdiArea->setActiveSubWindow(Cornice(banca));
    QVERIFY(main_->mnuTaglia->isEnabled());
    banca->ComboStili->setEditText("x");
    main_->mnuTaglia->trigger();
    QCOMPARE(banca->Lista()->item(1)->text(), QStringLiteral("12"));
    QCOMPARE(banca->Tag().Sub(943 + 131, 10), std::string(10, ' '));
    QCOMPARE(banca->Tag().Byte(4), 1);
    QCOMPARE(banca->ComboStili->currentText(), QString());
    QCOMPARE(banca->TestoID->text(), QString());
    QCOMPARE(sys_->clip.ClipKind, 1);
    QCOMPARE(sys_->clip.ClipImage.Sub(943 + 131, 10), std::string("Arr 1     "));
    QVERIFY(!main_->mnuTaglia->isEnabled() && !main_->mnuCopia->isEnabled());
    QVERIFY(!main_->mnuIncolla->isEnabled());  // a bank takes no Paste

    ui_->risposte.push_back(RispostaSi);
    QVERIFY(Cornice(banca)->close());
    const std::string scritto = LeggiFile(sys_->avvio.PathArrA);
    std::string atteso = bancaA_;
    atteso.replace(32 + 10, 10, std::string(10, ' '));
    atteso.replace(672 + 131, 10, std::string(10, ' '));
    QCOMPARE(scritto, atteso);
  }

  // A read-only file: Paste is not offered, and the command itself is refused with "Read Only
  // File"; Cut from the Delete key is refused the same way.
  void soloLettura() {
    frmArrAB* banca = ApriBancaA();
    Clicca(banca->Lista(), banca->TimerSelezione, 0);
    main_->mnuCopia->trigger();
    const std::string file = FileArr(Rec("Own 0", 7), {5});
    frmArrU* w = ApriFile("ro", file, true);
    QVERIFY(w && w->Tag().ReadOnly());
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU);
    Clicca(w->Lista(), w->TimerSelezione, 5);
    QVERIFY(!main_->mnuIncolla->isEnabled());
    const std::string prima = w->Tag().Testo();
    main_->mnuIncolla_Click();
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"Read Only File"});
    QCOMPARE(w->Tag().Testo(), prima);
    QCOMPARE(w->Lista()->item(5)->text(), QStringLiteral("16            "));
    Clicca(w->Lista(), w->TimerSelezione, 0);
    QVERIFY(main_->mnuCopia->isEnabled() && !main_->mnuTaglia->isEnabled());
    main_->mnuTaglia_Click();
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"Read Only File", "Read Only File"}));
    QCOMPARE(w->Lista()->item(0)->text(), QStringLiteral("11  Own 0     "));
    QCOMPARE(sys_->clip.ClipKind, 1);
  }

  // The monitor holds no document: its activation turns Cut, Copy and Paste off, and a Copy then
  // leaves the clipboard as it was.
  void monitorNonCopia() {
    frmArrAB* banca = ApriBancaA();
    Clicca(banca->Lista(), banca->TimerSelezione, 0);
    main_->mnuCopia->trigger();
    const std::string clip = sys_->clip.ClipImage.Testo();
    main_->mnuMsgEx->trigger();
    QVERIFY(!main_->mnuCopia->isEnabled() && !main_->mnuTaglia->isEnabled() && !main_->mnuIncolla->isEnabled());
    main_->mnuCopia_Click();
    QCOMPARE(sys_->clip.ClipImage.Testo(), clip);
    QCOMPARE(sys_->clip.ClipKind, 1);
    // Its text box copies its own selection to the system clipboard.
    auto* testo = main_->mdiArea->currentSubWindow()->widget()->findChild<QPlainTextEdit*>("TestoMessaggi");
    QVERIFY(testo);
    testo->setPlainText("F0 42 30 39 4E 0A F7");
    testo->selectAll();
    testo->setFocus();
    QTest::keyClick(testo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("F0 42 30 39 4E 0A F7"));
    QCOMPARE(sys_->clip.ClipImage.Testo(), clip);
  }

  // A program of bank C pasted into a program file: a reference record, " +", "KPCC" in the
  // caption; the Delete key then cuts it again and the file is "KORG" once more.
  void programmaDaBancaC() {
    std::string pcg = "KORG" + std::string(14255 - 4, '\0');
    pcg.replace(88, 640, std::string(640, ' '));
    pcg.replace(88, 10, "Piano 1   ");
    ScriviFileAtomico(Percorso("prog.pcg"), pcg);
    std::string base = Percorso("prog");
    QCOMPARE(main_->OpenPcgFile(base), 0);
    QMdiSubWindow* cornicePcg = main_->mdiArea->currentSubWindow();
    auto* file = qobject_cast<frmPcgUN*>(cornicePcg->widget());
    QVERIFY(file);
    QCOMPARE(file->windowTitle(), QStringLiteral("File Program prog.pcg (1) - MIDI Channel 1"));

    main_->mnuWProgC->trigger();
    auto* bancaC = qobject_cast<frmPcgAE*>(main_->mdiArea->currentSubWindow()->widget());
    QVERIFY(bancaC);
    Clicca(bancaC->Lista(), nullptr, 3);
    QVERIFY(main_->mnuCopia->isEnabled());
    main_->mnuCopia->trigger();
    QCOMPARE(sys_->clip.ClipKind, 7);

    main_->mdiArea->setActiveSubWindow(cornicePcg);
    file->Lista()->clearSelection();
    file->Lista()->setCurrentRow(2);
    file->Lista()->item(2)->setSelected(true);
    main_->AggMenuTagliaCopia();
    QVERIFY(main_->mnuIncolla->isEnabled());
    main_->mnuIncolla->trigger();
    const std::string nome = sys_->nomi.ProgramNames[2].substr(30, 10);
    QCOMPARE(file->Lista()->item(2)->text(), QString::fromLatin1("13 +" + nome));
    QCOMPARE(file->Tag().Sub(3702 + 164 * 2, 164), "\x01\x01\x03"s + std::string(161, '\0'));
    QCOMPARE(file->Tag().Byte(7), 1);
    QCOMPARE(file->windowTitle(), QStringLiteral("File Program prog.pcc (1) - MIDI Channel 1"));

    QTest::keyClick(file->Lista(), Qt::Key_Delete);
    QCOMPARE(file->Lista()->item(2)->text(), QStringLiteral("13"));
    QCOMPARE(file->windowTitle(), QStringLiteral("File Program prog.pcg (1) - MIDI Channel 1"));
    QCOMPARE(sys_->clip.ClipKind, 12);
  }
};

QTEST_MAIN(TstAppunti)
#include "tst_appunti.moc"
