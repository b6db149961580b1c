#include "arrangements/ListaColonne.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

namespace vuded {

ListaColonne::ListaColonne(int colonne, QWidget* parent)
    : QListWidget(parent), colonne_(std::max(1, colonne)) {
  setViewMode(QListView::ListMode);
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSpacing(0);
  // Every line is visible: nothing to scroll to.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QAbstractItemModel* m = model();
  connect(m, &QAbstractItemModel::rowsInserted, this, &ListaColonne::Cambiata);
  connect(m, &QAbstractItemModel::rowsRemoved, this, &ListaColonne::Cambiata);
  connect(m, &QAbstractItemModel::dataChanged, this, &ListaColonne::Cambiata);
  connect(m, &QAbstractItemModel::modelReset, this, &ListaColonne::Cambiata);
  AggiornaGriglia();
}

ListaColonne::~ListaColonne() {
  // The list's own destruction empties the model: nothing left to lay out.
  disconnect(model(), nullptr, this, nullptr);
}

int ListaColonne::Righe() const { return std::max(1, (count() + colonne_ - 1) / colonne_); }

int ListaColonne::AltezzaRiga() const { return QFontMetrics(font()).height() + 2; }

int ListaColonne::LarghezzaColonna() const {
  const QFontMetrics fm(font());
  int testo = fm.horizontalAdvance(QLatin1Char('M')) * 14;  // an empty list: a line of 14 characters
  if (count() > 0) {
    testo = 0;
    for (int i = 0; i < count(); ++i) testo = std::max(testo, fm.horizontalAdvance(item(i)->text()));
  }
  // The room the item view keeps around a line's text (focus frame and margin on both sides).
  const int margine = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return testo + margine + fm.horizontalAdvance(QLatin1Char(' '));
}

QSize ListaColonne::minimumSizeHint() const {
  // The view starts a new column once a line would reach past the last pixel of its height: one
  // pixel more than the rows.
  const int cornice = 2 * frameWidth();
  return QSize(colonne_ * LarghezzaColonna() + cornice, Righe() * AltezzaRiga() + 1 + cornice);
}

QSize ListaColonne::sizeHint() const { return minimumSizeHint(); }

void ListaColonne::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  AggiornaGriglia();
}

void ListaColonne::changeEvent(QEvent* e) {
  QListWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Cambiata();
}

void ListaColonne::Cambiata() {
  updateGeometry();
  AggiornaGriglia();
}

void ListaColonne::AggiornaGriglia() {
  // The columns share the width; the rows share the height, so that a column holds exactly its
  // rows whatever the list's size.
  const QSize vista = viewport()->size();
  const int larghezza = std::max(LarghezzaColonna(), vista.width() / colonne_);
  const int altezza = std::max(AltezzaRiga(), (vista.height() - 1) / Righe());
  if (gridSize() != QSize(larghezza, altezza)) setGridSize(QSize(larghezza, altezza));
}

}  // namespace vuded
