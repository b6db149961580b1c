#include "programs/frmMsgEx.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/Geometria.h"
#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kIdCaption = 91;  // "Messaggi MIDI" / "MIDI messages"
constexpr int kSopraTestoMessaggi = 10;  // twips above the text box

// The window's size at the first run (twips); the size it takes back when a saved one is below
// its minimum.
constexpr int kAltezzaIniziale = 3100;
constexpr int kLarghezzaIniziale = 6550;

// The smallest text box: three lines of eight bytes in hexadecimal.
constexpr int kRigheMinime = 3;
const char* const kRigaMinima = "F0 42 30 4C 00 00 00 F7 ";

// Twips of a pixel size; the remembered value stays when the pixels did not change, so that
// opening and closing never drifts the saved size.
int Twips(int pixel, int ricordato) {
  return TwipsAPixel(ricordato) == pixel ? ricordato : PixelATwips(pixel);
}

}  // namespace

frmMsgEx::frmMsgEx(StatoMsgEx& stato, Messaggi& msg, AgganciMsgEx agganci, QWidget* genitore)
    : QWidget(genitore), stato_(stato), msg_(msg), agganci_(std::move(agganci)) {
  setObjectName("frmMsgEx");
  TestoMessaggi = new QPlainTextEdit(this);
  TestoMessaggi->setObjectName("TestoMessaggi");
  TestoMessaggi->setReadOnly(true);
  TestoMessaggi->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The text box fills the window below a strip of 10 twips and never gets smaller than a few
  // lines of bytes.
  auto* colonna = new QVBoxLayout(this);
  colonna->setContentsMargins(0, TwipsAPixel(kSopraTestoMessaggi), 0, 0);
  colonna->addWidget(TestoMessaggi);
  const QFontMetrics fm = TestoMessaggi->fontMetrics();
  const int cornice =
      2 * TestoMessaggi->frameWidth() + 2 * static_cast<int>(TestoMessaggi->document()->documentMargin());
  TestoMessaggi->setMinimumSize(fm.horizontalAdvance(QString::fromLatin1(kRigaMinima)) + cornice,
                        kRigheMinime * fm.lineSpacing() + cornice);
}

frmMsgEx::~frmMsgEx() = default;

QWidget* frmMsgEx::Cornice() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

void frmMsgEx::Form_Load() {
  TestoMessaggi->clear();
  setWindowTitle(QString::fromStdString(msg_.Testo(kIdCaption)));
  QWidget* c = Cornice();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(c)) {
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates prima, Qt::WindowStates ora) {
              if ((ora & Qt::WindowActive) && !(prima & Qt::WindowActive)) Form_Activate();
            });
  }
  // The saved size and position, checked against the MDI area's view (or the screens): a size
  // below the window's minimum takes the first-run size, a title bar outside the area the top
  // left corner, and a frame reaching past the area is cut to it and moved into it.
  QList<QRect> aree;
  QSize cornice(0, 0);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(c)) {
    sub->setMinimumSize(sub->minimumSizeHint());
    if (sub->mdiArea()) {
      const QRect area = AreaFigli(*sub->mdiArea());
      if (!area.isEmpty()) aree << area;
    }
  } else {
    aree = AreeSchermi();
    cornice = kCorniceFinestra;
  }
  const QSize minima = c->minimumSize().expandedTo(c->minimumSizeHint());
  const QRect predefinita(aree.isEmpty() || c != this ? QPoint(0, 0) : aree.front().topLeft(),
                          QSize(TwipsAPixel(kLarghezzaIniziale), TwipsAPixel(kAltezzaIniziale)));
  const QRect salvata(TwipsAPixel(stato_.Left), TwipsAPixel(stato_.Top), TwipsAPixel(stato_.MsgExWidth),
                      TwipsAPixel(stato_.MsgExHeight));
  const QRect r = GeometriaVerificata(salvata, minima, predefinita, aree, cornice);
  c->resize(r.size());
  c->move(r.topLeft());
  caricata_ = true;
  if (agganci_.Caricata) agganci_.Caricata();
}

void frmMsgEx::Form_Activate() {
  if (agganci_.Attivata) agganci_.Attivata();
}

void frmMsgEx::Form_Unload() {
  if (scaricata_ || !caricata_) return;
  scaricata_ = true;
  stato_.mnuMsgExDisabilitato = false;
  const QWidget* c = Cornice();
  stato_.MsgExHeight = Twips(c->height(), stato_.MsgExHeight);
  stato_.MsgExWidth = Twips(c->width(), stato_.MsgExWidth);
  stato_.Top = Twips(c->y(), stato_.Top);
  stato_.Left = Twips(c->x(), stato_.Left);
  if (agganci_.Scaricata) agganci_.Scaricata();
}

void frmMsgEx::closeEvent(QCloseEvent* e) {
  Form_Unload();
  e->accept();
}

void frmMsgEx::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && Cornice() == this && isActiveWindow() && caricata_)
    Form_Activate();
}

MonitorMsgEx::MonitorMsgEx(StatoMsgEx& stato, Messaggi& msg, AgganciMsgEx agganci)
    : stato_(stato), msg_(msg), agganci_(std::move(agganci)) {}

frmMsgEx* MonitorMsgEx::Apri(StatoStrumento& strumento, QMdiArea* area) {
  if (finestra_ && stato_.mnuMsgExDisabilitato) {
    finestra_->Cornice()->show();
    return finestra_;
  }
  auto* f = new frmMsgEx(stato_, msg_, agganci_);
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(f);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    f->Form_Load();
    sub->show();
  } else {
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Form_Load();
    f->show();
  }
  finestra_ = f;
  stato_.mnuMsgExDisabilitato = true;
  strumento.LogMonitor = true;
  return f;
}

bool MonitorMsgEx::Aperto() const { return stato_.mnuMsgExDisabilitato; }

void MonitorMsgEx::Svuota() {
  if (finestra_) finestra_->TestoMessaggi->clear();
}

void MonitorMsgEx::Accoda(const std::string& testo) {
  if (!finestra_) return;
  QString t = QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size()));
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextCursor cur(finestra_->TestoMessaggi->document());
  cur.movePosition(QTextCursor::End);
  cur.insertText(t);
}

}  // namespace vuded
