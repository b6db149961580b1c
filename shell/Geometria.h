#pragma once
// The one check of a window geometry restored from the settings (or about to be given to a
// window): a size below the window's minimum takes the window's default size, and a position that
// leaves the window's top edge (its title bar) on no screen takes the window's default position.
// Every window that places itself from saved values goes through it: the main window against the
// screens, a child window against the MDI area it lives in.
#include <QList>
#include <QRect>
#include <QSize>

namespace vuded {

// How much of a window's top edge must lie on one screen for the window to count as reachable:
// this many pixels of its width (or its whole width when narrower) and the whole strip's height.
constexpr int kMinVisibileX = 100;
constexpr int kMinVisibileY = 20;

// salvata: the geometry as restored (pixels); minima: the window's minimum size; predefinita: the
// window's default geometry (its first-use position and its natural or designed size); schermi:
// the areas the window can be seen in (the available area of each screen, or the MDI area's
// view). Without screens the position is not checked.
QRect GeometriaVerificata(const QRect& salvata, const QSize& minima, const QRect& predefinita,
                          const QList<QRect>& schermi);

// True when the top strip of r (kMinVisibileY high) lies on one of the screens.
bool TitoloSulloSchermo(const QRect& r, const QList<QRect>& schermi);

}  // namespace vuded
