#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/rules.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {


constexpr int Five = MakeCard(SuitClubs, RankFive), Three = MakeCard(SuitClubs, RankThree);

class BeatYourNeighbourTest : public HostFixture {
 protected:
  BeatYourNeighbourTest() {
    Select(30);
    Step();  // the lay-out
  }
  // Both stocks as given (top first), everything else empty, the human to play.
  void Lay(std::vector<int> human, std::vector<int> computer) {
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard;
    for (int k = 0; k < 53; ++k) f().Deck[k] = NoCard;
    for (size_t i = 0; i < human.size(); ++i) f().CardRows[0][i] = human[i];
    for (size_t i = 0; i < computer.size(); ++i) f().CardRows[1][i] = computer[i];
    f().WorkArray1[0] = f().WorkArray1[1] = 0;
    f().Turn = 0;
  }
  // One card of the side to play, resolved.
  int Play() {
    EXPECT_EQ(PlayBeatYourNeighbourCard(), 1);
    return ResolveBeatYourNeighbourTrick();
  }
};

TEST_F(BeatYourNeighbourTest, AKingPaidForAQueenTurnsThePaymentBack) {
  const int queen = MakeCard(SuitSpades, RankQueen), king = MakeCard(SuitHearts, RankKing);
  Lay({queen, Five}, {king, Three, Five, Three + 1});
  EXPECT_EQ(Play(), 1);
  EXPECT_EQ(F().WorkArray1[1], 2);
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(Play(), 1);
  // The king lies on the computer's played pile, and the human owes three.
  EXPECT_EQ(F().CardRows[3][0], king);
  EXPECT_EQ(F().CardRows[5][0], NoCard);
  EXPECT_EQ(F().CardRows[5][1], NoCard);
  EXPECT_EQ(F().WorkArray1[0], 3);
  EXPECT_EQ(F().WorkArray1[1], 0);
  EXPECT_EQ(F().Turn, 0);
}

TEST_F(BeatYourNeighbourTest, APlainPaymentLosesTheTableAndTheGameEndsOnlyWhenTheLoserMustPlay) {
  const int jack = MakeCard(SuitDiamonds, RankJack);
  Lay({jack}, {Five});
  EXPECT_EQ(Play(), 1);
  // The computer pays its last card, a five: the human takes the table and
  // plays next, though the computer has nothing left.
  EXPECT_EQ(Play(), 3);
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().CardRows[0][0], jack);
  EXPECT_EQ(F().CardRows[0][1], Five);
  EXPECT_EQ(F().CardRows[1][0], NoCard);
  // The jack again: now the computer must pay with no cards and loses.
  EXPECT_EQ(Play(), 2);
  EXPECT_EQ(F().CardRows[0][0], Five);
  EXPECT_EQ(F().CardRows[0][1], jack);
}

TEST_F(BeatYourNeighbourTest, RunningOutWhilePayingLosesAtOnce) {
  const int ace = MakeCard(SuitSpades, RankAce);
  Lay({ace, Five}, {Three});
  EXPECT_EQ(Play(), 1);
  EXPECT_EQ(F().WorkArray1[1], 4);
  EXPECT_EQ(Play(), 2);  // one card of four paid, then none left
  int human = 0;
  for (int k = 0; k < 52; ++k) human += F().CardRows[0][k] != NoCard;
  EXPECT_EQ(human, 3);
  EXPECT_EQ(F().WorkArray1[1], 0);
}

TEST_F(BeatYourNeighbourTest, TheComputerPlays20TicksAfterTheHumanAndIgnoresClicksMeanwhile) {
  ASSERT_TRUE(DealToPlay(30));
  ASSERT_EQ(F().Turn, 0);
  // A two to ten on top of the human's stock: the computer owes nothing.
  int* stock = F().CardRows[0];
  for (int k = 0; k < 26; ++k)
    if (CardRank(stock[k]) < RankJack) std::swap(stock[0], stock[k]);
  const int card = stock[0];
  Press(220, 310);
  EXPECT_EQ(F().CardRows[2][0], card);
  ASSERT_TRUE(RunUntil([&] { return F().Turn == 1 && F().Phase == PhasePlay; }, 50));
  EXPECT_EQ(static_cast<int32_t>(F().NextTickTime - platform.now), 20 * 50 / 3);
  const int humanTop = stock[0];
  Press(220, 310);
  EXPECT_EQ(stock[0], humanTop);
  EXPECT_EQ(F().Phase, PhasePlay);
  Step();
  EXPECT_NE(F().CardRows[3][0], NoCard) << "the computer has played";
}

}  // namespace
