// The two-phase pattern: status first, work on the tick, once.
#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "shell/DuePassi.h"

namespace vuded {
namespace {

struct Azione {
  QTimer timer;
  std::vector<std::string> eventi;
  DuePassi passi{timer, [this] { Esegui(); }};
  void Esegui() {
    if (passi.PrimaFase([this] { eventi.push_back("stato"); })) return;
    eventi.push_back(passi.Armato() ? "lavoro" : "lavoro non riarmato");
  }
};

TEST(DuePassi, FirstCallShowsStatusAndStartsTimerTickDoesWorkOnce) {
  Azione a;
  EXPECT_TRUE(a.passi.Armato());
  EXPECT_FALSE(a.timer.isActive());
  EXPECT_TRUE(a.timer.isSingleShot());

  a.Esegui();
  a.Esegui();  // a second call before the tick repeats only the first phase
  EXPECT_EQ(a.eventi, (std::vector<std::string>{"stato", "stato"}));
  EXPECT_TRUE(a.timer.isActive());

  a.passi.Scatto();
  EXPECT_FALSE(a.timer.isActive());
  EXPECT_EQ(a.eventi, (std::vector<std::string>{"stato", "stato", "lavoro"}));
  EXPECT_TRUE(a.passi.Armato());  // the next call starts over with a first phase

  a.Esegui();
  EXPECT_EQ(a.eventi.back(), "stato");
}

}  // namespace
}  // namespace vuded
