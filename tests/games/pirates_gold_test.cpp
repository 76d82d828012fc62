#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/common/form.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

int PlaceX(int i) { return 30 + 54 * (i % 5) + 10; }
int PlaceY(int i) { return 20 + 68 * (i / 5) + 10; }

using PiratesGoldTest = HostFixture;

// Ten distinct ranks on the table, the rest of the stock as dealt.
void LayOutNoPairs() {
  ASSERT_TRUE(DealToPlay(21));
  for (int i = 0; i < 10; ++i) {
    F().TablePile[i] = (i % 4) * 13 + i;
    F().TablePileRaised[i] = F().TablePileHints[i] = 0;
  }
}

TEST_F(PiratesGoldTest, AutoPlayStartsFromACleanSelection) {
  // The player leaves a card selected that is not part of the first pair,
  // then auto-play takes over: it must still finish the deal.
  LayOutNoPairs();
  F().TablePile[9] = 13 + 8;  // pairs with place 8
  Press(PlaceX(0), PlaceY(0));
  StepUntilSettled();
  ASSERT_EQ(F().TablePileRaised[0], 1);
  F().AutoPlayStep = 5;
  bool ended = false;
  for (int t = 0; t < 20000 && !ended; ++t) {
    const int before = F().Phase;
    StepGame();
    ended = (before == PhaseWon || before == PhaseLost) && F().Phase != before;
  }
  F().AutoPlayStep = 0;
  EXPECT_TRUE(ended) << "auto-play never reached a banner";
}

TEST_F(PiratesGoldTest, ClicksToggleAndAMismatchLowersBoth) {
  LayOutNoPairs();
  F().TablePile[9] = 13 + 8;  // one pair keeps the deal going
  const int card = F().TablePile[2];
  Press(PlaceX(2), PlaceY(2));
  StepUntilSettled();
  EXPECT_EQ(F().TablePileRaised[2], 1);
  Press(PlaceX(2), PlaceY(2));
  StepUntilSettled();
  EXPECT_EQ(F().TablePileRaised[2], 0);
  Press(PlaceX(2), PlaceY(2));
  StepUntilSettled();
  Press(PlaceX(6), PlaceY(6));
  StepUntilSettled();
  EXPECT_EQ(F().TablePileRaised[2], 0);
  EXPECT_EQ(F().TablePileRaised[6], 0);
  EXPECT_EQ(F().TablePile[2], card);
}

TEST_F(PiratesGoldTest, APairTakesTheNextStockCardsInPlaceOrder) {
  LayOutNoPairs();
  F().TablePile[7] = 26 + 3;  // pairs with place 3
  const int d0 = F().Deck[0], d1 = F().Deck[1];
  Press(PlaceX(7), PlaceY(7));
  StepUntilSettled();
  Press(PlaceX(3), PlaceY(3));
  StepUntilSettled();
  EXPECT_EQ(F().TablePile[3], d0);
  EXPECT_EQ(F().TablePile[7], d1);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(F().TablePileRaised[i], 0);
}

TEST_F(PiratesGoldTest, HintDropsTheSelectionAndMarksTheLowestPair) {
  LayOutNoPairs();
  // Pairs (2, 8), (1, 9) and (1, 5): the hint takes (1, 5).
  F().TablePile[8] = 13 + 2;
  F().TablePile[9] = 26 + 1;
  F().TablePile[5] = 39 + 1;
  Press(PlaceX(7), PlaceY(7));
  StepUntilSettled();
  ASSERT_EQ(F().TablePileRaised[7], 1);
  F().Hint1Click();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(F().TablePileHints[i], i == 1 || i == 5 ? 1 : 0) << "place " << i;
    EXPECT_EQ(F().TablePileRaised[i], 0) << "the hint starts from a clean selection";
  }
  // So the two marked cards can be taken.
  const int d0 = F().Deck[0];
  Press(PlaceX(1), PlaceY(1));
  StepUntilSettled();
  Press(PlaceX(5), PlaceY(5));
  StepUntilSettled();
  EXPECT_EQ(F().TablePile[1], d0);
}

TEST_F(PiratesGoldTest, NoPairLosesAndTheLastPairWins) {
  LayOutNoPairs();
  F().Phase = PhaseCheckEnd;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  // The 21st pair: two stock cards left, a pair on the table.
  LayOutNoPairs();
  F().TablePile[4] = 13 + 0;
  for (int i = 2; i < 52; ++i) F().Deck[i] = NoCard;
  const int wins = F().SelectionWins;
  Press(PlaceX(0), PlaceY(0));
  StepUntilSettled();
  Press(PlaceX(4), PlaceY(4));
  StepUntilSettled();
  EXPECT_EQ(F().SelectionWins, wins + 1);
  int left = 0;
  for (int i = 0; i < 52; ++i) left += F().TablePile[i] != NoCard;
  EXPECT_EQ(left, 10);
}

TEST_F(PiratesGoldTest, ADealWithoutAPairIsLostAfterTheTenthCard) {
  ASSERT_TRUE(DealToPlay(21));
  F().Start1Click();  // abandons the deal
  ASSERT_TRUE(StepUntilPhase(PhaseWaitStart));
  F().Start1Click();
  ASSERT_TRUE(StepUntilPhase(PhaseDeal));
  for (int i = 0; i < 10; ++i) F().TablePile[i] = (i % 4) * 13 + i;
  const int losses_before = F().SelectionWins;
  while (F().Phase == PhaseDeal) StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  EXPECT_EQ(F().SelectionWins, losses_before);
}

}  // namespace
