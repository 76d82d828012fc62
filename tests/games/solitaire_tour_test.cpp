// The unattended tour: at auto-play level 1 every finished patience moves on
// to the next game number, so one run passes through games 1 to 29 in order.
#include <gtest/gtest.h>

#include <vector>

#include "games/dispatch.h"
#include "kit/host_fixture.h"

namespace {

class SolitaireTour : public HostFixture {};

TEST_F(SolitaireTour, Level1VisitsGames1To29InOrder) {
  std::vector<int> missing;
  for (int g = 1; g <= 29; ++g)
    if (!GameHasIdle(g)) missing.push_back(g);
  // Games still missing break the tour; it is then checked over each run of
  // games that exist.
  if (!missing.empty()) {
    std::string list;
    for (int g : missing) list += " " + std::to_string(g);
    std::printf("[ tour ] games not built yet:%s\n", list.c_str());
  }
  int g = 1;
  while (g <= 29 && !GameHasIdle(g)) ++g;
  if (g > 29) GTEST_SKIP() << "no patience built";
  Select(g);
  StartAutoPlay(1);
  std::vector<int> visited;
  for (; g <= 29; ++g) {
    if (!GameHasIdle(g)) continue;
    if (f().GameNo != g) Select(g);
    visited.push_back(g);
    const int deals = f().Game;
    ASSERT_TRUE(RunUntil([&] { return f().GameNo != g; }, 400000))
        << "the tour stopped in game " << g << " (phase " << f().Phase << ")";
    EXPECT_EQ(f().GameNo, g + 1);
    EXPECT_EQ(f().Game, deals + 1) << "game " << g << " should have been dealt once";
  }
  if (missing.empty()) {
    std::vector<int> all;
    for (int i = 1; i <= 29; ++i) all.push_back(i);
    EXPECT_EQ(visited, all);
  }
}

}  // namespace
