#include <gtest/gtest.h>

#include "engine/engine.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {

TForm1& F() { return *Form1; }

const TwoPlayerTable kTable{.game = 37,
                            .rows = {0, 1, 2, 3, 4, 5},
                            .tablePile = true,
                            .deck = DeckOfRanks({RankNine, RankTen, RankJack, RankQueen, RankKing,
                                                 RankAce}),
                            .places = HandPlaces(37, 53, 270, 6)};

class SixtySixTest : public HostFixture {
 protected:
  SixtySixTest() { Select(37); }
};

TEST_F(SixtySixTest, AutoPlaysMatchesToTheirBanners) {
  const AutoPlayResult r = RunTwoPlayerAutoPlay(kTable, 4);
  EXPECT_EQ(r.banners, 4);
}

TEST_F(SixtySixTest, SurvivesRandomInput) { RunTwoPlayerRandomInput(kTable, 3000, 13); }

}  // namespace
