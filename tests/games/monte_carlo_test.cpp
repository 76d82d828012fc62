#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/solitaire.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

int CellX(int c) { return 30 + 54 * c + 10; }
int CellY(int r) { return 20 + 68 * r + 10; }

using MonteCarloTest = HostFixture;

// A grid without any touching pair: neighbours' ranks (3r + c) differ by
// 1 to 4.
void LayOutNoPairs() {
  ASSERT_TRUE(DealToPlay(3));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const int rank = (3 * r + c) % 13;
      F().Grid[r][c] = MakeCard((r * 5 + c) % 4, rank);
      F().GridRaised[r][c] = F().GridHints[r][c] = 0;
    }
}

bool AnyPair() {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      for (int dr = 0; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          const int rr = r + dr, cc = c + dc;
          if ((dr == 0 && dc <= 0) || rr > 4 || cc < 0 || cc > 4) continue;
          if (CardRank(F().Grid[r][c]) == CardRank(F().Grid[rr][cc])) return true;
        }
  return false;
}

TEST_F(MonteCarloTest, APairIsRemovedAndTheGridClosesUpWithTwoStockCards) {
  LayOutNoPairs();
  ASSERT_FALSE(AnyPair());
  // Cells (0, 1) and (1, 0) touch diagonally: give them one rank.
  F().Grid[1][0] = (F().Grid[0][1] + 13) % 52;
  const int d0 = F().Deck[0], d1 = F().Deck[1];
  const int after = F().Grid[0][2], last = F().Grid[4][4];
  Press(CellX(1), CellY(0));
  StepUntilSettled();
  EXPECT_EQ(F().GridRaised[0][1], 1);
  Press(CellX(0), CellY(1));
  StepUntilSettled();
  // Closed up in reading order: (0, 2) moved into (0, 1); two stock cards
  // at the end.
  EXPECT_EQ(F().Grid[0][1], after);
  EXPECT_EQ(F().Grid[4][2], last);
  EXPECT_EQ(F().Grid[4][3], d0);
  EXPECT_EQ(F().Grid[4][4], d1);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(F().GridRaised[r][c], 0);
}

TEST_F(MonteCarloTest, SelectionsThatAreNoPair) {
  LayOutNoPairs();
  // Same rank, not touching: (0, 0) and (0, 2).
  F().Grid[0][2] = (F().Grid[0][0] + 13) % 52;
  F().Grid[4][4] = (F().Grid[4][3] + 13) % 52;  // keeps the deal going
  const int before = F().Grid[0][0];
  Press(CellX(0), CellY(0));
  StepUntilSettled();
  Press(CellX(2), CellY(0));
  StepUntilSettled();
  EXPECT_EQ(F().Grid[0][0], before);
  EXPECT_EQ(F().GridRaised[0][0], 0);
  EXPECT_EQ(F().GridRaised[0][2], 0);
  // A third selection clears the selection, hint marks stay.
  F().GridHints[3][3] = 1;
  F().GridRaised[1][1] = F().GridRaised[2][2] = 1;
  Press(CellX(3), CellY(3));
  StepUntilSettled();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(F().GridRaised[r][c], 0);
  EXPECT_EQ(F().GridHints[3][3], 1);
}

TEST_F(MonteCarloTest, HintTakesTheDownLeftDiagonalFirst) {
  LayOutNoPairs();
  F().Grid[0][1] = (F().Grid[0][0] + 13) % 52;  // horizontal pair at (0, 0)
  F().Grid[2][2] = (F().Grid[1][3] + 13) % 52;  // down-left pair at (1, 3)
  F().Hint1Click();
  EXPECT_EQ(F().MoveResult, 1);
  EXPECT_EQ(F().GridHints[1][3], 1);
  EXPECT_EQ(F().GridHints[2][2], 1);
  EXPECT_EQ(F().GridHints[0][0], 0);
}

TEST_F(MonteCarloTest, EndsWonWhenEmptyAndLostWithoutPairs) {
  LayOutNoPairs();
  F().Phase = PhaseCheckEnd;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) F().Grid[r][c] = NoCard;
  F().Phase = PhaseCheckEnd;
  const int wins = F().SelectionWins;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWon);
  EXPECT_EQ(F().SelectionWins, wins + 1);
}

TEST_F(MonteCarloTest, TheStockRunsOutAfterThirteenAndAHalfRemovals) {
  ASSERT_TRUE(DealToPlay(3));
  int stock = 0;
  for (int i = 0; i < 52; ++i) stock += F().Deck[i] != NoCard;
  ASSERT_EQ(stock, 27);
  // Remove pairs by the finder until the stock is used; count cards.
  for (int removal = 1; removal <= 14; ++removal) {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) F().Grid[r][c] = NoCard;
    // Two touching cards of one rank at the start of the grid.
    F().Grid[0][0] = 0;
    F().Grid[0][1] = 13;
    F().GridRaised[0][0] = F().GridRaised[0][1] = 1;
    F().Phase = PhaseResolve;
    F().PhaseStep = ResolveDecide;
    StepGame();
    StepGame();
    int cards = 0;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) cards += F().Grid[r][c] != NoCard;
    EXPECT_EQ(cards, removal <= 13 ? 2 : 1) << "removal " << removal;
    if (F().Phase != PhaseCheckEnd) break;
  }
  EXPECT_EQ(F().Deck[0], NoCard);
}

}  // namespace
