// Royal Marriage (game 4) and Even (game 23): the line, the pair rules, the
// resolve steps and the end of the deal.
#include <gtest/gtest.h>

#include <set>

#include "games/solitaire/rules.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

class LineGame : public TablePileHost {
 public:
  explicit LineGame(int game) : TablePileHost(game, {8, 53, 53, 120, 0}) {}  // one row
};

struct PairCase {
  int game;
  int total;  // cards in the line
  SelectionCase c;
};

TEST(RoyalMarriageTest, PairsAreJudgedByTheirRules) {
  const std::vector<PairCase> cases = {
      {4, 20, {"queen joins no move while 12 cards remain", {"QH", "5S", "7H"}, {0, 2}, {}, {}}},
      {4, 11, {"queen joins once 11 cards remain", {"QH", "5S", "7H"}, {0, 2}, {1}, {}}},
      {4, 20, {"same suit two apart", {"QH", "3C", "5S", "4D", "8S"}, {2, 4}, {3}, {}}},
      {4, 20, {"same rank three apart", {"QH", "5S", "2D", "9C", "5D"}, {1, 4}, {2, 3}, {}}},
      {4, 20, {"same rank four apart", {"QH", "5S", "2D", "9C", "3H", "5D"}, {1, 5}, {}, {}}},
      {4, 20, {"neither rank nor suit", {"QH", "5S", "2D", "9C"}, {1, 3}, {}, {}}},
      {4, 20, {"neighbours are no royal move", {"QH", "5S", "5D"}, {1, 2}, {}, {}}},
      {23, 30, {"even: ace and three", {"AS", "3D", "4C"}, {0, 1}, {0, 1}, {}}},
      {23, 30, {"even: ace and two", {"AS", "2D", "4C"}, {0, 1}, {}, {}}},
      {23, 30, {"even: even pair not neighbours", {"2S", "3D", "4C", "9H", "9D"}, {0, 2}, {}, {}}},
      {23, 30, {"even: two tens", {"5S", "TD", "TC"}, {1, 2}, {1, 2}, {}}},
  };
  for (const PairCase& p : cases) {
    LineGame h(p.game);
    h.Check(p.c, Line(p.c.head, p.total), 11, false);
  }
}

TEST(RoyalMarriageTest, OneSelectionStaysAndThreeAreCleared) {
  LineGame h(4);
  h.SetLine(Line({"QH", "5S", "7H"}, 20));
  h.ClickSlot(3);
  EXPECT_EQ(h.Flagged(h.f().TablePileRaised, 11), std::vector<int>{3});
  EXPECT_EQ(h.f().Phase, PhasePlay);
  // Three selected at once (a click cannot do it) are dropped together with
  // the hint marks.
  h.f().TablePileRaised[5] = h.f().TablePileRaised[7] = 1;
  h.f().TablePileHints[1] = h.f().TablePileHints[4] = 1;
  h.f().Phase = PhaseResolve;
  h.Settle();
  EXPECT_TRUE(h.Flagged(h.f().TablePileRaised, 11).empty());
  EXPECT_TRUE(h.Flagged(h.f().TablePileHints, 11).empty());
  EXPECT_EQ(h.LineNow().size(), 20u);
}

TEST(RoyalMarriageTest, RemovalClosesTheRowAndTheStockMovesUp) {
  LineGame h(4);
  std::vector<int> line = Line({"QH", "3C", "5S", "4D", "8S"}, 30);
  h.SetLine(line);
  h.ClickSlot(2);
  h.ClickSlot(4);
  // Slot 3 went: the row closes up and the first stock card (slot 11) shows
  // at the row's end.
  EXPECT_EQ(h.f().TablePile[3], line[4]);
  EXPECT_EQ(h.f().TablePile[10], line[11]);
  EXPECT_EQ(h.LineNow().size(), 29u);
}

TEST(RoyalMarriageTest, KingBesideQueenWinsAndAStuckRowLoses) {
  LineGame h(4);
  h.SetLine(Cards({"QH", "5C", "KH"}));
  const int wins = h.f().SelectionWins;
  h.ClickSlot(0);
  h.ClickSlot(2);
  EXPECT_EQ(h.f().SelectionWins, wins + 1);
  EXPECT_EQ(h.LineNow(), Cards({"QH", "KH"}));

  // Two cards of one suit two apart is the only move; taking it leaves none.
  h.SetLine(Cards({"QH", "2S", "3D", "4S", "5C", "KH"}));
  h.ClickSlot(1);
  h.ClickSlot(3);
  EXPECT_EQ(h.LineNow(), Cards({"QH", "2S", "4S", "5C", "KH"}));
  EXPECT_EQ(h.f().Phase, PhaseLost);
  EXPECT_EQ(h.f().SelectionWins, wins + 1);
}

TEST(RoyalMarriageTest, FindersScanInTheirOrder) {
  {
    // Pairs two apart come before pairs three apart, and the queen is passed
    // over while the line is long.
    LineGame h(4);
    h.SetLine(Line({"QH", "3S", "7H", "5C", "3D", "9S", "JH", "2C", "TD", "4S", "6H"}, 20));
    EXPECT_EQ(RoyalMarriageFindMove(1), 1);
    EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{1, 4}));
    EXPECT_TRUE(h.Flagged(h.f().TablePileRaised, 52).empty());
  }
  LineGame e(23);
  e.SetLine(Line({"2S", "3D", "5C", "6H", "8S", "9D", "7C"}, 30));
  EXPECT_EQ(EvenFindMove(0), 1);
  EXPECT_EQ(e.Flagged(e.f().TablePileRaised, 52), (std::vector<int>{1, 2}));
  e.SetLine({});
  EXPECT_EQ(EvenFindMove(1), 2);
}

TEST(RoyalMarriageTest, DealBuildsEachGamesLine) {
  for (int game : {4, 23}) {
    SCOPED_TRACE(game);
    LineGame h(game);
    ASSERT_TRUE(h.DealNow());
    std::vector<int> line;
    for (int i = 0; i < 52; ++i)
      if (h.f().TablePile[i] != NoCard) line.push_back(h.f().TablePile[i]);
    std::set<int> distinct(line.begin(), line.end());
    EXPECT_EQ(distinct.size(), line.size());
    if (game == 4) {
      ASSERT_EQ(line.size(), 52u);
      EXPECT_EQ(line.front(), Card("QH"));
      EXPECT_EQ(line.back(), Card("KH"));
    } else {
      ASSERT_EQ(line.size(), 40u);
      for (int c : line) EXPECT_TRUE(c % 13 < 9 || c % 13 == 12) << c;
    }
    EXPECT_EQ(h.f().SelectionDeals, 1);
  }
}

}  // namespace
