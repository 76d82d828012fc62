// Accordion (12): pile drops, closing up, refilling and the finder's order.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tableau_test_util.h"

namespace {

class AccordionTest : public HostFixture {
 protected:
  AccordionTest() { Select(12); }
  // Piles 0..6 as single cards (nullptr: empty), the stock as given.
  void Position(const std::vector<const char*>& piles, const std::vector<const char*>& stock) {
    StartDeal(*this);
    ClearCards();
    for (size_t p = 0; p < piles.size(); ++p)
      if (piles[p]) SetColumn(static_cast<int>(p), {piles[p]});
    for (size_t i = 0; i < stock.size(); ++i) f().Deck[i] = Card(stock[i]);
    Step();  // drawn: the piles' places are known
  }
  static int X(int p) { return 15 + 54 * p + 20; }
  static constexpr int Y = 151 + 30;
  int Top(int p) { return f().CardRows[p][0]; }
};

TEST_F(AccordionTest, PilesGoOneOrThreePlacesLeftOnly) {
  // Pile 3 (5h) matches pile 1 (5c, two places left): refused.
  Position({"9s", "5c", "Jd", "5h", "Qc", "Kc", "2c"}, {"8d", "3s"});
  Drag(X(3), Y, X(1), Y);
  Settle(*this);
  EXPECT_EQ(Top(3), Card("5h"));
  EXPECT_EQ(Top(1), Card("5c"));
  // Pile 4 (Qc) onto pile 1 (5c, same suit, three places left): taken; the
  // row closes up and the stock refills the right end.
  Drag(X(4), Y, X(1), Y);
  Settle(*this);
  EXPECT_EQ(Column(1), Cards({"Qc", "5c"}));
  EXPECT_EQ(Top(4), Card("Kc"));
  EXPECT_EQ(Top(5), Card("2c"));
  EXPECT_EQ(Top(6), Card("8d"));
  // A match dropped beside its neighbour's place returns.
  Drag(X(5), Y, X(4), Y + 100);
  Settle(*this);
  EXPECT_EQ(Top(5), Card("2c"));
  Drag(X(5), Y, X(4), Y);
  Settle(*this);
  EXPECT_EQ(Column(4), Cards({"2c", "Kc"}));
  EXPECT_EQ(Top(5), Card("8d"));
  EXPECT_EQ(Top(6), Card("3s"));
}

TEST_F(AccordionTest, FinderPrefersThreeApartFromTheRight) {
  Position({"9s", "9h", "Jd", "Qh", "Kc", "2d", "Qs"}, {});
  Hint();  // (3, 6) share the queen; (0, 1) share the nine
  EXPECT_EQ(f().RowHints[3][0], 1);
  EXPECT_EQ(f().RowHints[6][0], 1);
  EXPECT_EQ(f().RowHints[0][0] + f().RowHints[1][0], 0);
}

TEST_F(AccordionTest, EmptyStockShrinksTheRowAndNoMatchLoses) {
  Position({"9s", "5c", "Jd", "4h", "Qc", "Ks", "3c"}, {});
  Drag(X(4), Y, X(1), Y);
  Settle(*this);
  EXPECT_EQ(Column(6), std::vector<int>{});
  EXPECT_EQ(Top(5), Card("3c"));
  // 9s Qc Jd 4h Ks 3c: nothing left to match.
  EXPECT_EQ(f().Phase, PhaseLost);
}

}  // namespace
