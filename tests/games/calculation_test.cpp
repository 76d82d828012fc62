// Calculation (18).
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "games/solitaire/rules.h"
#include "kit/card_names.h"
#include "kit/host_fixture.h"
#include "patience_helpers.h"

namespace {

int Count(const int* pile) { return PileCount(pile); }

class CalculationTest : public PatienceTest {
 protected:
  void SetUp() override { Deal(18); }
  // Presses the middle of the turned card's place, releases it at (x1, y1) and lets the game
  // resolve the drop. PileRect has to hold the place of TablePile[0] by then.
  void DragCurrent(int x1, int y1) {
    const HitRect& w = f().PileRect;
    MouseDown((w.Left + w.Right) / 2, (w.Top + w.Bottom) / 2);
    MouseMove(x1, y1);
    MouseUp(x1, y1);
    Settle();
  }
};

TEST_F(CalculationTest, DealLaysTheSpadeBasesAndTurnsOneCard) {
  const int bases[] = {Card("AS"), Card("2S"), Card("3S"), Card("4S")};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f().Foundations[i], bases[i]);
    EXPECT_EQ(f().WorkArray1[i], 1);
  }
  // Four of the 52 cards are bases and one is turned, which leaves 47.
  EXPECT_EQ(Count(f().Deck), 47);
  EXPECT_NE(f().TablePile[0], NoCard);
  EXPECT_EQ(PlacedCards(WastePilesKit(18)).size(), 52u);
}

TEST_F(CalculationTest, FoundationsStepByTheirOwnNumber) {
  // Foundation i topped by value v wants ((v + i) mod 13) + 1; a complete
  // foundation wants nothing.
  struct Case {
    int foundation, top, count, offered;
    bool taken;
  };
  // A queen on foundation 1 gives ((12 + 1) mod 13) + 1 = 1, so the ace fits. The last two cards
  // would fit by the same sum, which gives 1 for the ace and 2 for the two; they are refused
  // because the count is already 13.
  const Case cases[] = {
      {0, Card("AH"), 1, Card("2D"), true},   {1, Card("QS"), 6, Card("AC"), true},
      {2, Card("QS"), 4, Card("2H"), true},  {3, Card("TS"), 9, Card("AD"), true},
      {3, Card("4S"), 1, Card("5D"), false},  {0, Card("KC"), 13, Card("AD"), false},
      {1, Card("KS"), 13, Card("2D"), false},
  };
  for (const Case& c : cases) {
    // Clears the tops left by the previous case, so that just the foundation under test holds a
    // card.
    for (int i = 0; i < 4; ++i) f().Foundations[i] = NoCard;
    f().Foundations[c.foundation] = c.top;
    f().WorkArray1[c.foundation] = c.count;
    f().TablePile[0] = c.offered;
    Step();
    DragCurrent(365 + 53 * c.foundation + 26, 30 + 30);
    EXPECT_EQ(f().Foundations[c.foundation], c.taken ? c.offered : c.top)
        << "foundation " << c.foundation << " card " << c.offered;
    EXPECT_EQ(f().WorkArray1[c.foundation], c.count + (c.taken ? 1 : 0));
  }
}

TEST_F(CalculationTest, CardLaidOnAWastePileStaysThereOnly) {
  const int card = f().TablePile[0];
  const int stock = Count(f().Deck);
  DragCurrent(40 + 53 * 2 + 26, 15 + 30);
  EXPECT_EQ(f().CardRows[2][0], card);
  EXPECT_EQ(f().RowFaceUp[2][0], 1);
  // Laying the card turns the next one from the stock, so the stock falls by one while TablePile
  // still holds a single card.
  EXPECT_NE(f().TablePile[0], card);
  EXPECT_EQ(f().TablePile[1], NoCard);
  EXPECT_EQ(Count(f().Deck), stock - 1);
  EXPECT_EQ(PlacedCards(WastePilesKit(18)).size(), 52u);
  // A waste top can only go up; dropped on another waste pile it goes home.
  MouseDown(40 + 53 * 2 + 26, 15 + 30);
  MouseUp(40 + 26, 15 + 30);
  Settle();
  EXPECT_EQ(f().CardRows[2][0], card);
  EXPECT_EQ(f().CardRows[0][0], NoCard);
}

TEST_F(CalculationTest, LostWhenTheStockIsOutAndNothingFits) {
  for (int s = 0; s < 53; ++s) f().Deck[s] = NoCard;
  f().TablePile[0] = Card("7H");  // foundation 0 (ace) wants a two, 1 a four, 2 a six, 3 an eight
  f().CardRows[0][0] = Card("9H");
  // The seven and the nine match none of the wanted ranks, so the game is lost (0). With the six
  // in the nine's place foundation 2 can take it, and play goes on (1).
  EXPECT_EQ(CheckCalculationState(), 0);
  f().CardRows[0][0] = Card("6H");
  EXPECT_EQ(CheckCalculationState(), 1);
}

TEST_F(CalculationTest, FinderFillsEmptyWastePilesFirst) {
  f().TablePile[0] = Card("KH");
  f().CardRows[0][0] = Card("JC");
  f().RowFaceUp[0][0] = 1;
  // Called with 1 the finder marks the move and leaves the cards alone; called with 0 it carries
  // the move out. The king fits no fresh foundation, so it goes to pile 1, the first empty one,
  // and not onto the jack.
  EXPECT_EQ(CalculationFindMove(1), 1);
  EXPECT_EQ(f().TablePileHints[0], 1);
  EXPECT_EQ(f().CardRows[1][0], NoCard);
  EXPECT_EQ(CalculationFindMove(0), 1);
  EXPECT_EQ(f().CardRows[1][0], Card("KH"));
}

TEST_F(CalculationTest, RandomDragsBetweenThePlaces) {
  std::vector<HitRect> places = {{455, 290, 508, 357}};
  for (int p = 0; p < 4; ++p) places.push_back({40 + 53 * p, 15, 93 + 53 * p, 82});
  for (int i = 0; i < 4; ++i) places.push_back({365 + 53 * i, 30, 418 + 53 * i, 97});
  RandomDrags(WastePilesKit(18), places, 400, 18);
}

}  // namespace
