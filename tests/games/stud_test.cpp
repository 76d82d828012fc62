// The stud tables, Five Card Stud (78), Seven Card Stud (79) and Indian
// Poker (80): whole matches in auto-play and under random input with every
// card and chip accounted for, the first actor by the up cards, a raise that
// reopens a turn, the split pot, the best five of seven and the draws, the
// human's buttons, and Indian Poker's deck that runs on across deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/poker/stud.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "poker_table.h"

namespace {

std::vector<int> Cards(const int32_t* row, int n) {
  return std::vector<int>(row, row + n);
}

class StudTest : public PokerTableTest {
 protected:
  // Steps until PhaseStep is `step` in PhasePlay.
  bool StepTo(int32_t step, int max = 400) {
    for (int i = 0; i < max; ++i) {
      if (f().Phase == PhasePlay && f().PhaseStep == step) return true;
      Step();
    }
    return false;
  }
  // Five Card Stud dealt with these hole and up cards, at the decision of
  // the first betting turn, which seat 3 opens.
  void DealToTheFirstDecision() {
    Deal(78);
    Hold(0, "2s 3h");
    Hold(1, "2h 4c");
    Hold(2, "2d 5d");
    Hold(3, "2c Ac");
    ASSERT_TRUE(StepTo(StudEarlyFirst + RoundDecide));
    ASSERT_EQ(f().Turn, 3);
  }
};

TEST_F(StudTest, FirstToActByTheUpCardsOnly) {
  Deal(78);
  ASSERT_EQ(f().PhaseStep, StudTurnStart);
  struct Case {
    const char* rows[4];
    int dropped;  // a seat that has dropped, or -1
    int first;
  } cases[] = {
      // The hole cards (first) do not count: seat 1's ace is hidden.
      {{"2s 9h", "Ah 5c", "3d 7d", "4c 8s"}, -1, 0},
      // Equal up cards: the lowest seat.
      {{"2s 5h", "Ah Kc", "3d Kd", "4c 8s"}, -1, 1},
      // A pair showing beats an ace.
      {{"2s 5h 5d", "Ah Kc 3c", "3d Ad 2h", "4c 8s 8h"}, -1, 3},
      // A dropped seat is never first while another has cards.
      {{"--", "2h 3c", "3d 4d", "4c 2s"}, 0, 2},
  };
  for (const Case& c : cases) {
    for (int seat = 0; seat < 4; ++seat) {
      Hold(seat, c.rows[seat]);
      f().SeatStates[seat] = seat == c.dropped ? 2 : 0;
    }
    f().Phase = PhasePlay;
    f().PhaseStep = StudTurnStart;
    Step();
    EXPECT_EQ(f().Turn, c.first) << c.rows[0] << " / " << c.rows[1] << " / " << c.rows[2];
  }
}

// The human raises: every other seat still in must act again, and the
// turn only closes once all three have.
TEST_F(StudTest, ARaiseReopensTheTurn) {
  ASSERT_NO_FATAL_FAILURE(DealToTheFirstDecision());
  // Everybody has called a bet of two; the human would be the last to act.
  for (int seat = 0; seat < 4; ++seat) {
    f().HandTallies[seat] = 2;
    f().SeatStates[seat] = 1;
  }
  f().PlayCounter = 3;
  f().HandFlag = 0;
  Click(445, 315);  // a chip above the bet
  EXPECT_EQ(f().HandTallies[3], 3);
  EXPECT_EQ(f().ScratchA[PokerButtonDrop], PokerButtonHidden) << "a chip hides drop";
  ASSERT_TRUE(StepTo(StudEarlyFirst + RoundDecide));
  Click(490, 322);  // call: he alone holds the highest bet, a raise
  Step();
  EXPECT_EQ(f().HandFlag, 1);
  EXPECT_EQ(f().PlayCounter, 0);
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(f().SeatStates[seat], 0) << "seat " << seat;
  EXPECT_EQ(f().SeatStates[3], 1);
  // Every other seat acts again before the next card; nobody raises twice.
  std::vector<int> acted;
  for (int n = 0; n < 600; ++n) {
    if (f().PhaseStep == StudNextCard || f().PhaseStep == StudShowdown) break;
    if (f().PhaseStep == StudEarlyFirst + RoundDecide) acted.push_back(f().Turn);
    Step();
  }
  EXPECT_EQ(acted, (std::vector<int>{0, 1, 2}));
  for (int seat = 0; seat < 4; ++seat) EXPECT_NE(f().SeatStates[seat], 0) << "seat " << seat;
}

// From the second deal of a match on, every betting turn still gives each
// seat its action: nobody reaches the showdown without having acted.
TEST_F(StudTest, EveryTurnGivesEverySeatItsAction) {
  for (int game : {78, 80}) {
    SCOPED_TRACE(game);
    Select(game);
    f().AutoPlayStep = 5;
    int showdowns = 0;
    for (int n = 0; n < 60000 && showdowns < 12; ++n) {
      Step();
      if (f().Phase != PhasePlay) continue;
      const bool closing = f().PhaseStep == StudNextCard ||
                           f().PhaseStep == StudCallsBeforeShowdown;
      if (!closing) continue;
      int stillToAct = 0;
      for (int32_t s : f().SeatStates) stillToAct += s == 0 ? 1 : 0;
      EXPECT_EQ(stillToAct, 0) << "deal " << f().SelectionDeals;
      if (f().PhaseStep == StudCallsBeforeShowdown) ++showdowns;
      while (f().Phase == PhasePlay &&
             (f().PhaseStep == StudNextCard || f().PhaseStep == StudCallsBeforeShowdown))
        Step();
    }
    EXPECT_GE(showdowns, 12);
    f().AutoPlayStep = 0;
  }
}

TEST_F(StudTest, ASplitPotLeavesItsOddChipAndTheHigherWinnerDealsNext) {
  Deal(78);
  Hold(0, "As Ks Qd Jc 9h");
  Hold(1, "2c 3c 4d 5h 7s");
  Hold(2, "Ah Kh Qs Jd 9c");
  Hold(3, "2d 3d 4s 5c 8h");
  for (int seat = 0; seat < 4; ++seat) f().HandTallies[seat] = 0;
  f().SeatStates[0] = f().SeatStates[1] = f().SeatStates[2] = 1;
  f().SeatStates[3] = 2;
  const int32_t before0 = f().Scores[0], before2 = f().Scores[2];
  // A pot of seven: three left from before and the four antes.
  f().Jackpot = 3;
  f().HandTallies[0] = f().HandTallies[1] = f().HandTallies[2] = f().HandTallies[3] = 1;
  f().PhaseStep = StudShowdown;
  Step();
  EXPECT_EQ(f().Scores[0], before0 + 3);
  EXPECT_EQ(f().Scores[2], before2 + 3);
  EXPECT_EQ(f().Jackpot, 1);
  EXPECT_EQ(f().Turn, 2);
  // Shown to all: two hands scored.
  EXPECT_EQ(f().RowFaceUp[0][0], 1);
  EXPECT_EQ(f().RowFaceUp[2][0], 1);
}

TEST_F(StudTest, TheBestFiveKeepsTheEarlierOfEqualSubsets) {
  Select(79);
  f().SeatStates[0] = 1;
  struct Case {
    const char* seven;
    const char* five;
  } cases[] = {
      // Two nines for the kicker: the first one, in slot 4.
      {"As Ah Ks Kh 9c 9d 2c", "As Ah Ks Kh 9c"},
      // The flush in hearts is found wherever its cards lie.
      {"2h 3c 5h 9h Kh Jh 4s", "2h 5h 9h Kh Jh"},
      // Two straights to the six: the one with the first five.
      {"2c 3d 4h 5s 6c 6d Kd", "2c 3d 4h 5s 6c"},
  };
  for (const Case& c : cases) {
    Hold(0, c.seven);
    const std::vector<int> row = Cards(F().CardRows[0], 7);
    SevenCardStudBestFive(0);
    Hold(1, c.five);
    EXPECT_EQ(Cards(F().AuxRows[0], 5), Cards(F().CardRows[1], 5)) << c.seven;
    EXPECT_EQ(Cards(F().CardRows[0], 7), row) << "the row is put back";
  }
  f().SeatStates[0] = 2;
  EXPECT_EQ(SevenCardStudBestFive(0), 0);
  EXPECT_EQ(F().AuxRows[0][0], NoCard);
}

TEST_F(StudTest, SevenCardStudShowsOnlyTheFourUpCards) {
  Select(79);
  f().SeatStates[0] = 0;
  // Aces down (slots 0, 1 and 6), a pair of fives up.
  Hold(0, "As Ah 5c 5d 9h Jc Ad");
  EXPECT_EQ(SevenCardStudVisible(0), 100 * 3 + 202 + RankJack);
  EXPECT_EQ(F().CardRows[0][0], Card("As"));
  EXPECT_EQ(F().CardRows[0][4], Card("9h"));
}

TEST_F(StudTest, TheDrawTests) {
  Select(79);
  f().SeatStates[0] = 0;
  struct Case {
    const char* cards;
    int three, four;
  } cases[] = {
      {"5h 6c 7d", 1, 0},        // a run
      {"Qh Kc Ad", 1, 0},        // the ace above the king
      {"Ah 2c 3d", 1, 0},        // and below the two
      {"Kh Ac 2d", 0, 0},        // but never round the corner
      {"5h 5c 6d", 0, 0},        // a pair is no run
      {"2h 9h Kh", 1, 0},        // three of a suit
      {"2h 9c Kd", 0, 0},
      {"5h 6c 7d 8s", 1, 1},
      {"Ah 2c 3d 4s", 1, 1},
      {"2h 9h Kh 4h", 0, 1},     // four of a suit
      {"2h 9h Kh 4c", 1, 0},     // exactly three of a suit
      {"Jh Qc Kd As", 1, 1},
      {"Kh Ac 2d 3s", 0, 0},
  };
  for (const Case& c : cases) {
    Hold(0, c.cards);
    EXPECT_EQ(PokerHasThreeCardDraw(0), c.three) << c.cards;
    EXPECT_EQ(PokerHasFourCardDraw(0), c.four) << c.cards;
  }
}

TEST_F(StudTest, AChipHidesDropAndCapsTheBet) {
  ASSERT_NO_FATAL_FAILURE(DealToTheFirstDecision());
  // Five chips at most in an earlier turn, the opening bet and one raise
  // included: the chip button goes once the cap is reached.
  for (int i = 0; i < 8 && f().ScratchA[PokerButtonChip] < PokerButtonHidden; ++i) {
    Click(445, 315);
    ASSERT_TRUE(StepTo(StudEarlyFirst + RoundDecide));
  }
  EXPECT_LE(f().HandTallies[3], 5);
  EXPECT_EQ(f().ScratchA[PokerButtonDrop], PokerButtonHidden);
  Click(550, 322);  // drop is hidden: nothing happens
  EXPECT_EQ(f().PhaseStep, StudEarlyFirst + RoundDecide);
  Click(490, 322);
  EXPECT_EQ(f().SeatStates[3], 0);
  Step();
  EXPECT_EQ(f().SeatStates[3], 1);
}

TEST_F(StudTest, IndianPokerHidesOnlyTheHumansOwnCard) {
  Deal(80);
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(f().RowFaceUp[seat][0], 1);
  EXPECT_EQ(f().RowFaceUp[3][0], 0);
  EXPECT_NE(f().CardRows[3][0], NoCard);
  EXPECT_EQ(f().PhaseStep, StudLastTurnStart);
  // The first deal's first card went to seat 0, which acts first.
  Step();
  EXPECT_EQ(f().Turn, 0);
}

TEST_F(StudTest, IndianPokerRunsTheDeckOnAndMakesItAgainWhenUsedUp) {
  Select(80);
  f().AutoPlayStep = 5;
  std::vector<int> left;
  for (int n = 0; n < 200000 && left.size() < 30; ++n) {
    const int32_t phase = f().Phase;
    Step();
    if (phase == PhaseDeal && f().Phase == PhasePlay) left.push_back(CardsIn(f().Deck, 52));
  }
  f().AutoPlayStep = 0;
  ASSERT_GE(left.size(), 14u);
  EXPECT_EQ(left[0], 48);
  for (size_t i = 1; i < left.size(); ++i) {
    // Four cards a deal, a fresh deck only once the last is used up, match
    // or no match.
    const int expected = left[i - 1] == 0 ? 48 : left[i - 1] - 4;
    EXPECT_EQ(left[i], expected) << "deal " << i;
  }
  EXPECT_EQ(left[12], 0);
  EXPECT_EQ(left[13], 48);
}

TEST_F(StudTest, IndianPokerComputerLooksOnlyAtTheOthers) {
  Deal(80);
  // Three kings and aces shown to seat 0 facing a bet: it drops one time in
  // three, whatever its own card.
  Hold(0, "2c");
  Hold(1, "Kh");
  Hold(2, "Ad");
  Hold(3, "Ks");
  int drops = 0;
  const int runs = 600;
  for (int i = 0; i < runs; ++i) {
    for (int s = 0; s < 4; ++s) f().SeatStates[s] = 0, f().HandTallies[s] = 0, f().Scores[s] = 100;
    f().HandTallies[3] = 3;
    f().HandFlag = 4;  // no raise: a call or a drop
    drops += IndianPokerBet(0) == 1 ? 1 : 0;
  }
  EXPECT_NEAR(drops, runs / 3, runs / 10);
}

}  // namespace
