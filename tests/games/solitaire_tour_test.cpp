// The unattended tour: at auto-play level 1 every finished game moves on to
// the next game number, so one run passes through the patience games 1 to
// 29 and on into the two-player games, as far as they are built.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/dispatch.h"
#include "kit/host_fixture.h"

namespace {

class SolitaireTour : public HostFixture {};

TEST_F(SolitaireTour, Level1VisitsTheBuiltGamesInOrderAndWaitsAtTheFirstMissing) {
  int missing = 1;
  while (missing <= 100 && GameHasIdle(missing)) ++missing;
  ASSERT_GE(missing, 35) << "games 1 to 34 are built";
  Select(1);
  StartAutoPlay(1);
  // Selected once: every later game is reached only through the banner of
  // the one before, each after exactly one deal or match.
  for (int g = 1; g < missing; ++g) {
    ASSERT_EQ(f().GameNo, g) << "the tour left its order before game " << g;
    const int deals = f().Game;
    ASSERT_TRUE(RunUntil([&] { return f().GameNo != g; }, 400000))
        << "the tour stopped in game " << g << " (phase " << f().Phase << ")";
    EXPECT_EQ(f().GameNo, g + 1);
    EXPECT_EQ(f().Game, deals + 1) << "game " << g << " should have been dealt once";
  }
  // A game with no entries: the tour waits there.
  RunTicks(100);
  EXPECT_EQ(f().GameNo, missing);
}

// Games built beyond the first gap: entered on the tour from the game before
// them, each plays one match and moves on.
TEST_F(SolitaireTour, Level1PassesThroughTheGamesBeyondTheGap) {
  int missing = 1;
  while (missing <= 100 && GameHasIdle(missing)) ++missing;
  for (int g = missing + 1; g <= 100; ++g) {
    if (!GameHasIdle(g)) continue;
    SCOPED_TRACE(g);
    Select(g - 1);
    StartAutoPlay(1);
    ShowWinBannerLow();  // as the game before ends its match
    ASSERT_EQ(f().GameNo, g);
    const int deals = f().Game;
    ASSERT_TRUE(RunUntil([&] { return f().GameNo != g; }, 400000))
        << "the tour stopped in game " << g << " (phase " << f().Phase << ")";
    // After the last game the tour begins again at game 1.
    EXPECT_EQ(f().GameNo, g == 100 ? 1 : g + 1);
    EXPECT_EQ(f().Game, deals + 1);
    f().AutoPlayStep = 0;
  }
}

}  // namespace
