// The unattended tour: at auto-play level 1 every finished patience moves on
// to the next game number, so one run passes through games 1 to 29 in order.
#include <gtest/gtest.h>

#include "games/dispatch.h"
#include "kit/host_fixture.h"

namespace {

class SolitaireTour : public HostFixture {};

TEST_F(SolitaireTour, Level1VisitsGames1To29InOrder) {
  for (int g = 1; g <= 29; ++g) ASSERT_TRUE(GameHasIdle(g)) << "patience " << g << " is missing";
  Select(1);
  StartAutoPlay(1);
  // Selected once: every later game is reached only through the banner of
  // the one before, each after exactly one deal.
  for (int g = 1; g <= 29; ++g) {
    ASSERT_EQ(f().GameNo, g) << "the tour left its order before game " << g;
    const int deals = f().Game;
    ASSERT_TRUE(RunUntil([&] { return f().GameNo != g; }, 400000))
        << "the tour stopped in game " << g << " (phase " << f().Phase << ")";
    EXPECT_EQ(f().GameNo, g + 1);
    EXPECT_EQ(f().Game, deals + 1) << "game " << g << " should have been dealt once";
  }
}

}  // namespace
