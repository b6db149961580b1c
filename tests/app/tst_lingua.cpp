// The first-run language dialog: its texts, OK only after a choice, closing without OK.
#include <QApplication>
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
    QCOMPARE(d.Label1->text(), QStringLiteral("Scegliere una lingua / Choose a language"));
    QCOMPARE(d.Option1[0]->text(), QStringLiteral("Italiano"));
    QCOMPARE(d.Option1[1]->text(), QStringLiteral("English"));
    QCOMPARE(d.CommOK->text(), QStringLiteral("&OK"));
    QVERIFY(!d.Option1[0]->isChecked() && !d.Option1[1]->isChecked());
  }

  void okSoloDopoUnaScelta() {
    frmLingua d;
    d.show();
    QTest::mouseClick(d.CommOK, Qt::LeftButton);
    QVERIFY(d.isVisible());
    QCOMPARE(d.Scelta(), 0);
    QTest::mouseClick(d.Option1[1], Qt::LeftButton);
    QCOMPARE(d.Lingua(), 2);
    QTest::mouseClick(d.Option1[0], Qt::LeftButton);
    QCOMPARE(d.Lingua(), 1);
    QTest::mouseClick(d.CommOK, Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.Scelta(), 1);
  }

  void chiusoSenzaOk() {
    frmLingua d;
    d.show();
    QTest::mouseClick(d.Option1[1], Qt::LeftButton);
    d.close();
    QVERIFY(!d.Confermata());
    QCOMPARE(d.Scelta(), 0);

    // Escape is not a way out: the dialog stays until OK or the frame closes it.
    frmLingua e;
    e.show();
    QTest::mouseClick(e.Option1[0], Qt::LeftButton);
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(e.isVisible());
    QTest::mouseClick(e.CommOK, Qt::LeftButton);
    QCOMPARE(e.Scelta(), 1);
  }

  void chiediModale() {
    QTimer::singleShot(0, [] {
      auto* d = qobject_cast<frmLingua*>(QApplication::activeModalWidget());
      QVERIFY(d);
      QTest::mouseClick(d->Option1[1], Qt::LeftButton);
      QTest::mouseClick(d->CommOK, Qt::LeftButton);
    });
    QCOMPARE(frmLingua::Chiedi(), 2);
  }
};

QTEST_MAIN(TstLingua)
#include "tst_lingua.moc"
