// Elevens (game 24) and Fifteens (game 25): the groups each accepts, the
// selections that wait, and the grid that closes up.
#include <gtest/gtest.h>

#include "table_pile_host.h"
#include "kit/game_kit.h"

int ElevensFindHint(int mode);
int FifteensFindHint(int mode);

namespace {

class GridGame : public TablePileHost {
 public:
  using TablePileHost::TablePileHost;
  void ClickCell(int i) { ClickAt(30 + 54 * (i % 3) + 20, 20 + 68 * (i / 3) + 30); }
};

struct GroupCase {
  const char* name;
  int game;
  std::vector<std::string> grid;  // the first cells; a spare group follows
  std::vector<int> clicks;
  std::vector<int> removed;
  std::vector<int> stillSelected;
};

TEST(ElevensTest, GroupsAreJudgedByEachGamesRules) {
  const std::vector<GroupCase> cases = {
      {"elevens: five and six", 24, {"5S", "6D"}, {0, 1}, {0, 1}, {}},
      {"elevens: ace and ten", 24, {"AS", "TD"}, {1, 0}, {0, 1}, {}},
      {"elevens: five and five", 24, {"5S", "5D"}, {0, 1}, {}, {}},
      {"elevens: jack, queen and king", 24, {"KS", "JD", "QC"}, {0, 2, 1}, {0, 1, 2}, {}},
      {"elevens: two picture cards wait", 24, {"KS", "JD"}, {0, 1}, {}, {0, 1}},
      {"elevens: jack, queen and jack", 24, {"JS", "QD", "JC"}, {0, 1, 2}, {}, {}},
      {"elevens: picture card with a number card", 24, {"JS", "AD"}, {0, 1}, {}, {}},
      {"fifteens: king and two", 25, {"KS", "2D"}, {0, 1}, {0, 1}, {}},
      {"fifteens: queen and three", 25, {"3S", "QD"}, {0, 1}, {0, 1}, {}},
      {"fifteens: jack and four", 25, {"JS", "4D"}, {0, 1}, {0, 1}, {}},
      {"fifteens: jack and three", 25, {"JS", "3D"}, {0, 1}, {}, {}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    GridGame h(c.game);
    std::vector<int> line = Codes(c.grid);
    for (const char* pad : {"2C", "2H", "3C", "3H", "4C"})
      if (line.size() < 5 && std::find(line.begin(), line.end(), Code(pad)) == line.end())
        line.push_back(Code(pad));
    for (const char* spare : c.game == 24 ? std::vector<const char*>{"4H", "7H"}
                                          : std::vector<const char*>{"7H", "8H"})
      line.push_back(Code(spare));
    line.push_back(Code("9C"));
    line.push_back(Code("9H"));
    h.SetLine(line);
    for (int cell : c.clicks) h.ClickCell(cell);
    EXPECT_EQ(h.LineNow(), Without(line, c.removed));
    EXPECT_EQ(h.Flagged(h.f().TablePileRaised, 9), c.stillSelected);
    EXPECT_EQ(h.f().Phase, PhasePlay);
  }
}

TEST(ElevensTest, GridClosesUpFromTheStockAndShrinksWithoutIt) {
  GridGame h(24);
  std::vector<int> line = Codes({"2S", "9D", "3C", "8H", "4S", "2D", "3D", "4D", "2C", "5C", "6C"});
  h.SetLine(line);
  h.ClickCell(1);
  h.ClickCell(0);
  EXPECT_EQ(h.LineNow(), Without(line, {0, 1}));
  EXPECT_EQ(h.f().TablePile[7], Code("5C"));  // the stock filled the last cells
  EXPECT_EQ(h.f().TablePile[8], Code("6C"));
  h.ClickCell(1);  // 8H
  h.ClickCell(0);  // 3C
  EXPECT_EQ(h.LineNow().size(), 7u);
  EXPECT_EQ(h.f().TablePile[7], NoCard);
}

TEST(ElevensTest, FindersTakePairsFirstThenTheFirstPictureTrio) {
  GridGame h(24);
  h.SetLine(Codes({"KS", "JD", "2C", "QC", "JH", "KD", "QS", "3H", "8S"}));
  EXPECT_EQ(ElevensFindHint(1), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{7, 8}));
  h.SetLine(Codes({"KS", "JD", "2C", "QC", "JH", "KD", "QS", "3H", "7S"}));
  EXPECT_EQ(ElevensFindHint(0), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileRaised, 52), (std::vector<int>{0, 1, 3}));
  h.SetLine(Codes({"KS", "2C", "QC", "3H", "7S"}));
  EXPECT_EQ(FifteensFindHint(1), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{0, 1}));
  h.SetLine({});
  EXPECT_EQ(FifteensFindHint(1), 2);
}

TEST(ElevensTest, FifteensIsDealtWithoutAces) {
  GridGame h(25);
  ASSERT_TRUE(h.DealNow());
  std::vector<int> line = h.LineNow();
  EXPECT_EQ(line.size(), 48u);
  for (int c : line) EXPECT_NE(c % 13, 12);
}

// ---- through the game kit ----

std::vector<int> LineCards() {
  std::vector<int> v;
  CollectCards(v, Form1->TablePile, 52);
  return v;
}

class ElevensKitTest : public HostFixture {};

TEST_F(ElevensKitTest, AutoPlaysDealsToTheirBanners) {
  for (int game : {24, 25}) {
    SCOPED_TRACE(game);
    AutoPlayResult r = RunAutoPlay(game, 6, LineCards, CardRule::RemovedCardsLeave);
    EXPECT_EQ(r.banners, 6);
  }
}

TEST_F(ElevensKitTest, SurvivesRandomInput) {
  RunRandomInput(24, 1000, 3, LineCards, CardRule::RemovedCardsLeave);
  RunRandomInput(25, 1000, 4, LineCards, CardRule::RemovedCardsLeave);
}

}  // namespace
