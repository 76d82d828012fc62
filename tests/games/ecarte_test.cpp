#include <gtest/gtest.h>

#include "engine/engine.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {

TForm1& F() { return *Form1; }

const TwoPlayerTable kTable{
    .game = 36,
    .rows = {0, 1, 2, 3, 4, 5},
    .tablePile = true,
    .deck = DeckOfRanks({RankSeven, RankEight, RankNine, RankTen, RankJack, RankQueen, RankKing,
                         RankAce}),
    .places = HandPlaces(37, 53, 270, 5)};

class EcarteTest : public HostFixture {
 protected:
  EcarteTest() { Select(36); }
};

TEST_F(EcarteTest, AutoPlaysMatchesToTheirBanners) {
  const AutoPlayResult r = RunTwoPlayerAutoPlay(kTable, 6);
  EXPECT_EQ(r.banners, 6);
}

TEST_F(EcarteTest, SurvivesRandomInput) { RunTwoPlayerRandomInput(kTable, 3000, 12); }

}  // namespace
