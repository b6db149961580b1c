// The arrangement bank window end to end: the bank file on disk, the View menu command, the list
// and the styles, a click on an arrangement and the bytes that reach the MIDI output, closing
// with changes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shell/Sistema.h"
#include "app/frmMain.h"
#include "arrangements/ListaColonne.h"
#include "arrangements/frmArrAB.h"
#include "core/files/FileArr.h"
#include "core/files/FileLayer.h"
#include "core/messages/ScriptedPrompts.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

// Bytes from hexadecimal text ("F0 42 ...").
std::string Hex(const char* testo) {
  std::string out;
  std::istringstream in(testo);
  std::string b;
  while (in >> b) out.push_back(static_cast<char>(std::stoi(b, nullptr, 16)));
  return out;
}

struct Stile {
  int numero;
  int fonte;
};

// A bank file: "KORG", 28 header bytes, 64 names, 64 records of 131 bytes. Record i is named
// "Arr " and its code, uses the style stile(i), and record 9 carries a few parameter bytes.
template <class F>
std::string FileBanca(F stile) {
  std::string f = "KORG";
  for (int k = 4; k < 32; ++k) f.push_back(static_cast<char>(k));
  std::string record(64 * 131, '\0');
  for (int i = 0; i < 64; ++i) {
    const std::string nome = "Arr " + std::to_string((i / 8 + 1) * 10 + i % 8 + 1) + "    ";
    f += nome;
    std::string r(131, '\0');
    r.replace(0, 10, nome);
    const Stile s = stile(i);
    r[10] = static_cast<char>(s.numero);
    r[11] = static_cast<char>(s.fonte);
    record.replace(static_cast<std::size_t>(131 * i), 131, r);
  }
  // Arrangement 9 ("22"): name "Pop Ballad", tempo byte 5Ah, transpose -11 (F5h).
  std::string r9 = record.substr(131 * 9, 131);
  r9.replace(0, 10, "Pop Ballad");
  r9[14] = static_cast<char>(0x5A);
  r9[18] = static_cast<char>(0xF5);
  record.replace(131 * 9, 131, r9);
  f.replace(32 + 10 * 9, 10, "Pop Ballad");
  return f + record;
}

}  // namespace

class TstFrmArrAB : public QObject, BancoProva {
  Q_OBJECT

  std::string pathA_;

  // Opens bank A from its file through the View menu; returns the window.
  frmArrAB* ApriBancaA(const std::string& file) {
    ScriviFileAtomico(pathA_, file);
    main_->mnuWArrA_Click();
    return In<frmArrAB>(sys_->fin.FormArrAB[1]);
  }

  // A click on line i, then the tick of the window's timer.
  static void Clicca(frmArrAB* w, int i) {
    QListWidget* lista = w->Lista();
    lista->scrollToItem(lista->item(i));
    const QRect r = lista->visualItemRect(lista->item(i));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QVERIFY(w->TimerSelezione->isActive());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    BancheNelDir();
    pathA_ = sys_->avvio.PathArrA;
    MostraFinestra();
  }

  void cleanup() { Chiudi(); }

  void listaEStili() {
    frmArrAB* w = ApriBancaA(FileBanca([](int) { return Stile{5, 0}; }));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Arrangement A"));
    QCOMPARE(w->Tag().Lunghezza(), std::size_t{10286});
    QCOMPARE(w->Tag().Kind(), 1);
    QVERIFY(!main_->mnuWArrA->isEnabled());
    QCOMPARE(sys_->fin.NumWinArr, std::int16_t{1});
    QCOMPARE(w->TestoID->text(), QStringLiteral(" 1"));
    QVERIFY(!w->CommEdit()->isEnabled());
    QCOMPARE(w->CommClose->text(), QStringLiteral("&Close"));

    QListWidget* lista = w->Lista();
    QCOMPARE(lista->count(), 64);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("11  Arr 11    "));
    QCOMPARE(lista->item(9)->text(), QStringLiteral("22  Pop Ballad"));
    QCOMPARE(lista->item(63)->text(), QStringLiteral("88  Arr 88    "));
    QCOMPARE(lista->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(static_cast<ListaColonne*>(lista)->Colonne(), 4);

    const QString stile5 = QString::fromStdString(sys_->nomi.StyleNames[5]);
    QCOMPARE(w->ComboStili->count(), 64);
    for (int k = 0; k < 64; ++k) QCOMPARE(w->ComboStili->itemText(k), stile5);
    QCOMPARE(w->ComboStili->currentText(), QString());
  }

  // The 64 lines in 4 columns of 16 rows, every one visible whole and no scroll bar, with wide
  // and accented (Latin-1) names in the list's own font; codes 75-88 included.
  void listaQuattroColonneDiSedici() {
    std::string file = FileBanca([](int) { return Stile{5, 0}; });
    const char* const nomi[] = {"WWWWWWWWWW", "Caff\xE8 \xD4l\xE9 ", "MMMMMMMMMM", "\xD1" "and\xFA \xDC" "ber"};
    for (int i = 0; i < 64; ++i) {
      file.replace(32 + 10 * i, 10, nomi[i % 4]);  // the name table and the record's own name
      file.replace(672 + 131 * i, 10, nomi[i % 4]);
    }
    frmArrAB* w = ApriBancaA(file);
    QVERIFY(w);
    QListWidget* lista = w->Lista();
    QVERIFY(!lista->horizontalScrollBar()->isVisible());
    QVERIFY(!lista->verticalScrollBar()->isVisible());
    const QRect vista = lista->viewport()->rect();
    const QFontMetrics fm = lista->fontMetrics();
    for (int i = 0; i < 64; ++i) {
      const QRect r = lista->visualItemRect(lista->item(i));
      QVERIFY2(vista.contains(r), qPrintable(QString("line %1 at %2,%3").arg(i).arg(r.x()).arg(r.y())));
      QVERIFY2(r.width() >= fm.horizontalAdvance(lista->item(i)->text()), qPrintable(QString::number(i)));
      const QRect primaDellaColonna = lista->visualItemRect(lista->item(i / 16 * 16));
      QCOMPARE(r.x(), primaDellaColonna.x());  // column i / 16
      if (i % 16 != 0) QVERIFY(r.y() > lista->visualItemRect(lista->item(i - 1)).y());  // row i % 16
      else if (i > 0) QVERIFY(r.x() > lista->visualItemRect(lista->item(i - 1)).x());
    }
    QCOMPARE(lista->item(63)->text(), QString::fromLatin1("88  \xD1" "and\xFA \xDC" "ber"));
    // The window can be made no smaller than its list.
    sys_->fin.FormArrAB[1]->resize(10, 10);
    QCoreApplication::processEvents();
    for (int i : {15, 48, 63}) QVERIFY(lista->viewport()->rect().contains(lista->visualItemRect(lista->item(i))));
    QVERIFY(!lista->horizontalScrollBar()->isVisible());
  }

  // Records whose style has no name (a number of 80 or more, a non-zero source) are left out of
  // the styles and show an empty style text.
  void stiliSenzaNome_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("fonte");
    QTest::newRow("style 79") << 79 << 0;
    QTest::newRow("style 80") << 80 << 0;
    QTest::newRow("style 255") << 255 << 0;
    QTest::newRow("source 1") << 5 << 1;
  }
  void stiliSenzaNome() {
    QFETCH(int, numero);
    QFETCH(int, fonte);
    frmArrAB* w = ApriBancaA(FileBanca([&](int i) { return i == 9 ? Stile{numero, fonte} : Stile{5, 0}; }));
    QVERIFY(w);
    const bool conNome = numero < 80 && fonte == 0;
    QCOMPARE(w->ComboStili->count(), conNome ? 64 : 63);
    Clicca(w, 9);
    QCOMPARE(w->ComboStili->currentText(),
             conNome ? QString::fromStdString(sys_->nomi.StyleNames[static_cast<std::size_t>(numero)]) : QString());
    Clicca(w, 8);
    QCOMPARE(w->ComboStili->currentText(), QString::fromStdString(sys_->nomi.StyleNames[5]));
  }

  void clickInviaArrangementEArrPlay() {
    frmArrAB* w = ApriBancaA(FileBanca([](int) { return Stile{5, 0}; }));
    QVERIFY(w);
    QCOMPARE(Inviati(), std::string());

    QListWidget* lista = w->Lista();
    const QRect r = lista->visualItemRect(lista->item(9));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    // First phase: the status text and the name; nothing sent yet.
    QCOMPARE(ui_->stato, std::string("Loading Arrangement"));
    QVERIFY(ui_->clessidra);
    QCOMPARE(main_->EtichettaArrInviato->text(), QStringLiteral("Pop Ballad"));
    QVERIFY(w->TimerSelezione->isActive());
    QCOMPARE(Inviati(), std::string());

    QTRY_VERIFY(!w->TimerSelezione->isActive());
    // Arrangement dump of record 9 (131 bytes packed 7 to 8), then ARR PLAY.
    const std::string atteso = Hex(
        "F0 42 30 3C 64"
        " 00 50 6F 70 20 42 61 6C"   // "Pop Bal"
        " 00 6C 61 64 05 00 00 00"   // "lad", style 5, source 0, 0, 0
        " 10 5A 00 00 00 75 00 00"   // tempo 5Ah; F5h has its top bit in the group's first byte
        " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
        " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
        " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
        " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
        " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
        " 00 00 00 00 00 00"         // the last 5 bytes
        " F7"
        " F0 42 30 39 4E 0A F7");
    QCOMPARE(atteso.size(), std::size_t{156 + 7});
    QCOMPARE(Inviati(), atteso);

    QCOMPARE(w->TestoID->text(), QStringLiteral(" 1 22"));
    QCOMPARE(w->ComboStili->currentText(), QString::fromStdString(sys_->nomi.StyleNames[5]));
    QVERIFY(w->CommEdit()->isEnabled());
    QVERIFY(main_->mnuCopia->isEnabled());
    QVERIFY(!main_->mnuTaglia->isEnabled());
    QVERIFY(!main_->mnuIncolla->isEnabled());
    QCOMPARE(ui_->stato, std::string());
    QVERIFY(!ui_->clessidra);
    QCOMPARE(sys_->strumento.ModoStrumento, 0);
    QCOMPARE(main_->EtichettaModo->text(), QStringLiteral("Mode: ARR PLAY"));
    QVERIFY(w->TimerSelezione->interval() == 10);

    // ARR PLAY alone.
    QTest::mouseClick(w->CommArrPlay, Qt::LeftButton);
    QCOMPARE(Inviati(), Hex("F0 42 30 39 4E 0A F7"));
  }

  void dueClickPrimaDelTickUnSoloInvio() {
    frmArrAB* w = ApriBancaA(FileBanca([](int) { return Stile{5, 0}; }));
    QVERIFY(w);
    w->Lista()->setCurrentRow(3);
    w->Lista()->setCurrentRow(4);
    QCOMPARE(main_->EtichettaArrInviato->text(), QStringLiteral("Arr 15"));
    QTRY_VERIFY(!w->TimerSelezione->isActive());
    const std::string inviati = Inviati();
    QCOMPARE(inviati.size(), std::size_t{156 + 7});
    QCOMPARE(inviati.substr(6, 7), std::string("Arr 15 "));  // after the first group byte
    QCOMPARE(w->TestoID->text(), QStringLiteral(" 1 15"));
  }

  void findSelezionaVoceAllApertura() {
    sys_->fin.SelDaFindID = true;
    sys_->fin.IndiceFindID = 63;
    frmArrAB* w = ApriBancaA(FileBanca([](int) { return Stile{5, 0}; }));
    QVERIFY(w);
    QVERIFY(!sys_->fin.SelDaFindID);
    QVERIFY(w->Lista()->item(63)->isSelected());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
    QCOMPARE(w->TestoID->text(), QStringLiteral(" 1 88"));
    QCOMPARE(Inviati().size(), std::size_t{156 + 7});
  }

  void clickDestroSenzaSelezioneDisabilitaCopia() {
    frmArrAB* w = ApriBancaA(FileBanca([](int) { return Stile{5, 0}; }));
    QVERIFY(w);
    main_->mnuCopia->setEnabled(true);
    QListWidget* lista = w->Lista();
    QTest::mouseClick(lista->viewport(), Qt::RightButton, {}, lista->visualItemRect(lista->item(2)).center());
    QVERIFY(!main_->mnuCopia->isEnabled());
    QVERIFY(lista->selectedItems().isEmpty());  // the right button selects nothing
    QVERIFY(!w->TimerSelezione->isActive());
    main_->mnuModifica->hide();
  }

  // The editor: opened on the selection; a new selection refreshes it, asking first about its
  // changes (Yes writes them back, No discards them).
  void editorSegueLaSelezione_data() {
    QTest::addColumn<int>("risposta");
    QTest::addColumn<QStringList>("attese");
    QTest::newRow("yes") << int(RispostaSi)
                         << QStringList{"AggFileArr", "EstraiArr 2 Arr 13    ", "VisualizzaArr"};
    QTest::newRow("no") << int(RispostaNo) << QStringList{"EstraiArr 2 Arr 13    ", "VisualizzaArr"};
  }
  void editorSegueLaSelezione() {
    QFETCH(int, risposta);
    QFETCH(QStringList, attese);
    ScriviFileAtomico(pathA_, FileBanca([](int) { return Stile{5, 0}; }));
    QVERIFY(CaricaFileArr(pathA_, sys_->file, sys_->msg) == ArrCaricato);
    sys_->fin.CurBankAB = 1;
    EditorFinto& editor = NuovoEditorFinto();
    QMdiSubWindow* cornice = frmArrAB::Mostra(*main_, editor);
    auto* w = qobject_cast<frmArrAB*>(cornice->widget());
    QVERIFY(w);

    Clicca(w, 9);
    QVERIFY(editor.chiamate.empty());
    QTest::mouseDClick(w->Lista()->viewport(), Qt::LeftButton, {},
                       w->Lista()->visualItemRect(w->Lista()->item(9)).center());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
    QCOMPARE(editor.chiamate, (std::vector<std::string>{"EstraiArr 9 Pop Ballad", "MostraEditArr"}));
    QVERIFY(!w->CommEdit()->isEnabled());

    editor.chiamate.clear();
    editor.modificato = true;
    ui_->risposte = {risposta};
    Clicca(w, 2);
    QCOMPARE(ui_->boxes.back().titolo, std::string("Edit Arrangement"));
    QCOMPARE(ui_->boxes.back().pulsanti, Pulsanti::SiNo);
    std::vector<std::string> attesi;
    for (const QString& a : attese) attesi.push_back(a.toStdString());
    QCOMPARE(editor.chiamate, attesi);
    QVERIFY(!w->CommEdit()->isEnabled());  // the editor is open
    QCOMPARE(Inviati().size(), std::size_t{2 * (156 + 7)});
  }

  // Closing while the editor is open on this bank: the editor closes first; when it stays open
  // the window stays too, but the question about the bank's changes is still asked (and Yes
  // still saves).
  void chiusuraConEditorAperto() {
    ScriviFileAtomico(pathA_, FileBanca([](int) { return Stile{5, 0}; }));
    QVERIFY(CaricaFileArr(pathA_, sys_->file, sys_->msg) == ArrCaricato);
    sys_->fin.CurBankAB = 1;
    EditorFinto& editor = NuovoEditorFinto();
    editor.aperto = true;
    editor.kindSorgente = 1;
    editor.chiude = false;
    QPointer<QMdiSubWindow> cornice = frmArrAB::Mostra(*main_, editor);
    auto* w = qobject_cast<frmArrAB*>(cornice->widget());
    w->Tag().Scrivi(WinImage::PosNomeArr(0), "Saved Arr ");
    w->Tag().SetArrModificati(true);
    ui_->risposte = {RispostaSi};
    QVERIFY(!cornice->close());
    QCOMPARE(editor.chiamate, std::vector<std::string>{"ChiudiEditArr"});
    QCOMPARE(LeggiFile(pathA_).substr(32, 10), std::string("Saved Arr "));
    QVERIFY(!w->Tag().ArrModificati());

    editor.chiude = true;
    QVERIFY(cornice->close());
    QTRY_VERIFY(!cornice);
    QVERIFY(!editor.aperto);
  }

  // The saved position: taken at closing, with the open flag kept only while the program exits;
  // the next opening uses it only then (a cleared flag opens the window at the top left).
  void posizioneSalvata_data() {
    QTest::addColumn<bool>("inChiusura");
    QTest::newRow("window closed") << false;
    QTest::newRow("program exiting") << true;
  }
  void posizioneSalvata() {
    QFETCH(bool, inChiusura);
    const std::string file = FileBanca([](int) { return Stile{5, 0}; });
    frmArrAB* w = ApriBancaA(file);
    QVERIFY(w);
    QCOMPARE(w->Tag().StatoRiapertura(), 1);
    QPointer<QMdiSubWindow> cornice = sys_->fin.FormArrAB[1];
    cornice->move(20, 10);
    sys_->avvio.AppInChiusura = inChiusura;
    QVERIFY(cornice->close());
    const WinPosRec& pos = sys_->config.WinPosAB[1];
    QCOMPARE(pos.Top, PixelATwips(10));
    QCOMPARE(pos.Left, PixelATwips(20));
    QCOMPARE(pos.OpenFlag, inChiusura ? 1 : 0);
    QTRY_VERIFY(!cornice);

    sys_->avvio.AppInChiusura = false;
    QVERIFY(ApriBancaA(file));
    QCOMPARE(sys_->fin.FormArrAB[1]->pos(), inChiusura ? QPoint(20, 10) : QPoint(0, 0));
  }

  // Closing with changed arrangements: Cancel keeps the window, a failed save keeps it with its
  // changes, No closes without writing, Yes writes the bank file.
  void chiusuraConModifiche() {
    const std::string file = FileBanca([](int) { return Stile{5, 0}; });
    frmArrAB* w = ApriBancaA(file);
    QVERIFY(w);
    QPointer<QMdiSubWindow> cornice = sys_->fin.FormArrAB[1];
    w->Tag().SetArrModificati(true);

    ui_->risposte = {RispostaAnnulla};
    QVERIFY(!cornice->close());
    QVERIFY(cornice);
    QCOMPARE(ui_->boxes.back().titolo, std::string("Arrangement A"));

    // Yes, but the bank file cannot be written: the window stays, still changed.
    sys_->avvio.PathArrA = Percorso("nessuna/cartella/i5ArrA");
    ui_->risposte = {RispostaSi};
    QVERIFY(!cornice->close());
    QVERIFY(cornice);
    QVERIFY(w->Tag().ArrModificati());
    QCOMPARE(LeggiFile(pathA_), file);

    // Yes with the bank file writable: written, window closed.
    sys_->avvio.PathArrA = pathA_;
    w->Tag().Scrivi(WinImage::PosNomeArr(0), "Saved Arr ");
    ui_->risposte = {RispostaSi};
    QVERIFY(cornice->close());
    QTRY_VERIFY(!cornice);
    QCOMPARE(LeggiFile(pathA_).substr(32, 10), std::string("Saved Arr "));
    QVERIFY(main_->mnuWArrA->isEnabled());
    QCOMPARE(sys_->fin.NumWinArr, std::int16_t{0});
    QCOMPARE(sys_->config.WinPosAB[1].OpenFlag, 0);

    // No: closed, nothing written.
    w = ApriBancaA(file);
    QVERIFY(w);
    cornice = sys_->fin.FormArrAB[1];
    w->Tag().Scrivi(WinImage::PosNomeArr(0), "Discarded ");
    w->Tag().SetArrModificati(true);
    ui_->risposte = {RispostaNo};
    QVERIFY(cornice->close());
    QTRY_VERIFY(!cornice);
    QCOMPARE(LeggiFile(pathA_), file);
  }
};

QTEST_MAIN(TstFrmArrAB)
#include "tst_frmarrab.moc"
