// Napoleon (game 93): the longer bid menu, the trick order with the ace of
// spades, the jacks and the two of the led suit, the adjutant search, the
// discards, the scoring and the computer players' rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/bidding.h"
#include "games/four_player/tricks/napoleon.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"
#include "kit/card_list.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "trick_table.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }
// The trump of a no-trump bid is NoSuit, the same value the tables below use for "no suit led
// yet", so a call such as SetTable(hands, NoTrump, {}, NoSuit, 0) passes one value in two
// meanings.
constexpr int32_t NoTrump = NoSuit;

// Empty slots are skipped, not taken as the end of the row, so the count is right even when a row
// has gaps. The default reads the 53 slots of a card row; the deck is read with n = 52. Cards keep
// their slot order.
std::vector<int> Cards(const int32_t* row, int n = 53) {
  std::vector<int> out;
  for (int s = 0; s < n; ++s)
    if (row[s] != NoCard) out.push_back(row[s]);
  return out;
}

// Takes a copy, so two lists can be compared as sets where the slot order is not part of the rule
// under test.
std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Bids are numbered from 1, five to a row: the row (n - 1) / 5 is the number of honours above 13,
// the column (n - 1) % 5 the trump, with column 4 for no trump. Bid 37 gives row 7 and column 1,
// which is 20 hearts, pressed at x 543, y 295.
int CellX(int n) { return 531 + 12 * ((n - 1) % 5); }
int CellY(int n) { return 141 + 22 * ((n - 1) / 5); }

class NapoleonTest : public TrickTableTest {
 protected:
  // Adds to the shared table what this game needs: no cards left in the deck, a trump, and a bid
  // that agrees with it. The bid is the one of 13 honours in that trump, 5 for no trump and
  // otherwise trump + 1. A test that depends on another bid must set HandFlag after this call.
  void SetTable(const std::vector<std::vector<int>>& hands, int32_t trump,
                const std::vector<int>& trick = {}, int32_t lead = NoSuit, int turn = 3) {
    TrickTableTest::SetTable(93, hands, trick, lead, turn);
    for (int32_t& c : F().Deck) c = NoCard;
    F().TrumpSuit = trump;
    F().HandFlag = trump == NoTrump ? 5 : trump + 1;
  }
  // Foundations[seat] holds the partner of that seat. The first loop pairs a with b and gives the
  // two others 99; the second finds for each of those the one seat that is neither itself, a nor
  // b. Partners(0, 2) leaves 2, 3, 0, 1. The roles in Foundations 4 to 7 are not touched, so the
  // scoring test fills them itself. The seats a and b must differ.
  void Partners(int a, int b) {
    for (int seat = 0; seat < 4; ++seat) F().Foundations[seat] = seat == a ? b : seat == b ? a : 99;
    for (int seat = 0; seat < 4; ++seat)
      if (seat != a && seat != b)
        for (int other = 0; other < 4; ++other)
          if (other != seat && other != a && other != b) F().Foundations[seat] = other;
  }
  void BidToHuman() { TrickTableTest::BidToHuman(93); }
};

TEST_F(NapoleonTest, DealsTwelveEachAndAWidowOfFour) {
  ASSERT_TRUE(DealToPlay(93));
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Cards(F().CardRows[seat]).size(), 12u);
  EXPECT_EQ(Cards(F().Deck, 52).size(), 4u);
  EXPECT_EQ(F().PhaseStep, BidAnnounce);
  // Slots 0 to 3 are the partner of each seat; 4 and 5 are the Napoleon and the adjutant, 6 and 7
  // the defenders. 99 stands for nobody, as seat 0 is a real seat.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(F().Foundations[k], 99) << "no partner before the bid";
}

// Eight rows at y 130; the hearts and clubs columns trade places on the sheet
// but not in the bids: column 1 is hearts, column 3 clubs.
TEST_F(NapoleonTest, LongerMenuTakesTheHumansBid) {
  BidToHuman();
  const int high = F().HandFlag;
  // Both bounds are needed by the presses below: some computer seat must have bid, so that there
  // is a greyed cell to press, and the bid must be under 37, so that the human can still go over
  // it.
  ASSERT_GT(high, 0);
  ASSERT_LT(high, 37);
  Press(CellX(high), CellY(high));
  EXPECT_EQ(F().PhaseStep, BidHuman) << "a greyed cell is no bid";
  Press(CellX(37), CellY(37));  // row 8, column 1: 20 hearts
  EXPECT_EQ(F().PhaseStep, BidShowAll);
  EXPECT_EQ(F().HandFlag, 37);
  EXPECT_EQ(F().SeatStates[3], 37);
  EXPECT_EQ(F().Turn, 3);
  EXPECT_EQ(F().TrumpSuit, H) << "the redraw after the bid names its trump";
  // The bound of 100 steps makes a game that never gets to the discards fail at the assertion
  // below and not hang the run.
  for (int i = 0; i < 100 && F().PhaseStep != DiscardMarks; ++i) StepGame();
  ASSERT_EQ(F().PhaseStep, DiscardMarks);
  // The twelve cards dealt and the four of the widow are in one hand until the discards are made.
  EXPECT_EQ(Cards(F().CardRows[3]).size(), 16u);
  // Cards in the hand overlap with 11 pixels between their left edges, so 5 pixels past each edge
  // hits the visible strip of slots 0 to 3, at x 115, 126, 137 and 148.
  for (int k = 0; k < 4; ++k) Press(110 + 11 * k + 5, 280);
  EXPECT_EQ(F().PhaseStep, DiscardsShown) << "the fourth mark ends the choice";
  for (int i = 0; i < 100 && F().PhaseStep != TrickCheckOver; ++i) StepGame();
  EXPECT_EQ(Cards(F().CardRows[3]).size(), 12u);
  EXPECT_EQ(Cards(F().CardRows[DiscardRow]).size(), 4u);
  // The human is the Napoleon, the adjutant is another seat, and the partner entry of seat 3 must
  // agree with the adjutant's slot.
  EXPECT_EQ(F().Foundations[4], 3);
  EXPECT_NE(F().Foundations[5], 3);
  EXPECT_EQ(F().Foundations[3], F().Foundations[5]);
}

TEST_F(NapoleonTest, PassLeavesTheHighComputerBidder) {
  BidToHuman();
  // While the human is asked, Turn names the seat with the high bid and not seat 3. Both values
  // are saved before the press because a pass must leave them as they were.
  const int high = F().HandFlag, napoleon = F().Turn;
  // This point is below the eighth row of bids, whose cells are pressed at y 295.
  Press(560, 338);
  // A pass goes on to the same step as a bid; the difference is the 0 in SeatStates[3], where a
  // bid leaves its number.
  EXPECT_EQ(F().PhaseStep, BidShowAll);
  EXPECT_EQ(F().SeatStates[3], 0);
  EXPECT_EQ(F().HandFlag, high);
  EXPECT_EQ(F().Turn, napoleon);
}

// The trick is listed by seat, so winner is both an index into it and the seat expected in Turn.
// Honours are the tens, jacks, queens, kings and aces in the trick: ten, queen and nine of hearts
// with the ace of diamonds make 3. The two of the led suit wins only in the cases where all four
// cards follow suit; one trump or one discard among them takes that power away.
TEST_F(NapoleonTest, TrickOrder) {
  struct Case {
    const char* what;
    int32_t trump, lead;
    std::vector<int> trick;
    int winner, honours;
  } cases[] = {
      {"spades: the ace of spades first", S, H,
       {Card(S, RankJack), Card(S, RankAce), Card(C, RankJack), Card(H, RankAce)}, 1, 4},
      {"spades: the jack of trumps second", S, H,
       {Card(S, RankJack), Card(S, RankKing), Card(C, RankJack), Card(H, RankAce)}, 0, 4},
      {"spades: the jack of clubs third", S, H,
       {Card(S, RankQueen), Card(S, RankKing), Card(C, RankJack), Card(H, RankAce)}, 2, 4},
      {"hearts: the jack of diamonds over the ace of hearts", H, D,
       {Card(D, RankAce), Card(D, RankJack), Card(H, RankAce), Card(D, RankTwo)}, 1, 3},
      {"hearts: ace, king, queen, then the others", H, D,
       {Card(H, RankTen), Card(H, RankQueen), Card(H, RankNine), Card(D, RankAce)}, 1, 3},
      {"no trump: the ace of spades wins any trick", NoTrump, H,
       {Card(H, RankAce), Card(S, RankAce), Card(H, RankKing), Card(H, RankFive)}, 1, 3},
      {"no trump: all hearts, the two beats the ace", NoTrump, H,
       {Card(H, RankAce), Card(H, RankTwo), Card(H, RankKing), Card(H, RankFive)}, 1, 2},
      {"a trump played: the two does not win", D, H,
       {Card(H, RankAce), Card(H, RankTwo), Card(D, RankThree), Card(H, RankFive)}, 2, 1},
      {"a suit trump, all of the led suit: the two", C, H,
       {Card(H, RankAce), Card(H, RankTwo), Card(H, RankKing), Card(H, RankFive)}, 1, 2},
      {"a card off the suit: the highest of the led suit", NoTrump, H,
       {Card(H, RankNine), Card(H, RankTwo), Card(C, RankAce), Card(H, RankFive)}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable({{}, {}, {}, {}}, c.trump, c.trick, c.lead);
    // The winner's tally is compared with the honours of a single trick, so it has to start from
    // zero.
    for (int& t : F().HandTallies) t = 0;
    // The return value is 1 whichever seat wins; the winner is reported through Turn, and the
    // honours are added to that seat's tally.
    EXPECT_EQ(NapoleonTrickWinner(), 1);
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(F().HandTallies[c.winner], c.honours);
  }
}

// The adjutant: the ace of spades, then the trumps from ace, jack, king,
// queen down (with no trump the spades); past them, should the Napoleon
// hold or have discarded every one, the other suits in suit order.
TEST_F(NapoleonTest, AdjutantSearchOrder) {
  // With the ace left out this gives the twelve spades from two to king. Together with the ace
  // among the discards, all thirteen are then out of the other seats' reach and the search has to
  // leave the suit. The loop needs the ranks to run upwards from two to ace without a gap.
  auto spadesBut = [](int except) {
    std::vector<int> v;
    for (int r = RankTwo; r <= RankAce; ++r)
      if (r != except) v.push_back(Card(S, r));
    return v;
  };
  struct Case {
    const char* what;
    int32_t trump;
    int napoleon;
    std::vector<std::vector<int>> hands;
    std::vector<int> discards;
    int adjutant;
  } cases[] = {
      {"the ace of spades first", H, 0,
       {{Card(H, RankAce)}, {Card(H, RankJack)}, {Card(S, RankAce)}, {}}, {}, 2},
      {"then the ace of trumps", H, 0,
       {{Card(S, RankAce)}, {Card(H, RankAce)}, {}, {Card(H, RankJack)}}, {}, 1},
      {"then the jack before the king", H, 1,
       {{Card(H, RankKing)}, {Card(S, RankAce), Card(H, RankAce)}, {}, {Card(H, RankJack)}},
       {},
       3},
      {"no trump: the spades, jack before king", NoTrump, 3,
       {{Card(S, RankKing)}, {}, {Card(S, RankJack)}, {Card(S, RankAce)}}, {}, 2},
      {"every spade held or discarded: on to hearts", NoTrump, 0,
       {spadesBut(RankAce), {Card(D, RankAce)}, {Card(H, RankTwo)}, {Card(H, RankAce)}},
       {Card(S, RankAce)},
       3},
      {"ace of spades and every diamond kept: on to spades", D, 2,
       {{Card(S, RankTwo)},
        {Card(S, RankJack)},
        {Card(S, RankAce), Card(D, RankAce), Card(D, RankKing), Card(D, RankQueen),
         Card(D, RankJack), Card(D, RankTen), Card(D, RankNine), Card(D, RankEight),
         Card(D, RankSeven), Card(D, RankSix), Card(D, RankFive), Card(D, RankFour)},
        {Card(S, RankKing)}},
       {Card(D, RankThree), Card(D, RankTwo)},
       1},
  };
  // In the last case the Napoleon, seat 2, has eleven diamonds in hand and two among the discards.
  // The search therefore passes the whole trump suit and takes the jack of spades at seat 1, ahead
  // of the king at seat 3 and the two at seat 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable(c.hands, c.trump, {}, NoSuit, c.napoleon);
    // Written after SetTable, which sets up the table for each case. No seat holds a card in this
    // row, so the search must pass over it as it passes over the Napoleon's own cards.
    for (size_t k = 0; k < c.discards.size(); ++k) F().CardRows[DiscardRow][k] = c.discards[k];
    NapoleonNameAdjutant();
    EXPECT_EQ(F().Foundations[4], c.napoleon);
    EXPECT_EQ(F().Foundations[5], c.adjutant);
    // Three places must tell the same story: the adjutant's slot, and the partner entries of both
    // seats, each naming the other.
    EXPECT_EQ(F().Foundations[c.napoleon], c.adjutant);
    EXPECT_EQ(F().Foundations[c.adjutant], c.napoleon);
    // The defenders' seats are read from the result and used as indexes, so the pairing is checked
    // for any split of the seats: with Napoleon 0 and adjutant 2 they are 3 and 1.
    const int d6 = F().Foundations[6], d7 = F().Foundations[7];
    EXPECT_GT(d6, d7) << "the defenders, the higher seat first";
    EXPECT_EQ(F().Foundations[d6], d7);
    EXPECT_EQ(F().Foundations[d7], d6);
  }
}

// The bid asks for 13 + (bid - 1) / 5 honours from the Napoleon and the adjutant together. When
// met, the Napoleon scores twice the excess over 12 and the adjutant once; when missed, each
// defender scores it once. Bid 11 asks for 15: 9 + 6 meets it for 6 and 3 points, while bid 15,
// also 15, is missed with 9 + 5 and gives the defenders 3 each. The trump does not change the
// points.
TEST_F(NapoleonTest, ScoresTheHonoursBid) {
  struct Case {
    int bid, napoleonHonours, adjutantHonours;
    std::vector<int> scores;  // seats 0 to 3
  } cases[] = {
      {1, 10, 3, {2, 0, 1, 0}},    // 13 spades met exactly
      {1, 10, 2, {0, 1, 0, 1}},    // one short: the defenders
      {11, 9, 6, {6, 0, 3, 0}},    // 15 spades
      {15, 9, 5, {0, 3, 0, 3}},    // 15 no trump missed
      {40, 12, 8, {16, 0, 8, 0}},  // 20 no trump: the match is over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bid);
    SetTable({{}, {}, {}, {}}, NoTrump, {}, NoSuit, 0);
    Partners(0, 2);
    // The same partnership again by role: Napoleon, adjutant, then the defenders with the higher
    // seat first, the order the adjutant search leaves.
    F().Foundations[4] = 0;
    F().Foundations[5] = 2;
    F().Foundations[6] = 3;
    F().Foundations[7] = 1;
    F().HandFlag = c.bid;
    F().HandTallies[0] = c.napoleonHonours;
    F().HandTallies[2] = c.adjutantHonours;
    F().HandTallies[1] = F().HandTallies[3] = 0;
    F().Phase = PhaseResolve;
    F().PhaseStep = PhaseFirstStep;
    StepGame();
    EXPECT_EQ(std::vector<int>(F().Scores, F().Scores + 4), c.scores);
    // With 16 points the game stays in PhaseResolve to finish the match; after the smaller scores
    // it waits for the next deal.
    EXPECT_EQ(F().Phase, c.bid == 40 ? PhaseResolve : PhaseWaitStart);
  }
}

// The expected numbers are menu cells: 5 is column 4 of the first row, 14 is 15 clubs (13 / 5 = 2,
// remainder 3), 21 is 17 spades and 40 is the last cell, 20 no trump.
TEST_F(NapoleonTest, ComputerBids) {
  struct Case {
    const char* what;
    const char* hand;
    int bid;
  } cases[] = {
      {"weak: 13 no trump", "2S 3S 4H 5H 6D 7D 8C 9C AC KS 2H 2D", 5},
      {"clubs named before spades", "AC KC QC 5C 6C AS KS QS 2H 3H 2D 3D", 14},
      {"nine spades: 17 spades", "AS KS QS JS TS 9S 8S 7S 6S 2H 2D 2C", 21},
      {"twelve honours: 20 no trump", "AS KS QS AH KH QH AD KD QD AC KC QC", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable({CardList(c.hand), {}, {}, {}}, NoTrump);
    EXPECT_EQ(NapoleonEvaluateBid(0), c.bid);
  }
}

// Seat 0 chooses and seat 2 is its partner. The trick is listed by seat, with NoCard for a seat
// that has not played, so the number of cards in it tells whether seat 0 plays second, third or
// last.
TEST_F(NapoleonTest, ComputerCards) {
  struct Case {
    const char* what;
    int32_t trump, lead;
    std::vector<int> hand;
    std::vector<int> trick;
    CardCode played;
  } cases[] = {
      {"leads the ace of spades before a king of trumps", H, NoSuit,
       {Card(C, RankFive), Card(H, RankKing), Card(S, RankAce)}, {}, Card(S, RankAce)},
      {"leads a trump before a spade of its rank", H, NoSuit,
       {Card(S, RankKing), Card(C, RankFive), Card(H, RankKing)}, {}, Card(H, RankKing)},
      {"wins in suit with the highest, not the lowest over", H, C,
       {Card(C, RankTen), Card(C, RankAce), Card(C, RankQueen)},
       {NoCard, NoCard, NoCard, Card(C, RankNine)}, Card(C, RankAce)},
      {"last, partner ahead: the lowest of the suit", H, C,
       {Card(C, RankTen), Card(C, RankAce), Card(C, RankThree)},
       {NoCard, Card(C, RankFive), Card(C, RankKing), Card(C, RankNine)}, Card(C, RankThree)},
      {"third, over a partner's queen", H, C,
       {Card(C, RankThree), Card(C, RankAce)},
       {NoCard, NoCard, Card(C, RankQueen), Card(C, RankNine)}, Card(C, RankAce)},
      {"void: the highest trump above the trick's", H, C,
       {Card(H, RankThree), Card(H, RankKing), Card(D, RankFive)},
       {NoCard, NoCard, NoCard, Card(C, RankNine)}, Card(H, RankKing)},
      {"void, no trump: the ace of spades", NoTrump, H,
       {Card(C, RankFive), Card(S, RankAce)}, {NoCard, NoCard, NoCard, Card(H, RankNine)},
       Card(S, RankAce)},
      {"void, nothing over: the lowest non-trump", H, C,
       {Card(H, RankThree), Card(D, RankFive), Card(D, RankFour)},
       {NoCard, Card(H, RankAce), NoCard, Card(C, RankNine)}, Card(D, RankFour)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> trick = c.trick;
    // The leading cases list no cards at all; they are filled up to one NoCard per seat, the shape
    // of the other cases.
    trick.resize(4, NoCard);
    SetTable({c.hand, {}, {}, {}}, c.trump, trick, c.lead, 0);
    Partners(0, 2);
    // The return value is 0 for leads and follows alike. The choice is seen in row 4, where seat
    // 0's card lies once it is played.
    EXPECT_EQ(NapoleonChooseCard(0), 0);
    EXPECT_EQ(F().CardRows[4][0], c.played);
  }
}

// The rule discards the lowest non-trumps from the three up among the first
// thirteen slots; a Napoleon that finds fewer still discards four: its twos
// and last cards, then its lowest trumps.
TEST_F(NapoleonTest, DiscardsAlwaysFour) {
  std::vector<int> hearts;
  for (int r = RankTwo; r <= RankAce; ++r) hearts.push_back(Card(H, r));
  // The thirteen hearts fill slots 0 to 12, so the three other cards lie beyond the slots the rule
  // looks at and it marks nothing. The fallback then takes those three and the two of hearts.
  std::vector<int> fewEligible = hearts;
  for (int c : {Card(S, RankTwo), Card(D, RankTwo), Card(C, RankSeven)}) fewEligible.push_back(c);
  struct Case {
    const char* what;
    std::vector<int> hand;
    int ruleMarks;
    std::vector<int> discards;
  } cases[] = {
      {"the lowest non-trumps, no twos",
       {Card(S, RankTwo), Card(S, RankFive), Card(H, RankThree), Card(D, RankFour),
        Card(C, RankThree), Card(C, RankAce), Card(D, RankKing), Card(S, RankSix),
        Card(H, RankTwo), Card(H, RankAce), Card(C, RankTen), Card(D, RankQueen),
        Card(S, RankKing), Card(D, RankThree), Card(C, RankTwo), Card(H, RankFive)},
       4,
       {Card(S, RankFive), Card(D, RankFour), Card(C, RankThree), Card(S, RankSix)}},
      {"thirteen trumps", fewEligible, 0,
       {Card(S, RankTwo), Card(D, RankTwo), Card(C, RankSeven), Card(H, RankTwo)}},
  };
  // In the first case the three of diamonds is lower than the six of spades but lies in slot 13,
  // past the thirteen slots looked at, so the six goes instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable({c.hand, {}, {}, {}}, H, {}, NoSuit, 0);
    // The result is 1 only if the rule itself found its four cards; with fewer it is 0, and the
    // game's step has to make up the number.
    EXPECT_EQ(NapoleonChooseDiscards(0), c.ruleMarks == 4 ? 1 : 0);
    EXPECT_EQ(MarkedCount(0), c.ruleMarks);
    // The direct call above has left its marks on the hand. They are cleared so that the steps
    // from DiscardMarks make the whole choice by themselves.
    for (int32_t& r : F().RowRaised[0]) r = 0;
    F().PhaseStep = DiscardMarks;
    for (int i = 0; i < 3; ++i) StepGame();
    EXPECT_EQ(F().PhaseStep, AdjutantNamed);
    // Compared sorted, since the order in which the cards reach the discard row is not part of the
    // rule.
    EXPECT_EQ(Sorted(Cards(F().CardRows[DiscardRow])), Sorted(c.discards));
    EXPECT_EQ(Cards(F().CardRows[0]).size(), 12u);
  }
}

}  // namespace
