// The global-parameter editor window end to end: opened from View > Global Parameters, a value
// changed (the whole set sent as a global dump on the global channel), another set chosen, the
// global channel, GLOBAL, the resets, closing and what the settings file keeps; the bytes read
// back from the capture output. And the window fits a main window of 800 x 600.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>
#include <string>

#include "app/frmMain.h"
#include "programs/frmGlobalParam.h"
#include "shell/Config.h"
#include "shell/CursoreVerticale.h"
#include "shell/Sistema.h"
#include "support/CursoriProva.h"
#include "support/FinestreTest.h"
#include "support/TestiTagliati.h"

using namespace vuded;

namespace {

const std::string kZeri8 = "00 00 00 00 00 00 00 00";

}  // namespace

class TstFrmGlobalParam : public QObject, BancoProva {
  Q_OBJECT

  frmGlobalParam* Finestra() const { return In<frmGlobalParam>(sys_->fin.FormGlobalParam); }

  frmGlobalParam* Apri() {
    main_->mnuGlobalParam->trigger();
    return Finestra();
  }

  // The last global dump among the bytes sent.
  static std::string UltimoDump(const std::string& hex) {
    const std::size_t i = hex.rfind("F0 42");
    return i == std::string::npos ? std::string() : hex.substr(i);
  }

 private slots:
  void init() {
    if (!Prepara()) return;
    MostraFinestra({800, 600});
  }
  void cleanup() { Chiudi(); }

  void aperturaEModifica() {
    frmGlobalParam* g = Apri();
    QVERIFY(g);
    QVERIFY(!main_->mnuGlobalParam->isEnabled());
    QCOMPARE(sys_->fin.NumWinTool, 1);
    QCOMPARE(g->windowTitle(), QStringLiteral("Global Parameters"));
    QCOMPARE(g->CommClose->text(), QStringLiteral("&Close"));
    QCOMPARE(g->ListaSet->currentRow(), 0);
    // The "DEFAULT" set went out at least once.
    const std::string apertura = InviatiHex();
    QCOMPARE(UltimoDump(apertura), "F0 42 30 3C 51 " + kZeri8 + " " + kZeri8 + " " + kZeri8 + " " +
                                       kZeri8 + " F7");

    // Master tune one step down by its lower arrow: -1, stored 255.
    MuoviCursore(g->CursoreMasterTune, Mossa::FrecciaGiu);
    QCOMPARE(g->EtichettaMasterTune->text(), QStringLiteral("-1"));
    QCOMPARE(InviatiHex(), "F0 42 30 3C 51 01 7F 00 00 00 00 00 00 " + kZeri8 + " " + kZeri8 + " " +
                               kZeri8 + " F7");
    QCOMPARE(sys_->config.MatGlobalParam[0][0], 255);

    // The global channel " 3": nothing sent; GLOBAL goes out on channel 2.
    g->ComboParametri[kComboCanale]->setCurrentIndex(2);
    QCOMPARE(InviatiHex(), std::string());
    QCOMPARE(sys_->strumento.GlobalChannel, 2);
    QCOMPARE(static_cast<int>(CodificaRecord1(sys_->config, 2, sys_->strumento.GlobalChannel,
                                              std::string(250, '\0'))[28]), 2);
    g->CommGlobal->click();
    QCOMPARE(InviatiHex(), std::string("F0 42 32 39 4E 04 F7"));
    QCOMPARE(sys_->strumento.ModoStrumento, 2);

    // Damper "-": column 2 = 1.
    g->SceltaDamperMeno->click();
    QCOMPARE(InviatiHex(), "F0 42 32 3C 51 01 7F 00 01 00 00 00 00 " + kZeri8 + " " + kZeri8 + " " +
                               kZeri8 + " F7");
  }

  // Another set: the edits stay in the old one, the new one is shown and sent; closing keeps it as
  // the set shown last, and the settings record holds the user sets.
  void altroSetEChiusura() {
    sys_->config.MatGlobalParam[9][0] = 1;
    sys_->config.MatGlobalParam[3][19] = 7;  // "User 3": velocity curve " 8"
    frmGlobalParam* g = Apri();
    QCOMPARE(g->ListaSet->currentRow(), 1);
    g->ComboParametri[0]->setCurrentIndex(24);  // key transpose "-12"
    QCOMPARE(sys_->config.MatGlobalParam[1][1], 244);
    InviatiHex();
    g->ListaSet->setCurrentRow(3);
    QCOMPARE(UltimoDump(InviatiHex()), "F0 42 30 3C 51 " + kZeri8 + " " + kZeri8 +
                                           " 00 00 00 00 00 00 07 00 " + kZeri8 + " F7");
    QCOMPARE(g->ComboParametri[1]->currentIndex(), 7);
    QCOMPARE(g->ComboParametri[0]->currentIndex(), 12);
    QCOMPARE(sys_->config.MatGlobalParam[1][1], 244);

    g->CommClose->click();
    QTRY_VERIFY(!sys_->fin.FormGlobalParam);
    QVERIFY(main_->mnuGlobalParam->isEnabled());
    QCOMPARE(sys_->fin.NumWinTool, 0);
    QCOMPARE(sys_->config.MatGlobalParam[9][0], 3);
    std::string atteso(250, '\0');
    atteso[1] = static_cast<char>(244);
    atteso[2 * 23 + 19] = 7;
    atteso[184] = 3;
    QVERIFY(CodificaRecord(37, sys_->config, std::string(250, '\0')) == atteso);

    g = Apri();
    QCOMPARE(g->ListaSet->currentRow(), 3);
  }

  void resets() {
    sys_->config.MatGlobalParam[9][0] = 2;
    sys_->config.MatGlobalParam[2][0] = 10;
    sys_->config.MatGlobalParam[2][7] = 206;
    frmGlobalParam* g = Apri();
    QCOMPARE(g->CursoriScalaUtente[0]->value(), -50);
    QCOMPARE(g->EtichetteScalaUtente[0]->text(), QStringLiteral("-50"));
    InviatiHex();
    g->CommResetMT->click();
    QCOMPARE(UltimoDump(InviatiHex()), "F0 42 30 3C 51 " + kZeri8 + " 01 4E 00 00 00 00 00 00 " + kZeri8 +
                                           " " + kZeri8 + " F7");
    QCOMPARE(g->CursoreMasterTune->value(), 0);
    g->SchedeParametri->setCurrentIndex(1);
    g->CommResetUS->click();
    QCOMPARE(UltimoDump(InviatiHex()), "F0 42 30 3C 51 " + kZeri8 + " " + kZeri8 + " " + kZeri8 + " " +
                                           kZeri8 + " F7");
    QCOMPARE(g->CursoriScalaUtente[0]->value(), 0);
  }

  // Each way of moving the master tune or a user-scale slider by a step or a page, on the slider
  // itself: up raises the value, down lowers it; the set goes out with the new value.
  void versoDeiCursori_data() {
    QTest::addColumn<int>("cursore");  // -1 master tune, 0..11 the user scale C..B
    QTest::addColumn<Mossa>("mossa");
    QTest::addColumn<int>("dopo");
    QTest::addColumn<QString>("dati");  // the dump's 32 data bytes
    const QString z8 = QString::fromStdString(kZeri8);
    const QString coda = z8 + " " + z8 + " " + z8;
    QTest::newRow("Master tune, upper arrow") << -1 << Mossa::FrecciaSu << 1 << "00 01 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, lower arrow") << -1 << Mossa::FrecciaGiu << -1 << "01 7F 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, trough above") << -1 << Mossa::PaginaSopra << 10 << "00 0A 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, trough below") << -1 << Mossa::PaginaSotto << -10 << "01 76 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, wheel up") << -1 << Mossa::RotellaSu << 1 << "00 01 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, wheel down") << -1 << Mossa::RotellaGiu << -1 << "01 7F 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, Up") << -1 << Mossa::TastoSu << 1 << "00 01 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, Down") << -1 << Mossa::TastoGiu << -1 << "01 7F 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, Page Up") << -1 << Mossa::TastoPagSu << 10 << "00 0A 00 00 00 00 00 00 " + coda;
    QTest::newRow("Master tune, Page Down") << -1 << Mossa::TastoPagGiu << -10 << "01 76 00 00 00 00 00 00 " + coda;
    // C# is column 8, the second byte of the second group of seven.
    const QString prima = z8 + " ", dopo = " " + z8 + " " + z8;
    QTest::newRow("C#, upper arrow") << 1 << Mossa::FrecciaSu << 1 << prima + "00 00 01 00 00 00 00 00" + dopo;
    QTest::newRow("C#, lower arrow") << 1 << Mossa::FrecciaGiu << -1 << prima + "02 00 7F 00 00 00 00 00" + dopo;
    QTest::newRow("C#, trough above") << 1 << Mossa::PaginaSopra << 10 << prima + "00 00 0A 00 00 00 00 00" + dopo;
    QTest::newRow("C#, trough below") << 1 << Mossa::PaginaSotto << -10 << prima + "02 00 76 00 00 00 00 00" + dopo;
    QTest::newRow("C#, wheel up") << 1 << Mossa::RotellaSu << 1 << prima + "00 00 01 00 00 00 00 00" + dopo;
    QTest::newRow("C#, Up") << 1 << Mossa::TastoSu << 1 << prima + "00 00 01 00 00 00 00 00" + dopo;
  }
  void versoDeiCursori() {
    QFETCH(int, cursore);
    QFETCH(Mossa, mossa);
    QFETCH(int, dopo);
    QFETCH(QString, dati);
    frmGlobalParam* g = Apri();
    CursoreVerticale* c = cursore < 0 ? g->CursoreMasterTune : g->CursoriScalaUtente[static_cast<std::size_t>(cursore)];
    QLabel* etichetta =
        cursore < 0 ? g->EtichettaMasterTune : g->EtichetteScalaUtente[static_cast<std::size_t>(cursore)];
    g->SchedeParametri->setCurrentIndex(cursore < 0 ? 0 : 1);
    QApplication::processEvents();
    QCOMPARE(c->value(), 0);
    InviatiHex();
    const RotellaUnPasso rotella;
    MuoviCursore(c, mossa);
    QCOMPARE(c->value(), dopo);
    QCOMPARE(etichetta->text(), QString::number(dopo));
    QCOMPARE(QString::fromStdString(InviatiHex()), "F0 42 30 3C 51 " + dati + " F7");
  }

  // At 50 the thumb stands at the top of the trough, at -50 at its bottom.
  void cinquantaInAlto() {
    frmGlobalParam* g = Apri();
    QApplication::processEvents();
    g->CursoreMasterTune->setValue(50);
    QVERIFY(ParteCursore(g->CursoreMasterTune, QStyle::SC_ScrollBarSubPage).height() <= 0);
    QVERIFY(ParteCursore(g->CursoreMasterTune, QStyle::SC_ScrollBarAddPage).height() > 0);
    g->CursoreMasterTune->setValue(-50);
    QVERIFY(ParteCursore(g->CursoreMasterTune, QStyle::SC_ScrollBarSubPage).height() > 0);
    QVERIFY(ParteCursore(g->CursoreMasterTune, QStyle::SC_ScrollBarAddPage).height() <= 0);
  }

  void entraIn800x600() {
    for (int lingua : {2, 1}) {
      sys_->msg.ImpostaLingua(lingua);
      frmGlobalParam* g = Apri();
      QVERIFY(g);
      QApplication::processEvents();
      QMdiSubWindow* s = sys_->fin.FormGlobalParam;
      QVERIFY2(NellArea(s), qPrintable(MisureNellArea(s)));
      for (int tab : {0, 1}) {
        g->SchedeParametri->setCurrentIndex(tab);
        QApplication::processEvents();
        const QStringList tagliati = TestiTagliatiPagina(g, g->windowTitle() + QStringLiteral(" page %1").arg(tab),
                                                         SpazioPulsanti::TestoEMinimo);
        QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QLatin1Char('\n'))));
      }
      s->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
};

QTEST_MAIN(TstFrmGlobalParam)
#include "tst_frmglobalparam.moc"
