// Baccarat (game 83): points, the stand rules, the settlement against the
// dealer, the human's bet and decision and the computer bets. Auto-play, random input, the card count and the chips are the test
// of every built game's (every_game_test.cpp, the kit's row); the end of a
// match is banker_match_end_test.cpp's.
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

class BaccaratTest : public BankerTest {
 protected:
  BaccaratTest() : BankerTest(83) {}
  void SetDealer(const Hand& h) {
    std::copy(h.slots, h.slots + 53, F().TablePile);
    std::fill(F().TablePileFaceUp, F().TablePileFaceUp + 12, 1);
  }
  // How often a stand rule stands in 300 tries.
  template <typename Rule>
  int Stands(Rule rule) {
    int n = 0;
    for (int i = 0; i < 300; ++i) n += rule();
    return n;
  }
};

TEST(BaccaratRules, PointsAreTheValuesModuloTen) {
  struct Case {
    Hand cards;
    int n, points;
  } cases[] = {
      {{Card(S, RankSeven), Card(H, RankEight)}, 2, 5},
      {{Card(S, RankTen), Card(H, RankKing)}, 2, 0},
      {{Card(S, RankJack), Card(H, RankQueen), Card(D, RankAce)}, 3, 1},
      {{Card(S, RankNine), Card(H, RankAce)}, 2, 0},
      {{Card(S, RankNine), Card(H, RankNine), Card(D, RankNine)}, 3, 7},
      {{Card(S, RankSix), Card(H, RankTwo), Card(D, RankNine)}, 2, 8},  // only the first two
      {{Card(S, RankFive), Card(H, RankFour)}, 3, 9},                  // an empty third slot
      {{Card(S, RankFive)}, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BaccaratPoints(c.cards.slots, c.n), c.points);
}

// A seat draws below 6 and stands on 8 or 9; the dealer draws below 7; on
// the point between, both stand two times in three.
TEST_F(BaccaratTest, TheStandRulesAtTheirEdges) {
  Deal();
  struct Case {
    Hand hand;
    int lo, hi;  // stands, of 300
  } seat[] = {
      {{Card(S, RankTwo), Card(H, RankThree)}, 0, 0},    // 5
      {{Card(S, RankTwo), Card(H, RankFour)}, 150, 250},  // 6
      {{Card(S, RankTwo), Card(H, RankFive)}, 150, 250},  // 7
      {{Card(S, RankTwo), Card(H, RankSix)}, 300, 300},   // 8
      {{Card(S, RankKing), Card(H, RankNine)}, 300, 300}, // 9
  };
  for (const Case& c : seat) {
    SetHand(1, c.hand);
    const int n = Stands([] { return BaccaratPlayerStands(1); });
    EXPECT_GE(n, c.lo) << BaccaratPoints(c.hand.slots, 2);
    EXPECT_LE(n, c.hi) << BaccaratPoints(c.hand.slots, 2);
  }
  Case dealer[] = {
      {{Card(S, RankTwo), Card(H, RankFour)}, 0, 0},      // 6
      {{Card(S, RankTwo), Card(H, RankFive)}, 150, 250},  // 7
      {{Card(S, RankTwo), Card(H, RankSix)}, 300, 300},   // 8
      {{Card(S, RankAce), Card(H, RankEight)}, 300, 300}, // 9
  };
  for (const Case& c : dealer) {
    SetDealer(c.hand);
    const int n = Stands([] { return BaccaratDealerStands(); });
    EXPECT_GE(n, c.lo) << BaccaratPoints(c.hand.slots, 2);
    EXPECT_LE(n, c.hi) << BaccaratPoints(c.hand.slots, 2);
  }
}

// Each seat against the dealer's three cards: more points pay the bet again,
// equal points return it, fewer lose it.
TEST_F(BaccaratTest, SettlesEachSeatAgainstTheDealersPoints) {
  Deal();
  // The dealer: 4 + 2 and a third card 1 = 7.
  SetDealer({Card(C, RankFour), Card(C, RankTwo), Card(C, RankAce)});
  SetHand(0, {Card(S, RankFour), Card(S, RankFour)});                  // 8: wins
  SetHand(1, {Card(H, RankTen), Card(H, RankSeven)});                  // 7: a tie
  SetHand(2, {Card(D, RankThree), Card(D, RankThree)});                // 6: loses
  SetHand(3, {Card(S, RankNine), Card(H, RankNine), Card(D, RankJack)}); // 8: wins
  const int32_t bets[4] = {1, 3, 5, 2};
  for (int s = 0; s < 4; ++s) F().Scores[s] = 4, F().HandTallies[s] = bets[s];
  At(BankerSettle, 0);
  StepWhileAt(BankerSettle);
  ASSERT_EQ(F().PhaseStep, BankerResults);
  const int32_t chips[4] = {4 + 2, 4 + 3, 4, 4 + 4};
  const int32_t states[4] = {2, 2, 4, 2};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(F().Scores[s], chips[s]) << "seat " << s;
    EXPECT_EQ(F().HandTallies[s], 0);
    EXPECT_EQ(F().SeatStates[s], states[s]) << "seat " << s;
  }
}

// Four chip clicks bring the bet to 5 and the last ends the betting by
// itself; the human sees only his first card until his decision comes.
TEST_F(BaccaratTest, TheHumanRaisesToTheCapAndTheLastChipEndsTheBetting) {
  Deal();
  EXPECT_EQ(F().RowFaceUp[3][0], 1);
  EXPECT_EQ(F().RowFaceUp[3][1], 0);
  StepGame();  // the computer seats bet
  ASSERT_EQ(F().PhaseStep, BankerHumanBet);
  ASSERT_EQ(F().Turn, 3);
  const int32_t chips = F().Scores[3];
  Click(550, 322);  // Stand does not show while he bets
  EXPECT_EQ(F().PhaseStep, BankerHumanBet);
  for (int click = 1; click <= 4; ++click) {
    ASSERT_EQ(F().PhaseStep, BankerHumanBet);
    Click(425, 315);
    EXPECT_EQ(F().HandTallies[3], 1 + click);
    EXPECT_EQ(F().Scores[3], chips - click);
    StepWhileAt(BankerChipAdded);
  }
  EXPECT_EQ(F().PhaseStep, BankerBetFull);
  StepGame();
  EXPECT_EQ(F().PhaseStep, BankerDealerCards);
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().RowFaceUp[3][1], 0);
  ASSERT_TRUE(RunUntil([&] { return f().Turn == 3; }, 200));
  EXPECT_EQ(F().RowFaceUp[3][1], 1) << "the second card shows when his decision comes";

  // Draw ends the betting at once; with no chips a chip click bets nothing.
  Deal();
  StepGame();
  F().Scores[3] = 0;
  Click(425, 315);
  EXPECT_EQ(F().HandTallies[3], 1);
  EXPECT_EQ(F().Scores[3], 0);
  StepWhileAt(BankerChipAdded);
  EXPECT_EQ(F().PhaseStep, BankerHumanBet);
  Click(480, 322);
  EXPECT_EQ(F().PhaseStep, BankerDealerCards);
  EXPECT_EQ(F().HandTallies[3], 1);
}

// The buttons follow his points: below 6 only Draw, 8 or 9 only Stand, 6 or
// 7 both.
TEST_F(BaccaratTest, TheHumansButtonsFollowHisPoints) {
  struct Case {
    Hand hand;
    bool draws, stands;
  } cases[] = {
      {{Card(S, RankTwo), Card(H, RankThree)}, true, false},   // 5
      {{Card(S, RankTwo), Card(H, RankFour)}, true, true},     // 6
      {{Card(S, RankTwo), Card(H, RankFive)}, true, true},     // 7
      {{Card(S, RankTwo), Card(H, RankSix)}, false, true},     // 8
      {{Card(S, RankQueen), Card(H, RankNine)}, false, true},  // 9
  };
  Deal();
  for (const Case& c : cases) {
    SCOPED_TRACE(BaccaratPoints(c.hand.slots, 2));
    SetHand(3, c.hand);
    At(BankerSeatDecides, 3);
    Click(480, 322);
    EXPECT_EQ(F().PhaseStep, c.draws ? BankerSeatDraws : BankerSeatDecides);
    At(BankerSeatDecides, 3);
    Click(550, 322);
    EXPECT_EQ(F().PhaseStep, c.stands ? BankerNextSeat : BankerSeatDecides);
  }
  // A draw takes the third card, and the turn passes.
  SetHand(3, {Card(S, RankTwo), Card(H, RankThree)});
  At(BankerSeatDecides, 3);
  F().Deck[0] = Card(D, RankFour);
  Click(480, 322);
  StepGame();
  EXPECT_EQ(F().CardRows[3][2], Card(D, RankFour));
  EXPECT_EQ(F().PhaseStep, BankerNextSeat);
  StepGame();
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().PhaseStep, BankerDecides);
  EXPECT_EQ(F().TablePileFaceUp[0], 1) << "the dealer's cards are turned";
}

// A computer seat bets at most four chips more, never chips it does not
// hold; face 0 never raises for a high card alone.
TEST_F(BaccaratTest, ComputerBetsStayWithinTheChipsAndTheCap) {
  Deal();
  F().OpponentFaces[0] = 0;
  int raised = 0;
  for (int i = 0; i < 300; ++i) {
    F().CardRows[0][0] = Card(S, RankSeven);  // 7: only the first and the last rule
    F().Scores[0] = 9, F().HandTallies[0] = 1;
    BaccaratAddBets(0);
    EXPECT_EQ(F().Scores[0] + F().HandTallies[0], 10);
    raised += F().HandTallies[0] - 1;
  }
  // Only the one-in-nine chance of any card is left for face 0.
  EXPECT_GT(raised, 10);
  EXPECT_LT(raised, 70);
  for (int i = 0; i < 300; ++i) {
    F().CardRows[0][0] = Card(S, RankNine);
    F().OpponentFaces[0] = 1;
    F().Scores[0] = 9, F().HandTallies[0] = 1;
    BaccaratAddBets(0);
    EXPECT_LE(F().HandTallies[0], 5);
    F().Scores[0] = 1, F().HandTallies[0] = 1;
    BaccaratAddBets(0);
    EXPECT_GE(F().Scores[0], 0);
    EXPECT_LE(F().HandTallies[0], 2);
  }
}

}  // namespace
