/*
 * Checks speed, game 31, where both sides lay cards on two shared piles against the clock. Cards
 * run from each side's stock and slots to the piles, and PickFlag tells whether play is running
 * (1) or waiting for a start (0). A start turns one card from each side, after which human clicks
 * and timed computer moves alternate through PhaseStep. Some tests call the rule functions
 * directly on a laid position, others run the form with clicks and virtual time.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/rules.h"
#include "games/two_player/speed.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {


// Rows of CardRows; rows 0 and 1 are the human's and the computer's stocks, whose next card is in
// column 0.
constexpr int Lower = 2, Upper = 3, HumanSlots = 4, ComputerSlots = 5;

// The rank comes first, and the suit may be left out because it plays no part in whether a card
// fits.
int C(int rank, int suit = SuitSpades) { return MakeCard(suit, rank); }

class SpeedTest : public HostFixture {
 protected:
  SpeedTest() { Select(31); }
  // Play running, both piles and every slot empty, stocks as given.
  void Lay(std::vector<int> human, std::vector<int> computer, int lowerTop, int upperTop) {
    // Only cards and PickFlag are set here. Phase and PhaseStep keep their values, so a test that
    // runs the form sets them itself or deals first.
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard;
    for (int k = 0; k < 53; ++k) f().Deck[k] = NoCard;
    for (size_t i = 0; i < human.size(); ++i) f().CardRows[0][i] = human[i];
    for (size_t i = 0; i < computer.size(); ++i) f().CardRows[1][i] = computer[i];
    f().CardRows[Lower][0] = lowerTop;
    f().CardRows[Upper][0] = upperTop;
    // Marks play as running; a test of the start has to put this back to 0.
    f().PickFlag = 1;
  }
};

TEST_F(SpeedTest, NothingMovesBeforeTheFirstStartWhichTurnsOneCardEach) {
  ASSERT_TRUE(DealToPlay(31));
  RunTicks(200);
  EXPECT_EQ(F().CardRows[Lower][0], NoCard);
  EXPECT_EQ(F().CardRows[Upper][0], NoCard);
  EXPECT_EQ(F().PickFlag, 0);
  // Both tops are noted before the click, because the start takes them off the stocks.
  const int humanTop = F().CardRows[0][0], computerTop = F().CardRows[1][0];
  Click(220, 310);
  EXPECT_EQ(F().CardRows[Lower][0], humanTop);
  EXPECT_EQ(F().CardRows[Upper][0], computerTop);
  EXPECT_EQ(F().PickFlag, 1);
}

TEST_F(SpeedTest, ACardFitsOneRankAboveOrBelowWithoutWrapping) {
  struct Case {
    int top, card;
    bool fits;
  } cases[] = {
      {RankKing, RankQueen, true}, {RankKing, RankAce, false}, {RankAce, RankTwo, true},
      {RankAce, RankKing, false},  {RankFive, RankFour, true}, {RankFive, RankSix, true},
      {RankFive, RankSeven, false}, {RankFive, RankFive, false},
  };
  for (const Case& c : cases) {
    // Both piles show the same rank, so the answer does not depend on which one is tried. The
    // slot's card is the computer's only one: a result of 1 means it was laid, 0 that nothing
    // fitted.
    Lay({}, {}, C(c.top), C(c.top, SuitHearts));
    f().CardRows[ComputerSlots][0] = C(c.card, SuitClubs);
    EXPECT_EQ(SpeedComputerMove(), c.fits ? 1 : 0) << c.card << " on " << c.top;
  }
}

TEST_F(SpeedTest, TheComputerWaitsByItsFaceAndAHumanMoveRestartsTheWait) {
  for (int face = 0; face < 6; ++face) {
    Select(31);
    ASSERT_TRUE(DealToPlay(31));
    f().RivalFace = face;
    Click(220, 310);  // start
    ASSERT_TRUE(
        RunUntil([&] { return F().Phase == PhasePlay && F().PhaseStep == StepComputerMoves; }, 20));
    // The wait is counted in ticks of 50/3 ms: face 0 waits 60 ticks, or 1000 ms, and face 5 waits
    // 10 ticks, or 166 ms after integer division.
    const int pace = (6 - face) * 10;
    EXPECT_EQ(static_cast<int32_t>(F().NextTickTime - platform.now), pace * 50 / 3) << face;
  }
  // Halfway through the wait the human lays a card: the wait starts again.
  Lay({C(RankTwo)}, {C(RankTwo, SuitHearts)}, C(RankNine), C(RankNine, SuitHearts));
  f().CardRows[HumanSlots][0] = C(RankEight, SuitDiamonds);
  // The three fits neither a nine nor the eight laid later, so the computer cannot move and
  // disturb the timing.
  f().CardRows[ComputerSlots][0] = C(RankThree, SuitClubs);
  f().RivalFace = 0;
  f().PhaseStep = StepHumanMoves;
  f().Phase = PhasePlay;
  Step();
  ASSERT_EQ(F().PhaseStep, StepComputerMoves);
  // Half of the 1000 ms wait, 500 ms.
  platform.Advance(60 * 50 / 3 / 2);
  Click(196, 220);
  EXPECT_EQ(F().CardRows[Upper][0], C(RankEight, SuitDiamonds));
  ASSERT_TRUE(
      RunUntil([&] { return F().Phase == PhasePlay && F().PhaseStep == StepComputerMoves; }, 20));
  // A full 1000 ms remains; a wait that had merely continued would have about 500 ms left.
  EXPECT_EQ(static_cast<int32_t>(F().NextTickTime - platform.now), 60 * 50 / 3);
}

TEST_F(SpeedTest, WhenAStartEmptiesBothSidesTheComputerWins) {
  ASSERT_TRUE(DealToPlay(31));
  Lay({}, {}, NoCard, NoCard);
  // Lay leaves play running, but the click must act as a start.
  f().PickFlag = 0;
  // With both stocks empty, the start has to take each side's last card from its slot, which
  // leaves both with nothing at the same moment.
  f().CardRows[HumanSlots][2] = C(RankFive);
  f().CardRows[ComputerSlots][1] = C(RankNine);
  const int coins = F().Coin;
  Click(220, 310);
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseLost || F().Phase == PhaseWon; }, 20));
  EXPECT_EQ(F().Phase, PhaseLost);
  // A lost match leaves the coins as they were.
  EXPECT_EQ(F().Coin, coins);
}

TEST_F(SpeedTest, AStallWithAnEmptyStockIsRestartedFromASlot) {
  ASSERT_TRUE(DealToPlay(31));
  // Nothing fits the fives; the computer's slots are full, the human's
  // stock is gone though a slot is free.
  Lay({}, {C(RankTwo, SuitHearts)}, C(RankFive), C(RankFive, SuitHearts));
  // Gives nine, ten, nine, ten in four different suits; none of them is a four or a six.
  for (int i = 0; i < 4; ++i) f().CardRows[ComputerSlots][i] = C(RankNine + i % 2, i);
  f().CardRows[HumanSlots][0] = C(RankJack, SuitDiamonds);
  f().CardRows[HumanSlots][1] = C(RankJack, SuitClubs);
  // The check finds the stall and stops play by clearing PickFlag, so the next click counts as a
  // start.
  EXPECT_EQ(CheckSpeedState(), 1);
  EXPECT_EQ(F().PickFlag, 0);
  f().Phase = PhasePlay;
  f().PhaseStep = StepHumanMoves;
  Click(249, 220);  // the second slot's jack
  EXPECT_EQ(F().PickFlag, 1);
  // The jack could not be laid on a five in play; as a starting card it needs no fit. The computer
  // still has a stock, so its two comes from there and its slots stay untouched.
  EXPECT_EQ(F().CardRows[Lower][0], C(RankJack, SuitClubs));
  EXPECT_EQ(F().CardRows[Upper][0], C(RankTwo, SuitHearts));
  EXPECT_EQ(F().CardRows[HumanSlots][1], NoCard);
}

}  // namespace
