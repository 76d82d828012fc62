// Yukon (16): the deal, runs in any order, drops and the stall count.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "tableau_test_util.h"

namespace {

constexpr int kTop[6] = {115, 95, 75, 55, 35, 15};

class YukonTest : public HostFixture {
 protected:
  YukonTest() { Select(16); }
  void Position() {
    StartDeal(*this);
    ClearCards();
    f().LeadSuit = 0;
  }
  static int X(int c) { return 20 + 53 * c + 26; }
  static int Y(int c, int k) { return kTop[c] + 20 * k + 10; }
};

TEST_F(YukonTest, DealPutsOneAceHomeAndTheRestInSixColumns) {
  StartDeal(*this);
  int home = 0;
  for (int i = 0; i < 4; ++i)
    if (f().Foundations[i] != NoCard) {
      ++home;
      EXPECT_EQ(f().Foundations[i], i * 13 + 12);
    }
  EXPECT_EQ(home, 1);
  EXPECT_EQ(f().Deck[0], NoCard);
  std::vector<int> all;
  for (int c = 0; c < 6; ++c) {
    const auto col = Column(c);
    ASSERT_EQ(col.size(), static_cast<size_t>(c + 6)) << c;
    for (int k = 0; k < c + 6; ++k) EXPECT_EQ(f().RowFaceUp[c][k] == 1, k > c || k == c + 5) << c << k;
    all.insert(all.end(), col.begin(), col.end());
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
  EXPECT_EQ(all.size(), 51u);
}

// Each deal starts its stall count at zero, whatever the last deal left.
TEST_F(YukonTest, StallCountStartsAtZeroInEveryDeal) {
  RunUntil([&] { return f().Phase == PhaseWaitStart; });
  f().LeadSuit = 4;
  Click(300, 200);
  RunUntil([&] { return f().Phase == PhaseDeal; });
  EXPECT_EQ(f().Phase, PhaseDeal);
  EXPECT_EQ(f().LeadSuit, 0);
}

TEST_F(YukonTest, UnorderedRunDroppedOnIllegalTargetOnOriginAndLegalTarget) {
  Position();
  SetColumn(0, {"Kh"});
  SetColumn(1, {"Qd", "9h", "2c", "Js"}, 1);  // 9h with two unrelated cards on it
  SetColumn(2, {"Th"});
  SetColumn(3, {"Tc"});
  const auto origin = Column(1);
  Drag(X(1), Y(1, 1), X(2), Y(2, 0));  // onto a red ten: refused
  Settle(*this);
  EXPECT_EQ(Column(1), origin);
  Drag(X(1), Y(1, 1), X(1), Y(1, 0));  // back onto its own column
  Settle(*this);
  EXPECT_EQ(Column(1), origin);
  EXPECT_EQ(f().RowFaceUp[1][0], 0);
  Drag(X(1), Y(1, 1), X(3), Y(3, 0));
  Settle(*this);
  EXPECT_EQ(Column(3), Cards({"Tc", "9h", "2c", "Js"}));
  EXPECT_EQ(Column(1), Cards({"Qd"}));
  EXPECT_EQ(f().RowFaceUp[1][0], 1);
}

// The drop place of a column starts 5 pixels left of the drawn card: a
// release over a card's rightmost pixels counts for the next column.
TEST_F(YukonTest, DropRectanglesLieFivePixelsLeft) {
  Position();
  SetColumn(0, {"8h"});
  SetColumn(1, {"9s"});
  SetColumn(2, {"9c"});
  f().Foundations[0] = Card("As");
  SetColumn(4, {"2s"});  // keeps a move on the table
  Drag(X(0), Y(0, 0), 20 + 53 * 2 - 2, 110);  // over 9s's right edge
  Settle(*this);
  EXPECT_EQ(Column(2), Cards({"9c", "8h"}));
}

// A card lying on a face-down card of the target's colour and rank is
// moved by the finder and keeps the deal alive; so does an ace run that
// only a two can take.
TEST_F(YukonTest, FaceDownTwinAndAceOntoTwoAreMoves) {
  Position();
  SetColumn(0, {"7d", "6s"}, 1);
  SetColumn(1, {"7h"});
  for (int c = 2; c < 6; ++c) SetColumn(c, {"Kd"});
  Hint();
  EXPECT_EQ(f().RowHints[0][1], 1);
  EXPECT_EQ(f().RowHints[1][0], 1);
  EndTestsUntilLost(*this, 7);
  ASSERT_EQ(f().Phase, PhasePlay);  // none of them lost
  ClearCards();
  SetColumn(0, {"5d", "Ah", "Ks"}, 1);
  SetColumn(1, {"2s"});
  const char* still[] = {"9c", "9s", "Jc", "4c"};
  for (int c = 2; c < 6; ++c) SetColumn(c, {still[c - 2]});
  f().Phase = PhaseCheckEnd;
  Step();
  ASSERT_EQ(f().Phase, PhasePlay);
  f().AutoPlayStep = 5;
  Step();
  f().AutoPlayStep = 0;
  EXPECT_EQ(Column(1), Cards({"2s", "Ah", "Ks"}));
}

TEST_F(YukonTest, ShiftOnlyTableIsLostAtTheFifthEndTest) {
  Position();
  SetColumn(0, {"7h", "6s"});
  SetColumn(1, {"7d"});
  const char* still[] = {"9c", "9s", "Jc", "4c"};
  for (int c = 2; c < 6; ++c) SetColumn(c, {still[c - 2]});
  EXPECT_EQ(EndTestsUntilLost(*this), 5);
}

}  // namespace
