// Donuts (game 64): no deal, the stock turned onto the ring by a seat with
// an empty hand, hand cards laid by the others, the ring taken on a suit
// repeated, the ring's path and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/donuts.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"
#include "kit/card_list.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

int InHand(int seat) { return CardsIn(F().CardRows[seat], 53); }
int InRing() { return CardsIn(F().CardRows[4], 53); }
int InStock() { return CardsIn(F().Deck, 52); }

class DonutsTest : public HostFixture {
 protected:
  // The table after the pause that starts play, replaced by these hands,
  // ring and stock; seat `turn` to move.
  void SetTable(const std::vector<std::vector<int>>& hands, const std::vector<int>& ring,
                const std::vector<int>& stock, int turn) {
    ASSERT_TRUE(DealToPlay(64));
    for (int seat = 0; seat < 4; ++seat) {
      Fill(F().CardRows[seat], hands[seat]);
      F().Scores[seat] = static_cast<int32_t>(hands[seat].size());
    }
    Fill(F().CardRows[4], ring);
    Fill(F().Deck, stock);
    F().Turn = turn;
    F().Phase = PhasePlay;
    F().PhaseStep = StepStockLeft;
  }
};

// No card is dealt: the first seats turn stock cards onto the ring until two
// of one suit meet, and the seat that made them meet takes the ring.
TEST_F(DonutsTest, NoDealTheFirstMovesTurnTheStock) {
  ASSERT_TRUE(DealToPlay(64));
  EXPECT_EQ(InStock(), 52);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(InHand(seat), 0);
  F().AutoPlayStep = 5;
  F().Turn = 0;
  F().PhaseStep = StepStockLeft;
  Fill(F().Deck, {MakeCard(S, RankTwo), MakeCard(H, RankTwo), MakeCard(H, RankFive),
                  MakeCard(D, RankNine), MakeCard(C, RankAce)});
  // Seats 0 and 1 turn a card each (five steps a turn), then seat 2's heart
  // meets seat 1's and takes the ring (four steps).
  for (int i = 0; i < 2 * 5 + 4; ++i) StepGame();
  EXPECT_EQ(InRing(), 0);
  EXPECT_EQ(InHand(2), 3);
  EXPECT_EQ(F().Scores[2], 3);
  // The ring's cards in ring order, each pushed onto the front of the hand.
  EXPECT_EQ(std::vector<int>(F().CardRows[2], F().CardRows[2] + 3),
            (std::vector<int>{MakeCard(H, RankFive), MakeCard(H, RankTwo), MakeCard(S, RankTwo)}));
  StepGame();
  StepGame();
  EXPECT_EQ(F().Turn, 3);
}

TEST_F(DonutsTest, TheComputerLaysAnotherSuitThanTheRingsLastCard) {
  SetTable({{MakeCard(S, RankTwo), MakeCard(S, RankFive), MakeCard(H, RankKing)}, {}, {}, {}},
           {MakeCard(D, RankTen), MakeCard(S, RankAce)}, {MakeCard(C, RankTwo)}, 0);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSeed(seed);
    EXPECT_EQ(DonutsChooseMove(0), 102);
  }
  Fill(F().CardRows[0], {MakeCard(S, RankTwo), MakeCard(S, RankFive)});
  const int m = DonutsChooseMove(0);
  EXPECT_TRUE(m == 100 || m == 101) << "a hand of the ring's suit alone lays one anyway";
  EXPECT_EQ(DonutsChooseMove(1), 1) << "an empty hand turns the stock";
  Fill(F().CardRows[4], {});
  EXPECT_GE(DonutsChooseMove(0), 100);
}

// With cards in hand the stock does nothing; with none only the stock does.
TEST_F(DonutsTest, TheHumanLaysAHandCardOrWithNoneTurnsTheStock) {
  SetTable({{}, {}, {}, {MakeCard(H, RankFive), MakeCard(C, RankSix)}},
           {MakeCard(H, RankTen)}, {MakeCard(D, RankTwo), MakeCard(D, RankThree)}, 3);
  StepGame();
  StepGame();
  ASSERT_EQ(F().PhaseStep, StepMove);
  const HitRect stock = F().StockRect;
  Click(stock.Left + 10, stock.Top + 10);
  EXPECT_EQ(F().PhaseStep, StepMove);
  EXPECT_EQ(InStock(), 2);
  Click(110 + 2, 248 + 30);  // slot 0, the five of hearts, under slot 1's left edge
  EXPECT_EQ(F().PhaseStep, StepShowMove);
  EXPECT_EQ(F().CardRows[4][1], MakeCard(H, RankFive));
  EXPECT_EQ(F().Scores[3], 1);
  StepGame();
  StepGame();  // the hearts meet: the human takes the ring
  StepGame();
  EXPECT_EQ(InHand(3), 3);
  EXPECT_EQ(F().Scores[3], 3);

  SetTable({{}, {}, {}, {}}, {MakeCard(H, RankTen)}, {MakeCard(D, RankTwo)}, 3);
  StepGame();
  StepGame();
  Click(150, 290);  // nothing in hand to lay
  EXPECT_EQ(F().PhaseStep, StepMove);
  const HitRect top = F().StockRect;
  Click(top.Left + 10, top.Top + 10);
  EXPECT_EQ(F().PhaseStep, StepShowMove);
  EXPECT_EQ(F().CardRows[4][1], MakeCard(D, RankTwo));
  EXPECT_EQ(InStock(), 0);
}

TEST(DonutsRing, TheRingWindsRoundTheStock) {
  struct Case {
    int slot, x, y;
  } cases[] = {{0, 264, 10},   {4, 200, 10},   {5, 189, 13},   {9, 145, 35},  {11, 123, 79},
               {14, 156, 145}, {19, 211, 170}, {20, 222, 170}, {39, 431, 170}, {44, 486, 145},
               {47, 519, 79},  {49, 497, 35},  {51, 465, 13}};
  for (const auto& c : cases) {
    int x = 0, y = 0;
    DonutsRingPlace(c.slot, x, y);
    EXPECT_EQ(x, c.x) << "slot " << c.slot;
    EXPECT_EQ(y, c.y) << "slot " << c.slot;
  }
}

// The match ends at the start of a turn once the stock is empty; the cards
// left on the ring count for nobody.
TEST_F(DonutsTest, TheFewestCardsWinOnceTheStockIsEmpty) {
  struct Case {
    int sizes[4];
    bool won;
    int rival;
  } cases[] = {
      {{3, 2, 4, 1}, true, -1}, {{3, 2, 4, 2}, false, 1}, {{2, 2, 2, 3}, false, 0},
      {{5, 3, 3, 4}, false, 1}, {{5, 4, 3, 6}, false, 2},
  };
  for (const auto& c : cases) {
    int card = 0;
    const auto hands = HandsOfSizes(c.sizes, &card);
    SetTable(hands, {card, card + 1, card + 2}, {}, 2);
    StepGame();
    EXPECT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost);
    if (!c.won) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
    EXPECT_EQ(InRing(), 3);
  }
}

}  // namespace
