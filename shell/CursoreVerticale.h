#pragma once
// The vertical slider of the instrument's controls (the keyboard's controllers and split note,
// the global parameters' tunings): its highest value at the top, and every way of moving it runs
// that way too. The upper arrow, the trough above the thumb, the wheel turned up and the Up and
// Page Up keys raise the value; the lower arrow, the trough below, the wheel turned down, Down and
// Page Down lower it; dragging the thumb up raises it.
//
// A Qt scroll bar keeps its minimum at the top and ties its upper arrow and the trough above the
// thumb to a step down. Drawn upside down it moves its thumb the other way but not its arrows and
// trough, which then run backwards. So the scroll bar inside runs the usual way over the values
// with their sign turned (-maximum at the top), and this widget turns the sign back in what it
// takes and gives.
#include <QWidget>

class QScrollBar;

namespace vuded {

class CursoreVerticale : public QWidget {
  Q_OBJECT
 public:
  // Values minimo to massimo, arrow step 1, page step passoPagina.
  CursoreVerticale(int minimo, int massimo, int passoPagina, QWidget* parent = nullptr);

  // The value, as a scroll bar's; valueChanged is emitted while the thumb is dragged too.
  int value() const;
  void setValue(int v);

  // The scroll bar inside, with the arrows, trough and thumb the user works.
  QScrollBar* Barra() const { return barra_; }

 signals:
  void valueChanged(int v);

 private:
  QScrollBar* barra_;
};

}  // namespace vuded
