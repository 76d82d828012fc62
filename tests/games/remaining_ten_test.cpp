// Remaining Ten (game 26): neighbouring triples in reading order, the
// selections that wait, and the ten cards that win.
#include <gtest/gtest.h>

#include "games/solitaire/rules.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

class RemainingTenGame : public TablePileHost {
 public:
  RemainingTenGame() : TablePileHost(26, {60, 35, 13, 20, 80}) {}
};

TEST(RemainingTenTest, TriplesAreJudgedByTheirRules) {
  // Cells 11 to 15: 5, 9, 6 (20) run across the row end; cell 0..2 make 30.
  const std::vector<int> line = Line({"KS", "QD", "TC", "2S", "3S", "4S", "2H", "3H", "4H", "2D", "3D",
                                      "5S", "9D", "6C", "7H", "AC"},
                                     30);
  // Picture cards count ten. Cells 3 to 5 make only 2 + 3 + 4 = 9, so they stay on the table and
  // lose their selection, while a selection of two is kept for a third card.
  const std::vector<SelectionCase> cases = {
      {"three picture cards make 30", {}, {0, 1, 2}, {0, 1, 2}, {}},
      {"a triple across the row end", {}, {11, 12, 13}, {11, 12, 13}, {}},
      {"twenty but not neighbours", {}, {11, 12, 14}, {}, {}},
      {"neighbours not adding up", {}, {3, 4, 5}, {}, {}},
      {"two cards wait", {}, {3, 5}, {}, {3, 5}},
  };
  for (const SelectionCase& c : cases) {
    // A new host for each case, so no selection or removal carries over.
    RemainingTenGame h;
    h.Check(c, line, 52);
  }
}

TEST(RemainingTenTest, FourSelectedAreClearedAndTheHintFindsTheFirstTriple) {
  RemainingTenGame h;
  // The triples starting at cells 0, 1 and 2 each make 9, so the first that fits starts at cell 3.
  h.SetLine(Line({"2S", "3S", "4S", "2H", "3H", "5H", "AD", "4C"}, 30));
  EXPECT_EQ(RemainingTenFindHint(1), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{3, 4, 5}));  // 2 + 3 + 5
  // Four cards are marked directly, as three clicks would already be judged. The hint marks from
  // above are still set, so the resolve has to wipe both kinds and remove no card.
  for (int cell : {0, 1, 7, 9}) h.f().TablePileRaised[cell] = 1;
  h.f().Phase = PhaseResolve;
  h.Settle();
  EXPECT_TRUE(h.Flagged(h.f().TablePileRaised, 52).empty());
  EXPECT_TRUE(h.Flagged(h.f().TablePileHints, 52).empty());
  EXPECT_EQ(h.LineNow().size(), 30u);
}

TEST(RemainingTenTest, TenCardsLeftWin) {
  RemainingTenGame h;
  std::vector<int> line = Line({"QH", "5S", "5D", "KC"}, 13);
  h.SetLine(line);
  const int wins = h.f().SelectionWins;
  // Slots 1 to 3 hold 5 + 5 + 10 = 20, and removing them takes the 13 cards down to ten.
  h.ClickSlot(1);
  h.ClickSlot(2);
  h.ClickSlot(3);
  EXPECT_EQ(h.LineNow().size(), 10u);
  EXPECT_EQ(h.f().SelectionWins, wins + 1);
}

TEST(RemainingTenTest, DealPinsTheQueenAndKingOfHearts) {
  RemainingTenGame h;
  ASSERT_TRUE(h.DealNow());
  std::vector<int> line = h.LineNow();
  // Asserted first, since front and back of an empty vector are undefined.
  ASSERT_EQ(line.size(), 52u);
  EXPECT_EQ(line.front(), Card("QH"));
  EXPECT_EQ(line.back(), Card("KH"));
}

}  // namespace
