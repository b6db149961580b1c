/*
 * Wraps a vertical scroll bar that holds each value negated. value, setValue and the forwarded
 * valueChanged turn the sign back.
 */
#include "shell/CursoreVerticale.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace vuded {

CursoreVerticale::CursoreVerticale(int minimo, int massimo, int passoPagina, QWidget* parent)
    : QWidget(parent), barra_(new QScrollBar(Qt::Vertical, this)) {
  // Example: minimo 0 and massimo 127 give -127..0, so the thumb at the top reads -127 and value()
  // returns 127.
  barra_->setRange(-massimo, -minimo);
  barra_->setSingleStep(1);
  barra_->setPageStep(passoPagina);
  // Clicked or reached with Tab it takes the arrow keys.
  barra_->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(barra_);
  setSizePolicy(barra_->sizePolicy());
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(barra_);
  connect(barra_, &QScrollBar::valueChanged, this, [this](int v) { emit valueChanged(-v); });
}

int CursoreVerticale::value() const { return -barra_->value(); }

void CursoreVerticale::setValue(int v) { barra_->setValue(-v); }

}  // namespace vuded
