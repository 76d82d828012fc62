// War (game 61): the rounds, battles among any tied seats, the centre, the
// human's click and the end of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/war.h"
#include "kit/card_list.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

int Pile(int seat) { return CardsIn(F().CardRows[seat], 53); }
int Centre() { return CardsIn(F().TablePile, 53); }
bool TakesPart(int seat) { return F().RowFaceUp[4][seat] != 0; }

class WarTest : public HostFixture {
 protected:
  // A dealt match replaced by these piles (top card first), a round about
  // to begin.
  void SetPiles(const std::vector<std::vector<int>>& piles, bool autoPlay = true) {
    ASSERT_TRUE(DealToPlay(61));
    FourPlayerEmptyRows();
    for (int s = 0; s < 53; ++s) F().RowFaceUp[3][s] = 0, F().RowFaceUp[4][s] = 1;
    for (int seat = 0; seat < 4; ++seat)
      std::copy(piles[seat].begin(), piles[seat].end(), F().CardRows[seat]);
    std::fill(F().TablePile, F().TablePile + 53, NoCard);
    F().AutoPlayStep = autoPlay ? 5 : 0;
    F().Phase = PhasePlay;
    F().PhaseStep = StepRoundStart;
  }
  // One round: from StepRoundStart to the settle or the battle done.
  void PlayRound() {
    StepGame();  // every pile holds a card
    StepGame();  // auto-play: no wait
    StepGame();  // the cards are turned
    StepGame();  // the tie test
    StepGame();  // settle or battle
  }
};

TEST_F(WarTest, DealsThirteenFaceDownToEachPile) {
  ASSERT_TRUE(DealToPlay(61));
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(Pile(seat), 13);
    EXPECT_EQ(F().RowFaceUp[seat][0], 0);
    EXPECT_TRUE(TakesPart(seat));
  }
}

TEST_F(WarTest, TheHighestCardTakesTheRoundToTheBottomOfItsPile) {
  SetPiles({{MakeCard(S, RankNine), MakeCard(S, RankTwo)},
            {MakeCard(H, RankKing), MakeCard(H, RankTwo)},
            {MakeCard(D, RankFour), MakeCard(D, RankThree)},
            {MakeCard(C, RankTen), MakeCard(C, RankFive)}});
  PlayRound();
  EXPECT_EQ(F().Turn, 1);
  // Seat 1's own card below, then the round's cards as they were pushed
  // into the centre, seat 3's first.
  const std::vector<int> pile1(F().CardRows[1], F().CardRows[1] + 5);
  EXPECT_EQ(pile1, (std::vector<int>{MakeCard(H, RankTwo), MakeCard(C, RankTen),
                                     MakeCard(D, RankFour), MakeCard(H, RankKing),
                                     MakeCard(S, RankNine)}));
  EXPECT_EQ(Centre(), 0);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(F().CardRows[4][seat], NoCard);
    EXPECT_TRUE(TakesPart(seat));
  }
}

// Any pair battles, not only the highest: the nine only waits in the centre.
TEST_F(WarTest, ABattleAmongThreeSeatsGoesOnUntilNoRankRepeats) {
  SetPiles({{MakeCard(S, RankSeven), MakeCard(S, RankFive), MakeCard(S, RankJack),
             MakeCard(S, RankTwo)},
            {MakeCard(H, RankSeven), MakeCard(H, RankFive), MakeCard(H, RankQueen),
             MakeCard(H, RankTwo)},
            {MakeCard(D, RankSeven), MakeCard(D, RankNine), MakeCard(D, RankThree),
             MakeCard(D, RankTwo)},
            {MakeCard(C, RankTwo), MakeCard(C, RankAce), MakeCard(C, RankFour)}});
  PlayRound();  // seven, seven, seven, two: seats 0 to 2 battle
  EXPECT_TRUE(TakesPart(0) && TakesPart(1) && TakesPart(2));
  EXPECT_FALSE(TakesPart(3));
  EXPECT_EQ(Centre(), 4);
  PlayRound();  // five, five, nine: seats 0 and 1 battle on, the human's ace stays in his pile
  EXPECT_EQ(Pile(3), 2);
  EXPECT_TRUE(TakesPart(0) && TakesPart(1));
  EXPECT_FALSE(TakesPart(2));
  EXPECT_EQ(Centre(), 7);
  PlayRound();  // jack against queen
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(Pile(1), 1 + 9);
  EXPECT_EQ(Centre(), 0);
  EXPECT_EQ(Pile(0) + Pile(1) + Pile(2) + Pile(3), 15);
}

// Off auto-play the round waits for the human's click on his pile, unless
// he has dropped out of the battle.
TEST_F(WarTest, TheHumansClickTurnsHisCardAndADroppedOutHumanIsNotWaitedFor) {
  SetPiles({{MakeCard(S, RankSeven), MakeCard(S, RankTwo)},
            {MakeCard(H, RankSeven), MakeCard(H, RankThree)},
            {MakeCard(D, RankFour), MakeCard(D, RankTwo)},
            {MakeCard(C, RankTen), MakeCard(C, RankFive)}},
           false);
  StepGame();
  StepGame();
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepWaitHuman) << "waits for the human";
  Click(300, 200);  // not the pile
  EXPECT_EQ(F().PhaseStep, StepWaitHuman);
  const HitRect r = F().RowRects[3];
  Click(r.Left + 1, r.Top + 1);
  EXPECT_EQ(F().PhaseStep, StepTurnCards);
  StepGame();
  StepGame();
  StepGame();  // the sevens battle
  EXPECT_FALSE(TakesPart(3));
  StepGame();
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepTurnCards) << "seats 0 and 1 turn without the human";
}

TEST_F(WarTest, AnEmptyPileEndsTheMatchEvenInABattle) {
  SetPiles({{MakeCard(S, RankSeven)}, {MakeCard(H, RankSeven), MakeCard(H, RankThree)},
            {MakeCard(D, RankFour), MakeCard(D, RankTwo)},
            {MakeCard(C, RankTen), MakeCard(C, RankFive)}});
  PlayRound();
  EXPECT_EQ(Centre(), 4);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  EXPECT_EQ(Centre(), 4) << "the centre stays where it is";
  EXPECT_EQ(F().Turn, 1) << "seat 1's pile, not smaller than the human's, is first";
}

TEST_F(WarTest, TheLargestPileWinsAndTheHumanNeverWinsATie) {
  struct Case {
    int sizes[4];
    int winner;
  } cases[] = {
      {{10, 10, 10, 11}, 3}, {{12, 10, 9, 12}, 0}, {{3, 12, 12, 10}, 1},
      {{3, 4, 20, 20}, 2},   {{0, 15, 15, 15}, 1},
  };
  for (const auto& c : cases) {
    SetPiles(HandsOfSizes(c.sizes));
    F().Phase = PhaseResolve;
    StepGame();
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(F().Phase, c.winner == 3 ? PhaseWon : PhaseLost);
  }
}

}  // namespace
