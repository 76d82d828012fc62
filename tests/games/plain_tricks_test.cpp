// The plain trick games: Four Jacks (86), Confirmation (87), Last In (88)
// and Whist (91). Their auto-play and random input run in the test of every
// built game; these are their own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/confirmation.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "trick_table.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }

int CardsIn(const int32_t* row, int n = 53) {
  return static_cast<int>(std::count_if(row, row + n, [](int32_t c) { return c != NoCard; }));
}

class PlainTricksTest : public TrickTableTest {};

// ---- Four Jacks ----

TEST_F(PlainTricksTest, FourJacksDealsTheShortDeckFromTheLastTaker) {
  ASSERT_TRUE(DealToPlay(86));
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(CardsIn(F().CardRows[seat]), 8);
    for (int s = 0; s < 8; ++s) EXPECT_GE(CardRank(F().CardRows[seat][s]), RankSeven);
  }
  // The deal ends at a deal where seat 2 took the last trick: every later
  // deal starts from a full short deck, at seat 2.
  F().Phase = PhaseWaitStart;
  F().Turn = 2;
  Click(300, 200);
  ASSERT_TRUE(StepUntilPhase(PhasePlay, 200));
  EXPECT_EQ(F().Turn, 2);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(F().CardRows[seat]), 8) << seat;
  EXPECT_EQ(CardsIn(F().Deck, 52), 0);
  EXPECT_EQ(CardsIn(F().CardRows[5]), 0) << "the jack table starts empty";
}

// The trick goes to the highest value; its jacks to the strictly lowest
// value, and to seat 0 when the lowest value is shared, even when seat 0
// took the trick.
TEST_F(PlainTricksTest, FourJacksGivesTheJacksToTheLowestCard) {
  struct Case {
    std::vector<int> trick;
    int winner, taker;
    CardCode jack;
  } cases[] = {
      // A shared lowest value (two side sevens): seat 0, the winner, takes.
      {{Card(H, RankAce), Card(D, RankJack), Card(S, RankSeven), Card(C, RankSeven)}, 0, 0,
       Card(D, RankJack)},
      // The human's side seven alone is lowest.
      {{Card(H, RankAce), Card(D, RankJack), Card(S, RankEight), Card(C, RankSeven)}, 0, 3,
       Card(D, RankJack)},
      // A led jack under higher cards of its suit goes back to its leader.
      {{Card(H, RankJack), Card(H, RankQueen), Card(H, RankKing), Card(H, RankAce)}, 3, 0,
       Card(H, RankJack)},
      {{Card(H, RankQueen), Card(H, RankJack), Card(H, RankKing), Card(H, RankAce)}, 3, 1,
       Card(H, RankJack)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "winner " << c.winner << ", taker " << c.taker);
    SetTable(86, {{Card(S, RankNine)}, {Card(S, RankTen)}, {Card(D, RankNine)}, {Card(D, RankTen)}},
             c.trick, H, 3, 4);
    StepGame();
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(F().CardRows[5][4 * c.taker + CardSuit(c.jack)], c.jack);
    EXPECT_EQ(CardsIn(F().CardRows[5]), 1);
    StepGame();
    EXPECT_EQ(CardsIn(F().CardRows[4]), 0);
    EXPECT_EQ(CardsIn(F().CardRows[5]), 1) << "the jack stays beside its taker";
  }
}

TEST_F(PlainTricksTest, FourJacksScoresTheJacksAtTheEndOfADeal) {
  struct Case {
    std::vector<int> jacks;  // jack table slots taken
    std::vector<int> scores;
    bool ends;
  } cases[] = {
      {{0, 1, 6, 12}, {-2, -1, 0, -1}, false},
      // All four to one seat: a point for it, nobody loses.
      {{8, 9, 10, 11}, {0, 0, 1, 0}, false},
  };
  for (const auto& c : cases) {
    SetTable(86, {{}, {}, {}, {}}, {}, NoSuit, 0, 0);
    for (int s : c.jacks) F().CardRows[5][s] = Card(s % 4, RankJack);
    StepGame();
    ASSERT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(std::vector<int>(F().Scores, F().Scores + 4), c.scores);
    EXPECT_EQ(F().Phase, PhaseWaitStart);
  }
  // Exactly -10 ends the match; the best score wins, a tie to the lower seat.
  SetTable(86, {{}, {}, {}, {}}, {}, NoSuit, 0, 0);
  const int32_t before[4] = {-9, -3, -3, -5};
  std::copy(before, before + 4, F().Scores);
  F().CardRows[5][0] = Card(S, RankJack);
  StepGame();
  StepGame();
  EXPECT_EQ(F().Scores[0], -10);
  EXPECT_EQ(F().Turn, 1);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
}

// ---- Confirmation ----

TEST_F(PlainTricksTest, ConfirmationTakesTheHumansBidCard) {
  ASSERT_TRUE(DealToPlay(87));
  ASSERT_EQ(F().PhaseStep, PromptStep) << "the bid comes first";
  StepTo(HumanBidStep);
  const std::vector<int> hand = {Card(S, RankTen), Card(H, RankAce), Card(D, RankFive)};
  for (int s = 0; s < 10; ++s) F().CardRows[3][s] = s < 3 ? hand[s] : NoCard;
  Click(SlotX(0), HandY);  // a ten is no bid
  EXPECT_EQ(F().PhaseStep, HumanBidStep);
  EXPECT_EQ(F().RowRaised[3][0], 0);
  Click(SlotX(1), HandY);  // the ace bids one
  EXPECT_EQ(F().PhaseStep, ComputerBidStep);
  EXPECT_EQ(F().RowRaised[3][1], 1);
  EXPECT_EQ(F().HandTallies[3], 1);
  Click(SlotX(2), HandY);  // the bid is made
  EXPECT_EQ(F().RowRaised[3][2], 0);
  StepGame();
  for (int seat = 0; seat < 3; ++seat) {
    EXPECT_GE(F().HandTallies[seat], 2);
    EXPECT_LE(F().HandTallies[seat], 9);
    EXPECT_EQ(std::count(F().RowRaised[seat], F().RowRaised[seat] + 53, 1), 1)
        << "one card marked";
  }
}

// Seat 2 takes the ninth trick and so makes its bid of one exactly: 5 more,
// or 10 more when its last card is the marked one. Seat 1 overshot.
TEST_F(PlainTricksTest, ConfirmationPaysAnExactBid) {
  for (bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    SetTable(87, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)}, {Card(C, RankFive)}},
             {Card(S, RankFive), Card(S, RankTwo), Card(S, RankNine), Card(H, RankTen)}, S, 3, 4);
    F().RowRaised[2][0] = marked ? 1 : 0;
    F().RowRaised[4][2] = marked ? 0 : 1;
    const int32_t tallies[4] = {2, -1, 1, 0};
    std::copy(tallies, tallies + 4, F().HandTallies);
    StepGame();
    EXPECT_EQ(F().Turn, 2) << "the highest spade";
    EXPECT_EQ(F().HandTallies[2], 0);
    EXPECT_EQ(F().Scores[2], 1);
    StepTo(TrickCheckOver);
    StepGame();
    ASSERT_EQ(F().Phase, PhaseResolve) << "one card left in each hand";
    StepGame();
    EXPECT_EQ(F().Scores[2], marked ? 11 : 6);
    EXPECT_EQ(F().Scores[3], 5) << "a bid of none made";
    EXPECT_EQ(F().Scores[1], 0);
    EXPECT_EQ(F().RowFaceUp[0][0], 1) << "the last cards show";
  }
}

TEST_F(PlainTricksTest, ConfirmationComputersBidTwoToNine) {
  SetTable(87, {{Card(S, RankTen), Card(H, RankTen), Card(D, RankTen), Card(C, RankTen),
                 Card(S, RankAce), Card(H, RankAce), Card(D, RankAce), Card(C, RankAce),
                 Card(S, RankNine), Card(S, RankTwo)},
                {}, {}, {}});
  EXPECT_EQ(ConfirmationChooseBid(0), 2);
  EXPECT_EQ(F().RowRaised[0][9], 1);
}

// ---- Last In ----

// A taker who finds the stock empty draws from the discards, the trick just
// gathered among them.
TEST_F(PlainTricksTest, LastInReshufflesTheDiscardsWithTheLastTrick) {
  const std::vector<int> trick = {Card(S, RankTwo), Card(S, RankAce), Card(S, RankFive),
                                  Card(S, RankSix)};
  for (bool stockEmpty : {false, true}) {
    SCOPED_TRACE(stockEmpty);
    SetTable(88, {{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)}, {Card(C, RankFive)}},
             trick, S, 3, 4);
    F().TrumpSuit = H;
    std::fill(std::begin(F().Deck), std::end(F().Deck), NoCard);
    std::fill(std::begin(F().TablePile), std::end(F().TablePile), NoCard);
    F().TablePile[0] = Card(D, RankKing);
    if (!stockEmpty) F().Deck[0] = Card(D, RankQueen);
    for (int seat = 0; seat < 4; ++seat) F().Scores[seat] = 2;
    StepGame();
    EXPECT_EQ(F().Turn, 1);
    StepGame();
    EXPECT_EQ(CardsIn(F().CardRows[1]), 2);
    EXPECT_EQ(F().Scores[1], 3);
    const CardCode drawn = F().CardRows[1][0];
    if (stockEmpty) {
      EXPECT_TRUE(drawn == Card(D, RankKing) || std::count(trick.begin(), trick.end(), drawn));
      EXPECT_EQ(CardsIn(F().Deck, 52), 4) << "the discard and the trick, one drawn";
      EXPECT_EQ(CardsIn(F().TablePile), 0);
    } else {
      EXPECT_EQ(drawn, Card(D, RankQueen));
      EXPECT_EQ(CardsIn(F().TablePile), 5);
      EXPECT_EQ(F().TablePile[0], trick[3]) << "the latest card on top";
    }
  }
}

TEST_F(PlainTricksTest, LastInShowsSeatZerosTrumpThenHidesIt) {
  ASSERT_TRUE(DealToPlay(88));
  ASSERT_EQ(F().PhaseStep, ShowTrumpStep);
  EXPECT_EQ(F().TrumpSuit, CardSuit(F().CardRows[0][5]));
  EXPECT_EQ(F().RowFaceUp[0][5], 1);
  StepTo(TrickCheckOver);
  EXPECT_EQ(F().RowFaceUp[0][5], 0);
  EXPECT_EQ(F().Turn, 0);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(F().Scores[seat], 6);
}

TEST_F(PlainTricksTest, LastInEndsWithOneSeatHoldingCards) {
  // Two seats left with a card each: the taker draws and is alone.
  SetTable(88, {{}, {Card(S, RankTwo)}, {}, {Card(S, RankKing)}}, {}, NoSuit, 1, 0);
  F().TrumpSuit = H;
  const int32_t held[4] = {0, 1, 0, 1};
  std::copy(held, held + 4, F().Scores);
  F().AutoPlayStep = 5;
  ASSERT_TRUE(StepUntilPhase(PhaseResolve, 40));
  EXPECT_EQ(F().Scores[3], 1);
  EXPECT_EQ(F().Scores[1], 0);
  StepGame();
  EXPECT_EQ(F().Turn, 3);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWon);
}

// ---- Whist ----

// The computer partners: third hand overtakes a partner's queen but leaves
// a king to it; last hand does not trump over its partner's winning trump,
// but does over an opponent's.
TEST_F(PlainTricksTest, WhistPartnersLeaveTricksToEachOther) {
  struct Case {
    std::vector<int> trick;
    int32_t lead;
    int seat;
    std::vector<int> hand;
    CardCode plays;
  } cases[] = {
      {{Card(S, RankQueen), Card(S, RankFive)}, S, 2,
       {Card(S, RankThree), Card(S, RankKing), Card(S, RankAce)}, Card(S, RankAce)},
      {{Card(S, RankKing), Card(S, RankFive)}, S, 2,
       {Card(S, RankThree), Card(S, RankQueen), Card(S, RankAce)}, Card(S, RankThree)},
      // Seat 1, the human's partner, trumped; seat 2 trumped lower.
      {{Card(S, RankAce), Card(H, RankNine), Card(H, RankFour)}, S, 3,
       {Card(H, RankKing), Card(D, RankTwo), Card(C, RankFive)}, Card(D, RankTwo)},
      // Seat 2 trumped over the partner: the king takes it back.
      {{Card(S, RankAce), Card(H, RankFour), Card(H, RankNine)}, S, 3,
       {Card(H, RankKing), Card(D, RankTwo), Card(C, RankFive)}, Card(H, RankKing)},
      // Trumps led: the lowest trump.
      {{Card(H, RankFive)}, H, 1, {Card(H, RankTwo), Card(H, RankAce), Card(S, RankTwo)},
       Card(H, RankTwo)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << c.seat << " plays " << c.plays);
    std::vector<std::vector<int>> hands = {{}, {}, {}, {}};
    hands[c.seat] = c.hand;
    SetTable(91, hands, c.trick, c.lead, c.seat);
    F().TrumpSuit = H;
    ASSERT_EQ(WhistChooseCard(c.seat), 0);
    EXPECT_EQ(F().CardRows[4][c.seat], c.plays);
  }
}

TEST_F(PlainTricksTest, WhistScoresTricksBeyondSixForBothPartners) {
  struct Case {
    int teamA, teamB;
    std::vector<int> scores;
    int phase;
  } cases[] = {
      {6, 7, {0, 1, 0, 1}, PhaseWaitStart},
      {0, 13, {0, 7, 0, 7}, PhaseResolve},
  };
  for (const auto& c : cases) {
    SetTable(91, {{}, {}, {}, {}}, {}, NoSuit, 1, 0);
    const int32_t tallies[4] = {c.teamA, c.teamB, c.teamA, c.teamB};
    std::copy(tallies, tallies + 4, F().HandTallies);
    StepGame();
    StepGame();
    EXPECT_EQ(std::vector<int>(F().Scores, F().Scores + 4), c.scores);
    EXPECT_EQ(F().Phase, c.phase);
  }
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWon) << "team B is the human's";
}

TEST_F(PlainTricksTest, WhistShowsTheDealersTrumpDuringTheAnnouncement) {
  ASSERT_TRUE(DealToPlay(91));
  ASSERT_EQ(F().PhaseStep, ShowTrumpStep);
  // The first deal is led by seat 0 and dealt by the human.
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().TrumpSuit, CardSuit(F().CardRows[3][12]));
  EXPECT_EQ(F().RowRaised[3][12], 1);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(F().CardRows[seat]), 13);
  StepTo(TrickCheckOver);
  EXPECT_EQ(F().RowRaised[3][12], 0);
  EXPECT_EQ(F().RowFaceUp[3][12], 1) << "the human's cards stay face up";
  // A computer dealer's card turns face down again.
  F().Turn = 2;
  F().PhaseStep = ShowTrumpStep;
  F().RowRaised[1][12] = F().RowFaceUp[1][12] = 1;
  StepTo(TrickCheckOver);
  EXPECT_EQ(F().RowRaised[1][12], 0);
  EXPECT_EQ(F().RowFaceUp[1][12], 0);
}

}  // namespace
