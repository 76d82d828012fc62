// The end of a match in the games played for chips against a dealer or
// banker: Black Jack (72), Baccarat (83), Kabu (97) and Farmer (98). Each
// deal ends at play step BankerDealEnd (Farmer's DealEnd is the same step),
// which ends the match when a seat's chips pass the game's limits: the most
// chips win, a tie for the most never goes to the human, and among the
// computer seats with the most the lowest wins.
// The banner then starts a new match with every seat's start chips.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/banking/banker_table.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

struct DealEnd {
  int32_t chips[4];
  int phase;  // PhaseWaitStart: the match plays on
  int rival;  // the computer seat that wins the match, or -1
};

struct BankerMatch {
  int game;
  const char* key;
  int32_t startChips;
  std::vector<DealEnd> ends;
};

void PrintTo(const BankerMatch& m, std::ostream* os) { *os << "game " << m.game << ", " << m.key; }

const BankerMatch kMatches[] = {
    // No chips or 21 and more end the match.
    {72,
     "BlackJack",
     10,
     {
         {{5, 7, 3, 9}, PhaseWaitStart, -1},
         {{5, 0, 3, 9}, PhaseWon, -1},
         {{4, 21, 3, 9}, PhaseLost, 1},
         {{9, 9, 0, 9}, PhaseLost, 0},  // the human ties for the most
         {{3, 0, 12, 12}, PhaseLost, 2},
         {{2, 22, 22, 1}, PhaseLost, 1},
     }},
    // No chips or more than 20 end the match; 20 plays on.
    {83,
     "Baccarat",
     10,
     {
         {{5, 20, 3, 9}, PhaseWaitStart, -1},
         {{5, 0, 3, 9}, PhaseWon, -1},
         {{4, 21, 3, 9}, PhaseLost, 1},
         {{9, 9, 0, 9}, PhaseLost, 0},
         {{3, 0, 12, 12}, PhaseLost, 2},
         {{2, 22, 22, 1}, PhaseLost, 1},
     }},
    {97,
     "Kabu",
     10,
     {
         {{1, 20, 3, 9}, PhaseWaitStart, -1},
         {{5, 0, 3, 9}, PhaseWon, -1},
         {{4, 21, 3, 21}, PhaseLost, 1},  // the human ties for the most
         {{12, 3, 12, 0}, PhaseLost, 0},
         {{3, 14, 14, 0}, PhaseLost, 1},
     }},
    {98,
     "Farmer",
     20,
     {
         {{3, 50, 3, 24}, PhaseWaitStart, -1},
         {{30, 2, 20, 28}, PhaseLost, 0},
         {{20, 51, 5, 4}, PhaseLost, 1},
         {{2, 30, 30, 30}, PhaseLost, 1},  // ties among the best: the lowest computer seat
         {{2, 10, 20, 48}, PhaseWon, -1},
     }},
};

class BankerMatchEnd : public HostFixture, public ::testing::WithParamInterface<BankerMatch> {};

TEST_P(BankerMatchEnd, AtTheGamesLimits) {
  const BankerMatch& m = GetParam();
  for (const DealEnd& c : m.ends) {
    SCOPED_TRACE(testing::Message() << c.chips[0] << " " << c.chips[1] << " " << c.chips[2]
                                    << " " << c.chips[3]);
    ASSERT_TRUE(DealToPlay(m.game));
    const int coins = F().Coin;
    std::copy(c.chips, c.chips + 4, F().Scores);
    F().Phase = PhasePlay;
    F().PhaseStep = BankerDealEnd;
    F().Turn = 0;
    StepGame();
    if (c.phase == PhaseWaitStart) {
      EXPECT_EQ(F().Phase, PhaseWaitStart);
      continue;
    }
    ASSERT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(F().Phase, c.phase);
    EXPECT_EQ(F().Coin, coins + (c.phase == PhaseWon ? 1 : 0));
    if (c.rival >= 0) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
    StepGame();  // the banner: a new match, every seat with its start chips and no bet
    EXPECT_EQ(F().Phase, PhaseWaitStart);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(F().Scores[s], m.startChips);
      EXPECT_EQ(F().HandTallies[s], 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Game, BankerMatchEnd, ::testing::ValuesIn(kMatches),
                         [](const ::testing::TestParamInfo<BankerMatch>& info) {
                           return std::to_string(info.param.game) + "_" + info.param.key;
                         });

}  // namespace
