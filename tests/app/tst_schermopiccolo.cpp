// A run on an 800 x 600 screen after a run on a larger one: the main window restored from its
// settings file ends whole on the screen with its status line in sight, and the tool windows
// opened from the View menu at places saved past the MDI area's edges end whole in the area.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <QtTest>
#include <cstdio>
#include <string>

#include "app/frmMain.h"
#include "core/files/CartellaSistema.h"
#include "core/files/FileLayer.h"
#include "shell/Config.h"
#include "support/FinestreTest.h"
#include "support/SchermiProva.h"

using namespace vuded;

namespace {

const QRect kSchermo(0, 0, 800, 600);

// A 16-bit value of the settings file, high byte first.
void Parola(std::string& rec, std::size_t offset, int v) {
  rec[offset] = static_cast<char>(v >> 8);
  rec[offset + 1] = static_cast<char>(v & 0xFF);
}

QString Misure(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class TstSchermoPiccolo : public QObject, BancoProva {
  Q_OBJECT

  // Record 1 of the settings file of a run in English, the status line on, the main window left
  // in its normal state at top, left, altezza x larghezza (twips as stored: Top and Left plus
  // 16000).
  static std::string Record1(int top, int left, int altezza, int larghezza) {
    std::string rec(250, '\0');
    rec.replace(0, 7, "Vuded21");
    rec[24] = 2;
    rec[26] = 1;
    Parola(rec, 108, top);
    Parola(rec, 110, left);
    Parola(rec, 112, altezza);
    Parola(rec, 114, larghezza);
    rec[116] = 0;
    return rec;
  }

  // The start-up up to the main window shown, from the settings file rec.
  void Avvia(const std::string& rec) {
    ScriviFileAtomico(PathSistema(kNomeFileConfig), rec);
    QVERIFY(CaricaConfig(sys_->config, sys_->strumento, sys_->msg, [] { return 2; }));
    main_ = std::make_unique<frmMain>(*sys_);
    main_->MDIForm_Load();
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  }

 private slots:
  void init() {
    if (!Prepara()) return;
  }
  void cleanup() { Chiudi(); }

  // The main window saved at 1600 x 1000: fitted to the screen with its frame, in its normal
  // state, not below its minimum (400 x 300), its status line whole on the screen.
  void principaleSalvataPiuGrande() {
    // Placed at 100, 80, 1600 x 1000 pixels: Top 1200 twips, Left 1500, Height 15000, Width 24000.
    Avvia(Record1(17200, 17500, 15000, 24000));
    frmMain& w = *main_;
    QVERIFY(!w.isMaximized() && !w.isMinimized());
    QVERIFY2(kSchermo.contains(w.frameGeometry()), qPrintable(Misure(w.frameGeometry())));
    QVERIFY(w.width() >= 400 && w.height() >= 300);
    QVERIFY(w.BarraStato->isVisible());
    const QRect barra(w.BarraStato->mapToGlobal(QPoint(0, 0)), w.BarraStato->size());
    QVERIFY2(kSchermo.contains(barra), qPrintable(Misure(barra)));
  }

  // In a main window that fits the screen (0, 0, 760 x 520 pixels), a tool window whose saved
  // place leaves its title bar in the MDI area but its frame past the area's right and bottom
  // edges (Left 9000 twips = 600 pixels, Top 6000 = 400), opened from its View item: its frame
  // ends whole in the area. The monitor's saved size, 1000 x 800 pixels, is larger than the area.
  void strumentiOltreLArea_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<int>("offset");  // its Top in record 1; Left follows
    QTest::newRow("keyboard") << "mnuTastiera" << 137;
    QTest::newRow("global parameters") << "mnuGlobalParam" << 132;
    QTest::newRow("MIDI monitor") << "mnuMsgEx" << 142;
  }
  void strumentiOltreLArea() {
    QFETCH(QString, voce);
    QFETCH(int, offset);
    std::string rec = Record1(16000, 16000, 7800, 11400);
    Parola(rec, static_cast<std::size_t>(offset), 6000);
    Parola(rec, static_cast<std::size_t>(offset) + 2, 25000);  // 9000 plus 16000
    Parola(rec, 104, 12000);  // the monitor's height, 800 pixels
    Parola(rec, 106, 15000);  // its width, 1000 pixels
    Avvia(rec);
    QAction* a = main_->findChild<QAction*>(voce);
    QVERIFY(a);
    a->trigger();
    QMdiSubWindow* s = main_->mdiArea->activeSubWindow();
    QVERIFY(s);
    const QRect area = main_->mdiArea->viewport()->rect();
    QVERIFY2(area.contains(s->geometry()), qPrintable(Misure(s->geometry()) + " in " + Misure(area)));
    QVERIFY(s->width() >= s->minimumWidth() && s->height() >= s->minimumHeight());
  }
};

// The screen is set before the application is built; on another platform, whose screens stay
// the machine's, the suite reports itself skipped (77).
int main(int argc, char** argv) {
  SchermiOffscreen({kSchermo});
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  if (!SchermiCome({kSchermo})) {
    std::fprintf(stderr, "skipped: needs one 800 x 600 screen, the offscreen platform "
                         "(QT_QPA_PLATFORM=offscreen)\n");
    return 77;
  }
  TstSchermoPiccolo prova;
  return QTest::qExec(&prova, argc, argv);
}

#include "tst_schermopiccolo.moc"
