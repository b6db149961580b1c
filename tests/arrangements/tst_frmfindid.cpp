// The find window end to end: an ID typed and confirmed, the database on disk, the window on the
// file opened (or reused, or reopened), the arrangement selected and the bytes that reach the
// MIDI output; refused inputs; the bank files; a missing file; an entry whose name is no file name
// of the folder; a close that is cancelled.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <string>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrAB.h"
#include "arrangements/frmArrU.h"
#include "arrangements/frmFindID.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "shell/Sistema.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

const std::string kArrPlay = "\xF0\x42\x30\x39\x4E\x0A\xF7";

// A one-record arrangement dump as the instrument receives it (7-bit data only).
std::string Dump(const std::string& dati) { return DumpDati7('\x64', dati); }

// An arrangement file whose 64 names are lettera + the entry's two-digit code ("S 11" ...), each
// on internal style 3.
std::string FileArr(char lettera) {
  return FileArrDaRecord(std::string(28, '\0'), [lettera](int i) {
    std::string r = Nome10(std::string(1, lettera) + " " + CodiceVoce(i));
    r.resize(131, '\0');
    r[10] = 3;
    return r;
  });
}

std::string RecordDi(const std::string& file, int i) { return file.substr(static_cast<std::size_t>(672 + 131 * i), 131); }

}  // namespace

class TstFrmFindID : public QObject, BancoProva {
  Q_OBJECT

  frmFindID* find_ = nullptr;

  int FinestreArrU() const {
    int n = 0;
    for (int k = 1; k <= 16; ++k)
      if (sys_->fin.FormArrU[static_cast<std::size_t>(k)]) ++n;
    return n;
  }

  frmArrU* FinestraArrU(int slot) const { return In<frmArrU>(sys_->fin.FormArrU[static_cast<std::size_t>(slot)]); }

  frmArrU* ApriConOpen(const std::string& nome) {
    DialogoApriFinto dialogo;
    dialogo.risposta = {Percorso(nome + ".arr"), 1, false};
    frmMain_mnuOpenArrU_Click(*main_, dialogo);
    frmArrU* w = FinestraArrU(sys_->fin.SlotArrU);
    QTest::qWaitFor([this] { return !sys_->fin.AutoLoadArrU; }, 2000);
    return w;
  }

  // Types testo, presses OK and waits for the search's tick.
  void Cerca(const QString& testo) {
    find_->TestoID->setText(testo);
    QTest::mouseClick(find_->CommOK, Qt::LeftButton);
    QVERIFY(find_->TimerRicerca->isActive());
    QTRY_VERIFY(!find_->TimerRicerca->isActive());
  }

  // The selection that the opened window runs on its next ticks.
  static void AttendiSelezione(frmArrU* w) {
    QTRY_VERIFY(!w->TimerFindID->isActive());
    QTRY_VERIFY(!w->TimerSelezione->isActive());
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    BancheNelDir(FileArr('A'), FileArr('B'));
    ScriviFileAtomico(Percorso("song.arr"), FileArr('S'));
    ScriviFileAtomico(Percorso("other.arr"), FileArr('O'));
    ScriviFileAtomico(PathSistema(kNomeFileDB),
                      RecordDBArrProva({{"gone", 7}, {"other", 3}, {"song", 5}}, dir_->path().toStdString()));
    MostraFinestra();
    main_->mnuWFindID->setEnabled(true);
    main_->mnuWFindID->trigger();
    QMdiSubWindow* s = sys_->fin.FormFindID;
    QVERIFY(s);
    find_ = qobject_cast<frmFindID*>(s->widget());
    QVERIFY(find_);
  }

  void cleanup() {
    find_ = nullptr;
    Chiudi();
  }

  void apertura() {
    QCOMPARE(find_->windowTitle(), QStringLiteral("Find Arrangement (ID)"));
    QCOMPARE(find_->Tag().Kind(), 14);
    QCOMPARE(find_->Tag().Lunghezza(), std::size_t{1});
    QCOMPARE(sys_->config.PosFindID[3], 1);
    QCOMPARE(sys_->fin.NumWinTool, std::int16_t{1});
    QVERIFY(!main_->mnuWFindID->isEnabled());
    QCOMPARE(find_->TestoID->maxLength(), 5);
    // The label 300 twips (20 pixels) left of the box and 70 twips (5 pixels) below its top.
    QCOMPARE(find_->EtichettaID->x(), find_->TestoID->x() - 20);
    QCOMPARE(find_->EtichettaID->y(), find_->TestoID->y() + 5);
    // Closing: the item comes back and the window is not reopened at the next start.
    sys_->fin.FormFindID->close();
    QVERIFY(main_->mnuWFindID->isEnabled());
    QCOMPARE(sys_->fin.NumWinTool, std::int16_t{0});
    QCOMPARE(sys_->config.PosFindID[3], 0);
    find_ = nullptr;
  }

  // A file not open: its window opens, the entry of the code is selected and sent.
  void fileChiuso() {
    Cerca(" 512 ");
    QCOMPARE(find_->TestoID->text(), QStringLiteral("512"));
    QCOMPARE(ui_->storiaStato.front(), std::string("Opening ID =512"));
    frmArrU* w = FinestraArrU(1);
    QVERIFY(w);
    QCOMPARE(w->Tag().Titolo(), Percorso("song"));
    AttendiSelezione(w);
    QCOMPARE(w->ApertaDaFindID(), 0);  // the one selection for the find has run
    QCOMPARE(w->Lista()->currentRow(), 1);
    QCOMPARE(Inviati(), Dump(RecordDi(FileArr('S'), 1)) + kArrPlay);
    QCOMPARE(w->TestoID->text(), QStringLiteral(" 5 12"));
    QCOMPARE(sys_->file.IDArr, 5);
    QVERIFY(!sys_->fin.SelDaFindID);
    QCOMPARE(ui_->stato, std::string());
    QVERIFY(ui_->boxes.empty());
  }

  // A file open in a window, normal or minimized: that window is closed and the file opened
  // afresh; never a second window on it.
  void fileAperto_data() {
    QTest::addColumn<bool>("minimizzata");
    QTest::newRow("open") << false;
    QTest::newRow("minimized") << true;
  }
  void fileAperto() {
    QFETCH(bool, minimizzata);
    frmArrU* altra = ApriConOpen("other");
    QVERIFY(altra);
    frmArrU* prima = ApriConOpen("song");
    QVERIFY(prima);
    QCOMPARE(sys_->fin.SlotArrU, 2);
    if (minimizzata) sys_->fin.FormArrU[2]->showMinimized();
    Inviati();
    Cerca("588");
    QCOMPARE(FinestreArrU(), 2);
    frmArrU* w = FinestraArrU(2);
    QVERIFY(w);
    QVERIFY(w != prima);
    QCOMPARE(w->Tag().Titolo(), Percorso("song"));
    AttendiSelezione(w);
    QCOMPARE(w->Lista()->currentRow(), 63);
    QCOMPARE(Inviati(), Dump(RecordDi(FileArr('S'), 63)) + kArrPlay);
  }

  // The open window's closing is cancelled (its changes kept): nothing more is opened.
  void chiusuraAnnullata() {
    frmArrU* prima = ApriConOpen("song");
    QVERIFY(prima);
    prima->Tag().SetByte(4, 1);  // arrangements changed
    ui_->risposte = {RispostaAnnulla};
    Cerca("511");
    QCOMPARE(ui_->boxes.size(), std::size_t{1});  // the save question
    QCOMPARE(FinestreArrU(), 1);
    QCOMPARE(FinestraArrU(1), prima);
    QVERIFY(!sys_->fin.SelDaFindID);
    QCOMPARE(ui_->stato, std::string());
  }

  // The listed file has gone from the folder: the entry is found and the missing file named.
  void fileMancante() {
    Cerca("711");
    QCOMPARE(FinestreArrU(), 0);
    QCOMPARE(ui_->boxes.size(), std::size_t{1});
    QCOMPARE(ui_->boxes[0].testo, std::string("File gone.arr not found"));
    QCOMPARE(ui_->boxes[0].titolo, std::string("Find Arrangement (ID)"));
    QVERIFY(!sys_->fin.slot.ArrUSlotUsed[0]);
  }

  // An entry whose name leads into a subfolder ("a/b") opens nothing, though a file is there.
  void nomeNonValido() {
    QVERIFY(QDir(dir_->path()).mkdir("a"));
    ScriviFileAtomico(Percorso("a/b.arr"), FileArr('X'));
    ScriviFileAtomico(PathSistema(kNomeFileDB), RecordDBArrProva({{"a/b", 9}, {"gone", 7}, {"other", 3}, {"song", 5}},
                                                                 dir_->path().toStdString()));
    QTest::keyClicks(find_->TestoID, "911");
    QTest::mouseClick(find_->CommOK, Qt::LeftButton);
    QVERIFY(find_->TimerRicerca->isActive());
    QTRY_VERIFY(!find_->TimerRicerca->isActive());
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"Invalid file name in i5DBArr: entry left out"}));
    QCOMPARE(ui_->boxes[0].titolo, std::string("Find Arrangement (ID)"));
    QCOMPARE(FinestreArrU(), 0);
    QCOMPARE(Inviati(), std::string());
    QVERIFY(!sys_->fin.SelDaFindID);
    QCOMPARE(ui_->stato, std::string());
  }

  void messaggi_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("too short") << "12" << "ID error";
    QTest::newRow("a letter") << "1a11" << "ID error";
    QTest::newRow("9 last") << "1119" << "ID error";
    QTest::newRow("0 last") << "1190" << "ID error";
    QTest::newRow("0 second-last") << "1101" << "ID error";
    QTest::newRow("not listed") << "911" << "File ID = 911 not found";
    QTest::newRow("file number 0") << "011" << "File ID = 011 not found";
  }
  void messaggi() {
    QFETCH(QString, testo);
    QFETCH(QString, messaggio);
    Cerca(testo);
    QCOMPARE(ui_->boxes.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui_->boxes[0].testo), messaggio);
    QCOMPARE(ui_->boxes[0].titolo, std::string("Find Arrangement (ID)"));
    QCOMPARE(find_->TestoID->text(), testo);
    QCOMPARE(FinestreArrU(), 0);
    QVERIFY(!sys_->fin.SelDaFindID);
    QCOMPARE(ui_->stato, std::string());
  }

  void databaseAssenteODanneggiato() {
    ScriviFileAtomico(PathSistema(kNomeFileDB), "i5DBArr short");
    Cerca("511");
    ScriviFileAtomico(PathSistema(kNomeFileDB), "");
    Cerca("511");
    QCOMPARE(ui_->Testi(), (std::vector<std::string>{"File i5DBArr data error", "File i5DBArr not found"}));
    QVERIFY(LunghezzaFile(PathSistema(kNomeFileDB)) < 0);  // the empty file is deleted
  }

  // 111: bank A, its first entry (the window opened); 288: bank B's last entry, and again with
  // the window already open.
  void banche() {
    Cerca("111");
    QMdiSubWindow* a = sys_->fin.FormArrAB[1];
    QVERIFY(a);
    auto* banca = qobject_cast<frmArrAB*>(a->widget());
    QTRY_VERIFY(!banca->TimerSelezione->isActive());
    QCOMPARE(banca->Lista()->currentRow(), 0);
    QCOMPARE(Inviati(), Dump(RecordDi(FileArr('A'), 0)) + kArrPlay);

    Cerca("288");
    auto* b = qobject_cast<frmArrAB*>(sys_->fin.FormArrAB[2]->widget());
    QTRY_VERIFY(!b->TimerSelezione->isActive());
    QCOMPARE(b->Lista()->currentRow(), 63);
    QCOMPARE(Inviati(), Dump(RecordDi(FileArr('B'), 63)) + kArrPlay);

    Cerca("217");
    QTRY_VERIFY(!b->TimerSelezione->isActive());
    QCOMPARE(b->Lista()->currentRow(), 6);
    QCOMPARE(b->Lista()->selectedItems().size(), 1);
    QCOMPARE(Inviati(), Dump(RecordDi(FileArr('B'), 6)) + kArrPlay);
    QVERIFY(ui_->boxes.empty());
  }
};

QTEST_MAIN(TstFrmFindID)
#include "tst_frmfindid.moc"
