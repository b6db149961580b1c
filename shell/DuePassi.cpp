/*
 * Drives a window's single-shot timer whose interval marks the phase. Scatto zeroes the interval
 * before rerunning the action, so that call's PrimaFase returns false and sets the interval back
 * to 10.
 */
#include "shell/DuePassi.h"

#include <utility>

namespace vuded {

DuePassi::DuePassi(QTimer& timer, std::function<void()> azione)
    : timer_(timer), azione_(std::move(azione)) {
  timer_.stop();
  timer_.setSingleShot(true);
  timer_.setInterval(kIntervallo);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Scatto(); });
}

bool DuePassi::PrimaFase(const std::function<void()>& mostraStato) {
  if (Armato()) {
    if (mostraStato) mostraStato();
    timer_.start();
    return true;
  }
  timer_.setInterval(kIntervallo);
  return false;
}

void DuePassi::Scatto() {
  timer_.stop();
  // This must come before azione_(): with the interval still at 10, the rerun would only start the
  // timer again.
  timer_.setInterval(0);
  if (azione_) azione_();
}

QTimer* TimerFinestra(QObject* genitore, const char* nome) {
  auto* t = new QTimer(genitore);
  t->setObjectName(nome);
  t->setSingleShot(true);
  t->setInterval(DuePassi::kIntervallo);
  return t;
}

}  // namespace vuded
