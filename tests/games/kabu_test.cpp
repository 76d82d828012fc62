// Kabu (game 97): values, the special hands against the banker, the banker's
// nine and ace, the stand rules and the computer bets within their chips.
// Auto-play, random input, the
// card count and the chips are the test of every built game's
// (every_game_test.cpp, the kit's row); the end of a match is
// banker_match_end_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/banking/banker_table.h"
#include "games/four_player/four_player.h"
#include "games/four_player/banking/banking.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "banker_table.h"

namespace {

class KabuTest : public BankerTest {
 protected:
  KabuTest() : BankerTest(97) {}
  void SetBanker(const Hand& h) { std::copy(h.slots, h.slots + 53, F().TablePile); }
};

TEST(KabuRules, ValuesAreTakenModuloTen) {
  struct Case {
    Hand cards;
    int value;
  } cases[] = {
      {{Card(S, RankSeven), Card(H, RankEight), Card(D, RankFive)}, 0},
      {{Card(S, RankTen), Card(H, RankTwo)}, 2},
      {{Card(S, RankSix), Card(H, RankThree)}, 9},
      {{Card(S, RankAce), Card(H, RankNine)}, 0},
      {{Card(S, RankAce), Card(H, RankAce), Card(D, RankAce)}, 3},
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KabuHandValue(c.cards.slots), c.value);
}

// 嵐 pays five times the bet and シッピン three times, even against a banker
// nine; a four, an ace and a third card count only by value; an equal value
// returns the bet.
TEST_F(KabuTest, SpecialHandsAgainstABankerNine) {
  struct Case {
    const char* what;
    Hand seat;
    int32_t paid;  // for a bet of 2
    int state;
  } cases[] = {
      {"three fives", {Card(S, RankFive), Card(H, RankFive), Card(D, RankFive)}, 10, 2},
      {"a four and an ace", {Card(S, RankFour), Card(H, RankAce)}, 6, 2},
      {"an ace and a four", {Card(S, RankAce), Card(H, RankFour)}, 6, 2},
      {"a four, an ace and a three", {Card(S, RankFour), Card(H, RankAce), Card(D, RankThree)}, 0, 4},
      {"a four, an ace and a four: a push", {Card(S, RankFour), Card(H, RankAce), Card(D, RankFour)},
       2, 2},
      {"a nine: a push", {Card(S, RankSix), Card(H, RankThree)}, 2, 2},
      {"an eight", {Card(S, RankSix), Card(H, RankTwo)}, 0, 4},
  };
  Deal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBanker({Card(C, RankFive), Card(C, RankFour)});  // 9
    for (int s = 0; s < 4; ++s) {
      SetHand(s, c.seat);
      F().Scores[s] = 3;
      F().HandTallies[s] = 2;
    }
    At(BankerSettle, 0);
    StepWhileAt(BankerSettle);
    ASSERT_EQ(F().PhaseStep, BankerResults);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(F().Scores[s], 3 + c.paid);
      EXPECT_EQ(F().HandTallies[s], 0);
      EXPECT_EQ(F().SeatStates[s], c.state);
    }
  }
  // Against a lower banker a higher value pays twice the bet.
  SetBanker({Card(C, RankFive), Card(C, RankTwo)});  // 7
  SetHand(0, {Card(S, RankSix), Card(H, RankTwo)});
  F().Scores[0] = 3, F().HandTallies[0] = 2;
  At(BankerSettle, 0);
  StepWhileAt(BankerSettle);
  EXPECT_EQ(F().Scores[0], 3 + 4);
}

// The banker's nine and ace, in either order, end the deal before any seat
// decides: every hand shown, every bet lost, no chip sound.
TEST_F(KabuTest, ABankerNineAndAceTakesEveryBetAtOnce) {
  for (const Hand& banker : {Hand{Card(C, RankNine), Card(D, RankAce)},
                             Hand{Card(C, RankAce), Card(D, RankNine)}}) {
    Deal();
    StepGame();  // the computers' bets
    Click(480, 322);  // the human bets no more
    ASSERT_EQ(F().PhaseStep, BankerDealerCards);
    const int32_t chips[4] = {F().Scores[0], F().Scores[1], F().Scores[2], F().Scores[3]};
    StepGame();
    ASSERT_EQ(F().PhaseStep, BankerDealerFirst);
    F().Deck[0] = banker.slots[0];
    F().Deck[1] = banker.slots[1];
    StepGame();
    StepGame();
    ASSERT_EQ(F().PhaseStep, BankerTakesAllShow);
    platform.sounds.clear();
    F().SoundOut = 1;
    F().AppActive = 1;
    StepGame();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(F().RowFaceUp[s][1], 1);
    EXPECT_EQ(F().TablePileFaceUp[0], 1);
    StepWhileAt(BankerTakesAllPay);
    ASSERT_EQ(F().PhaseStep, BankerResults);
    StepGame();
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(F().Scores[s], chips[s]);
      EXPECT_EQ(F().HandTallies[s], 0);
      EXPECT_EQ(F().SeatStates[s], 4);
    }
    EXPECT_TRUE(std::find(platform.sounds.begin(), platform.sounds.end(), SoundChip) ==
                platform.sounds.end());
  }
}

TEST_F(KabuTest, TheStandRulesAtTheirEdges) {
  Deal();
  struct Case {
    Hand hand;
    int lo, hi;  // stands, of 300
  } seat[] = {
      {{Card(S, RankFour), Card(H, RankAce)}, 300, 300},   // シッピン (5)
      {{Card(S, RankTwo), Card(H, RankFour)}, 0, 0},       // 6
      {{Card(S, RankTwo), Card(H, RankFive)}, 200, 280},   // 7: not one time in five
      {{Card(S, RankTwo), Card(H, RankSix)}, 300, 300},    // 8
      {{Card(S, RankFour), Card(H, RankFour)}, 180, 270},  // a pair of fours (8)
  };
  for (const Case& c : seat) {
    SetHand(1, c.hand);
    int n = 0;
    for (int i = 0; i < 300; ++i) n += KabuPlayerStands(1);
    EXPECT_GE(n, c.lo) << KabuHandValue(c.hand.slots);
    EXPECT_LE(n, c.hi) << KabuHandValue(c.hand.slots);
  }
  Case banker[] = {
      {{Card(S, RankTwo), Card(H, RankFour)}, 0, 0},
      {{Card(S, RankTwo), Card(H, RankFive)}, 200, 280},
      {{Card(S, RankTwo), Card(H, RankSix)}, 300, 300},
  };
  for (const Case& c : banker) {
    SetBanker(c.hand);
    int n = 0;
    for (int i = 0; i < 300; ++i) n += KabuBankerStands();
    EXPECT_GE(n, c.lo) << KabuHandValue(c.hand.slots);
    EXPECT_LE(n, c.hi) << KabuHandValue(c.hand.slots);
  }
}

// Every extra chip is one the seat holds: a seat with no chips bets only
// its ante, and no bet passes 5.
TEST_F(KabuTest, AComputerSeatBetsOnlyChipsItHolds) {
  Deal();
  F().OpponentFaces[0] = 5;
  for (int i = 0; i < 300; ++i) {
    F().CardRows[0][0] = Card(S, i % 2 ? RankFour : RankAce);
    F().Scores[0] = 0, F().HandTallies[0] = 1;
    KabuComputerBet(0);
    EXPECT_EQ(F().Scores[0], 0);
    EXPECT_EQ(F().HandTallies[0], 1);
    F().Scores[0] = 1;
    KabuComputerBet(0);
    EXPECT_GE(F().Scores[0], 0);
    F().Scores[0] = 9, F().HandTallies[0] = 1;
    KabuComputerBet(0);
    EXPECT_LE(F().HandTallies[0], 5);
    EXPECT_EQ(F().Scores[0] + F().HandTallies[0], 10);
  }
}

}  // namespace
