// The check of a restored window geometry, as a table: size against the window's minimum,
// position against the screens (two screens side by side, 0..999 and 1000..1999, 800 high).
#include <gtest/gtest.h>

#include "shell/Geometria.h"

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
      {"larger than a screen, kept", QRect(0, 0, 1200, 900), QRect(0, 0, 1200, 900)},
      {"too narrow: default size", QRect(100, 100, 299, 400), QRect(100, 100, 400, 250)},
      {"too low: default size", QRect(100, 100, 500, 199), QRect(100, 100, 400, 250)},
      // A zero settings record: Left -16000 twips, every size 0.
      {"zero record: default geometry", QRect(-1067, 0, 0, 0), QRect(10, 10, 400, 250)},
      {"cascaded to 120 x 28: default size", QRect(30, 30, 120, 28), QRect(30, 30, 400, 250)},
      {"title bar above the screen", QRect(100, -5, 500, 400), QRect(10, 10, 500, 400)},
      {"title bar below the screen", QRect(100, 790, 500, 400), QRect(10, 10, 500, 400)},
      {"title bar just above the bottom", QRect(100, 780, 500, 400), QRect(100, 780, 500, 400)},
      {"100 pixels of the title show at the left", QRect(-400, 50, 500, 400), QRect(-400, 50, 500, 400)},
      {"a sliver of the title shows at the left", QRect(-450, 50, 500, 400), QRect(10, 10, 500, 400)},
      {"on the second screen", QRect(1500, 300, 400, 300), QRect(1500, 300, 400, 300)},
      {"beyond the right screen", QRect(2000, 100, 400, 300), QRect(10, 10, 400, 300)},
      {"main window 170 x 80 off the top", QRect(-1067, -1067, 170, 80), QRect(10, 10, 400, 250)},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(GeometriaVerificata(c.salvata, kMinima, kPredefinita, kSchermi), c.attesa) << c.nome;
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
