#include "shell/Geometria.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QRegion>
#include <QScreen>
#include <algorithm>

namespace vuded {

namespace {

// The top strip of a frame, where its title bar is.
QRect StrisciaTitolo(const QRect& f) {
  return QRect(f.x(), f.y(), std::max(1, f.width()), std::min(kMinVisibileY, std::max(1, f.height())));
}

qint64 Superficie(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// The screen a frame belongs to: the one holding the largest part of its title bar, else of the
// frame itself, else the first (the main screen).
const QRect& SchermoDi(const QRect& f, const QList<QRect>& schermi) {
  const QRect striscia = StrisciaTitolo(f);
  qsizetype scelto = 0;
  qint64 titolo = 0, resto = 0;
  for (qsizetype k = 0; k < schermi.size(); ++k) {
    const qint64 t = Superficie(striscia.intersected(schermi[k]));
    const qint64 a = Superficie(f.intersected(schermi[k]));
    if (t > titolo || (t == titolo && a > resto)) {
      scelto = k;
      titolo = t;
      resto = a;
    }
  }
  return schermi[scelto];
}

// The place on one axis for a frame of length lato on a screen from inizio, length spazio: where
// it was when it fits there, else moved by the least; at the screen's start when it is longer.
int Dentro(int pos, int lato, int inizio, int spazio) {
  if (lato >= spazio) return inizio;
  return std::clamp(pos, inizio, inizio + spazio - lato);
}

}  // namespace

bool TitoloSulloSchermo(const QRect& r, const QList<QRect>& schermi) {
  const QRect striscia = StrisciaTitolo(r);
  for (const QRect& s : schermi) {
    const QRect i = striscia.intersected(s);
    if (i.height() == striscia.height() && i.width() >= std::min(kMinVisibileX, striscia.width())) return true;
  }
  return false;
}

QRect GeometriaVerificata(const QRect& salvata, const QSize& minima, const QRect& predefinita,
                          const QList<QRect>& schermi, const QSize& cornice) {
  QRect r = salvata;
  if (r.width() < minima.width() || r.height() < minima.height()) r.setSize(predefinita.size().expandedTo(minima));
  if (schermi.isEmpty()) return r;
  if (!TitoloSulloSchermo(QRect(r.topLeft(), r.size() + cornice), schermi)) r.moveTopLeft(predefinita.topLeft());

  // Kept as it is when every part of its frame is on a screen.
  const QRect f(r.topLeft(), r.size() + cornice);
  QRegion fuori(f);
  for (const QRect& s : schermi) fuori -= s;
  if (fuori.isEmpty()) return r;

  const QRect& s = SchermoDi(f, schermi);
  const QSize dim = r.size().boundedTo(s.size() - cornice).expandedTo(minima);
  const QSize d = dim + cornice;
  return QRect(QPoint(Dentro(r.x(), d.width(), s.x(), s.width()), Dentro(r.y(), d.height(), s.y(), s.height())), dim);
}

QList<QRect> AreeSchermi() {
  QList<QRect> aree;
  for (const QScreen* s : QGuiApplication::screens()) aree << s->availableGeometry();
  return aree;
}

QRect AreaFigli(const QMdiArea& area) {
  const QRect vista = area.viewport()->rect();
  if (area.isVisible() && !vista.isEmpty()) return vista;
  QRect r;
  for (const QRect& s : AreeSchermi())
    if (Superficie(s) > Superficie(r)) r = QRect(QPoint(0, 0), s.size());
  return r;
}

}  // namespace vuded
