#include "arrangements/ListaColonne.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

namespace vuded {

ListaColonne::ListaColonne(int colonne, QWidget* parent)
    : QListWidget(parent), colonne_(std::max(1, colonne)) {
  setViewMode(QListView::ListMode);
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AggiornaGriglia();
}

void ListaColonne::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  AggiornaGriglia();
}

void ListaColonne::changeEvent(QEvent* e) {
  QListWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) AggiornaGriglia();
}

void ListaColonne::AggiornaGriglia() {
  const int larghezza = std::max(1, viewport()->width() / colonne_);
  const int altezza = QFontMetrics(font()).height() + 2;
  setGridSize(QSize(larghezza, altezza));
}

}  // namespace vuded
