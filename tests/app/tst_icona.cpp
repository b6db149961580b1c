// The program's icon: a keyboard drawn from the resource ":/icone/vuded21.svg", set at start-up,
// on the main window and in the title bar of its child windows, where the toolkit's logo was.
#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QtTest>

#include "app/ApplicazioneQt.h"
#include "app/frmMain.h"
#include "support/FinestreTest.h"

using namespace vuded;

namespace {

// The icon at 32 x 32 pixels.
QImage A32(const QIcon& icona) {
  return icona.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The resource drawn here, lato x lato pixels.
QImage DisegnoRisorsa(int lato = 32) {
  QImage img(lato, lato, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/icone/vuded21.svg"));
  QPainter p(&img);
  svg.render(&p);
  return img;
}

// An icon of the resource drawn here at the sizes of a title bar.
QIcon IconaRisorsa() {
  QIcon icona;
  for (int lato : {16, 24, 32}) icona.addPixmap(QPixmap::fromImage(DisegnoRisorsa(lato)));
  return icona;
}

// The title bar of a child window's frame as it is painted.
QImage BarraTitolo(QMdiSubWindow* s) {
  const int alta = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
  return s->grab(QRect(0, 0, s->width(), alta)).toImage();
}

}  // namespace

class TstIcona : public QObject, BancoProva {
  Q_OBJECT

  // A frame beside the child window s: the same title and size, the icon given, no child window.
  QMdiSubWindow* Cornice(QMdiSubWindow* s, const QIcon& icona) {
    QMdiSubWindow* c = main_->mdiArea->addSubWindow(new QWidget);
    c->setWindowIcon(icona);
    c->setWindowTitle(s->windowTitle());
    c->show();
    c->resize(s->size());
    return c;
  }

 private slots:
  // As the start-up does, before the first window.
  void initTestCase() { ImpostaIconaApplicazione(); }
  void init() {
    if (!Prepara()) return;
    MostraFinestra({800, 600});
  }
  void cleanup() { Chiudi(); }

  void iconaDelProgramma() {
    const QImage nostra = DisegnoRisorsa();
    QVERIFY(!nostra.isNull());
    const QImage logoQt = A32(main_->style()->standardIcon(QStyle::SP_TitleBarMenuButton));
    QVERIFY(nostra != logoQt);

    QVERIFY(!main_->windowIcon().isNull());
    QCOMPARE(A32(main_->windowIcon()), nostra);

    main_->mnuWProgA->trigger();
    QMdiSubWindow* figlia = main_->mdiArea->currentSubWindow();
    QVERIFY(figlia);
    QCOMPARE(A32(figlia->windowIcon()), nostra);
    QCOMPARE(A32(figlia->widget()->windowIcon()), nostra);

    // Its title bar shows our icon: painted as in a frame given our icon by hand, not as in one
    // given the toolkit's logo (all three inactive: another frame is in front).
    QMdiSubWindow* conNostra = Cornice(figlia, IconaRisorsa());
    QMdiSubWindow* conLogo = Cornice(figlia, main_->style()->standardIcon(QStyle::SP_TitleBarMenuButton));
    QMdiSubWindow* davanti = main_->mdiArea->addSubWindow(new QWidget);
    davanti->show();
    main_->mdiArea->setActiveSubWindow(davanti);
    QCOMPARE(main_->mdiArea->activeSubWindow(), davanti);
    const QImage barra = BarraTitolo(figlia);
    QCOMPARE(barra, BarraTitolo(conNostra));
    QVERIFY(barra != BarraTitolo(conLogo));
  }
};

QTEST_MAIN(TstIcona)
#include "tst_icona.moc"
