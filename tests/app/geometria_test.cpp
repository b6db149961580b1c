// The check of a restored window geometry, as tables: size against the window's minimum,
// position against the screens (two screens side by side, 0..999 and 1000..1999, 800 high), and
// a frame reaching past the screens fitted onto one (an 800 x 600 screen, the two side by side).
#include <gtest/gtest.h>

#include <ostream>

#include "shell/Geometria.h"

// Rectangles in a failure message as x,y WxH.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace vuded {
namespace {

struct Caso {
  const char* nome;
  QRect salvata;
  QRect attesa;
};

// Window minimum 300 x 200; default 400 x 250 at 10, 10.
const QSize kMinima(300, 200);
const QRect kPredefinita(10, 10, 400, 250);
const QList<QRect> kSchermi{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};

TEST(GeometriaVerificata, SizeBelowTheMinimumOrPositionOffEveryScreenTakesTheDefault) {
  const Caso casi[] = {
      {"inside, kept", QRect(100, 100, 500, 400), QRect(100, 100, 500, 400)},
      {"exactly the minimum, kept", QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
      {"larger than a screen: fitted to it", QRect(0, 0, 1200, 900), QRect(0, 0, 1000, 800)},
      {"too narrow: default size", QRect(100, 100, 299, 400), QRect(100, 100, 400, 250)},
      {"too low: default size", QRect(100, 100, 500, 199), QRect(100, 100, 400, 250)},
      // A zero settings record: Left -16000 twips, every size 0.
      {"zero record: default geometry", QRect(-1067, 0, 0, 0), QRect(10, 10, 400, 250)},
      {"cascaded to 120 x 28: default size", QRect(30, 30, 120, 28), QRect(30, 30, 400, 250)},
      {"title bar above the screen", QRect(100, -5, 500, 400), QRect(10, 10, 500, 400)},
      {"title bar below the screen", QRect(100, 790, 500, 400), QRect(10, 10, 500, 400)},
      {"title bar just above the bottom: moved up whole", QRect(100, 780, 500, 400), QRect(100, 400, 500, 400)},
      {"100 pixels of the title show at the left: moved right whole", QRect(-400, 50, 500, 400),
       QRect(0, 50, 500, 400)},
      {"a sliver of the title shows at the left", QRect(-450, 50, 500, 400), QRect(10, 10, 500, 400)},
      {"on the second screen", QRect(1500, 300, 400, 300), QRect(1500, 300, 400, 300)},
      {"beyond the right screen", QRect(2000, 100, 400, 300), QRect(10, 10, 400, 300)},
      {"main window 170 x 80 off the top", QRect(-1067, -1067, 170, 80), QRect(10, 10, 400, 250)},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(GeometriaVerificata(c.salvata, kMinima, kPredefinita, kSchermi), c.attesa) << c.nome;
}

// The whole frame, title bar included, ends within one screen's available area unless every part
// of it already lies on a screen: its size cut to the area (never below the minimum), its place
// moved by the least. cornice: what the window manager's frame adds to the window (16 x 40 for a
// main window, nothing for an MDI child).
TEST(GeometriaVerificata, AFrameReachingPastTheScreensIsFittedOntoOne) {
  struct CasoSchermi {
    const char* nome;
    QList<QRect> schermi;
    QSize cornice;
    QRect salvata;
    QRect attesa;
  };
  const QList<QRect> k800x600{QRect(0, 0, 800, 600)};
  const QSize principale(16, 40);
  const QSize figlia(0, 0);
  const CasoSchermi casi[] = {
      {"saved 1600 x 1000 at 100, 80 on 800 x 600", k800x600, principale, QRect(100, 80, 1600, 1000),
       QRect(0, 0, 784, 560)},
      {"inside with its frame, kept", k800x600, principale, QRect(100, 80, 500, 400), QRect(100, 80, 500, 400)},
      {"partly off the right edge: moved left", k800x600, principale, QRect(500, 100, 500, 400),
       QRect(284, 100, 500, 400)},
      {"bottom of the frame below the screen: moved up", k800x600, principale, QRect(100, 300, 500, 400),
       QRect(100, 160, 500, 400)},
      {"only too tall: height cut, moved up", k800x600, principale, QRect(100, 50, 500, 900),
       QRect(100, 0, 500, 560)},
      {"title bar above the top: default position", k800x600, principale, QRect(100, -10, 500, 400),
       QRect(10, 10, 500, 400)},
      {"negative position, title bar reachable: moved right", k800x600, principale, QRect(-50, 30, 500, 400),
       QRect(0, 30, 500, 400)},
      {"negative position off the screen: default position", k800x600, principale, QRect(-2000, -2000, 500, 400),
       QRect(10, 10, 500, 400)},
      {"below a top panel: the default moved under it", {QRect(0, 24, 800, 576)}, principale,
       QRect(100, 0, 500, 400), QRect(10, 24, 500, 400)},
      {"a child larger than its area: fitted", {QRect(0, 0, 600, 400)}, figlia, QRect(20, 10, 700, 500),
       QRect(0, 0, 600, 400)},
      {"a screen smaller than the minimum: the minimum at its top left", {QRect(0, 0, 250, 150)}, figlia,
       QRect(50, 50, 600, 500), QRect(0, 0, 300, 200)},
      {"side by side: across both screens, kept", kSchermi, figlia, QRect(600, 100, 800, 400),
       QRect(600, 100, 800, 400)},
      {"side by side: off the right screen's right edge", kSchermi, figlia, QRect(1800, 100, 400, 300),
       QRect(1600, 100, 400, 300)},
      {"side by side: larger than the right screen", kSchermi, figlia, QRect(1200, 0, 1500, 900),
       QRect(1000, 0, 1000, 800)},
      {"side by side: across both, below them: onto the one with most of the title", kSchermi, principale,
       QRect(900, 500, 600, 400), QRect(1000, 360, 600, 400)},
  };
  for (const CasoSchermi& c : casi)
    EXPECT_EQ(GeometriaVerificata(c.salvata, kMinima, kPredefinita, c.schermi, c.cornice), c.attesa) << c.nome;
}

TEST(GeometriaVerificata, WithoutScreensOnlyTheSizeIsChecked) {
  EXPECT_EQ(GeometriaVerificata(QRect(-5000, -5000, 500, 400), kMinima, kPredefinita, {}),
            QRect(-5000, -5000, 500, 400));
  EXPECT_EQ(GeometriaVerificata(QRect(-5000, -5000, 5, 4), kMinima, kPredefinita, {}),
            QRect(-5000, -5000, 400, 250));
}

TEST(GeometriaVerificata, ADefaultBelowTheMinimumGrowsToIt) {
  EXPECT_EQ(GeometriaVerificata(QRect(0, 0, 0, 0), QSize(500, 300), kPredefinita, kSchermi),
            QRect(0, 0, 500, 300));
}

}  // namespace
}  // namespace vuded
