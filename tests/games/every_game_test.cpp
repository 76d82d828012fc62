// Every built game through the kit's checks (tests/kit/game_kit.h): auto-play
// to its banners and random input, each with the card count, the counters,
// the game's own facts (chips, money and tallies), its message boxes, the
// hints and the stuck check. A game joins with its row in
// tests/kit/game_rows.cpp.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "app/games.h"
#include "kit/game_kit.h"
#include "kit/game_rows.h"
#include "kit/host_fixture.h"

// Found by the test framework through the row's type, to name a failing row.
static void PrintTo(const GameRow& r, std::ostream* os) { *os << "game " << r.game << ", " << r.key; }

namespace {

class EveryBuiltGame : public ::testing::TestWithParam<GameRow>, public HeadlessHost {
 protected:
  KitGame Game() const { return GetParam().describe(GetParam().game); }
};

TEST_P(EveryBuiltGame, AutoPlaysToItsBanners) {
  const KitGame g = Game();
  const AutoPlayResult r = RunAutoPlay(g, g.deals);
  EXPECT_EQ(r.banners, g.deals);
  EXPECT_EQ(r.wins + r.losses, g.deals);
  EXPECT_EQ(f().SelectionWins, r.wins);
  // A deal is counted when it starts; a match when it is made ready, which
  // selecting the game does once more.
  EXPECT_EQ(f().SelectionDeals, g.game <= 31 ? g.deals : g.deals + 1);
}

TEST_P(EveryBuiltGame, SurvivesRandomInput) {
  const KitGame g = Game();
  RunRandomInput(g, g.events, g.seed);
}

INSTANTIATE_TEST_SUITE_P(Game, EveryBuiltGame, ::testing::ValuesIn(EveryGameRow()),
                         [](const ::testing::TestParamInfo<GameRow>& info) {
                           return GameCaseName(info.param);
                         });

TEST(EveryBuiltGameTable, HoldsExactlyTheGamesOfTheRegistry) {
  std::set<int> rows, built;
  for (const GameRow& r : EveryGameRow()) {
    EXPECT_TRUE(rows.insert(r.game).second) << "game " << r.game << " has two rows";
    EXPECT_EQ(r.describe(r.game).game, r.game) << r.key;
  }
  for (const GameEntry& e : BuiltGames()) built.insert(e.No);
  for (int g : built) EXPECT_TRUE(rows.count(g)) << "game " << g << " is built but has no kit row";
  for (int g : rows) EXPECT_TRUE(built.count(g)) << "game " << g << " has a kit row but is not built";
}

}  // namespace
