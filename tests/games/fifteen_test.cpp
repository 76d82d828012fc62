/*
 * Plays game 40 on the form's own state: a test deals to the play phase, overwrites hands, totals
 * or PhaseStep, then steps or clicks and checks what follows. Index 0 of Turn, Scores and CardRows
 * is the human, index 1 the computer.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/fifteen.h"
#include "games/two_player/rules.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {


class FifteenTest : public HostFixture {
 protected:
  FifteenTest() { Select(40); }
};

// Totals are written straight into Scores, so one step from StepResult settles them. A total over
// 15 loses to one that is not (10 beats 16); when both are over, the nearer wins (16 beats 17).
TEST_F(FifteenTest, TheNearerTotalBelowSixteenWinsAndTiesGoToTheComputer) {
  struct Case {
    int human, computer;
    bool won;
  } cases[] = {
      {15, 14, true}, {15, 15, false}, {12, 13, false}, {16, 10, false},
      {10, 16, true}, {16, 17, true},  {17, 17, false}, {18, 16, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(DealToPlay(40));
    f().Scores[0] = c.human;
    f().Scores[1] = c.computer;
    f().PhaseStep = StepResult;
    // Read after the deal, so only the settlement's own change is counted.
    const int coins = F().Coin, wins = F().SelectionWins;
    Step();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost) << c.human << " against " << c.computer;
    EXPECT_EQ(F().Coin - coins, c.won ? 1 : 0);
    EXPECT_EQ(F().SelectionWins - wins, c.won ? 1 : 0);
  }
}

TEST_F(FifteenTest, TheComputerDrawsBelowAFreshThresholdOf11To13) {
  ASSERT_TRUE(DealToPlay(40));
  // A hand worth `total`: a ten and the rest.
  auto handOf = [&](int total) {
    for (int k = 0; k < 10; ++k) f().CardRows[1][k] = NoCard;
    f().CardRows[1][0] = MakeCard(SuitSpades, RankTen);
    const int rest = total - 10;  // an ace counts 1, a two 2
    // Ranks count from the two at 0, so a rest of 3 gives rank 1; an ace needs its own case, as 1
    // - 2 would be negative.
    if (rest > 0) f().CardRows[1][1] = MakeCard(SuitHearts, rest == 1 ? RankAce : rest - 2);
  };
  for (int total : {10, 11, 12, 13}) {
    handOf(total);
    int draws = 0;
    for (int i = 0; i < 300; ++i) draws += FifteenComputerDraws(1);
    switch (total) {
      case 10: EXPECT_EQ(draws, 300); break;
      case 13: EXPECT_EQ(draws, 0); break;
      default:  // 11 draws two times in three, 12 one time in three
        // The margin of 40 is nearly five standard deviations of 300 tries, so chance rarely fails
        // it.
        EXPECT_NEAR(draws, total == 11 ? 200 : 100, 40) << total;
    }
  }
}

TEST_F(FifteenTest, DrawAndStandAreTheHumansOnlyOnItsTurn) {
  ASSERT_TRUE(DealToPlay(40));
  EXPECT_EQ(F().PlayCounter, 1);
  Click(460, 357);  // DRAW
  EXPECT_NE(F().CardRows[0][1], NoCard);
  // The second card can end the turn by itself, so STAND is clicked only if the turn is still the
  // human's.
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepHumanDecides || F().Turn == 1; }, 10));
  if (F().Turn == 0) {
    Click(530, 357);  // STAND
    EXPECT_EQ(F().Turn, 1);
  }
  // Slot 2 is where another DRAW would land; it must stay unchanged once the computer is to act.
  const int cards = F().CardRows[0][2];
  Press(460, 357);
  EXPECT_EQ(F().CardRows[0][2], cards);
  ASSERT_TRUE(RunToBanner());
  // The computer's hand is shown for the result.
  EXPECT_EQ(F().RowFaceUp[1][0], 1);
}

TEST_F(FifteenTest, TheComputerDrawsOnWhenTheHumanHasBust) {
  ASSERT_TRUE(DealToPlay(40));
  // Three kings: 30, bust.
  for (int k = 0; k < 3; ++k) f().CardRows[0][k] = MakeCard(k, RankKing);
  // The three kings now in the hand leave the deck, so no card exists twice; compacting then
  // closes the gaps.
  for (int k = 0; k < 52; ++k)
    if (CardRank(f().Deck[k]) == RankKing && CardSuit(f().Deck[k]) < 3) f().Deck[k] = NoCard;
  CompactCards52(f().Deck);
  f().PlayCounter = 3;
  f().PhaseStep = StepHumanDrew;
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepShow; }, 100));
  EXPECT_NE(F().CardRows[1][0], NoCard);
}

}  // namespace
