// The unattended tour: at auto-play level 1 every finished game moves on to
// the next game number, so one run passes through all hundred games, from
// the patience games to the four-player games, and begins again.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "app/games.h"
#include "kit/host_fixture.h"

namespace {

class SolitaireTour : public HostFixture {};

TEST_F(SolitaireTour, Level1VisitsEveryGameInOrderAndBeginsAgainAtGame1) {
  for (int g = 1; g <= 100; ++g) ASSERT_TRUE(GameHasIdle(g)) << "game " << g << " is not built";
  Select(1);
  StartAutoPlay(1);
  // Selected once: every later game is reached only through the banner of
  // the one before, each after exactly one deal or match.
  for (int g = 1; g <= 100; ++g) {
    ASSERT_EQ(f().GameNo, g) << "the tour left its order before game " << g;
    const int deals = f().Game;
    ASSERT_TRUE(RunUntil([&] { return f().GameNo != g; }, 400000))
        << "the tour stopped in game " << g << " (phase " << f().Phase << ")";
    EXPECT_EQ(f().Game, deals + 1) << "game " << g << " should have been dealt once";
  }
  // After the last game the tour begins again at game 1, and goes on.
  EXPECT_EQ(f().GameNo, 1);
  ASSERT_TRUE(RunUntil([&] { return f().GameNo != 1; }, 400000));
  EXPECT_EQ(f().GameNo, 2);
}

}  // namespace
