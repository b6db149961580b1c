#pragma once
// The user's hand on a vertical slider of a window (shell/CursoreVerticale.h): a click on an arrow
// or on the trough above or below the thumb, where the style puts them; the wheel; the arrow and
// page keys; the thumb dragged.
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QtTest>
#include <functional>

#include "shell/CursoreVerticale.h"

namespace vuded {

// The ways of moving a slider by one step or one page.
enum class Mossa {
  FrecciaSu,     // a click on the upper arrow
  FrecciaGiu,    // a click on the lower arrow
  PaginaSopra,   // a click in the trough above the thumb
  PaginaSotto,   // a click in the trough below the thumb
  RotellaSu,     // the wheel turned up one notch
  RotellaGiu,    // the wheel turned down one notch
  TastoSu,       // Up
  TastoGiu,      // Down
  TastoPagSu,    // Page Up
  TastoPagGiu,   // Page Down
};

// The rectangle of one part of the slider's scroll bar (an arrow, a trough part, the thumb), as the
// style lays it out from the option the scroll bar fills itself.
inline QRect ParteCursore(const CursoreVerticale* c, QStyle::SubControl parte) {
  struct Opzione : QScrollBar {
    using QScrollBar::initStyleOption;
  };
  const QScrollBar* b = c->Barra();
  QStyleOptionSlider o;
  (b->*(&Opzione::initStyleOption))(&o);
  return b->style()->subControlRect(QStyle::CC_ScrollBar, &o, parte, b);
}

// One wheel notch (up for positive steps) at the middle of the slider.
inline void RotellaCursore(CursoreVerticale* c, int scatti) {
  QScrollBar* b = c->Barra();
  const QPointF p = b->rect().center();
  QWheelEvent e(p, b->mapToGlobal(p), QPoint(), QPoint(0, 120 * scatti), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(b, &e);
}

inline void MuoviCursore(CursoreVerticale* c, Mossa m) {
  QScrollBar* b = c->Barra();
  auto clic = [c, b](QStyle::SubControl parte) {
    const QRect r = ParteCursore(c, parte);
    QVERIFY2(!r.isEmpty(), "the part of the scroll bar is not shown");
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, r.center());
  };
  switch (m) {
    case Mossa::FrecciaSu: clic(QStyle::SC_ScrollBarSubLine); break;
    case Mossa::FrecciaGiu: clic(QStyle::SC_ScrollBarAddLine); break;
    case Mossa::PaginaSopra: clic(QStyle::SC_ScrollBarSubPage); break;
    case Mossa::PaginaSotto: clic(QStyle::SC_ScrollBarAddPage); break;
    case Mossa::RotellaSu: RotellaCursore(c, 1); break;
    case Mossa::RotellaGiu: RotellaCursore(c, -1); break;
    case Mossa::TastoSu: QTest::keyClick(b, Qt::Key_Up); break;
    case Mossa::TastoGiu: QTest::keyClick(b, Qt::Key_Down); break;
    case Mossa::TastoPagSu: QTest::keyClick(b, Qt::Key_PageUp); break;
    case Mossa::TastoPagGiu: QTest::keyClick(b, Qt::Key_PageDown); break;
  }
}

// The thumb pressed at its middle, dragged by dy pixels (up when negative) one pixel at a time,
// dopoOgniPixel run after each, then released.
inline void TrascinaCursore(CursoreVerticale* c, int dy, const std::function<void()>& dopoOgniPixel) {
  QScrollBar* b = c->Barra();
  const QPoint inizio = ParteCursore(c, QStyle::SC_ScrollBarSlider).center();
  auto mouse = [b](QEvent::Type tipo, const QPoint& p, Qt::MouseButton pulsante, Qt::MouseButtons premuti) {
    QMouseEvent e(tipo, QPointF(p), b->mapToGlobal(QPointF(p)), pulsante, premuti, Qt::NoModifier);
    QApplication::sendEvent(b, &e);
  };
  mouse(QEvent::MouseButtonPress, inizio, Qt::LeftButton, Qt::LeftButton);
  const int passo = dy < 0 ? -1 : 1;
  QPoint p = inizio;
  for (int i = 0; i != dy; i += passo) {
    p.ry() += passo;
    mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    dopoOgniPixel();
  }
  mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

// While it lives, one wheel notch moves a slider by one step (three by Qt's default, or the
// desktop's setting); the old setting comes back at its end.
struct RotellaUnPasso {
  int prima = QApplication::wheelScrollLines();
  RotellaUnPasso() { QApplication::setWheelScrollLines(1); }
  ~RotellaUnPasso() { QApplication::setWheelScrollLines(prima); }
};

}  // namespace vuded

Q_DECLARE_METATYPE(vuded::Mossa)
