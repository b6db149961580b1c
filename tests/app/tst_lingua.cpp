// The first-run language dialog: its texts, OK only after a choice, Return as OK, closing without
// OK.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app/frmLingua.h"

using vuded::frmLingua;

class TstLingua : public QObject {
  Q_OBJECT
 private slots:
  void testi() {
    frmLingua d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Vuded21 Plinvar v 2.1"));
    QCOMPARE(d.EtichettaScelta->text(), QStringLiteral("Scegliere una lingua / Choose a language"));
    QCOMPARE(d.SceltaLingua[0]->text(), QStringLiteral("Italiano"));
    QCOMPARE(d.SceltaLingua[1]->text(), QStringLiteral("English"));
    QCOMPARE(d.CommOK->text(), QStringLiteral("&OK"));
    QVERIFY(!d.SceltaLingua[0]->isChecked() && !d.SceltaLingua[1]->isChecked());
  }

  void okSoloDopoUnaScelta() {
    frmLingua d;
    d.show();
    QTest::mouseClick(d.CommOK, Qt::LeftButton);
    QVERIFY(d.isVisible());
    QCOMPARE(d.Scelta(), 0);
    QTest::mouseClick(d.SceltaLingua[1], Qt::LeftButton);
    QCOMPARE(d.Lingua(), 2);
    QTest::mouseClick(d.SceltaLingua[0], Qt::LeftButton);
    QCOMPARE(d.Lingua(), 1);
    QTest::mouseClick(d.CommOK, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.Scelta(), 1);
  }

  // Return (or the keypad's Enter) on the focused option does what OK does: nothing before a
  // choice, the choice confirmed after it.
  void invioComeOk_data() {
    QTest::addColumn<int>("tasto");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void invioComeOk() {
    QFETCH(int, tasto);
    frmLingua d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::keyClick(&d, Qt::Key(tasto));
    QVERIFY(d.isVisible());
    QCOMPARE(d.Scelta(), 0);
    QTest::mouseClick(d.SceltaLingua[1], Qt::LeftButton);
    QTest::keyClick(d.SceltaLingua[1], Qt::Key(tasto));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.Scelta(), 2);
  }

  void chiusoSenzaOk() {
    frmLingua d;
    d.show();
    QTest::mouseClick(d.SceltaLingua[1], Qt::LeftButton);
    d.close();
    QVERIFY(!d.Confermata());
    QCOMPARE(d.Scelta(), 0);

    // Escape is not a way out: the dialog stays until OK or the frame closes it.
    frmLingua e;
    e.show();
    QTest::mouseClick(e.SceltaLingua[0], Qt::LeftButton);
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(e.isVisible());
    QTest::mouseClick(e.CommOK, Qt::LeftButton);
    QCOMPARE(e.Scelta(), 1);
  }

  // The dialog is answered from inside its own modal loop. The answer waits a few seconds at most
  // for the dialog to show; a watchdog ends every dialog still open after a few more and fails the
  // test, so a dialog that never shows, or never closes, cannot hang the suite.
  void chiediModale() {
    bool risposto = false;
    QTimer risposta;
    risposta.setSingleShot(true);
    connect(&risposta, &QTimer::timeout, this, [&risposto] {
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<frmLingua*>(QApplication::activeModalWidget()), 3000);
      auto* d = qobject_cast<frmLingua*>(QApplication::activeModalWidget());
      QTest::mouseClick(d->SceltaLingua[1], Qt::LeftButton);
      QTest::mouseClick(d->CommOK, Qt::LeftButton);
      risposto = true;
    });
    bool scaduto = false;
    QTimer guardia;
    guardia.setSingleShot(true);
    connect(&guardia, &QTimer::timeout, this, [&scaduto] {
      scaduto = true;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
          d->QDialog::done(QDialog::Rejected);
    });
    risposta.start(0);
    guardia.start(6000);
    const int scelta = frmLingua::Chiedi();
    guardia.stop();
    risposta.stop();
    QVERIFY2(!scaduto, "the language dialog was still open after 6 s");
    QVERIFY2(risposto, "the language dialog did not show as the modal window");
    QCOMPARE(scelta, 2);
  }
};

QTEST_MAIN(TstLingua)
#include "tst_lingua.moc"
