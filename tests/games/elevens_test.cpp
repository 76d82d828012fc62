// Elevens (game 24) and Fifteens (game 25): the groups each accepts, the
// selections that wait, and the grid that closes up.
#include <gtest/gtest.h>

#include "games/solitaire/rules.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

// One table layout serves both games, so the game number is all that a test passes in.
class GridGame : public TablePileHost {
 public:
  explicit GridGame(int game) : TablePileHost(game, {30, 54, 3, 20, 68}) {}
};

// Each case lists its first cards, the slots clicked in order, the slots then removed, and the
// slots still selected. Two empty lists at the end mean the selection was refused and dropped.
struct GroupCase {
  int game;
  SelectionCase c;  // the first cells; a spare group follows
};

TEST(ElevensTest, GroupsAreJudgedByEachGamesRules) {
  const std::vector<GroupCase> cases = {
      {24, {"elevens: five and six", {"5S", "6D"}, {0, 1}, {0, 1}, {}}},
      {24, {"elevens: ace and ten", {"AS", "TD"}, {1, 0}, {0, 1}, {}}},
      {24, {"elevens: five and five", {"5S", "5D"}, {0, 1}, {}, {}}},
      {24, {"elevens: jack, queen and king", {"KS", "JD", "QC"}, {0, 2, 1}, {0, 1, 2}, {}}},
      {24, {"elevens: two picture cards wait", {"KS", "JD"}, {0, 1}, {}, {0, 1}}},
      {24, {"elevens: jack, queen and jack", {"JS", "QD", "JC"}, {0, 1, 2}, {}, {}}},
      {24, {"elevens: picture card with a number card", {"JS", "AD"}, {0, 1}, {}, {}}},
      {25, {"fifteens: king and two", {"KS", "2D"}, {0, 1}, {0, 1}, {}}},
      {25, {"fifteens: queen and three", {"3S", "QD"}, {0, 1}, {0, 1}, {}}},
      {25, {"fifteens: jack and four", {"JS", "4D"}, {0, 1}, {0, 1}, {}}},
      {25, {"fifteens: jack and three", {"JS", "3D"}, {0, 1}, {}, {}}},
  };
  for (const GroupCase& g : cases) {
    GridGame h(g.game);
    std::vector<int> line = Cards(g.c.head);
    // Low cards fill the line up to five, skipping one the case already uses so that no card
    // appears twice. Five and six, for example, become 5S 6D 2C 2H 3C.
    for (const char* pad : {"2C", "2H", "3C", "3H", "4C"})
      if (line.size() < 5 && std::find(line.begin(), line.end(), Card(pad)) == line.end())
        line.push_back(Card(pad));
    // The spare pair makes 4 + 7 = 11 or 7 + 8 = 15. It keeps a group on the grid after the tested
    // one is gone, since a grid without any group loses at once.
    for (const char* spare : g.game == 24 ? std::vector<const char*>{"4H", "7H"}
                                          : std::vector<const char*>{"7H", "8H"})
      line.push_back(Card(spare));
    // Five cards, the spare pair and these two nines fill the nine cells exactly and leave no
    // stock.
    line.push_back(Card("9C"));
    line.push_back(Card("9H"));
    h.Check(g.c, line, 9);
  }
}

TEST(ElevensTest, GridClosesUpFromTheStockAndShrinksWithoutIt) {
  GridGame h(24);
  // Eleven cards give a full grid and a stock of two. The first pair is 2 + 9 in slots 0 and 1.
  std::vector<int> line = Cards({"2S", "9D", "3C", "8H", "4S", "2D", "3D", "4D", "2C", "5C", "6C"});
  h.SetLine(line);
  h.ClickSlot(1);
  h.ClickSlot(0);
  EXPECT_EQ(h.LineNow(), Without(line, {0, 1}));
  EXPECT_EQ(h.f().TablePile[7], Card("5C"));  // the stock filled the last cells
  EXPECT_EQ(h.f().TablePile[8], Card("6C"));
  // The eight began in slot 3 and has moved up two places. With the stock used up, removing 8 + 3
  // leaves seven cards, among them five and six, so play can go on.
  h.ClickSlot(1);  // 8H
  h.ClickSlot(0);  // 3C
  EXPECT_EQ(h.LineNow().size(), 7u);
  EXPECT_EQ(h.f().TablePile[7], NoCard);
}

TEST(ElevensTest, FindersTakePairsFirstThenTheFirstPictureTrio) {
  GridGame h(24);
  h.SetLine(Cards({"KS", "JD", "2C", "QC", "JH", "KD", "QS", "3H", "8S"}));
  EXPECT_EQ(ElevensFindHint(1), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{7, 8}));
  h.SetLine(Cards({"KS", "JD", "2C", "QC", "JH", "KD", "QS", "3H", "7S"}));
  EXPECT_EQ(ElevensFindHint(0), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileRaised, 52), (std::vector<int>{0, 1, 3}));
  h.SetLine(Cards({"KS", "2C", "QC", "3H", "7S"}));
  EXPECT_EQ(FifteensFindHint(1), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{0, 1}));
  // An empty table is answered with 2, not with the 1 of a found group.
  h.SetLine({});
  EXPECT_EQ(FifteensFindHint(1), 2);
}

TEST(ElevensTest, LastGroupWinsAndAGridWithoutOneLosesWhateverTheStockHolds) {
  for (int game : {24, 25}) {
    SCOPED_TRACE(game);
    GridGame h(game);
    const char* partner = game == 24 ? "2D" : "6D";  // with the nine: 11, 15
    h.SetLine(Cards({"9S", partner}));
    const int wins = h.f().SelectionWins;
    h.ClickSlot(0);
    h.ClickSlot(1);
    EXPECT_TRUE(h.LineNow().empty());
    EXPECT_EQ(h.f().SelectionWins, wins + 1);
    EXPECT_EQ(h.f().Phase, PhaseWon);
    // The group waiting in the stock cannot save a grid without one.
    h.SetLine(Cards({"2S", "3S", "4S", "2H", "3H", "4H", "2C", "3C", "4C", "9S", partner}));
    h.ClickSlot(0);
    EXPECT_EQ(h.f().Phase, PhaseLost);
    EXPECT_EQ(h.f().SelectionWins, wins + 1);
  }
}

// Removing four aces from 52 cards leaves 48, and a card number with remainder 12 is an ace.
TEST(ElevensTest, FifteensIsDealtWithoutAces) {
  GridGame h(25);
  ASSERT_TRUE(h.DealNow());
  std::vector<int> line = h.LineNow();
  EXPECT_EQ(line.size(), 48u);
  for (int c : line) EXPECT_NE(c % 13, 12);
}

}  // namespace
