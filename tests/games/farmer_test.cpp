// Farmer (game 98): totals, the computer's stand rule, the settlement (the
// pot at 16 and its tie card, the best total, every seat over), the human's
// turn and the order of the seats. Auto-play, random input, the card count
// and the chips are the test of every built game's (every_game_test.cpp,
// the kit's row); the end of a match is banker_match_end_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/banking/banking.h"
#include "games/four_player/banking/farmer.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "banker_table.h"

namespace {

constexpr CardCode SixOfHearts = MakeCard(SuitHearts, RankSix);

// Hands of the totals the settlement cases need.
const Hand Sixteen{Card(S, RankTen), Card(S, RankSix)};
const Hand SixteenWithTieCard{Card(C, RankKing), SixOfHearts};
const Hand Fifteen{Card(D, RankTen), Card(D, RankFive)};
const Hand Thirteen{Card(C, RankTen), Card(C, RankThree)};
const Hand Twenty{Card(H, RankKing), Card(H, RankQueen)};        // 4 over
const Hand TwentyTwo{Card(S, RankKing), Card(S, RankNine), Card(S, RankThree)};  // 6 over
const Hand Eighteen{Card(D, RankKing), Card(D, RankSeven), Card(D, RankAce)};     // 2 over

int32_t Sum(const int32_t* v) { return std::accumulate(v, v + 4, 0); }

class FarmerTest : public BankerTest {
 protected:
  FarmerTest() : BankerTest(98) {}
};

TEST(FarmerRules, TotalsCountCourtCardsTenAndTheAceOne) {
  struct Case {
    Hand cards;
    int total;
  } cases[] = {
      {{Card(S, RankKing), Card(H, RankSix)}, 16},
      {{Card(S, RankAce), Card(H, RankAce), Card(D, RankNine)}, 11},
      {{Card(S, RankJack), Card(H, RankQueen)}, 20},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FarmerHandTotal(c.cards.slots), c.total);
  // Only the first ten slots count.
  Hand eleven{Card(S, RankAce), Card(H, RankAce), Card(D, RankAce), Card(C, RankAce),
              Card(S, RankTwo), Card(H, RankTwo), Card(D, RankTwo), Card(C, RankTwo),
              Card(S, RankThree), Card(H, RankThree), Card(D, RankThree)};
  EXPECT_EQ(FarmerHandTotal(eleven.slots), 4 + 8 + 6);
}

TEST_F(FarmerTest, ComputersStandAtThirteenAndOneTimeInFiveOnlyAtFourteen) {
  Deal();
  struct Case {
    Hand hand;
    int lo, hi;  // stands, of 300
  } cases[] = {
      {{Card(S, RankTen), Card(H, RankTwo)}, 0, 0},                    // 12
      {Thirteen, 200, 280},                                            // 13
      {{Card(S, RankTen), Card(H, RankFour)}, 300, 300},               // 14
  };
  for (const Case& c : cases) {
    SetHand(2, c.hand);
    int n = 0;
    for (int i = 0; i < 300; ++i) n += FarmerComputerStands(2);
    EXPECT_GE(n, c.lo) << FarmerHandTotal(c.hand.slots);
    EXPECT_LE(n, c.hi) << FarmerHandTotal(c.hand.slots);
  }
}

// The showdown and the settlement: excess into the pot, the pot to a seat at
// 16, else a chip from every seat to the best total; the winner of the deal
// (and only it) shows SeatStates 2.
TEST_F(FarmerTest, Settlements) {
  struct Case {
    const char* what;
    std::vector<Hand> hands;
    int32_t chips[4];  // after the settlement, from 10 each and a pot of 3 each
    int32_t pot[4];
    int winner;  // -1: none
  } cases[] = {
      {"two seats at 16, the later holding the six of hearts",
       {Twenty, Sixteen, SixteenWithTieCard, Fifteen},
       {6, 10, 10 + 12 + 4, 10}, {0, 0, 0, 0}, 2},
      {"two seats at 16, neither holding the six of hearts",
       {Thirteen, Sixteen, Fifteen, Sixteen},
       {10, 10 + 12, 10, 10}, {0, 0, 0, 0}, 1},
      {"the six of hearts short of 16 decides nothing",
       {Sixteen, {SixOfHearts, Card(H, RankNine)}, Twenty, Thirteen},
       {10 + 12 + 4, 10, 6, 10}, {0, 0, 0, 0}, 0},
      {"every seat over 16: the pot carries over",
       {Twenty, TwentyTwo, Eighteen, Twenty},
       {6, 4, 8, 6}, {7, 9, 5, 7}, -1},
      {"seat 1 and the human at 15: seat 1 collects",
       {Thirteen, Fifteen, Twenty, Fifteen},
       {9, 13, 6 - 1, 9}, {3, 3, 7, 3}, 1},
      {"the human strictly best collects",
       {Thirteen, Twenty, Thirteen, Fifteen},
       {9, 6 - 1, 9, 13}, {3, 7, 3, 3}, 3},
  };
  Deal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int s = 0; s < 4; ++s) {
      SetHand(s, c.hands[s]);
      F().Scores[s] = 10;
      F().HandTallies[s] = 3;
    }
    At(ShowDownStep, 0);
    StepGame();
    ASSERT_EQ(F().PhaseStep, SettleStep);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(F().RowFaceUp[s][0], 1) << "the hole cards show";
    StepWhileAt(SettleStep);
    ASSERT_EQ(F().PhaseStep, Results);
    EXPECT_EQ(Sum(F().Scores) + Sum(F().HandTallies), 40 + 12);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(F().Scores[s], c.chips[s]) << "seat " << s;
      EXPECT_EQ(F().HandTallies[s], c.pot[s]) << "seat " << s;
      EXPECT_EQ(F().SeatStates[s], s == c.winner ? 2 : 4) << "seat " << s;
    }
  }
}

// The winner's chip sound and faces follow from its state.
TEST_F(FarmerTest, TheWinnerOfADealIsShown) {
  Deal();
  for (int s = 0; s < 4; ++s) SetHand(s, s == 1 ? Sixteen : Thirteen);
  At(ShowDownStep, 0);
  platform.sounds.clear();
  F().SoundOut = 1;
  F().AppActive = 1;
  StepGame();
  StepWhileAt(SettleStep);
  StepGame();
  EXPECT_EQ(F().PhaseStep, DealEnd);
  EXPECT_TRUE(std::find(platform.sounds.begin(), platform.sounds.end(), SoundChip) !=
              platform.sounds.end());
}

// Seats 1, 2 and the human act before seat 0; the human's second card comes
// without a click; Draw does nothing at 16 or more, and the turn then passes
// by itself.
TEST_F(FarmerTest, TheHumansTurnAndTheOrderOfTheSeats) {
  Deal();
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().RowFaceUp[0][0], 0);
  EXPECT_EQ(F().RowFaceUp[3][0], 1);
  std::vector<int> order;
  ASSERT_TRUE(RunUntil([&] {
    if (order.empty() || order.back() != f().Turn) order.push_back(f().Turn);
    return f().Turn == 3 && f().PhaseStep == Decides && CardsIn(f().CardRows[3], 12) >= 2;
  }, 500));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  SetHand(3, Sixteen);
  Click(480, 322);
  EXPECT_EQ(F().PhaseStep, Decides) << "Draw at 16 does nothing";
  StepGame();
  EXPECT_EQ(F().PhaseStep, TurnOver) << "the turn passes by itself";
  StepGame();
  EXPECT_EQ(F().Turn, 0);
  ASSERT_TRUE(RunUntil([&] { return f().PhaseStep >= ShowDownStep; }, 500));
  EXPECT_EQ(F().Turn, 0) << "seat 0 acts last";

  Deal();
  ASSERT_TRUE(RunUntil([&] { return f().Turn == 3 && f().PhaseStep == Decides &&
                                    CardsIn(f().CardRows[3], 12) >= 2; }, 500));
  SetHand(3, Thirteen);
  F().Deck[0] = Card(C, RankTwo);
  Click(480, 322);
  EXPECT_EQ(F().PhaseStep, Draws);
  StepGame();
  EXPECT_EQ(F().CardRows[3][2], Card(C, RankTwo));
  StepGame();
  ASSERT_EQ(F().PhaseStep, Decides);
  Click(550, 322);
  EXPECT_EQ(F().PhaseStep, TurnOver);
}

}  // namespace
