// The unattended tour: at auto-play level 1 every finished game moves on to
// the next game number, so one run passes through the patience games 1 to
// 29 and on into the two-player games, as far as they are built.
#include <gtest/gtest.h>

#include "games/dispatch.h"
#include "kit/host_fixture.h"

namespace {

class SolitaireTour : public HostFixture {};

TEST_F(SolitaireTour, Level1VisitsGames1To31InOrderAndStopsAt32) {
  for (int g = 1; g <= 31; ++g) ASSERT_TRUE(GameHasIdle(g)) << "game " << g << " is missing";
  ASSERT_FALSE(GameHasIdle(32)) << "game 32 is built: let the tour go on into it";
  Select(1);
  StartAutoPlay(1);
  // Selected once: every later game is reached only through the banner of
  // the one before, each after exactly one deal.
  for (int g = 1; g <= 31; ++g) {
    ASSERT_EQ(f().GameNo, g) << "the tour left its order before game " << g;
    const int deals = f().Game;
    ASSERT_TRUE(RunUntil([&] { return f().GameNo != g; }, 400000))
        << "the tour stopped in game " << g << " (phase " << f().Phase << ")";
    EXPECT_EQ(f().GameNo, g + 1);
    EXPECT_EQ(f().Game, deals + 1) << "game " << g << " should have been dealt once";
  }
  // Game 32 has no entries yet: the tour waits there.
  RunTicks(100);
  EXPECT_EQ(f().GameNo, 32);
}

}  // namespace
