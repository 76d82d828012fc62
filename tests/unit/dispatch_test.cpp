#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "games/dispatch.h"

TEST(Dispatch, OutOfRangeGamesHaveNoEntries) {
  for (int n : {-1, 0, 101, 1000}) {
    const GameEntry& e = GameEntryFor(n);
    EXPECT_EQ(e.Idle, nullptr);
    EXPECT_EQ(e.IdleV, nullptr);
    EXPECT_EQ(e.MouseDown, nullptr);
    EXPECT_FALSE(GameHasIdle(n));
  }
}

// A game whose definition drifts from its declared signature would silently
// resolve to null; every patience game must be reachable through every verb
// the frame routes to it.
TEST(Dispatch, EveryPatienceGameIsReachable) {
  const int dragGames[] = {7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 27, 28, 29};
  for (int n = 1; n <= 29; ++n) {
    SCOPED_TRACE(n);
    const GameEntry& e = GameEntryFor(n);
    EXPECT_TRUE(GameHasIdle(n));
    EXPECT_TRUE(e.MouseDown || e.MouseDownV);
    const bool drag = std::find(std::begin(dragGames), std::end(dragGames), n) != std::end(dragGames);
    EXPECT_EQ(drag, e.MouseMove != nullptr);
    EXPECT_EQ(drag, e.MouseUp != nullptr || e.MouseUp0 != nullptr);
    EXPECT_EQ(n != 13, e.HintButton != nullptr);
    EXPECT_EQ(n != 13, e.MenuHint != nullptr);
  }
}

// The two-player games built so far: an idle step and a mouse-down, and
// nothing of the patience games' drag or hint verbs.
TEST(Dispatch, BuiltTwoPlayerGamesAreReachable) {
  for (int n : {30, 31, 32, 33, 34, 39, 40, 41, 42, 44, 45}) {
    SCOPED_TRACE(n);
    const GameEntry& e = GameEntryFor(n);
    EXPECT_TRUE(GameHasIdle(n));
    EXPECT_TRUE(e.MouseDown || e.MouseDownV);
    EXPECT_EQ(e.MouseMove, nullptr);
    EXPECT_EQ(e.HintButton, nullptr);
  }
}

// The Old Maid family: one idle step given the variant 0, 1 or 2, one
// mouse-down, nothing of the patience games' drag or hint verbs.
TEST(Dispatch, BuiltFourPlayerGamesAreReachable) {
  for (int n : {46, 47, 48}) {
    SCOPED_TRACE(n);
    const GameEntry& e = GameEntryFor(n);
    EXPECT_NE(e.IdleV, nullptr);
    EXPECT_EQ(e.IdleVariant, n - 46);
    EXPECT_NE(e.MouseDown, nullptr);
    EXPECT_EQ(e.MouseMove, nullptr);
    EXPECT_EQ(e.HintButton, nullptr);
  }
}

// Page One has its own verbs; Hearts and Black Lady share one idle step
// given the variant and the trick games' mouse-down given the passing mode.
TEST(Dispatch, PageOneHeartsAndBlackLadyAreReachable) {
  const GameEntry& pageOne = GameEntryFor(55);
  EXPECT_NE(pageOne.Idle, nullptr);
  EXPECT_NE(pageOne.MouseDown, nullptr);
  for (int n : {62, 63}) {
    SCOPED_TRACE(n);
    const GameEntry& e = GameEntryFor(n);
    EXPECT_NE(e.IdleV, nullptr);
    EXPECT_EQ(e.IdleVariant, n - 62);
    EXPECT_NE(e.MouseDownV, nullptr);
    EXPECT_EQ(e.DownVariant, n - 62);
  }
}
