// Esu Appu (14): the stock deal, hand drops and the end test.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tableau_test_util.h"

namespace {

class EsuAppuTest : public HostFixture {
 protected:
  EsuAppuTest() { Select(14); }
  void Position() {
    StartDeal(*this);
    ClearCards();
    f().LeadSuit = 0;
  }
  static int X(int c) { return 7 + 53 * c + 26; }
  static int Y(int k) { return 15 + 20 * k + 10; }
};

TEST_F(EsuAppuTest, DealAndStockDealOneCardPerColumn) {
  StartDeal(*this);
  for (int c = 0; c < 7; ++c) {
    ASSERT_EQ(Column(c).size(), 3u);
    EXPECT_EQ(f().RowFaceUp[c][0] + f().RowFaceUp[c][1], 0);
    EXPECT_EQ(f().RowFaceUp[c][2], 1);
  }
  std::vector<size_t> sizes;
  for (int deal = 0; deal < 5; ++deal) {
    Step();  // the stock's place as drawn
    ASSERT_EQ(f().Phase, PhasePlay);
    Click(540, 320);
    Settle(*this);
  }
  for (int c = 0; c < 7; ++c) sizes.push_back(Column(c).size());
  // 31 cards: four full rounds, then columns 0 to 2 only.
  EXPECT_EQ(sizes, (std::vector<size_t>{8, 8, 8, 7, 7, 7, 7}));
  EXPECT_EQ(f().Deck[0], NoCard);
}

TEST_F(EsuAppuTest, RunDroppedOnIllegalTargetOnOriginAndLegalTarget) {
  Position();
  f().Deck[0] = Card("5c");  // a stock card keeps play going
  SetColumn(0, {"Qd", "9h", "2c"}, 1);  // a stock-built run, out of order
  SetColumn(1, {"Th"});
  SetColumn(2, {"Ts"});
  const auto origin = Column(0);
  Drag(X(0), Y(1), X(1), Y(0));
  Settle(*this);
  EXPECT_EQ(Column(0), origin);
  Drag(X(0), Y(1), X(0), Y(0));
  Settle(*this);
  EXPECT_EQ(Column(0), origin);
  EXPECT_EQ(f().RowFaceUp[0][0], 0);
  Drag(X(0), Y(1), X(2), Y(0));
  Settle(*this);
  EXPECT_EQ(Column(2), Cards({"Ts", "9h", "2c"}));
  EXPECT_EQ(f().RowFaceUp[0][0], 1);
}

// By hand an ace goes onto a two; while the stock lasts the finder deals
// instead of proposing it, and once the stock is spent the move keeps the
// deal alive.
TEST_F(EsuAppuTest, AceOntoTwoByHandAndAtTheEnd) {
  Position();
  f().Deck[0] = Card("5c");
  SetColumn(0, {"Ah", "Ks"});
  SetColumn(1, {"2s"});
  const char* still[] = {"9c", "9s", "Jc", "Js", "4c"};
  for (int c = 2; c < 7; ++c) SetColumn(c, {still[c - 2]});
  Hint();
  for (int c = 0; c < 7; ++c) EXPECT_EQ(f().RowHints[c][0], 0);
  f().Deck[0] = NoCard;
  Hint();
  EXPECT_EQ(f().RowHints[0][0], 1);
  EXPECT_EQ(f().RowHints[1][0], 1);
  EndTestsUntilLost(*this, 7);
  ASSERT_EQ(f().Phase, PhasePlay);  // none of them lost
  Drag(X(0), Y(0), X(1), Y(0));
  Settle(*this);
  EXPECT_EQ(Column(1), Cards({"2s", "Ah", "Ks"}));
}

// With the stock spent and only pointless moves, the sixth end test loses;
// a card on a face-down twin of the target is not pointless.
TEST_F(EsuAppuTest, PointlessMovesAndFaceDownTwins) {
  Position();
  SetColumn(0, {"7h", "6s"});
  SetColumn(1, {"7d"});
  const char* still[] = {"9c", "9s", "Jc", "Js", "4c"};
  for (int c = 2; c < 7; ++c) SetColumn(c, {still[c - 2]});
  EXPECT_EQ(EndTestsUntilLost(*this), 6);

  Position();
  SetColumn(0, {"7h", "6s"}, 1);
  SetColumn(1, {"7d"});
  for (int c = 2; c < 7; ++c) SetColumn(c, {still[c - 2]});
  EndTestsUntilLost(*this, 8);
  ASSERT_EQ(f().Phase, PhasePlay);  // none of them lost
}

}  // namespace
