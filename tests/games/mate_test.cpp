/*
 * Runs the two-player game 39 from hand-made positions and checks its scoring, penalty, second
 * deal, match result and click handling. Most tests call Lay, which deals and then overwrites the
 * hands, leader, trick and scores, and afterwards drive the game with RunUntil, Step or clicks.
 * Rows 0 and 1 are the hands of the human and the computer; their played cards go to rows 2 and 3,
 * in the column of the trick. Lay sets the scores and PhaseStep too, so a test wanting other
 * values writes them after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/mate.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {


class MateTest : public HostFixture {
 protected:
  MateTest() { Select(39); }
  // A trick about to be led by `leader` at trick `trick`, hands as given.
  void Lay(std::vector<int> human, std::vector<int> computer, int leader, int trick) {
    // A failed ASSERT here leaves Lay only, not the test that called it.
    ASSERT_TRUE(DealToPlay(39));
    for (int r = 0; r < 6; ++r)
      for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard;
    for (size_t i = 0; i < human.size(); ++i) f().CardRows[0][i] = human[i];
    for (size_t i = 0; i < computer.size(); ++i) f().CardRows[1][i] = computer[i];
    f().Turn = leader;
    f().PlayCounter = trick;
    f().Scores[0] = f().Scores[1] = 0;
    f().PhaseStep = StepLead;
  }
  std::set<int> Hand(int row) {
    std::set<int> s;
    // Slot order is dropped, so hands compare by content; duplicates would merge, so a size of 10
    // also proves ten different cards.
    for (int k = 0; k < 10; ++k)
      if (F().CardRows[row][k] != NoCard) s.insert(F().CardRows[row][k]);
    return s;
  }
};

TEST_F(MateTest, AMateScoresTheCardValueTimesTheTrickNumber) {
  // Tricks count from 0, so the factor is trick + 1: the seven at 9 gives 7 x 10 = 70, the queen
  // at 4 gives 3 x 5 = 15.
  struct Case {
    int lead, answer, trick, score;
  } cases[] = {
      {MakeCard(SuitClubs, RankSeven), MakeCard(SuitHearts, RankTen), 9, 70},
      {MakeCard(SuitDiamonds, RankAce), MakeCard(SuitSpades, RankSeven), 0, 11},
      {MakeCard(SuitSpades, RankQueen), MakeCard(SuitHearts, RankKing), 4, 15},
  };
  for (const Case& c : cases) {
    Lay({c.answer}, {c.lead}, 1, c.trick);
    // The human holds neither suit nor rank: mated without being asked.
    ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepEndDeal; }, 10));
    EXPECT_EQ(F().Scores[1], c.score);
    EXPECT_EQ(F().Scores[0], 0);
    EXPECT_EQ(F().CardRows[0][0], c.answer);
  }
}

TEST_F(MateTest, AWrongCardOpensThePenaltyBoxWhileTheTableStandsStill) {
  const int ace = MakeCard(SuitSpades, RankAce), king = MakeCard(SuitSpades, RankKing);
  const int wrong = MakeCard(SuitHearts, RankTen);
  // The king follows suit, so the human has a legal answer and the game waits for him; with the
  // ten of hearts alone he would be mated at once.
  Lay({king, wrong}, {ace}, 1, 2);
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepAnswer && F().Turn == 0; }, 10));
  ASSERT_EQ(F().CardRows[3][2], ace);
  // Starts false so that the test also fails if the callback never runs.
  bool still = false;
  platform.whileModal = [&] {
    const int phase = F().Phase, step = F().PhaseStep, score = F().Scores[1];
    platform.Advance(10000);
    RunTicks(5);
    still = F().ModalBusy == 1 && F().Phase == phase && F().PhaseStep == step &&
            F().Scores[1] == score;
  };
  // Hand slots are 40 pixels apart from x = 27, so this is slot 1.
  Click(27 + 40 + 30, 300);  // the ten of hearts
  ASSERT_TRUE(RunUntil([&] { return !platform.messages.empty(); }, 10));
  platform.whileModal = nullptr;
  EXPECT_TRUE(still) << "the table moved while the box was open";
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].label1, " 間違ったカードを出した為、ペナルティ発生です。");
  EXPECT_EQ(platform.messages[0].label2, " 相手に＋１００点加算されます。");
  EXPECT_FALSE(platform.messages[0].cancelVisible);
  // 100, and the ace mates on the third trick: 11 times 3.
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == StepEndDeal; }, 10));
  EXPECT_EQ(F().Scores[1], 133);
  EXPECT_EQ(F().Scores[0], 0);
}

TEST_F(MateTest, TheSecondDealSwapsTheHandsAndTheComputerLeads) {
  ASSERT_TRUE(DealToPlay(39));
  const std::set<int> human = Hand(0), computer = Hand(1);
  ASSERT_EQ(human.size(), 10u);
  f().AutoPlayStep = 5;
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 5000));
  f().AutoPlayStep = 0;
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhasePlay; }, 100));
  // Compared before the Step below, which takes a card out of the computer's hand.
  EXPECT_EQ(Hand(0), computer);
  EXPECT_EQ(Hand(1), human);
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().PlayCounter, 0);
  // Sorted by suit, spades first, the ace before the seven within a suit.
  for (int k = 0; k + 1 < 10; ++k)
    EXPECT_LE(CardSuit(F().CardRows[0][k]), CardSuit(F().CardRows[0][k + 1]));
  Step();  // the computer leads without a click
  EXPECT_NE(F().CardRows[3][0], NoCard);
}

TEST_F(MateTest, EqualScoresLoseTheMatch) {
  // A tie at 40 loses and 41 to 40 wins, the smallest winning margin.
  for (int human : {40, 41}) {
    Lay({}, {}, 0, 9);
    f().Scores[0] = human;
    f().Scores[1] = 40;
    f().PhaseStep = StepEndMatch;
    const int coins = F().Coin;
    Step();
    EXPECT_EQ(F().Phase, human > 40 ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (human > 40 ? 1 : 0));
  }
}

TEST_F(MateTest, ClicksCountOnlyOnTheHumansTurnWithoutAutoPlay) {
  Lay({MakeCard(SuitSpades, RankAce)}, {MakeCard(SuitHearts, RankAce)}, 1, 0);
  Click(27 + 30, 300);
  EXPECT_EQ(F().CardRows[0][0], MakeCard(SuitSpades, RankAce));
  // The same spot is pressed throughout, so the last press, which plays the card, shows that the
  // turn and auto-play blocked the earlier ones.
  f().Turn = 0;
  f().AutoPlayStep = 5;
  Press(27 + 30, 300);
  EXPECT_EQ(F().CardRows[0][0], MakeCard(SuitSpades, RankAce));
  f().AutoPlayStep = 0;
  Press(27 + 30, 300);
  EXPECT_EQ(F().CardRows[2][0], MakeCard(SuitSpades, RankAce));
}

}  // namespace
