// Ten (game 5): pairs to ten and the ten-to-king set of a suit, the
// selection rules and the closing up of the grid.
#include <gtest/gtest.h>

#include "games/solitaire/rules.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

class TenGame : public TablePileHost {
 public:
  TenGame() : TablePileHost(5, {30, 54, 5, 20, 68}) {}
};

TEST(TenTest, SelectionsAreJudgedByTheirRules) {
  const std::vector<SelectionCase> cases = {
      {"nine and ace", {"9S", "AD"}, {0, 1}, {0, 1}, {}},
      {"two fives", {"5S", "3C", "5D"}, {0, 2}, {0, 2}, {}},
      {"ten and ace are no pair", {"TS", "AD"}, {0, 1}, {}, {}},
      {"ten to king of a suit, any order", {"TS", "JS", "QS", "KS"}, {3, 0, 2, 1}, {0, 1, 2, 3}, {}},
      {"ten to king of mixed suits", {"TS", "JH", "QS", "KS"}, {0, 1, 2, 3}, {}, {}},
      {"three picture cards wait for a fourth", {"JS", "QS", "KS"}, {0, 1, 2}, {}, {0, 1, 2}},
      {"a five spoils the picture cards", {"JS", "QS", "KS", "5C"}, {0, 1, 2, 3}, {}, {}},
      {"a lone card waits", {"7S"}, {0}, {}, {0}},
  };
  for (const SelectionCase& c : cases) {
    TenGame h;
    // The first ten slots: the case's cards padded with cards that make no
    // pair; slots 10 and 11 a spare pair so that the deal never ends midway.
    std::vector<int> line = Cards(c.head);
    for (const char* pad : {"TC", "JC", "QC", "KC", "TD", "JD", "QD", "KD", "2C", "2D"})
      if (line.size() < 10 && std::find(line.begin(), line.end(), Card(pad)) == line.end())
        line.push_back(Card(pad));
    line.push_back(Card("4H"));
    line.push_back(Card("6H"));
    h.Check(c, line, 13);
  }
}

TEST(TenTest, GridClosesUpAndTheStockFillsTheEnd) {
  TenGame h;
  std::vector<int> line = Line({"3S", "KC", "7D", "QC"}, 30);
  h.SetLine(line);
  h.ClickSlot(0);
  h.ClickSlot(2);
  EXPECT_EQ(h.LineNow(), Without(line, {0, 2}));
  EXPECT_EQ(h.f().TablePile[0], Card("KC"));
  EXPECT_EQ(h.f().TablePile[11], line[13]);
  EXPECT_EQ(h.f().TablePile[12], line[14]);
}

TEST(TenTest, FinderTakesPairsBeforeTheSuitSetAndTheLastRemovalWins) {
  TenGame h;
  h.SetLine(Cards({"TH", "JH", "QH", "KH", "2S", "8C"}));
  EXPECT_EQ(TenFindMove(1), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{4, 5}));
  h.SetLine(Cards({"TH", "JH", "QH", "KH"}));
  EXPECT_EQ(TenFindMove(0), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileRaised, 52), (std::vector<int>{0, 1, 2, 3}));
  const int wins = h.f().SelectionWins;
  h.f().Phase = PhaseResolve;
  h.Settle();
  EXPECT_TRUE(h.LineNow().empty());
  EXPECT_EQ(h.f().SelectionWins, wins + 1);
  EXPECT_EQ(TenFindMove(1), 2);
}

}  // namespace
