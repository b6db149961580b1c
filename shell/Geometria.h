#pragma once
// The one check of a window geometry restored from the settings (or about to be given to a
// window). A size below the window's minimum takes the window's default size, and a position that
// leaves the window's top edge (its title bar) on no screen takes the window's default position.
// Then the whole frame must be reachable: a frame not wholly on the screens is brought onto the
// screen holding most of its title bar, its size cut to that screen (never below the minimum) and
// its place moved by the least that puts it inside; a screen smaller than the minimum gets the
// window at its minimum, at the screen's top left. Every window that places itself from saved
// values goes through it: the main window against the screens' available areas, a child window
// against the MDI area it lives in.
#include <QList>
#include <QRect>
#include <QSize>

class QMdiArea;

namespace vuded {

// How much of a window's top edge must lie on one screen for the window to count as reachable:
// this many pixels of its width (or its whole width when narrower) and the whole strip's height.
constexpr int kMinVisibileX = 100;
constexpr int kMinVisibileY = 20;

// What a window manager's frame adds to a top-level window's size, at most (borders and title
// bar, pixels). A child window of an MDI area is its own frame.
constexpr QSize kCorniceFinestra(16, 40);

// salvata: the geometry as restored (pixels: the frame's top left, the window's size inside its
// frame); minima: the window's minimum size; predefinita: the window's default geometry (its
// first-use position and its natural or designed size); schermi: the areas the window can be seen
// in (the available area of each screen, or the MDI area's view); cornice: what the frame adds to
// the window's size. Without screens only the size is checked against the minimum.
QRect GeometriaVerificata(const QRect& salvata, const QSize& minima, const QRect& predefinita,
                          const QList<QRect>& schermi, const QSize& cornice = QSize(0, 0));

// True when the top strip of r (kMinVisibileY high) lies on one of the screens.
bool TitoloSulloSchermo(const QRect& r, const QList<QRect>& schermi);

// The available area of every screen, the main screen first.
QList<QRect> AreeSchermi();

// Where a child window of area can be seen: the area's view once it is shown and laid out, else
// the size of the largest screen (the view is not known yet).
QRect AreaFigli(const QMdiArea& area);

}  // namespace vuded
