// The joker and turn-up trick games: Face Cards (89), Two-Ten-Jack (90)
// and Seven Up (99). Their auto-play and random input run in the test of
// every built game; these are their own rules.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/joker_tricks.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/seven_up.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "trick_table.h"

namespace {

// Short names for the suit constants, so a card in a test table fits on a line. They are capitals,
// and the lower-case c in the loops below is a test case, not clubs.
constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
// Suit comes first, then rank. Both are plain ints, so a loop counter can serve as the rank, as
// the Seven Up tests do when they fill a stock.
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }
constexpr CardCode Joker = JokerCode;
constexpr int Down = 0;  // a trick card played face down

// Counts the filled slots, not the length of the hand: a gap left by a played card does not end
// the count. The row must have at least n slots.
int CardsIn(const int32_t* row, int n = 53) {
  return static_cast<int>(std::count_if(row, row + n, [](int32_t c) { return c != NoCard; }));
}

// Deals a real game first and then overwrites hands, trick, trumps and lead, so each test starts
// from a valid table with only the cards it names.
class JokerTricksTest : public TrickTableTest {
 protected:
  // Game `game` dealt; then the hands and the trick as given (faceUp[k] 0
  // for a face-down card), trumps `trump`, the lead `lead`, seat `turn` to
  // move in PhasePlay step `step`, `firstTrick` for SidePot 0.
  void SetTable(int game, int32_t trump, const std::vector<std::vector<int>>& hands,
                const std::vector<int>& trick = {}, const std::vector<int>& faceUp = {},
                int32_t lead = NoSuit, int turn = 3, bool firstTrick = false,
                int step = TrickSeatPlays) {
    // The base call has to come first, since the lines below replace the stock, trumps and
    // first-trick mark that go with the deal.
    TrickTableTest::SetTable(game, hands, trick, lead, turn, step);
    // The stock is emptied so that no dealt card can be drawn into a hand. A test that needs draws
    // puts its own cards in Deck after this call.
    for (int s = 0; s < 52; ++s) F().Deck[s] = NoCard;
    // Slot k of row 4 is seat k's card. The loop ends with the shorter list, so an empty faceUp
    // leaves the cards as the base call laid them.
    for (size_t k = 0; k < trick.size() && k < faceUp.size(); ++k) F().RowFaceUp[4][k] = faceUp[k];
    F().TrumpSuit = trump;
    // SidePot is 0 while the first trick is still to be won. Any test that leaves firstTrick out
    // is past that trick and free of its lead rule.
    F().SidePot = firstTrick ? 0 : 1;
  }
  // A click is a press and a release at the same point. The argument is a position in the human's
  // hand counted from 0, not a card.
  void ClickSlot(int s) { Press(SlotX(s), HandY), Release(SlotX(s), HandY); }
  // Yellow pixels of the window's picture in the rectangle: the table texts.
  int Yellow(int x0, int y0, int x1, int y1) {
    // The right and bottom edges are excluded. Only fully opaque pure yellow counts, so blended
    // pixels at the edge of a letter are missed; callers should compare with a low threshold and
    // not an exact number.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += f().Image1->pixel(x, y) == 0xFFFFFF00u ? 1 : 0;
    return n;
  }
};

// ---- the shared core: the first trick, the face-down play, the void trick ----

TEST_F(JokerTricksTest, DealsFourEachWithTheJokerForTheTwoOfClubs) {
  for (int game : {89, 90}) {
    ASSERT_TRUE(DealToPlay(game));
    EXPECT_EQ(F().TrumpSuit, C) << "the first deal plays clubs";
    // Gathers the whole pack: 4 hands of 4 make 16 cards, and the 36 left in the stock bring it to
    // 52. The joker replaces the two of clubs, so the total stays that of a normal pack.
    std::vector<int> all;
    for (int seat = 0; seat < 4; ++seat) {
      EXPECT_EQ(CardsIn(F().CardRows[seat]), 4);
      for (int s = 0; s < 4; ++s) all.push_back(F().CardRows[seat][s]);
    }
    for (int s = 0; s < 52; ++s)
      if (F().Deck[s] != NoCard) all.push_back(F().Deck[s]);
    // binary_search below works only on a sorted range.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), 52u);
    EXPECT_TRUE(std::binary_search(all.begin(), all.end(), Joker));
    EXPECT_FALSE(std::binary_search(all.begin(), all.end(), Card(C, RankTwo)));
  }
}

// The hand has one card of each kind: slot 0 a trump, slot 1 a spade, slots 2 and 3 plain. The two
// plain cards are what make the first two clicks illegal.
TEST_F(JokerTricksTest, FirstTrickRefusesATrumpOrSpadeLeadWhileAPlainCardIsHeld) {
  for (int game : {89, 90}) {
    SetTable(game, D,
             {{Card(H, RankTwo)}, {Card(H, RankThree)}, {Card(H, RankFour)},
              {Card(D, RankAce), Card(S, RankAce), Card(C, RankFive), Card(H, RankKing)}},
             {}, {}, NoSuit, 3, true);
    // A refused click changes neither the step nor the trick, so both bad leads can be tried in a
    // row and checked once.
    ClickSlot(0);  // the trump
    ClickSlot(1);  // a spade
    EXPECT_EQ(F().PhaseStep, TrickSeatPlays) << game;
    EXPECT_EQ(F().CardRows[4][3], NoCard);
    ClickSlot(2);  // a plain club leads
    EXPECT_EQ(F().PhaseStep, TrickCardPlayed);
    EXPECT_EQ(F().CardRows[4][3], Card(C, RankFive));
    EXPECT_EQ(F().RowFaceUp[4][3], 1);
    EXPECT_EQ(F().LeadSuit, C);
  }
}

// The joker counts as a proper first lead, so holding it also blocks the ace of trumps in slot 0.
// The lead is then stored as JokerLed and not as a suit.
TEST_F(JokerTricksTest, FirstTrickJokerLeadsAndLaterTricksTakeAnyLead) {
  SetTable(89, D, {{}, {}, {}, {Card(D, RankAce), Joker}}, {}, {}, NoSuit, 3, true);
  ClickSlot(0);
  EXPECT_EQ(F().PhaseStep, TrickSeatPlays);
  ClickSlot(1);
  EXPECT_EQ(F().LeadSuit, JokerLed);
  EXPECT_EQ(F().RowFaceUp[4][3], 1);

  // SidePot is 1 here, so the spade may lead although a plain heart is in hand. The three of
  // spades also has a lead value of its own instead of plain spades.
  SetTable(90, D, {{}, {}, {}, {Card(S, RankThree), Card(H, RankFive)}});
  ClickSlot(0);
  EXPECT_EQ(F().LeadSuit, ThreeOfSpadesLed) << "after the first trick any card leads";
}

TEST_F(JokerTricksTest, AHandOfTrumpsAndSpadesPlaysFaceDownAndPassesTheLead) {
  // The human plays face down; seat 0, next, leads under the same rule.
  SetTable(89, H,
           {{Card(S, RankKing), Card(D, RankFive)},
            {Card(H, RankTwo)},
            {Card(H, RankThree)},
            {Card(H, RankAce), Card(S, RankFour)}},
           {}, {}, NoSuit, 3, true);
  // With only a trump and a spade in hand the click is accepted, but the card goes down hidden and
  // LeadSuit stays NoSuit. That is how the next seat knows it has to lead.
  ClickSlot(0);
  EXPECT_EQ(F().CardRows[4][3], Card(H, RankAce));
  EXPECT_EQ(F().RowFaceUp[4][3], 0);
  EXPECT_EQ(F().LeadSuit, NoSuit);
  // Runs on to the next seat's move; after seat 3 the turn wraps round to seat 0.
  StepTo(TrickSeatPlays);
  EXPECT_EQ(F().Turn, 0);
  StepGame();
  // Slot 0 holds the king of spades, which may not lead the first trick, so the computer has to
  // pass over it and take slot 1.
  EXPECT_EQ(F().CardRows[4][0], Card(D, RankFive)) << "the computer leads its plain card";
  EXPECT_EQ(F().LeadSuit, D);
}

TEST_F(JokerTricksTest, FourFaceDownCardsAreVoidAndTheNextTrickIsAFirstTrick) {
  for (int game : {89, 90}) {
    SetTable(game, H,
             {{Card(S, RankKing), Card(S, RankTwo)},
              {Card(H, RankQueen), Card(H, RankNine)},
              {Card(S, RankJack), Card(S, RankFive)},
              {Card(H, RankKing), Card(D, RankTwo)}},
             {}, {}, NoSuit, 0, true, TrickCheckOver);
    // One card for each seat to draw after the trick. Their order matters: the nine must be the
    // first card drawn for the check at the end.
    F().Deck[0] = Card(C, RankNine);
    F().Deck[1] = Card(C, RankTen);
    F().Deck[2] = Card(C, RankJack);
    F().Deck[3] = Card(C, RankQueen);
    // Every seat holds only trumps and spades.
    F().CardRows[3][1] = Card(S, RankSix);
    StepTo(TrickSeatPlays);
    // Each pass plays one computer seat and then runs on to the next seat's move, which leaves the
    // turn with the human after three passes.
    for (int seat = 0; seat < 3; ++seat) {
      StepGame();  // the computer plays
      StepTo(TrickSeatPlays);
    }
    ASSERT_EQ(F().Turn, 3);
    ClickSlot(0);
    EXPECT_EQ(F().RowFaceUp[4][3], 0) << game;
    // Copied before the judge runs, to show that a void trick scores nothing for anyone.
    const int32_t scores[4] = {F().Scores[0], F().Scores[1], F().Scores[2], F().Scores[3]};
    // StepTo stops before the judge has run; the single step after it does the judging, so its
    // message and state can be checked before the cards are gathered.
    StepTo(TrickJudgeStep);
    StepGame();  // the judge: void
    EXPECT_GT(Yellow(120, 344, 400, 372), 20) << "the void trick's message";
    EXPECT_EQ(F().PhaseStep, TrickGatherStep);
    EXPECT_EQ(F().SidePot, 0) << "still the first trick";
    EXPECT_EQ(F().Turn, 3) << "the seat of the fourth card leads";
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(F().Scores[seat], scores[seat]);
    StepTo(TrickCheckOver);
    EXPECT_EQ(CardsIn(F().CardRows[4]), 0) << "the cards left play";
    // Two cards, less the one played, plus the one drawn, make two again.
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(F().CardRows[seat]), 2) << seat;
    EXPECT_EQ(F().CardRows[3][1], Card(C, RankNine)) << "the human, first after the taker, drew first";
    // With SidePot still 0, the rule for the first lead applies again to the next trick.
    EXPECT_TRUE(JokerFirstTrickLead());
  }
}

// The table always shows the five of clubs; what differs is the lead value given to SetTable. The
// refused card is clicked first, which leaves the hand whole for the accepted one.
TEST_F(JokerTricksTest, FollowRulesOfTheHumanCard) {
  struct Case {
    int32_t lead;
    std::vector<int> hand;
    int refused, accepted;  // slots
  };
  const Case cases[] = {
      // A led joker asks for a trump.
      {JokerLed, {Card(S, RankAce), Card(D, RankTwo)}, 0, 1},
      // A led three of spades asks for the joker.
      {ThreeOfSpadesLed, {Card(S, RankAce), Joker}, 0, 1},
      // A led suit asks for that suit, or the joker instead.
      {H, {Card(D, RankAce), Card(H, RankTwo)}, 0, 1},
      {H, {Card(D, RankAce), Joker, Card(H, RankTwo)}, 0, 1},
  };
  for (const Case& c : cases) {
    SetTable(89, D, {{}, {}, {}, c.hand}, {Card(C, RankFive)}, {}, c.lead);
    ClickSlot(c.refused);
    EXPECT_EQ(F().PhaseStep, TrickSeatPlays) << c.lead;
    ClickSlot(c.accepted);
    EXPECT_EQ(F().PhaseStep, TrickCardPlayed) << c.lead;
  }
  // Without the asked card anything goes.
  SetTable(90, D, {{}, {}, {}, {Card(S, RankAce)}}, {Card(C, RankFive)}, {}, ThreeOfSpadesLed);
  // The three of spades asks for the joker, which is not held, so the lone ace of spades may be
  // played.
  ClickSlot(0);
  EXPECT_EQ(F().PhaseStep, TrickCardPlayed);
}

// ---- the two judges ----

struct JudgeCase {
  const char* what;
  // The lead is a suit, or JokerLed or ThreeOfSpadesLed when one of those cards opened the trick.
  int32_t trump, lead;
  // Both lists are indexed by seat. An empty faceUp means that no card was played face down.
  std::vector<int> trick, faceUp;
  // The expected seat, not the card. The two differ where the games' rules part.
  int faceCards, twoTenJack;  // the taker in each game
};

// The games part in two ways. A joker that did not lead wins in Face Cards, even over the ace of
// spades, unless the three of spades was led; in Two-Ten-Jack it does not win. A trick all of
// trumps or all of spades goes to the ace in Face Cards but to the two in Two-Ten-Jack.
const JudgeCase kJudgeCases[] = {
    {"a led joker takes the trick", H, JokerLed,
     {Card(H, RankAce), Card(S, RankAce), Card(H, RankTwo), Joker}, {}, 3, 3},
    {"a led three of spades takes the joker", H, ThreeOfSpadesLed,
     {Card(S, RankThree), Joker, Card(S, RankAce), Card(H, RankKing)}, {}, 0, 0},
    {"a led three of spades without the joker leads spades", D, ThreeOfSpadesLed,
     {Card(S, RankThree), Card(S, RankKing), Card(C, RankAce), Card(S, RankFive)}, {}, 1, 1},
    {"the ace of spades beats trumps", H, C,
     {Card(C, RankFive), Card(H, RankAce), Card(S, RankAce), Card(H, RankKing)}, {}, 2, 2},
    {"a joker that did not lead", D, C,
     {Card(C, RankFive), Joker, Card(S, RankAce), Card(D, RankKing)}, {}, 1, 2},
    {"a joker that did not lead, no ace of spades", D, C,
     {Card(C, RankFive), Joker, Card(C, RankNine), Card(D, RankKing)}, {}, 1, 3},
    {"all trumps: the two of trumps", D, D,
     {Card(D, RankFive), Card(D, RankAce), Card(D, RankTwo), Card(D, RankKing)}, {}, 1, 2},
    {"all trumps in the club deal: the joker holds the two's place", C, C,
     {Card(C, RankFive), Card(C, RankAce), Joker, Card(C, RankKing)}, {}, 2, 1},
    {"all spades: the two of spades beats the ace", H, S,
     {Card(S, RankFive), Card(S, RankAce), Card(S, RankTwo), Card(S, RankKing)}, {}, 1, 2},
    {"no trump: the highest of the led suit", H, D,
     {Card(C, RankAce), Card(D, RankFour), Card(D, RankTen), Card(S, RankKing)}, {}, 2, 2},
    {"face-down cards never win", H, D,
     {Card(H, RankAce), Card(D, RankFour), Card(S, RankAce), Card(D, RankSix)},
     {Down, 1, Down, 1}, 3, 3},
};

TEST_F(JokerTricksTest, TrickJudgesOfBothGames) {
  for (const JudgeCase& c : kJudgeCases) {
    // The table is dealt anew for each game, and each judge is called directly, so no scoring or
    // change of turn takes part. The hands are empty because only the trick matters.
    SetTable(89, c.trump, {{}, {}, {}, {}}, c.trick, c.faceUp, c.lead);
    EXPECT_EQ(FaceCardsTrickWinner(), c.faceCards) << "Face Cards: " << c.what;
    SetTable(90, c.trump, {{}, {}, {}, {}}, c.trick, c.faceUp, c.lead);
    EXPECT_EQ(TwoTenJackTrickWinner(), c.twoTenJack) << "Two-Ten-Jack: " << c.what;
  }
}

TEST_F(JokerTricksTest, FaceCardsScoresCourtCardsFaceDownOnesToo) {
  SetTable(89, H, {{}, {}, {}, {}},
           {Card(S, RankKing), Card(D, RankQueen), Card(H, RankJack), Card(C, RankKing)},
           {Down, 1, 1, 1}, D, 0, false, 4);
  // One step judges and scores. The hidden king of spades cannot win but still pays its 20 to the
  // taker: 20 + 10 + 5 + 20 = 55.
  StepGame();
  EXPECT_EQ(F().Turn, 2) << "the jack of trumps";
  EXPECT_EQ(F().Scores[2], 20 + 10 + 5 + 20);
  EXPECT_EQ(F().SidePot, 1);
}

TEST_F(JokerTricksTest, TwoTenJackCardPoints) {
  ASSERT_TRUE(DealToPlay(90));
  // A card's points depend on the trumps, so the suit is fixed before the table is read: the ten
  // of diamonds is worth 10 here, the plain ten of hearts only 1.
  F().TrumpSuit = D;
  const std::pair<CardCode, int> cases[] = {
      {Card(S, RankAce), -15},  {Card(S, RankTwo), -10},  {Card(S, RankTen), -10},
      {Card(S, RankJack), -10}, {Card(S, RankQueen), -5}, {Card(S, RankKing), -5},
      {Card(S, RankNine), 0},   {Card(D, RankTwo), 10},   {Card(D, RankTen), 10},
      {Card(D, RankJack), 10},  {Card(D, RankQueen), 5},  {Card(D, RankAce), 5},
      {Card(D, RankNine), 0},   {Card(H, RankTen), 1},    {Card(C, RankAce), 1},
      {Card(H, RankNine), 0},   {Joker, 0},
  };
  for (auto [card, points] : cases) EXPECT_EQ(TwoTenJackCardPoints(card), points) << card;

  // The taker's match and deal points and his spade penalties.
  SetTable(90, D, {{}, {}, {}, {}},
           {Card(S, RankAce), Card(D, RankTwo), Card(S, RankFive), Card(H, RankTen)}, {}, S,
           0, false, 4);
  // Seat 0 takes all four cards with the ace of spades: -15, +10, 0 for the five and +1 make -4.
  // The same sum goes to the match score and the deal tally, while SeatStates gathers the spade
  // penalty alone, without the gains.
  StepGame();
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().Scores[0], -15 + 10 + 1);
  EXPECT_EQ(F().HandTallies[0], -4);
  EXPECT_EQ(F().SeatStates[0], -15);
}

TEST_F(JokerTricksTest, OneSeatAloneWithSpadePenaltiesHasItsDealReversed) {
  ASSERT_TRUE(DealToPlay(90));
  // Fills the match scores, the points of this deal and the spade penalties. Each list needs four
  // entries, one for each seat.
  auto set = [](std::vector<int32_t> scores, std::vector<int32_t> deal,
                std::vector<int32_t> penalties) {
    for (int s = 0; s < 4; ++s) {
      F().Scores[s] = scores[s];
      F().HandTallies[s] = deal[s];
      F().SeatStates[s] = penalties[s];
    }
  };
  set({100, -40, 30, 12}, {20, -40, 30, 12}, {0, -45, 0, 0});
  // Seat 1 alone has penalties, so its deal of -40 turns into +40 and its match score goes from
  // -40 to 40. The others lose what they made in the deal: 100 - 20 = 80, 30 - 30 = 0 and 12 - 12
  // = 0.
  TwoTenJackReversePenalties();
  EXPECT_EQ(std::vector<int32_t>(F().Scores, F().Scores + 4), (std::vector<int32_t>{80, 40, 0, 0}));
  EXPECT_EQ(std::vector<int32_t>(F().HandTallies, F().HandTallies + 4),
            (std::vector<int32_t>{0, 40, 0, 0}));
  // Two seats with penalties: nothing changes.
  set({100, -40, 30, 12}, {20, -40, 30, 12}, {-5, -45, 0, 0});
  TwoTenJackReversePenalties();
  EXPECT_EQ(F().Scores[1], -40);
  EXPECT_EQ(F().HandTallies[0], 20);
}

TEST_F(JokerTricksTest, OnlyTheThirdDealDecidesAndReversesFirst) {
  // Diamonds as trumps make this the second deal; the match end is tested with JokerTrickLastTrump
  // instead. The empty hands let the check for the end of the deal succeed at once.
  SetTable(90, D, {{}, {}, {}, {}}, {}, {}, NoSuit, 0, false, TrickCheckOver);
  F().Scores[0] = 5;
  F().HandTallies[0] = 5;
  F().SeatStates[0] = -10;
  StepGame();
  ASSERT_EQ(F().Phase, PhaseResolve);
  // Settles the deal: seat 0 is the only one with penalties, so its 5 is taken back and counted
  // against it, 5 - 5 - 5 = -5.
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWaitStart) << "the second deal does not end the match";
  EXPECT_EQ(F().Scores[0], -5) << "the lone penalised seat's deal is reversed";
  EXPECT_EQ(F().HandTallies[0], -5);

}

// The third deal ends the match in two steps: the first finds the winner and
// gives him the turn, the second draws and counts the result; the banner
// follows.
TEST_F(JokerTricksTest, TheThirdDealEndsTheMatchInTwoSteps) {
  struct Case {
    int game;
    std::vector<int32_t> scores;
    int winner;
  };
  // The highest score wins, and a tie goes to the lowest seat: 50 and 50 give seat 1. In the last
  // case the human's 12 equals seat 0's and loses, since his is the last seat.
  const Case cases[] = {{89, {40, 40, 40, 45}, HumanSeat}, {89, {40, 50, 50, 45}, 1},
                        {90, {12, 3, 9, 13}, HumanSeat}, {90, {12, 3, 12, 12}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game) + ", winner " + std::to_string(c.winner));
    SetTable(c.game, JokerTrickLastTrump, {{}, {}, {}, {}}, {}, {}, NoSuit, 2, false,
             TrickCheckOver);
    // Written after SetTable, which deals and would otherwise decide the scores.
    std::copy(c.scores.begin(), c.scores.end(), F().Scores);
    // Kept before the first step so the checks can measure the change and need no fixed starting
    // values.
    const int32_t coins = F().Coin, wins = F().SelectionWins;
    StepGame();
    ASSERT_EQ(F().Phase, PhaseResolve);
    ASSERT_EQ(F().PhaseStep, 0);

    StepGame();  // the winner is found
    EXPECT_EQ(F().Phase, PhaseResolve);
    EXPECT_EQ(F().PhaseStep, 1);
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(LastTickDelay(), 15);
    EXPECT_EQ(F().Coin, coins) << "nothing is counted before the result shows";

    StepGame();  // the result
    const bool won = c.winner == HumanSeat;
    EXPECT_EQ(F().Phase, won ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().PhaseStep, 0);
    EXPECT_EQ(LastTickDelay(), 30);
    EXPECT_EQ(F().Coin, coins + (won ? 1 : 0));
    EXPECT_EQ(F().SelectionWins, wins + (won ? 1 : 0));
    // The winner's face is shown only when a computer seat wins; it is looked up by the seat
    // number.
    if (!won) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.winner]);
    }
  }
}

// ---- Seven Up ----

class SevenUpTest : public JokerTricksTest {
 protected:
  // Seven Up dealt and stopped before seat 0's stand or beg; the hands as
  // given, trumps `trump`.
  void SetHands(int32_t trump, const std::vector<std::vector<int>>& hands) {
    ASSERT_TRUE(DealToPlay(99));
    ASSERT_EQ(F().PhaseStep, StandStep) << "the stand or beg";
    // The dealt cards must go first, or they would stay in the slots behind a shorter hand. The
    // stock keeps its dealt cards, so a test that runs the cards fills Deck itself.
    FourPlayerEmptyRows();
    for (int seat = 0; seat < 4; ++seat)
      for (size_t s = 0; s < hands[seat].size(); ++s) F().CardRows[seat][s] = hands[seat][s];
    F().TrumpSuit = trump;
  }
};

TEST_F(SevenUpTest, StandRule) {
  struct Case {
    std::vector<int> hand;
    int stands;
  };
  // Hearts are trumps. The two or the ace is enough to stand, and so are four low trumps; three
  // trumps with the king are not, and the three aces of other suits do not help.
  const Case cases[] = {
      {{Card(H, RankTwo), Card(S, RankFour), Card(D, RankSix), Card(C, RankSeven),
        Card(S, RankNine), Card(D, RankTen)}, 1},  // the trump two alone
      {{Card(H, RankAce), Card(S, RankFour)}, 1},
      {{Card(H, RankThree), Card(H, RankFour), Card(H, RankFive), Card(H, RankSix)}, 1},
      {{Card(H, RankThree), Card(H, RankFour), Card(H, RankKing), Card(S, RankAce),
        Card(D, RankAce), Card(C, RankAce)}, 0},
  };
  for (const Case& c : cases) {
    SetHands(H, {c.hand, {}, {}, {}});
    EXPECT_EQ(SevenUpComputerStands(0), c.stands) << c.hand[0];
  }
  // Seat 0 stands: no buttons, straight to the discard and play.
  SetHands(H, {cases[0].hand, {}, {}, {}});
  StepGame();
  EXPECT_EQ(F().PhaseStep, DiscardStep);
}

TEST_F(SevenUpTest, DiscardOrder) {
  // Nine cards, three to go: first the non-trumps from the two to the ten,
  // lowest first; the trump two is kept to the last.
  SetHands(H, {{Card(H, RankTwo), Card(S, RankKing), Card(D, RankTen), Card(H, RankThree),
                Card(C, RankAce), Card(S, RankThree), Card(D, RankJack), Card(H, RankNine),
                Card(C, RankQueen)},
               {Card(H, RankTwo), Card(S, RankKing), Card(D, RankQueen), Card(H, RankThree),
                Card(C, RankAce), Card(S, RankJack), Card(D, RankJack), Card(H, RankNine),
                Card(C, RankQueen)},
               {},
               {}});
  SevenUpDiscard(0);
  SevenUpDiscard(1);
  // Returns the marked cards sorted, so the tests compare which cards were chosen and not where
  // they lie after the discard has reordered the row.
  auto marked = [](int seat) {
    std::vector<int> m;
    for (int s = 0; s < 53; ++s)
      if (F().RowRaised[seat][s]) m.push_back(F().CardRows[seat][s]);
    std::sort(m.begin(), m.end());
    return m;
  };
  // Only two plain cards lie between two and ten, the three of spades and the ten of diamonds. The
  // third discard is the lowest trump above the two, taken before any plain jack, queen, king or
  // ace.
  std::vector<int> want0 = {Card(S, RankThree), Card(D, RankTen), Card(H, RankThree)};
  // This hand has no plain card up to the ten, so the trump three and nine go first, and then the
  // lowest plain court card, a jack.
  std::vector<int> want1 = {Card(H, RankThree), Card(H, RankNine), Card(S, RankJack)};
  std::sort(want0.begin(), want0.end());
  std::sort(want1.begin(), want1.end());
  EXPECT_EQ(marked(0), want0);
  EXPECT_EQ(marked(1), want1) << "between two jacks, the one first in the hand";
  // Sorted by rank, lowest first.
  EXPECT_EQ(F().CardRows[0][0], Card(H, RankTwo));
  // Six cards or fewer: nothing to mark.
  SetHands(H, {{Card(H, RankTwo), Card(S, RankKing)}, {}, {}, {}});
  SevenUpDiscard(0);
  EXPECT_EQ(marked(0), std::vector<int>{});
}

TEST_F(SevenUpTest, ARunTurningUpTheOldTrumpRunsAgainUntilTheStockIsShort) {
  SetHands(H, {{Card(S, RankFour), Card(D, RankSix), Card(C, RankSeven), Card(S, RankNine),
                Card(D, RankTen), Card(C, RankFive)},
               {}, {}, {}});
  // The stock: twelve cards for the run, then a heart turned up.
  for (int s = 0; s < 52; ++s) F().Deck[s] = NoCard;
  // The counter is used as the rank. Twelve cards are three for each of the four seats.
  for (int s = 0; s < 12; ++s) F().Deck[s] = Card(C, s);
  F().Deck[12] = Card(H, RankJack);
  // The only card left after the run and the turn-up, too few for a second run.
  F().Deck[13] = Card(S, RankTwo);
  const int32_t human = F().Scores[3];
  // Seat 0 holds no heart, so it has nothing to stand on.
  StepGame();  // seat 0 begs
  ASSERT_EQ(F().PhaseStep, ButtonsStep);
  StepGame();
  ASSERT_EQ(F().PhaseStep, AnswerStep);
  StepGame();  // the question
  // The right-hand of the two answers; the gift test presses at x 460 instead.
  Press(530, 357), Release(530, 357);  // run the cards
  EXPECT_EQ(F().PhaseStep, StockCheckStep);
  StepGame();
  EXPECT_EQ(F().PhaseStep, RunStep);
  StepGame();
  EXPECT_EQ(F().TablePile[0], Card(H, RankJack));
  EXPECT_EQ(F().Scores[3], human + 1) << "a turned-up jack";
  EXPECT_EQ(F().TrumpSuit, H);
  EXPECT_EQ(F().PhaseStep, StockCheckStep) << "the old trump: run again";
  // Six cards and the three from the run. Nothing has been discarded yet, since the trumps are not
  // settled.
  EXPECT_EQ(CardsIn(F().CardRows[0]), 9);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWaitStart) << "one card left: the deal is void";
  EXPECT_EQ(F().Scores[3], human + 1) << "the points scored stay";
}

TEST_F(SevenUpTest, TheGiftIsAPointForEachComputer) {
  SetHands(H, {{Card(S, RankFour), Card(D, RankSix), Card(C, RankSeven), Card(S, RankNine),
                Card(D, RankTen), Card(C, RankFive)},
               {}, {}, {}});
  // The human gets exactly six hearts, so no hand is over six and the gift can lead straight to
  // play without a discard.
  for (int s = 0; s < 6; ++s) F().CardRows[3][s] = Card(H, s);
  StepTo(AnswerStep);
  Press(460, 357), Release(460, 357);  // the gift
  EXPECT_EQ(F().PhaseStep, GiftStep);
  // Read after the button but before the step that pays, so the difference is the gift alone.
  const int32_t s0 = F().Scores[0];
  StepGame();
  EXPECT_EQ(F().Scores[0], s0 + 1);
  StepGame();  // sorted; nobody holds more than six
  EXPECT_EQ(F().Phase, PhasePlay);
  EXPECT_EQ(F().PhaseStep, TrickCheckOver);
}

TEST_F(SevenUpTest, TheHumanDiscardsByMarkingCards) {
  SetHands(S, {{Card(H, RankFour), Card(D, RankSix), Card(C, RankSeven), Card(H, RankNine),
                Card(D, RankTen), Card(C, RankFive)},
               {}, {},
               {Card(D, RankAce), Card(H, RankSeven), Card(H, RankEight), Card(H, RankTen),
                Card(H, RankJack), Card(H, RankQueen)}});
  for (int s = 0; s < 52; ++s) F().Deck[s] = NoCard;
  // Even slots are clubs and odd ones diamonds, so the run deals no heart or spade.
  for (int s = 0; s < 12; ++s) F().Deck[s] = Card(s % 2 ? D : C, s);
  // A heart turned up under the old trump spades changes the trumps, so the cards are run only
  // once.
  F().Deck[12] = Card(H, RankFive);
  StepTo(AnswerStep);
  Press(530, 357), Release(530, 357);
  StepTo(MarkStep, 40);
  ASSERT_EQ(CardsIn(F().CardRows[3]), 9) << "six and three run cards";
  EXPECT_EQ(CardsIn(F().CardRows[0]), 6) << "seat 0 has cut back";
  // A second click on a slot takes its mark off. After slots 0, 1, 1 and 2 two cards are marked
  // and seven are not; the third mark at slot 3 leaves six, and the game moves on without a
  // button.
  ClickSlot(0);
  ClickSlot(1);
  ClickSlot(1);  // unmarked again
  EXPECT_EQ(F().PhaseStep, MarkStep);
  ClickSlot(2);
  EXPECT_EQ(F().PhaseStep, MarkStep);
  ClickSlot(3);
  EXPECT_EQ(F().PhaseStep, RemoveStep) << "six unmarked";
  StepGame();
  StepGame();
  EXPECT_EQ(CardsIn(F().CardRows[3]), 6);
  EXPECT_EQ(F().PhaseStep, TrickCheckOver);
  // Three from seat 0 and three from the human, gathered in row 5. Seats 1 and 2 had only their
  // three run cards and discarded nothing.
  EXPECT_EQ(CardsIn(F().CardRows[5]), 6) << "seat 0's discards and the human's";
}

TEST_F(SevenUpTest, AceOfSpadesTopsTrumpsAndTheHumanMustFollow) {
  SetHands(H, {{}, {}, {}, {}});
  F().CardRows[4][0] = Card(H, RankKing);
  F().CardRows[4][1] = Card(S, RankAce);
  F().CardRows[4][2] = Card(H, RankAce);
  F().CardRows[4][3] = Card(H, RankTwo);
  F().LeadSuit = H;
  EXPECT_EQ(SevenUpTrickWinner(), 1);
  // With the ace of spades gone, the ace of diamonds is off suit and no trump, so the ace of
  // hearts takes the trick.
  F().CardRows[4][1] = Card(D, RankAce);
  EXPECT_EQ(SevenUpTrickWinner(), 2);

  // The judged trick has to leave row 4 before a new one is laid by hand, or its cards would stay
  // in the other seats' slots.
  TrickClear();
  F().CardRows[4][0] = Card(D, RankFive);
  F().LeadSuit = D;
  F().CardRows[3][0] = Card(H, RankTwo);
  F().CardRows[3][1] = Card(D, RankThree);
  F().Turn = 3;
  F().Phase = PhasePlay;
  F().PhaseStep = TrickSeatPlays;
  // Trumping is no way out of following: the two of hearts is refused while the three of diamonds
  // is in hand.
  ClickSlot(0);
  EXPECT_EQ(F().PhaseStep, TrickSeatPlays) << "a heart while holding a diamond";
  const int32_t human = F().Scores[3];
  ClickSlot(1);
  EXPECT_EQ(F().PhaseStep, TrickCardPlayed);
  // The three of diamonds brings no point, so the count taken before it still serves for the check
  // at the end.
  EXPECT_EQ(F().Scores[3], human);
  // Without diamonds the trump two goes, and scores its point.
  TrickClear();
  F().CardRows[4][0] = Card(D, RankFive);
  F().LeadSuit = D;
  // Only the step is set back; the turn and the phase carry over from the play above.
  F().PhaseStep = TrickSeatPlays;
  ClickSlot(0);
  EXPECT_EQ(F().PhaseStep, TrickCardPlayed);
  // The point is there as soon as the two is played, before the trick is judged.
  EXPECT_EQ(F().Scores[3], human + 1);
}

}  // namespace
