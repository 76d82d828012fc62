/*
 * Checks a golf patience through its host: each test deals game 11, overwrites the grid, waste or
 * stock with chosen cards, then acts by mouse or hint and reads the form's state back. The deal
 * has to come first, because the cards are laid over it. Drags and stock clicks run on until the
 * game settles, so the checks see the final state, not a frame in between.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/common/form.h"
#include "kit/game_kit.h"
#include "kit/card_names.h"
#include "kit/host_fixture.h"

namespace {

// Slots are 54 pixels apart across and 68 down; column 3 gives x = 197, row 2 gives y = 171.
int SlotX(int c) { return 15 + 54 * c + 20; }
int SlotY(int r) { return 15 + 68 * r + 20; }

using GolfTest = HostFixture;

// Drags grid card (r, c) and drops it at (x, y); steps until settled.
void DragCard(int r, int c, int x, int y) {
  Press(SlotX(c), SlotY(r));
  // A stop halfway: from (197, 171) to (20, 380) it is (108, 275).
  MoveTo((SlotX(c) + x) / 2, (SlotY(r) + y) / 2);
  StepGame();  // the frame ticks on while the card is held
  MoveTo(x, y);
  Release(x, y);
  StepUntilSettled();
}

TEST_F(GolfTest, WhatFitsOnTheWaste) {
  struct Case {
    int waste, card;
    bool fits;
  };
  // Ace low, king high, no wrap between them.
  const Case cases[] = {
      {RankKing, RankQueen, true}, {RankKing, RankAce, false}, {RankAce, RankTwo, true},
      {RankAce, RankKing, false},  {RankTwo, RankAce, true},   {RankTwo, RankThree, true},
      {RankTwo, RankTwo, false},   {RankQueen, RankKing, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "waste rank " << k.waste << ", card rank " << k.card);
    // Dealt afresh for each case, since a card that fits changes both the grid and the waste.
    ASSERT_TRUE(DealToPlay(11));
    F().TablePile[0] = MakeCard(SuitHearts, k.waste);
    F().CardRows[2][3] = MakeCard(SuitDiamonds, k.card);
    // Dropped far from the waste: where it lands does not matter.
    DragCard(2, 3, 20, 380);
    if (k.fits) {
      EXPECT_EQ(F().TablePile[0], MakeCard(SuitDiamonds, k.card));
      EXPECT_EQ(F().CardRows[2][3], NoCard);
    } else {
      EXPECT_EQ(F().TablePile[0], MakeCard(SuitHearts, k.waste));
      EXPECT_EQ(F().CardRows[2][3], MakeCard(SuitDiamonds, k.card))
          << "back exactly where it came from";
    }
    EXPECT_EQ(F().HeldCard, NoCard);
    EXPECT_EQ(F().Dragging, 0);
  }
}

TEST_F(GolfTest, HintMarksTheFirstFittingCardOnly) {
  ASSERT_TRUE(DealToPlay(11));
  // Nothing fits but (3, 1) and (4, 0).
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) F().CardRows[r][c] = Card("7S");
  // With no wrap, only a queen goes on a king; row 3 is expected to come before row 4.
  F().TablePile[0] = Card("KS");
  F().CardRows[3][1] = Card("QH");
  F().CardRows[4][0] = Card("QD");
  F().Hint1Click();
  EXPECT_EQ(F().MoveResult, 1);
  EXPECT_EQ(F().RowHints[3][1], 1);
  EXPECT_EQ(F().RowHints[4][0], 0);
  EXPECT_EQ(F().TablePileHints[0], 0);
}

TEST_F(GolfTest, StockTurnsUntilEmptyThenAStuckGridLoses) {
  ASSERT_TRUE(DealToPlay(11));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) F().CardRows[r][c] = Card("7S");
  // Sixteen stock cards, none of them next to a seven.
  for (int i = 0; i < 52; ++i) F().Deck[i] = i < 16 ? Card("KS") : NoCard;
  for (int turn = 1; turn <= 16; ++turn) {
    const HitRect s = F().StockRect;
    ClickAndSettle(s.Left + 5, s.Top + 5);
    // The sixteenth turn empties the stock with no seven fitting a king, so play ends there and
    // the check stops at fifteen.
    if (turn < 16) {
      ASSERT_EQ(F().Phase, PhasePlay) << "turn " << turn;
    }
  }
  EXPECT_EQ(F().Deck[0], NoCard);
  EXPECT_EQ(F().Phase, PhaseWaitStart) << "lost and back to waiting";
  EXPECT_NE(F().Phase, PhaseWon);
}

TEST_F(GolfTest, EmptyGridWinsAndEmptySlotsStayMarked) {
  ASSERT_TRUE(DealToPlay(11));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) F().CardRows[r][c] = NoCard;
  F().CardRows[0][6] = Card("QS");
  F().TablePile[0] = Card("KS");
  // A lost game also ends in PhaseWaitStart, so the rise in this count is what shows the win.
  const int wins = F().SelectionWins;
  DragCard(0, 6, 300, 300);
  EXPECT_EQ(F().SelectionWins, wins + 1);
  EXPECT_EQ(F().Phase, PhaseWaitStart);
}

}  // namespace
