#include <gtest/gtest.h>

#include "engine/engine.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {

TForm1& F() { return *Form1; }

std::vector<TablePlace> PiquetPlaces() {
  std::vector<TablePlace> p = HandPlaces(17, 40, 270, 12);
  for (TablePlace t : HandPlaces(17, 40, 150, 8)) p.push_back(t);
  return p;
}

const TwoPlayerTable kTable{
    .game = 35,
    .rows = {0, 1, 2, 3, 4, 5},
    .deck = DeckOfRanks({RankSeven, RankEight, RankNine, RankTen, RankJack, RankQueen, RankKing,
                         RankAce}),
    .places = PiquetPlaces()};

class PiquetTest : public HostFixture {
 protected:
  PiquetTest() { Select(35); }
};

TEST_F(PiquetTest, AutoPlaysMatchesToTheirBanners) {
  const AutoPlayResult r = RunTwoPlayerAutoPlay(kTable, 3);
  EXPECT_EQ(r.banners, 3);
}

TEST_F(PiquetTest, SurvivesRandomInput) { RunTwoPlayerRandomInput(kTable, 3000, 11); }

}  // namespace
