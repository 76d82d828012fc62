// Couples (game 10): neighbour pairs in eight directions, the close-up, the
// stock of four and the end of the deal.
#include <gtest/gtest.h>

#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

class CouplesGame : public HeadlessHost {
 public:
  CouplesGame() : HeadlessHost(10) {}

  // grid: the cards column by column from (0, 0), as the game keeps them.
  void Lay(const std::vector<std::string>& grid, const std::vector<std::string>& stock) {
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 53; ++c) f().AuxRows[r][c] = r < 4 ? NoCard : 0;
    for (int i = 0; i < static_cast<int>(grid.size()); ++i) f().AuxRows[i % 4][i / 4] = Card(grid[i]);
    for (int i = 0; i < 53; ++i) f().Deck[i] = i < static_cast<int>(stock.size()) ? Card(stock[i]) : NoCard;
    f().Phase = PhasePlay;
    f().PhaseStep = PlayFree;
    Step();  // draws the table, which leaves the stock's place
  }
  std::vector<int> GridNow() {
    std::vector<int> out;
    for (int c = 0; c < 13; ++c)
      for (int r = 0; r < 4; ++r)
        if (f().AuxRows[r][c] != NoCard) out.push_back(f().AuxRows[r][c]);
    return out;
  }
  void Settle() {
    RunUntil([&] { return f().Phase != PhaseResolve && f().Phase != PhaseCheckEnd; });
  }
  void ClickSlot(int r, int c) {
    Click(30 + 28 * c + 10, 40 + 68 * r + 30);
    Settle();
  }
  std::vector<int> Marked(int firstRow) {
    std::vector<int> out;  // r * 13 + c
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 13; ++c)
        if (f().AuxRows[firstRow + r][c]) out.push_back(r * 13 + c);
    return out;
  }
};

// Columns of four: no two neighbours share a rank.
const std::vector<std::string> kNoPairs = {"2S", "3S", "2H", "3H", "4S", "5S", "4H", "5H",
                                           "6S", "7S", "6H", "7H"};

TEST(CouplesTest, NeighbourPairsGoAndTheGridClosesUp) {
  CouplesGame h;
  auto grid = kNoPairs;
  grid[5] = "2D";  // (1, 1): diagonal neighbour of 2S at (0, 0)
  h.Lay(grid, {"8S", "8H", "8D", "8C"});
  h.ClickSlot(0, 0);
  h.ClickSlot(1, 1);
  std::vector<int> expected = Cards(grid);
  expected.erase(expected.begin() + 5);
  expected.erase(expected.begin());
  EXPECT_EQ(h.GridNow(), expected);
  EXPECT_EQ(h.f().AuxRows[0][0], Card("3S"));  // moved up from (1, 0)
  // Same rank two columns apart: no pair.
  h.ClickSlot(0, 0);  // 3S
  h.ClickSlot(2, 0);  // 3H, two rows below
  EXPECT_EQ(h.GridNow(), expected);
  EXPECT_TRUE(h.Marked(8).empty());
}

TEST(CouplesTest, StockAddsFourAtAnyTime) {
  CouplesGame h;
  auto grid = kNoPairs;
  grid[1] = "2D";  // a pair is on offer; the stock may still be played
  h.Lay(grid, {"8S", "8H", "8D", "8C", "9S"});
  h.Click(h.f().StockRect.Left + 20, h.f().StockRect.Top + 30);
  h.Settle();
  std::vector<int> expected = Cards(grid);
  for (const char* c : {"8S", "8H", "8D", "8C"}) expected.push_back(Card(c));
  EXPECT_EQ(h.GridNow(), expected);
  EXPECT_EQ(h.f().Deck[0], Card("9S"));
}

TEST(CouplesTest, ScanOrderAndTheEndOfTheDeal) {
  CouplesGame h;
  // Down-left (0,1)-(1,0) and down-right (1,0)-(2,1): down-left comes first.
  h.Lay({"2S", "9H", "3S", "4S", "9S", "5S", "9D", "6S"}, {});
  EXPECT_EQ(CouplesFindMove(1), 1);
  EXPECT_EQ(h.Marked(12), (std::vector<int>{0 * 13 + 1, 1 * 13 + 0}));
  h.Lay(kNoPairs, {});
  EXPECT_EQ(CouplesFindMove(0), 0);
  h.ClickSlot(0, 0);
  h.ClickSlot(0, 1);
  EXPECT_EQ(h.f().Phase, PhaseLost);
  h.Lay({"QS", "QD"}, {});
  h.ClickSlot(0, 0);
  h.ClickSlot(1, 0);
  EXPECT_EQ(h.f().Phase, PhaseWon);
}

TEST(CouplesTest, ClickOnOverlapSelectsTheHigherColumn) {
  CouplesGame h;
  h.Lay(kNoPairs, {"8S"});
  h.Click(30 + 28 * 1 + 10, 40 + 30);  // inside columns 0 and 1 of row 0
  EXPECT_EQ(h.Marked(8), std::vector<int>{1});
}

}  // namespace
