// The unattended tour: at auto-play level 1 every finished game moves on to
// the next game number, so one run passes through all hundred games, from
// the patience games to the four-player games, and begins again. Each game
// is counted once and leaves the next one's set-up alone, and none asks the
// human anything.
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
    // The banner selected the next game and left it to set itself up: the
    // finished game prepared no next match over it.
    EXPECT_EQ(f().Phase, PhaseSetUp) << "after game " << g;
    EXPECT_EQ(f().PhaseStep, PhaseFirstStep) << "after game " << g;
    EXPECT_EQ(f().SelectionDeals, 0) << "after game " << g;
  }
  // Auto-play answers for the human: no game asks him anything.
  EXPECT_TRUE(platform.messages.empty()) << platform.messages.front().label1;
  // After the last game the tour begins again at game 1, and goes on.
  EXPECT_EQ(f().GameNo, 1);
  ASSERT_TRUE(RunUntil([&] { return f().GameNo != 1; }, 400000));
  EXPECT_EQ(f().GameNo, 2);
}

}  // namespace
