#include <gtest/gtest.h>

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
