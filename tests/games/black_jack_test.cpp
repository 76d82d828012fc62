// Black Jack (game 72): totals, bonuses, the settlement against the dealer,
// the human's bets and cards. Auto-play, random input,
// the card count and the chips are the test of every built game's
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

// Checks Black Jack at two levels: the total and bonus functions are called directly on hand rows,
// while the play is tested by dealing a real game and then stepping or clicking it through its
// steps. The tests share the form's state through F(), so they deal first and then overwrite just
// the hands, step and turn that a case needs. Betting runs from BankerHumanBet to
// BankerDealerCards, a seat's play from BankerSeatDecides to BankerNextSeat, and the settlement
// from BankerSettle to BankerResults. Where a computer seat chooses by chance, the test repeats
// the call and checks a range of counts.
class BlackJackTest : public BankerTest {
 protected:
  BlackJackTest() : BankerTest(72) {}

  // The table just before a step of the deal's play: the four hands, the
  // dealer's cards (shown), the bets and the chips.
  void SetTable(const std::vector<Hand>& hands, const Hand& dealer, int step, int turn = 0) {
    TForm1& f = F();
    // The list must hold four hands, because each seat is indexed. All 53 slots are copied, empty
    // ones included, so that no card of an earlier case stays behind. Chips, bets and the deck are
    // left alone, and a test that needs them sets them itself.
    for (int s = 0; s < 4; ++s) {
      std::copy(hands[s].slots, hands[s].slots + 53, f.CardRows[s]);
      std::fill(f.RowFaceUp[s], f.RowFaceUp[s] + 12, 1);
    }
    std::copy(dealer.slots, dealer.slots + 53, f.TablePile);
    std::fill(f.TablePileFaceUp, f.TablePileFaceUp + 12, 1);
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = step;
  }
};

// At most one ace can count eleven, since two would already make 22. Ace, ace, nine is 1 + 1 + 9 =
// 11 hard and 21 at best; king, queen, ace stays at 21, because raising the ace would give 31.
TEST(BlackJackRules, TotalCountsEachAceOneOrElevenForTheBestTotal) {
  struct Case {
    Hand hand;
    int hard, best;
  } cases[] = {
      {{Card(S, RankAce), Card(H, RankSix)}, 7, 17},
      {{Card(S, RankAce), Card(H, RankAce)}, 2, 12},
      {{Card(S, RankAce), Card(H, RankAce), Card(D, RankAce), Card(C, RankAce)}, 4, 14},
      {{Card(S, RankAce), Card(H, RankFive), Card(D, RankAce)}, 7, 17},
      {{Card(S, RankAce), Card(H, RankAce), Card(D, RankNine)}, 11, 21},
      {{Card(S, RankKing), Card(H, RankQueen), Card(D, RankAce)}, 21, 21},
      // Over 21 even with every ace low: the hard total.
      {{Card(S, RankKing), Card(H, RankQueen), Card(D, RankAce), Card(C, RankAce)}, 22, 22},
      {{Card(S, RankJack), Card(H, RankTen), Card(D, RankTwo)}, 22, 22},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    // The second argument picks the total: 0 counts every ace as one, 1 asks for the best total.
    EXPECT_EQ(BlackJackTotal(c.hand.slots, 0), c.hard);
    EXPECT_EQ(BlackJackTotal(c.hand.slots, 1), c.best);
  }
}

// Three sevens earn 3 and a six, seven and eight in any order 2, while other three-card hands earn
// 1; five, six and seven cards earn 3, 4 and 5. The function does not insist on a total of 21:
// seven, seven, six makes 20 and the four-card hand 14, and both still give 1.
TEST(BlackJackRules, BonusByTheNumberOfCardsAndTheThreeCardHands) {
  struct Case {
    Hand hand;
    int bonus;
  } cases[] = {
      {{Card(S, RankAce), Card(H, RankKing)}, 1},
      {{Card(S, RankSeven), Card(H, RankSeven), Card(D, RankSeven)}, 3},
      {{Card(S, RankEight), Card(H, RankSix), Card(D, RankSeven)}, 2},
      {{Card(S, RankNine), Card(H, RankFive), Card(D, RankSeven)}, 1},
      {{Card(S, RankSeven), Card(H, RankSeven), Card(D, RankSix)}, 1},
      {{Card(S, RankTwo), Card(H, RankThree), Card(D, RankFour), Card(C, RankFive)}, 1},
      {{Card(S, RankTwo), Card(H, RankThree), Card(D, RankFour), Card(C, RankFive),
        Card(S, RankSeven)},
       3},
      {{Card(S, RankTwo), Card(H, RankThree), Card(D, RankFour), Card(C, RankFive),
        Card(S, RankThree), Card(H, RankFour)},
       4},
      {{Card(S, RankTwo), Card(H, RankTwo), Card(D, RankTwo), Card(C, RankTwo),
        Card(S, RankThree), Card(H, RankThree), Card(D, RankSeven)},
       5},
  };
  for (const Case& c : cases) EXPECT_EQ(BlackJackBonus(c.hand.slots), c.bonus);
}

// Each seat pays its bet or is paid: a push gives the bet back, a win twice
// the bet, a 21 the bet and the bonus times the bet.
TEST_F(BlackJackTest, SettlesEachSeatAgainstTheDealer) {
  // In the cases below an ace with a king or queen is a Black Jack and an ace with a ten a plain
  // 21. The difference works only against the seat: a plain 21 loses to the dealer's Black Jack,
  // but a Black Jack merely pushes against the dealer's plain 21.
  const Hand aceKing{Card(S, RankAce), Card(S, RankKing)};
  const Hand aceTen{Card(H, RankAce), Card(H, RankTen)};
  const Hand aceQueen{Card(D, RankAce), Card(D, RankQueen)};
  const Hand eighteen{Card(C, RankTen), Card(C, RankEight)};
  const Hand nineteen{Card(C, RankTen), Card(C, RankNine)};
  const Hand seventeen{Card(C, RankTen), Card(C, RankSeven)};
  const Hand twelve{Card(C, RankTen), Card(C, RankTwo)};
  const Hand bust{Card(C, RankTen), Card(C, RankSix), Card(D, RankEight)};
  const Hand sevens{Card(S, RankSeven), Card(H, RankSeven), Card(D, RankSeven)};
  const Hand run{Card(S, RankSix), Card(H, RankSeven), Card(D, RankEight)};
  const Hand five{Card(S, RankTwo), Card(H, RankThree), Card(D, RankFour), Card(C, RankFive),
                  Card(S, RankSeven)};
  const Hand twenty{Card(S, RankKing), Card(H, RankQueen)};
  struct Case {
    const char* what;
    Hand seat, dealer;
    // The bet has already left the seat's chips, so a loss pays 0, a push 2 and a plain win 4.
    // Three sevens pay 2 + 3 * 2 = 8, which takes the seat from 5 chips to 13.
    int paid;  // chips back for a bet of 2
    bool won;
  } cases[] = {
      {"Black Jack against a plain 21: a push", aceKing, aceTen, 2, true},
      {"a plain 21 against the dealer's Black Jack", aceTen, aceKing, 0, false},
      {"Black Jack against Black Jack: a push", aceQueen, aceKing, 2, true},
      {"equal totals: a push", eighteen, eighteen, 2, true},
      {"higher than the dealer", nineteen, eighteen, 4, true},
      {"lower than the dealer", seventeen, eighteen, 0, false},
      {"the dealer busts", twelve, bust, 4, true},
      {"both bust", bust, bust, 0, false},
      {"21 from three sevens", sevens, twenty, 2 + 3 * 2, true},
      {"21 from six, seven, eight", run, twenty, 2 + 2 * 2, true},
      {"21 from five cards, the dealer bust", five, bust, 2 + 3 * 2, true},
      {"a two-card 21", aceTen, twenty, 2 + 2, true},
      {"Black Jack against 20", aceKing, twenty, 2 + 2, true},
  };
  Deal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four seats get the same hand, so every case also checks that the computer seats and the
    // human are settled alike.
    SetTable({c.seat, c.seat, c.seat, c.seat}, c.dealer, BankerSettle);
    // Set again for each case, because the settlement changes the chips and clears the bets. With
    // a bet of 1 the bonus and the bonus times the bet would look the same; a bet of 2 tells them
    // apart.
    for (int s = 0; s < 4; ++s) F().Scores[s] = 5, F().HandTallies[s] = 2;
    StepWhileAt(BankerSettle);
    ASSERT_EQ(F().PhaseStep, BankerResults);
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(F().Scores[s], 5 + c.paid) << "seat " << s;
      EXPECT_EQ(F().HandTallies[s], 0);
      // A push counts as won here, so state 2 covers both pushes and wins.
      EXPECT_EQ(F().SeatStates[s], c.won ? 2 : 4);
    }
  }
}

TEST_F(BlackJackTest, DealsTwoCardsASeatTheFirstUpAndTakesTheAnte) {
  Deal();
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_NE(F().CardRows[s][0], NoCard);
    EXPECT_NE(F().CardRows[s][1], NoCard);
    EXPECT_EQ(F().CardRows[s][2], NoCard);
    EXPECT_EQ(F().RowFaceUp[s][0], 1);
    EXPECT_EQ(F().RowFaceUp[s][1], 0);
    // Ten start chips less the ante of one, which is already on the table as the bet.
    EXPECT_EQ(F().Scores[s], 9);
    EXPECT_EQ(F().HandTallies[s], 1);
  }
  EXPECT_EQ(F().TablePile[0], NoCard);
}

// Four chip clicks raise the bet to its limit of 5, and the betting ends by
// itself; with no chips left a click only flashes the button.
TEST_F(BlackJackTest, TheHumanRaisesTheBetToItsLimit) {
  Deal();
  StepGame();  // the computer seats bet
  ASSERT_EQ(F().PhaseStep, BankerHumanBet);
  ASSERT_EQ(F().Turn, 3);
  for (int click = 1; click <= 4; ++click) {
    ASSERT_EQ(F().PhaseStep, BankerHumanBet);
    Click(425, 315);
    EXPECT_EQ(F().HandTallies[3], 1 + click);
    EXPECT_EQ(F().Scores[3], 9 - click);
    // The added chip has its own step, which must pass before the game is back at BankerHumanBet
    // for the next click. After the fourth click it leads to BankerBetFull instead.
    StepWhileAt(BankerChipAdded);
  }
  EXPECT_EQ(F().PhaseStep, BankerBetFull) << "the bet of 5 ends the betting";
  StepGame();
  EXPECT_EQ(F().PhaseStep, BankerDealerCards);
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().HandTallies[3], 5);

  // A new deal puts the bet back to the ante, so that only the missing chips, not the limit of 5,
  // can stop the raise.
  Deal();
  StepGame();
  F().Scores[3] = 0;
  // Sounds recorded during the deal are dropped, so that the search below sees only what the click
  // plays.
  platform.sounds.clear();
  F().SoundOut = 1;
  F().AppActive = 1;
  Click(425, 315);
  EXPECT_EQ(F().HandTallies[3], 1);
  EXPECT_EQ(F().Scores[3], 0);
  EXPECT_TRUE(std::find(platform.sounds.begin(), platform.sounds.end(), SoundChip) ==
              platform.sounds.end());
  StepWhileAt(BankerChipAdded);
  EXPECT_EQ(F().PhaseStep, BankerHumanBet) << "still betting";
  Click(600, 399);  // beside the buttons: nothing
  EXPECT_EQ(F().PhaseStep, BankerHumanBet);
  Click(480, 322);  // Draw: bet no more
  EXPECT_EQ(F().PhaseStep, BankerDealerCards);
  EXPECT_EQ(F().Turn, 0);
}

// Draw takes a card; the turn ends at once when the hard total (every ace
// low) reaches 21, not at a soft 21.
TEST_F(BlackJackTest, TheHumanTakesCardsAndStands) {
  Deal();
  const Hand none{};
  SetTable({none, none, none, {Card(S, RankAce), Card(S, RankFive)}}, none, BankerSeatDecides, 3);
  // The draws come from the front of the deck. Ace, five, five is 21 at best but 11 hard, so the
  // turn goes on; the king then makes 1 + 5 + 5 + 10 = 21 hard and ends it.
  F().Deck[0] = Card(H, RankFive);
  F().Deck[1] = Card(H, RankKing);
  Click(480, 322);
  EXPECT_EQ(F().PhaseStep, BankerSeatDraws);
  StepGame();
  EXPECT_EQ(F().CardRows[3][2], Card(H, RankFive));
  EXPECT_EQ(F().PhaseStep, BankerSeatDecides) << "a soft 21 plays on";
  Click(480, 322);
  StepGame();
  EXPECT_EQ(F().CardRows[3][3], Card(H, RankKing));
  EXPECT_EQ(F().PhaseStep, BankerNextSeat) << "a hard 21 ends the turn";

  SetTable({none, none, none, {Card(S, RankTen), Card(S, RankFive)}},
           {Card(C, RankTen), Card(C, RankNine)}, BankerSeatDecides, 3);
  // SetTable lays the dealer's cards face up. They are turned down here so that the last check
  // proves that the play turned them up.
  F().TablePileFaceUp[0] = F().TablePileFaceUp[1] = 0;
  Click(480, 306);  // above the buttons
  EXPECT_EQ(F().PhaseStep, BankerSeatDecides);
  Click(550, 322);  // Stand
  EXPECT_EQ(F().PhaseStep, BankerNextSeat);
  // Seat 3 is the last to play, so the step after it hands over to the dealer and not to another
  // seat.
  StepGame();
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().PhaseStep, BankerDecides);
  EXPECT_EQ(F().TablePileFaceUp[1], 1) << "the dealer's cards are shown";
}

TEST_F(BlackJackTest, ComputerSeatsAndTheDealerStandByTheBestTotal) {
  Deal();
  const Hand none{};
  // The best totals are 17, 15 and 16 for the three computer seats, and a soft 17 for the dealer.
  SetTable({{Card(S, RankAce), Card(H, RankFive), Card(D, RankAce)},
            {Card(S, RankTen), Card(H, RankFive)},
            {Card(S, RankTen), Card(H, RankSix)},
            none},
           {Card(C, RankAce), Card(C, RankSix)}, BankerSeatDecides);
  int stands16 = 0;
  // Only the seat on 16 decides by chance; the other two must give the same answer in all 200
  // rounds. The bounds below accept 11 to 89 stands.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(ComputerStands(0), 1) << "ace, five, ace is 17";
    EXPECT_EQ(ComputerStands(1), 0) << "15 always takes a card";
    stands16 += ComputerStands(2);
  }
  EXPECT_GT(stands16, 10) << "a seat stands on 16 now and then";
  EXPECT_LT(stands16, 90);
  EXPECT_EQ(DealerStands(), 1) << "the dealer stands on a soft 17";
  const Hand sixteen{Card(C, RankTen), Card(C, RankSix)};
  std::copy(sixteen.slots, sixteen.slots + 53, F().TablePile);
  EXPECT_EQ(DealerStands(), 0);
}

TEST_F(BlackJackTest, AComputerSeatRaisesOnlyWithChipsToRaise) {
  Deal();
  F().CardRows[0][0] = Card(S, RankAce);
  F().OpponentFaces[0] = 5;
  F().Scores[0] = 0;
  F().HandTallies[0] = 1;
  // Raising is a matter of chance, so one call that leaves the bet alone would prove little.
  for (int i = 0; i < 100; ++i) ComputerRaiseBet(0);
  EXPECT_EQ(F().Scores[0], 0);
  EXPECT_EQ(F().HandTallies[0], 1);
  // With chips, a high card is raised now and then, by at most four.
  int raisedTimes = 0;
  for (int i = 0; i < 200; ++i) {
    // Chips and bet are reset every round, otherwise the raises would add up and break the limits
    // checked below.
    F().Scores[0] = 10;
    F().HandTallies[0] = 1;
    ComputerRaiseBet(0);
    // A raise only moves chips into the bet: 10 + 1 stays 11, and the ante of one plus at most
    // four makes 5.
    EXPECT_EQ(F().Scores[0] + F().HandTallies[0], 11);
    EXPECT_LE(F().HandTallies[0], 5);
    raisedTimes += F().HandTallies[0] > 1 ? 1 : 0;
  }
  EXPECT_GT(raisedTimes, 50);
}

TEST_F(BlackJackTest, TheMouseDoesNothingOnAComputersTurnOrInAutoPlay) {
  Deal();
  StepGame();
  ASSERT_EQ(F().PhaseStep, BankerHumanBet);
  // It is the human's betting step and the click lands on the chip button, so auto-play alone can
  // be what stops it.
  F().AutoPlayStep = 5;
  F().Image1MouseDown(425, 315);
  EXPECT_EQ(F().HandTallies[3], 1);
  F().AutoPlayStep = 0;
  const Hand none{};
  // Auto-play is off again, so now only the turn of seat 0 can block the clicks on Draw and Stand.
  SetTable({{Card(S, RankTen), Card(S, RankTwo)}, none, none, none}, none, BankerSeatDecides, 0);
  F().Image1MouseDown(480, 322);
  F().Image1MouseDown(550, 322);
  EXPECT_EQ(F().PhaseStep, BankerSeatDecides);
}

}  // namespace
