// The user arrangement window sending its whole file: the automatic loading chain of a file the
// user opens, by the options (a table of cases, each with the exact messages that reach the MIDI
// output), Load Arr, Load Pcg/c (through a program-file window already open, or one it opens),
// Load All, a style part without a style file that never sends a style dump, and a program file
// whose program 0 was cut and saved.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "programs/frmPcgUN.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "core/files/FileSty.h"
#include "shell/Istanza.h"
#include "shell/Sistema.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"
#include "support/ProgrammiProva.h"

using namespace vuded;

namespace {

const std::string kArrPlay = "\xF0\x42\x30\x39\x4E\x0A\xF7";
// After a program dump: bank select 0 / 1 and program change 64 on the window's channel (1).
const std::string kDopoProgrammi = std::string("\xB0\x00\x00\xB0\x20\x01\xC0\x40", 8);

// An arrangement file of 7-bit bytes: "KORG", header bytes 4..31, 64 names "Arr <code>", each
// record its name, style 48 (user style 0) with style source 0, then bytes 11..130 = 1.
std::string FileArr() {
  return FileArrDaRecord(IntestazioneArrProgressiva(), [](int i) {
    std::string r = Nome10("Arr " + CodiceVoce(i)) + std::string(121, '\x01');
    r[10] = '0';
    r[11] = '\0';
    return r;
  });
}

// The whole-file dump as the instrument receives it: F0 42 30 3C 64, the 8384 bytes of the 64
// records in groups of seven, each group after a byte of zero top bits (the bytes are 7-bit), F7:
// 9588 bytes.
std::string DumpFile() {
  const std::string dati = FileArr().substr(672);
  std::string out("\xF0\x42\x30\x3C\x64", 5);
  for (std::size_t i = 0; i < dati.size(); i += 7) {
    out.push_back('\0');
    out += dati.substr(i, 7);
  }
  return out + "\xF7";
}

// A style file with one style of 16 bytes, and its dump: the directory (24 bytes) and the 16
// data bytes, 40 bytes packed in five groups of seven and one of five, each after its byte of
// top bits (all 0): 52 bytes in all.
std::string FileStili() {
  std::string f("KORG\x00\x00\x04", 7);
  f.resize(32, '\0');
  f += "My Style 0" + std::string(30, ' ');
  f += std::string("\x00\x00\x00\x00\x10\x00", 6) + std::string(18, '\0');
  f += "My Style 0" + std::string("\x01\x02\x03\x04\x05\x06", 6);
  return f;
}
std::string DumpStili() {
  return std::string("\xF0\x42\x30\x3C\x65", 5) + std::string("\x00\x00\x00\x00\x00\x10\x00\x00", 8) +
         std::string(8, '\0') + std::string(8, '\0') + std::string("\x00\x00\x00\x00My S", 8) +
         std::string("\x00tyle 0\x01", 8) + std::string("\x00\x02\x03\x04\x05\x06", 6) + "\xF7";
}

// The program dump of programs 0 to 2 of the fixture once program 0 was cut: F0 42 30 3C 4C, its
// 164 zero bytes (23 groups of seven zeros, each after its zero byte of top bits; the last three
// go with the first four of program 1), programs 1 and 2, F7: 569 bytes.
std::string DumpProg0VuotoA2() {
  return std::string("\xF0\x42\x30\x3C\x4C", 5) + std::string(23 * 8, '\0') +
         DaHex("0000000050726F67003120202020200A000B0C0D0E0F1011001213141516171800191A1B1C1D1E1F0020212223242526002728292A"
               "2B2C2D002E2F30313233340035363738393A3B003C3D3E3F4041420043444546474849004A4B4C4D4E4F500051525354555657005859"
               "5A5B5C5D5E005F60616263646500666768696A6B6C006D6E6F70717273007475767778797A607B7C7D7E7F00017F020304050607087F"
               "090A0B0C0D0E0F7F101112131415167F1718191A1B1C1D3F1E1F202122235000726F67322020200020200A0B0C0D0E000F1011121314"
               "1500161718191A1B1C001D1E1F20212223002425262728292A002B2C2D2E2F3031003233343536373800393A3B3C3D3E3F0040414243"
               "444546004748494A4B4C4D004E4F50515253540055565758595A5B005C5D5E5F6061620063646566676869006A6B6C6D6E6F70007172"
               "73747576770078797A7B7C7D7E7E7F0001020304057F060708090A0B0C7F0D0E0F101112137F1415161718191A7F1B1C1D1E1F202103"
               "2223F7");
}

}  // namespace

class TstFrmArrUCarica : public QObject, BancoProva {
  Q_OBJECT

  // song.arr (with song.sty and song.pcg when asked) opened through File > Open Arr.
  frmArrU* Apri(bool stili, int programmi) {
    ScriviFileAtomico(Percorso("song.arr"), FileArr());
    if (stili) ScriviFileAtomico(Percorso("song.sty"), FileStili());
    if (programmi > 0) ScriviFileAtomico(Percorso("song.pcg"), FilePcgProva(programmi));
    ApriArrU(Percorso("song.arr"));
    return In<frmArrU>(sys_->fin.FormArrU[1]);
  }

  // Every timer of the window and of the program-file window at rest.
  static bool Fermo(frmArrU* w) {
    for (QTimer* t : w->findChildren<QTimer*>())
      if (t->isActive()) return false;
    return true;
  }
  void AttendiFine(frmArrU* w) {
    QTRY_VERIFY(!sys_->fin.AutoLoadArrU && Fermo(w));
    QTest::qWait(30);
    QVERIFY(Fermo(w));
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    UltimoStile("");
    MostraFinestra();
  }
  void cleanup() { Chiudi(); }

  // Opening a file runs the chain the options allow; the capture holds exactly these messages,
  // in this order.
  void catenaAutomatica_data() {
    QTest::addColumn<bool>("caricaArr");
    QTest::addColumn<bool>("caricaStili");
    QTest::addColumn<bool>("caricaProgrammi");
    QTest::addColumn<bool>("vediProgrammi");  // the program file opens beside the file
    QTest::addColumn<QString>("ultimoStile");
    QTest::addColumn<bool>("fileStili");
    QTest::addColumn<QByteArray>("attesi");
    const auto B = [](const std::string& s) { return QByteArray::fromStdString(s); };
    const std::string prog = DumpProg0a2() + kDopoProgrammi;
    QTest::newRow("all three") << true << true << true << true << "" << true
                               << B(DumpFile() + DumpStili() + kArrPlay + prog);
    QTest::newRow("arrangements only") << true << false << false << false << "" << true << B(DumpFile());
    QTest::newRow("styles only") << false << true << false << false << "other" << true << B(DumpStili() + kArrPlay);
    QTest::newRow("styles already sent") << true << true << false << false << "song" << true << B(DumpFile());
    QTest::newRow("programs only, window opened for them")
        << false << false << true << false << "" << true << B(prog);
    QTest::newRow("none") << false << false << false << false << "" << true << QByteArray();
    QTest::newRow("no style file: no style dump") << true << true << true << true << "" << false
                                                  << B(DumpFile() + prog);
  }
  void catenaAutomatica() {
    QFETCH(bool, caricaArr);
    QFETCH(bool, caricaStili);
    QFETCH(bool, caricaProgrammi);
    QFETCH(bool, vediProgrammi);
    QFETCH(QString, ultimoStile);
    QFETCH(bool, fileStili);
    QFETCH(QByteArray, attesi);
    UltimoStile(ultimoStile.toStdString());
    main_->mnuCaricaArr->setChecked(caricaArr);
    main_->mnuCaricaStiliArr->setChecked(caricaStili);
    sys_->config.OptCaricaPrograms = caricaProgrammi;
    sys_->config.OptVisualizzaPrograms = vediProgrammi;
    frmArrU* w = Apri(fileStili, 3);
    QVERIFY(w);
    QCOMPARE(Inviati(), std::string());  // nothing before the ticks
    AttendiFine(w);
    QCOMPARE(QByteArray::fromStdString(Inviati()), attesi);
    // The chain ends with the window in front (a program-file window the programs step opens comes
    // after it).
    QMdiSubWindow* davanti = caricaProgrammi && !vediProgrammi ? sys_->fin.FormPcgU[1].data() : sys_->fin.FormArrU[1].data();
    QCOMPARE(main_->mdiArea->activeSubWindow(), davanti);
    QVERIFY(!sys_->fin.AttivaDopoLoad);
    if (caricaStili && fileStili && ultimoStile != "song") QCOMPARE(LeggiUltimoSty(sys_->msg), std::string("song"));
    QCOMPARE(ui_->stato, std::string());
  }

  // The one file reopened at start-up runs the chain; with two reopened, neither does.
  void riaperturaAllAvvio_data() {
    QTest::addColumn<int>("file");
    QTest::newRow("one file") << 1;
    QTest::newRow("two files") << 2;
  }
  void riaperturaAllAvvio() {
    QFETCH(int, file);
    main_->mnuCaricaArr->setChecked(true);
    for (int k = 1; k <= file; ++k) {
      const std::string nome = k == 1 ? "song" : "other";
      ScriviFileAtomico(Percorso(nome + ".arr"), FileArr());
      ScriviFileAtomico(Percorso(nome + ".sty"), FileStili());
      sys_->config.ArrWinTab[static_cast<std::size_t>(k)].Path = Percorso(nome);
      sys_->config.ArrWinTab[static_cast<std::size_t>(k)].OpenFlag = 1;
    }
    main_->TimerRiapriArrU_Timer();
    auto* w = qobject_cast<frmArrU*>(sys_->fin.FormArrU[1]->widget());
    QVERIFY(w);
    AttendiFine(w);
    QTest::qWait(50);
    QCOMPARE(QByteArray::fromStdString(Inviati()), QByteArray::fromStdString(file == 1 ? DumpFile() : std::string()));
  }

  // Load Arr clicked: the whole file, then the steps of the chain its tick arms (the styles and
  // the programs as the options ask).
  void loadArrCliccato() {
    frmArrU* w = Apri(true, 3);
    QVERIFY(w);
    AttendiFine(w);
    Inviati();
    main_->mnuCaricaStiliArr->setChecked(false);
    sys_->config.OptCaricaPrograms = true;
    QTest::mouseClick(w->CommLoad, Qt::LeftButton);
    QCOMPARE(ui_->stato, std::string("Loading Arrangement"));
    AttendiFine(w);
    QCOMPARE(Inviati(), DumpFile() + DumpProg0a2() + kDopoProgrammi);
  }

  // Load All: all 64 arrangements, the styles whatever the last style sent, then the programs.
  void loadAll() {
    UltimoStile("song");
    frmArrU* w = Apri(true, 3);
    QVERIFY(w);
    AttendiFine(w);
    Inviati();
    QCOMPARE(w->TimerLoadAll->interval(), 10);
    QTest::mouseClick(w->CommLoadAll, Qt::LeftButton);
    QCOMPARE(ui_->stato, std::string("Loading Arrangement"));
    AttendiFine(w);
    const std::string inviati = Inviati();
    QCOMPARE(inviati.size(), std::size_t{9588 + 52 + 7 + 569 + 8});
    QVERIFY(inviati == DumpFile() + DumpStili() + kArrPlay + DumpProg0a2() + kDopoProgrammi);
    QCOMPARE(w->TimerLoadAll->interval(), 10);  // idle again
    QCOMPARE(ui_->stato, std::string());
    QCOMPARE(main_->EtichettaModo->text(), QStringLiteral("Mode: ARR PLAY"));
  }

  // A file whose style part holds no style file: Load All sends no style dump (and no ARR PLAY
  // of it).
  void loadAllSenzaStili() {
    frmArrU* w = Apri(false, 3);
    QVERIFY(w);
    AttendiFine(w);
    Inviati();
    w->CommLoadAll_Click();
    AttendiFine(w);
    QVERIFY(Inviati() == DumpFile() + DumpProg0a2() + kDopoProgrammi);
  }

  // Load Pcg/c: programs 0 to the last named one of the program file's window (here 10, index 9,
  // in one dump of 1640 bytes packed to 1875); without a program file, the check's message once
  // and nothing sent.
  void loadPcg() {
    frmArrU* w = Apri(true, 10);
    QVERIFY(w);
    AttendiFine(w);
    Inviati();
    w->CommLoadPcg_Click();
    AttendiFine(w);
    const std::string inviati = Inviati();
    QCOMPARE(inviati.size(), std::size_t{6 + 1875 + 8});
    QCOMPARE(inviati.substr(0, 5), std::string("\xF0\x42\x30\x3C\x4C", 5));
    QCOMPARE(inviati.substr(6 + 1875), kDopoProgrammi);
    QVERIFY(sys_->fin.FormPcgU[1]);  // opened for it
    // Again: the window now open is used, not a second one.
    w->CommLoadPcg_Click();
    AttendiFine(w);
    QCOMPARE(Inviati().size(), std::size_t{6 + 1875 + 8});
    QVERIFY(!sys_->fin.FormPcgU[2]);

    EliminaFile(Percorso("song.pcg"));
    sys_->fin.FormPcgU[1]->close();
    QTRY_VERIFY(!sys_->fin.FormPcgU[1]);
    ui_->boxes.clear();
    w->CommLoadPcg_Click();
    AttendiFine(w);
    QCOMPARE(ui_->Testi(), std::vector<std::string>{"File not found"});
    QCOMPARE(ui_->boxes[0].titolo, std::string("Opening song.Pcg/c"));
    QCOMPARE(Inviati(), std::string());
    QVERIFY(!w->TimerLoadPcg->isActive());
  }

  // Program 0 of song.pcg cut in its window (a click on its line, Delete) and the file saved
  // (File > Save): it leaves ten spaces of name and 164 zero bytes of record, and the file is still
  // song.arr's program file. Load Pcg/c sends programs 0 to 2, program 0 empty, from the program
  // window still open or from the file read again.
  void loadPcgDopoTaglioDelProgramma0_data() {
    QTest::addColumn<bool>("chiudiFinestraPcg");
    QTest::newRow("program window kept open") << false;
    QTest::newRow("program window closed") << true;
  }
  void loadPcgDopoTaglioDelProgramma0() {
    QFETCH(bool, chiudiFinestraPcg);
    ScriviFileAtomico(Percorso("song.pcg"), FilePcgProva(3));
    DialogoApriFinto dialogo;
    dialogo.risposta = {Percorso("song.pcg"), 2, false};
    frmMain_mnuOpenPcgU_Click(*main_, dialogo);
    auto* pcg = In<frmPcgUN>(sys_->fin.FormPcgU[1]);
    QVERIFY(pcg);
    QListWidget* lista = pcg->Lista();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    QTRY_VERIFY(!pcg->TimerInvio[1]->isActive());
    QTest::keyClick(lista, Qt::Key_Delete);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("11"));
    main_->mnuSalva->trigger();
    QVERIFY(ui_->boxes.empty());
    const std::string salvato = LeggiFile(Percorso("song.pcg"));
    QCOMPARE(salvato.size(), std::size_t{14255});
    QCOMPARE(salvato.substr(0, 4), std::string("KORG"));
    QCOMPARE(salvato.substr(88, 10), std::string(10, ' '));
    QVERIFY(salvato.substr(3431, 164) == std::string(164, '\0'));
    if (chiudiFinestraPcg) {
      sys_->fin.FormPcgU[1]->close();
      QTRY_VERIFY(!sys_->fin.FormPcgU[1]);
    }

    main_->mnuCaricaArr->setChecked(false);
    main_->mnuCaricaStiliArr->setChecked(false);
    sys_->config.OptCaricaPrograms = false;
    sys_->config.OptVisualizzaPrograms = false;
    frmArrU* w = Apri(true, 0);
    QVERIFY(w);
    AttendiFine(w);
    Inviati();
    QTest::mouseClick(w->CommLoadPcg, Qt::LeftButton);
    QCOMPARE(ui_->Testi(), std::vector<std::string>{});  // the check takes the file
    QCOMPARE(ui_->stato, std::string("Loading Program"));
    AttendiFine(w);
    QCOMPARE(InviatiHex(), Esadecimale(DumpProg0VuotoA2() + kDopoProgrammi));
    QCOMPARE(ui_->stato, std::string());
  }

  // Closing the window with a step armed ends the step with it: nothing is sent afterwards.
  void chiusuraDuranteLaCatena() {
    main_->mnuCaricaArr->setChecked(true);
    frmArrU* w = Apri(true, 3);
    QVERIFY(w);
    QVERIFY(w->TimerCaricaArr->isActive());
    sys_->fin.FormArrU[1]->close();
    QTRY_VERIFY(!sys_->fin.FormArrU[1]);
    QTest::qWait(60);
    QCOMPARE(Inviati(), std::string());
  }
};

QTEST_MAIN(TstFrmArrUCarica)
#include "tst_frmarru_carica.moc"
