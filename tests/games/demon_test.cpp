// Demon (19) and Canfield (20).
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "games/solitaire/rules.h"
#include "kit/card_names.h"
#include "kit/host_fixture.h"
#include "patience_helpers.h"

namespace {

int Count(const int* pile) { return PileCount(pile); }

class DemonTest : public PatienceTest {
 protected:
  // An empty table with the given base rank; the stock keeps a card so that
  // play goes on.
  void Clear(int base) {
    for (int r = 0; r < 8; ++r)
      for (int s = 0; s < 53; ++s) {
        f().CardRows[r][s] = NoCard;
        f().RowFaceUp[r][s] = 0;
      }
    for (int s = 0; s < 53; ++s) f().TablePile[s] = f().SparePile[s] = f().Deck[s] = NoCard;
    f().Deck[0] = Card("TS");
    for (int i = 0; i < 4; ++i) f().Foundations[i] = NoCard;
    f().WorkArray1[0] = base;
    f().WorkArray1[1] = WrappedRankBelow(base);
  }
  // Puts `card` on the waste and releases it far from every column.
  void PlayWaste(int card) {
    f().TablePile[0] = card;
    Step();
    const HitRect& r = f().PileRect;
    MouseDown((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    MouseUp(590, 390);
    Settle();
  }
};

TEST_F(DemonTest, DealLaysReserveColumnsAndTheBaseCard) {
  Deal(19);
  EXPECT_EQ(Count(f().CardRows[4]), 13);
  EXPECT_EQ(f().RowFaceUp[4][0], 1);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Count(f().CardRows[c]), 1);
  int base = NoCard;
  for (int i = 0; i < 4; ++i)
    if (f().Foundations[i] != NoCard) {
      EXPECT_EQ(base, NoCard);
      base = f().Foundations[i];
      EXPECT_EQ(base / 13, i);
    }
  EXPECT_EQ(f().WorkArray1[0], base % 13);
  EXPECT_EQ(Count(f().Deck), 34);
  EXPECT_EQ(f().RedealsLeft, 2);
  EXPECT_EQ(PlacedCards(DemonKit(19)).size(), 52u);
}

TEST_F(DemonTest, FoundationRulesOfTheTwoGames) {
  struct Case {
    int game, base, top, card;
    bool taken;
  };
  const Case cases[] = {
      // Demon: the next card of the same suit, wrapping from the ace to the two.
      {19, RankFive, Card("6H"), Card("7H"), true},
      {19, RankFive, Card("6H"), Card("7D"), false},
      {19, RankFive, Card("AH"), Card("2H"), true},
      // Canfield: the next rank in the other colour, any suit.
      {20, RankFive, Card("AH"), Card("2C"), true},
      {20, RankFive, Card("AH"), Card("2D"), false},
      {20, RankFive, Card("6H"), Card("7S"), true},
      // A full foundation (its top of the rank below the base) takes nothing,
      // not even another suit's base card, which goes to its own foundation.
      {20, RankFive, Card("4H"), Card("5C"), false},
      {20, RankTwo, Card("AH"), Card("2S"), false},
  };
  for (const Case& c : cases) {
    Deal(c.game);
    Clear(c.base);
    f().Foundations[SuitHearts] = c.top;
    PlayWaste(c.card);
    EXPECT_EQ(f().Foundations[SuitHearts], c.taken ? c.card : c.top) << "game " << c.game << " card " << c.card;
  }
  // The other suit's base card started its own foundation instead.
  EXPECT_EQ(f().Foundations[SuitSpades], Card("2S"));
}

TEST_F(DemonTest, CompleteCanfieldIsWon) {
  Deal(20);
  Clear(RankFive);
  for (int i = 0; i < 4; ++i) f().Foundations[i] = MakeCard((i + 1) % 4, RankFour);
  EXPECT_EQ(CheckCanfieldState(), 2);
  EXPECT_EQ(CanfieldFindMove(0), 2);
}

TEST_F(DemonTest, RunsBuildDownInAlternatingColoursAndDropZonesSitLeft) {
  Deal(19);
  Clear(RankTwo);
  f().Foundations[0] = Card("2S");
  const int col0[] = {Card("8S")}, col1[] = {Card("7D")}, col2[] = {Card("KC")};
  f().CardRows[0][0] = col0[0];
  f().CardRows[1][0] = col1[0];
  f().CardRows[2][0] = col2[0];
  f().CardRows[3][0] = Card("AH");
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s < Count(f().CardRows[c]); ++s) f().RowFaceUp[c][s] = 1;
  f().CardRows[4][0] = Card("6D");
  f().RowFaceUp[4][0] = 1;
  Step();
  // The red seven released at x = 60, over column 0's card, lands in
  // column 1's zone, whose seven is not a fit: it goes back.
  MouseDown(73 + 26, 15 + 30);
  MouseUp(60, 15 + 30);
  Settle();
  EXPECT_EQ(Count(f().CardRows[0]), 1);
  EXPECT_EQ(f().CardRows[1][0], Card("7D"));
  // Released at x = 40 it lands on the black eight.
  MouseDown(73 + 26, 15 + 30);
  MouseUp(40, 15 + 30);
  Settle();
  EXPECT_EQ(f().CardRows[0][1], Card("7D"));
  // The reserve fills the emptied column by itself.
  EXPECT_EQ(f().CardRows[1][0], Card("6D"));
  EXPECT_EQ(f().CardRows[4][0], NoCard);
  // A king goes on an ace of the other colour.
  MouseDown(126 + 26, 15 + 30);
  MouseUp(2 + 53 * 3 + 20, 15 + 30);
  Settle();
  EXPECT_EQ(f().CardRows[3][1], Card("KC"));
  EXPECT_EQ(Count(f().CardRows[2]), 0);
}

TEST_F(DemonTest, StockDealsThreeAndRedealsInOrder) {
  Deal(20);
  Clear(RankTwo);
  const int stock[] = {Card("5S"), Card("5H"), Card("5D"), Card("5C"), Card("6S")};
  for (int i = 0; i < 5; ++i) f().Deck[i] = stock[i];
  f().RedealsLeft = 1;
  Step();
  const HitRect s = f().StockRect;
  auto clickStock = [&] {
    Click((s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2);
    Settle();
    Step();
  };
  clickStock();
  EXPECT_EQ(f().TablePile[0], stock[2]);
  EXPECT_EQ(f().TablePile[2], stock[0]);
  clickStock();
  EXPECT_EQ(f().TablePile[0], stock[4]);
  EXPECT_EQ(f().TablePile[1], stock[3]);
  EXPECT_EQ(f().TablePile[2], NoCard);
  EXPECT_EQ(Count(f().SparePile), 3);
  clickStock();  // the redeal
  EXPECT_EQ(f().RedealsLeft, 0);
  EXPECT_EQ(f().TablePile[0], stock[2]);
  EXPECT_EQ(Count(f().Deck), 2);
  EXPECT_EQ(f().Deck[0], stock[3]);
}

TEST_F(DemonTest, RandomDragsBetweenThePlaces) {
  std::vector<HitRect> places = {{520, 290, 573, 357}, {455, 290, 508, 357}, {258, 18, 323, 97}};
  for (int c = 0; c < 4; ++c) places.push_back({20 + 53 * c, 15, 73 + 53 * c, 170});
  for (int i = 0; i < 4; ++i) places.push_back({365 + 53 * i, 30, 418 + 53 * i, 97});
  for (int game : {19, 20}) RandomDrags(DemonKit(game), places, 400, game);
}

}  // namespace
