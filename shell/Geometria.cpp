#include "shell/Geometria.h"

#include <algorithm>

namespace vuded {

bool TitoloSulloSchermo(const QRect& r, const QList<QRect>& schermi) {
  const int altezza = std::min(kMinVisibileY, std::max(1, r.height()));
  const QRect striscia(r.x(), r.y(), std::max(1, r.width()), altezza);
  for (const QRect& s : schermi) {
    const QRect i = striscia.intersected(s);
    if (i.height() == striscia.height() && i.width() >= std::min(kMinVisibileX, striscia.width())) return true;
  }
  return false;
}

QRect GeometriaVerificata(const QRect& salvata, const QSize& minima, const QRect& predefinita,
                          const QList<QRect>& schermi) {
  QRect r = salvata;
  if (r.width() < minima.width() || r.height() < minima.height()) r.setSize(predefinita.size().expandedTo(minima));
  if (!schermi.isEmpty() && !TitoloSulloSchermo(r, schermi)) r.moveTopLeft(predefinita.topLeft());
  return r;
}

}  // namespace vuded
