#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/gops.h"
#include "games/two_player/rules.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {


int Diamond(int rank) { return MakeCard(SuitDiamonds, rank); }
// The rank of value v (ace 1 ... king 13).
int RankOf(int v) { return v == 1 ? RankAce : v - 2; }

class GopsTest : public HostFixture {
 protected:
  GopsTest() { Select(42); }
  // The deal under way at round `round`, the prize pile as given (newest
  // first), the human to bid.
  void Lay(int round, std::vector<int> pile) {
    ASSERT_TRUE(DealToPlay(42));
    for (int k = 0; k < 53; ++k) f().TablePile[k] = NoCard;
    for (size_t i = 0; i < pile.size(); ++i) f().TablePile[i] = pile[i];
    f().PlayCounter = round;
    f().Scores[0] = f().Scores[1] = 0;
  }
  // Both bid cards of the given values; the round is resolved.
  void Round(int human, int computer) {
    f().CardRows[4][0] = MakeCard(SuitSpades, RankOf(human));
    f().CardRows[4][1] = MakeCard(SuitClubs, RankOf(computer));
    f().PhaseStep = StepRound;
    Step();
  }
};

TEST_F(GopsTest, TheHumanBidsAClickedSpadeAndTheComputerAnswers) {
  ASSERT_TRUE(DealToPlay(42));
  // Sorted: the ace first, the king last.
  EXPECT_EQ(F().CardRows[0][0], MakeCard(SuitSpades, RankAce));
  EXPECT_EQ(F().CardRows[0][12], MakeCard(SuitSpades, RankKing));
  EXPECT_EQ(F().CardRows[1][4], MakeCard(SuitClubs, RankFive));
  EXPECT_EQ(CardSuit(F().TablePile[0]), SuitDiamonds);
  Click(17 + 37 * 6 + 10, 300);  // the seven
  EXPECT_EQ(F().CardRows[4][0], MakeCard(SuitSpades, RankSeven));
  EXPECT_EQ(F().CardRows[0][6], NoCard);
  EXPECT_EQ(F().Turn, 1);
  Step();
  EXPECT_EQ(CardSuit(F().CardRows[4][1]), SuitClubs);
  EXPECT_EQ(F().Turn, 0);
  Click(17 + 37 * 2 + 10, 300);  // too late: the round is being resolved
  EXPECT_EQ(F().CardRows[0][2], MakeCard(SuitSpades, RankThree));
}

TEST_F(GopsTest, EqualBidsCarryThePileOverToTheNextDecidedRound) {
  auto pileValue = [] {
    int total = 0;
    for (int k = 0; k < 13; ++k)
      if (F().TablePile[k] != NoCard)
        total += CardRank(F().TablePile[k]) == RankAce ? 1 : CardRank(F().TablePile[k]) + 2;
    return total;
  };
  Lay(0, {Diamond(RankFive)});
  Round(9, 9);
  EXPECT_EQ(F().Scores[0] + F().Scores[1], 0);
  EXPECT_EQ(F().TablePile[0], Diamond(RankFive));
  EXPECT_EQ(F().CardRows[2][0], MakeCard(SuitSpades, RankNine));
  EXPECT_EQ(F().CardRows[4][0], NoCard);
  Step();  // the next prize on top
  ASSERT_EQ(F().PlayCounter, 1);
  EXPECT_EQ(F().TablePile[1], Diamond(RankFive));
  Round(3, 3);
  Step();
  ASSERT_NE(F().TablePile[2], NoCard);
  const int three = pileValue();
  Round(2, 12);
  EXPECT_EQ(F().Scores[1], three);
  EXPECT_EQ(F().Scores[0], 0);
  EXPECT_EQ(F().TablePile[0], NoCard);
  EXPECT_EQ(F().CardRows[3][2], MakeCard(SuitClubs, RankQueen));
}

TEST_F(GopsTest, ATieInTheLastRoundLeavesThePileAndEqualScoresLose) {
  Lay(12, {Diamond(RankEight)});
  f().Scores[0] = f().Scores[1] = 41;
  Round(6, 6);
  EXPECT_EQ(F().Scores[0], 41);
  EXPECT_EQ(F().TablePile[0], Diamond(RankEight));
  Step();
  Step();
  EXPECT_EQ(F().Phase, PhaseLost);
  // All prizes are worth 91: 46 wins, 45 loses.
  struct Case {
    int human, phase;
  } cases[] = {{46, PhaseWon}, {45, PhaseLost}};
  for (const Case& c : cases) {
    Lay(12, {});
    f().Scores[0] = c.human;
    f().Scores[1] = 91 - c.human;
    f().PhaseStep = StepEnd;
    const int coins = F().Coin;
    Step();
    EXPECT_EQ(F().Phase, c.phase) << c.human;
    EXPECT_EQ(F().Coin - coins, c.phase == PhaseWon ? 1 : 0);
  }
}

// The bid draws its numbers in a fixed order, so that a seeded deal plays
// the same way again: here the draws are made by hand in that order from the
// same seed, and must lead to the same card and leave the generator at the
// same place.
TEST_F(GopsTest, TheComputerBidsFromItsNumbersInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<int> pile;  // prize values
    int face;
  } cases[] = {
      {"a poor pile", {1}, 3}, {"a middling pile", {5}, 1}, {"a middling pile, bolder", {8}, 4},
      {"a rich pile", {13}, 0}, {"a rich pile of two", {9, 7}, 5},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      std::vector<int> pile;
      int p = 0;
      for (int v : c.pile) pile.push_back(Diamond(RankOf(v))), p += v;
      Lay(0, pile);
      f().RivalFace = c.face;
      // The computer's hand: every club.
      RandomSeed(seed);
      int slot = -1;
      auto down = [&](int from) {
        for (int i = from; i < 13 && slot < 0; ++i)
          if (F().CardRows[1][12 - i] != NoCard) slot = 12 - i;
      };
      auto up = [&](int from) {
        for (int i = from; i < 13 && slot < 0; ++i)
          if (F().CardRows[1][i] != NoCard) slot = i;
      };
      if (p > RandomRange(10, 12)) {
        if (RandomRange(0, 16) == 10 && c.face == 0) up(0);
        if (slot < 0) down(RandomRange(0, 2));
      } else if (p > RandomRange(5, 11)) {
        down(c.face < 2 ? RandomRange(1, 2) : RandomRange(2, 3));
      } else if (p > RandomRange(2, 6)) {
        down(RandomRange(4, 5));
      } else {
        up(RandomRange(0, 2));
      }
      const int next = RandomRange(0, 1 << 20);
      const int expected = F().CardRows[1][slot];
      RandomSeed(seed);
      ASSERT_EQ(GopsChooseBid(1), 1);
      EXPECT_EQ(F().CardRows[4][1], expected) << c.what << ", seed " << seed;
      EXPECT_EQ(RandomRange(0, 1 << 20), next) << c.what << ", seed " << seed;
    }
  }
}

TEST_F(GopsTest, AnEmptiedHandBidsTheHighestOrLowestCardLeft) {
  Lay(0, {Diamond(RankKing)});
  f().RivalFace = 3;
  for (int k = 0; k < 13; ++k) f().CardRows[1][k] = NoCard;
  f().CardRows[1][0] = MakeCard(SuitClubs, RankAce);
  f().CardRows[1][1] = MakeCard(SuitClubs, RankTwo);
  // A king in the pile asks for the highest card: the two it is.
  EXPECT_EQ(GopsChooseBid(1), 1);
  EXPECT_EQ(F().CardRows[4][1], MakeCard(SuitClubs, RankTwo));
  f().CardRows[1][0] = f().CardRows[1][1] = NoCard;
  EXPECT_EQ(GopsChooseBid(1), 0);
}

}  // namespace
