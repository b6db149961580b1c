// What the user is told when a file cannot be taken, on every road that opens or saves one: a path
// longer than a window holds ("Path too long", the path shortened as the File menu shortens it),
// and a pipe or a bad file where a document should be (the reading error naming the file). Each
// road is driven through the user's action: the File menu items with the real file dialog, a
// recent-file entry, the Load Pcg/c button of an arrangement file window.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/ApriFile.h"
#include "app/frmMain.h"
#include "arrangements/frmArrU.h"
#include "core/files/FileLayer.h"
#include "core/files/Percorsi.h"
#include "shell/Sistema.h"
#include "support/FileProva.h"
#include "support/FinestreTest.h"
#include "support/ProgrammiProva.h"

using namespace vuded;

namespace {

// The roads.
enum Strada : int {
  StradaApriArr,     // File > Open Arr
  StradaApriPcg,     // File > Open Pcg/c
  StradaRecente,     // the first recent-file entry
  StradaSalvaCome,   // File > Save As on an arrangement file window
  StradaCaricaPcg,   // Load Pcg/c of an arrangement file window
  StradaVediPcg,     // File > Open Arr with Show Program on: its program file opens beside it
};

// What stands under the file's name.
enum Contenuto : int { Tubo, ArrErrato, PcgErrato };

}  // namespace

class TstMessaggiFile : public QObject, BancoProva {
  Q_OBJECT

  // The folder whose name (220 characters) puts every file in it past the 240 characters a window
  // holds.
  std::string CartellaLunga() const { return Percorso(std::string(220, 'd')); }

  // The three characters the shortened path starts with (those of the test folder).
  std::string Inizio() const { return Percorso("").substr(0, 3); }

  // The Preferences that would run a sending chain on opening an arrangement file: all off.
  void NienteCatena() {
    main_->mnuCaricaArr->setChecked(false);
    main_->mnuCaricaStiliArr->setChecked(false);
    sys_->config.OptCaricaPrograms = false;
    sys_->config.OptVisualizzaPrograms = false;
  }

  // song.arr of the test folder open in its window, the options off.
  frmArrU* SongAperto() {
    NienteCatena();
    ScriviFileAtomico(Percorso("song.arr"), FileArrNomi());
    frmArrU* w = ApriArrU(Percorso("song.arr"));
    ui_->boxes.clear();
    return w;
  }

  // The user's action of the road, on path (the file chosen, or the file to save as).
  void Percorri(int strada, const std::string& path) {
    bool visto = true;
    switch (strada) {
      case StradaApriArr:
      case StradaVediPcg:
        visto = false;
        RispondiDialogoFile(path, &visto);
        main_->mnuOpenArrU->trigger();
        break;
      case StradaApriPcg:
        visto = false;
        RispondiDialogoFile(path, &visto);
        main_->mnuOpenPcgU->trigger();
        break;
      case StradaRecente:
        AggRecentFile(*main_, path);
        main_->mnuRecentFile[0]->trigger();
        break;
      case StradaSalvaCome:
        visto = false;
        RispondiDialogoFile(path, &visto);
        main_->mnuSalvaAs->trigger();
        break;
      case StradaCaricaPcg: {
        auto* w = In<frmArrU>(sys_->fin.FormArrU[1]);
        QVERIFY(w);
        QTest::mouseClick(w->CommLoadPcg, Qt::LeftButton);
        QTRY_VERIFY(!w->TimerLoadPcg->isActive());
        break;
      }
      default: break;
    }
    QVERIFY2(visto, "the file dialog was never shown");
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    MostraFinestra();
    Inviati();
  }
  void cleanup() { Chiudi(); }

  // A path past the limit: refused with the text that says so, in the language of the run, the
  // path shortened; nothing opened or written, no slot taken.
  void percorsoTroppoLungo_data() {
    QTest::addColumn<int>("strada");
    QTest::addColumn<int>("lingua");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("testo");  // %1 stands for the path's first three characters
    QTest::addColumn<QString>("titolo");
    QTest::newRow("Open Arr, English") << int(StradaApriArr) << 2 << "song.arr" << "Path too long: %1.../song.arr"
                                       << "Opening song.arr";
    QTest::newRow("Open Arr, Italian") << int(StradaApriArr) << 1 << "song.arr"
                                       << "Percorso troppo lungo: %1.../song.arr" << "Apertura di song.arr";
    QTest::newRow("Open Pcg/c, English") << int(StradaApriPcg) << 2 << "prog.pcg"
                                         << "Path too long: %1.../prog.pcg" << "Opening prog.pcg";
    QTest::newRow("Open Pcg/c, Italian") << int(StradaApriPcg) << 1 << "prog.pcg"
                                         << "Percorso troppo lungo: %1.../prog.pcg" << "Apertura di prog.pcg";
    QTest::newRow("recent file, English") << int(StradaRecente) << 2 << "song.arr"
                                          << "Path too long: %1.../song.arr" << "Opening song.arr";
    QTest::newRow("recent file, Italian") << int(StradaRecente) << 1 << "prog.pcc"
                                          << "Percorso troppo lungo: %1.../prog.pcc" << "Apertura di prog.pcc";
    QTest::newRow("Save As, English") << int(StradaSalvaCome) << 2 << "copy.arr" << "Path too long: %1.../copy.arr"
                                      << "Vuded21 - i5 Plinvar v 2.1 ";
    QTest::newRow("Save As, Italian") << int(StradaSalvaCome) << 1 << "copy.arr"
                                      << "Percorso troppo lungo: %1.../copy.arr" << "Vuded21 - i5 Plinvar v 2.1 ";
  }
  void percorsoTroppoLungo() {
    QFETCH(int, strada);
    QFETCH(int, lingua);
    QFETCH(QString, nome);
    QFETCH(QString, testo);
    QFETCH(QString, titolo);
    if (strada == StradaSalvaCome) QVERIFY(SongAperto());
    sys_->msg.ImpostaLingua(lingua);
    QVERIFY(std::filesystem::create_directory(CartellaLunga()));
    const std::string path = CartellaLunga() + "/" + nome.toStdString();
    if (strada != StradaSalvaCome)
      ScriviFileAtomico(path, nome.endsWith(".arr") ? FileArrNomi() : FilePcgProva(2));
    const int finestre = static_cast<int>(main_->mdiArea->subWindowList().size());

    Percorri(strada, path);

    QCOMPARE(ui_->Testi(), std::vector<std::string>{testo.arg(QString::fromStdString(Inizio())).toStdString()});
    QCOMPARE(ui_->boxes[0].titolo, titolo.toStdString());
    QCOMPARE(static_cast<int>(main_->mdiArea->subWindowList().size()), finestre);
    QCOMPARE(sys_->fin.slot.PcgUSlotUsed[0], std::int16_t(0));
    if (strada == StradaSalvaCome) {
      QVERIFY(!std::filesystem::exists(path));
      QCOMPARE(In<frmArrU>(sys_->fin.FormArrU[1])->Tag().Titolo(), Percorso("song"));
    } else {
      QCOMPARE(sys_->fin.slot.ArrUSlotUsed[0], std::int16_t(0));
    }
  }

  // A pipe, or a file that is not what its name says, where a document should be: the reading
  // error names it, whatever road reaches it; a pipe is left in place and nothing waits on it.
  void erroreDiLettura_data() {
    QTest::addColumn<int>("strada");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("contenuto");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("Open Arr, a pipe") << int(StradaApriArr) << "pipe.arr" << int(Tubo) << "Error reading pipe.arr"
                                      << "Opening pipe.arr";
    QTest::newRow("Open Arr, a bad file") << int(StradaApriArr) << "bad.arr" << int(ArrErrato)
                                          << "Error reading bad.arr" << "Opening bad.arr";
    QTest::newRow("Open Pcg/c, a pipe") << int(StradaApriPcg) << "pipe.pcg" << int(Tubo) << "Error reading pipe.pcg"
                                        << "Opening pipe.pcg";
    QTest::newRow("recent program file, a pipe") << int(StradaRecente) << "pipe.pcc" << int(Tubo)
                                                 << "Error reading pipe.pcc" << "Opening pipe.pcc";
    QTest::newRow("recent arrangement file, a pipe") << int(StradaRecente) << "pipe.arr" << int(Tubo)
                                                     << "Error reading pipe.arr" << "Opening pipe.arr";
    QTest::newRow("Load Pcg/c, the program file a pipe") << int(StradaCaricaPcg) << "song.pcg" << int(Tubo)
                                                         << "Error reading song.pcg" << "Opening song.pcg";
    QTest::newRow("Load Pcg/c, the .pcc a pipe") << int(StradaCaricaPcg) << "song.pcc" << int(Tubo)
                                                 << "Error reading song.pcc" << "Opening song.pcc";
    QTest::newRow("Load Pcg/c, a bad program file") << int(StradaCaricaPcg) << "song.pcg" << int(PcgErrato)
                                                    << "Error reading song.pcg" << "Opening song.pcg";
    QTest::newRow("Show Program, the .pcc a pipe") << int(StradaVediPcg) << "song.pcc" << int(Tubo)
                                                   << "Error reading song.pcc" << "Opening song.pcc";
    QTest::newRow("Show Program, the .pcg a pipe") << int(StradaVediPcg) << "song.pcg" << int(Tubo)
                                                   << "Error reading song.pcg" << "Opening song.pcg";
  }
  void erroreDiLettura() {
    QFETCH(int, strada);
    QFETCH(QString, nome);
    QFETCH(int, contenuto);
    QFETCH(QString, testo);
    QFETCH(QString, titolo);
    if (strada == StradaCaricaPcg) QVERIFY(SongAperto());
    const std::string path = Percorso(nome.toStdString());
    if (contenuto == Tubo) {
      QCOMPARE(mkfifo(path.c_str(), 0644), 0);
    } else if (contenuto == ArrErrato) {
      std::string arr = FileArrNomi();
      arr[681] = 'X';  // record 0's name no longer the name table's first entry
      ScriviFileAtomico(path, arr);
    } else {
      std::string pcg = FilePcgProva(2);
      pcg[3431] = 'X';  // program 0's name no longer the name table's first entry
      ScriviFileAtomico(path, pcg);
    }
    std::string aprire = path;
    if (strada == StradaVediPcg) {
      NienteCatena();
      sys_->config.OptVisualizzaPrograms = true;
      ScriviFileAtomico(Percorso("song.arr"), FileArrNomi());
      aprire = Percorso("song.arr");
    }

    Percorri(strada, aprire);

    QCOMPARE(ui_->Testi(), std::vector<std::string>{testo.toStdString()});
    QCOMPARE(ui_->boxes[0].titolo, titolo.toStdString());
    QVERIFY(!sys_->fin.FormPcgU[1]);
    QCOMPARE(sys_->fin.slot.PcgUSlotUsed[0], std::int16_t(0));
    QCOMPARE(Inviati(), std::string());
    if (contenuto == Tubo) QVERIFY(std::filesystem::is_fifo(path));
    if (strada == StradaRecente) QCOMPARE(TrimDestro(sys_->config.RecentFiles[0]), path);  // not gone: kept
    if (strada == StradaApriArr || strada == StradaRecente) QVERIFY(!sys_->fin.FormArrU[1]);
  }
};

QTEST_MAIN(TstMessaggiFile)
#include "tst_messaggifile.moc"
