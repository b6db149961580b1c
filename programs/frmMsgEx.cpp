#include "programs/frmMsgEx.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "shell/Twips.h"

namespace vuded {

namespace {

constexpr int kIdCaption = 91;       // "Messaggi MIDI" / "MIDI messages"
constexpr int kTesto1Top = 10;       // twips
constexpr int kMargineLarghezza = 10;
constexpr int kMargineCarica = 10;   // below the text box when the window loads
constexpr int kMargineResize = 200;  // below the text box after a resize

// Twips of a pixel size; the remembered value stays when the pixels did not change, so that
// opening and closing never drifts the saved size.
int Twips(int pixel, int ricordato) {
  return TwipsAPixel(ricordato) == pixel ? ricordato : PixelATwips(pixel);
}

}  // namespace

frmMsgEx::frmMsgEx(StatoMsgEx& stato, Messaggi& msg, AgganciMsgEx agganci, QWidget* genitore)
    : QWidget(genitore), stato_(stato), msg_(msg), agganci_(std::move(agganci)) {
  setObjectName("frmMsgEx");
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

frmMsgEx::~frmMsgEx() = default;

QWidget* frmMsgEx::Cornice() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

void frmMsgEx::Form_Load() {
  Text1->clear();
  setWindowTitle(QString::fromStdString(msg_.Testo(kIdCaption)));
  QWidget* c = Cornice();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(c)) {
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates prima, Qt::WindowStates ora) {
              if ((ora & Qt::WindowActive) && !(prima & Qt::WindowActive)) Form_Activate();
            });
  }
  c->resize(TwipsAPixel(stato_.MsgExWidth), TwipsAPixel(stato_.MsgExHeight));
  c->move(TwipsAPixel(stato_.Left), TwipsAPixel(stato_.Top));
  PosizionaTesto(kMargineCarica);
  caricata_ = true;
  if (agganci_.Caricata) agganci_.Caricata();
}

void frmMsgEx::PosizionaTesto(int margineBassoTwips) {
  // Sizes follow the frame in twips; the box never reaches past this widget and never goes
  // below zero.
  const QWidget* c = Cornice();
  const int larghezzaTw = PixelATwips(c->width());
  const int altezzaTw = PixelATwips(c->height());
  const int top = TwipsAPixel(kTesto1Top);
  int w = TwipsAPixel(std::max(0, larghezzaTw - kMargineLarghezza));
  int h = TwipsAPixel(std::max(0, altezzaTw - margineBassoTwips));
  w = std::max(0, std::min(w, width()));
  h = std::max(0, std::min(h, height() - top));
  Text1->setGeometry(0, top, w, h);
}

void frmMsgEx::Form_Resize() { PosizionaTesto(kMargineResize); }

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

void frmMsgEx::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (caricata_) Form_Resize();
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
  if (finestra_) finestra_->Text1->clear();
}

void MonitorMsgEx::Accoda(const std::string& testo) {
  if (!finestra_) return;
  QString t = QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size()));
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QTextCursor cur(finestra_->Text1->document());
  cur.movePosition(QTextCursor::End);
  cur.insertText(t);
}

}  // namespace vuded
