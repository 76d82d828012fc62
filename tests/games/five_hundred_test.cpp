// Five Hundred (game 92): the deck, the bid menu and the bidding, the widow
// and discards, the forced plays, the trick order with its jacks and joker,
// the scoring, and the computer player's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/bidding.h"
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
constexpr CardCode Joker = JokerCode;
constexpr CardCode ThreeOfSpades = Card(S, RankThree);
constexpr int32_t NoTrump = NoSuit;
constexpr int32_t JokerLed = 52, ThreeLed = 53;

std::vector<int> Cards(const int32_t* row, int n = 53) {
  std::vector<int> out;
  for (int s = 0; s < n; ++s)
    if (row[s] != NoCard) out.push_back(row[s]);
  return out;
}

// The centre of menu cell n.
int CellX(int n) { return 531 + 12 * ((n - 1) % 5); }
int CellY(int n) { return 211 + 22 * ((n - 1) / 5); }

class FiveHundredTest : public TrickTableTest {
 protected:
  // Game 92 dealt; then the hands and trick as given, seat `turn` to play.
  void SetTable(const std::vector<std::vector<int>>& hands, int32_t trump,
                const std::vector<int>& trick = {}, int32_t lead = NoSuit, int turn = 3,
                int tricksJudged = 0) {
    TrickTableTest::SetTable(92, hands, trick, lead, turn);
    F().TrumpSuit = trump;
    // The contract whose column is this trump, so that redraws keep it.
    const int column = trump == S ? 0 : trump == C ? 1 : trump == D ? 2 : trump == H ? 3 : 4;
    F().HandFlag = column + 1;
    F().PlayCounter = tricksJudged;
  }
  void BidToHuman() { TrickTableTest::BidToHuman(92); }
};

TEST_F(FiveHundredTest, DealsFortyThreeCardsTenEachAndAWidowOfThree) {
  ASSERT_TRUE(DealToPlay(92));
  std::multiset<int> all;
  for (int seat = 0; seat < 4; ++seat) {
    const auto hand = Cards(F().CardRows[seat]);
    EXPECT_EQ(hand.size(), 10u);
    all.insert(hand.begin(), hand.end());
  }
  const auto widow = Cards(F().Deck, 52);
  EXPECT_EQ(widow.size(), 3u);
  all.insert(widow.begin(), widow.end());
  std::multiset<int> expected = {Joker, ThreeOfSpades, Card(C, RankFour)};
  for (int suit : {S, H, D, C})
    for (int r = RankFive; r <= RankAce; ++r) expected.insert(Card(suit, r));
  EXPECT_EQ(all, expected);
  EXPECT_EQ(F().PhaseStep, BidAnnounce) << "the bidding follows the deal";
}

// The menu's cells, tried from 1 up (neighbours share a pixel), and the pass
// button; nothing else hits.
TEST_F(FiveHundredTest, MenuHitTests) {
  const BidMenu menu{5, 200, 5, {0, 1, 2, 3, 4}, {S, C, D, H, NoTrump}};
  struct Case {
    int x, y, cell;
  } cases[] = {
      {526, 201, 1},   {538, 223, 1},  {539, 201, 2},  {537, 210, 1}, {585, 201, 5},
      {587, 210, 0},   {526, 224, 6},  {531, 299, 21}, {583, 311, 25}, {583, 312, 0},
      {525, 210, 0},   {530, 190, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BidMenuCellAt(menu, c.x, c.y), c.cell) << c.x << "," << c.y;
  EXPECT_TRUE(PassButtonAt(526, 331));
  EXPECT_TRUE(PassButtonAt(585, 345));
  EXPECT_FALSE(PassButtonAt(525, 331));
  EXPECT_FALSE(PassButtonAt(560, 346));
  EXPECT_EQ(BidTrump(menu, 4), H);
  EXPECT_EQ(BidTrump(menu, 7), C);
  EXPECT_EQ(BidTrump(menu, 25), NoTrump);
}

// Seat 0 always opens and its bid is its own; the human may only bid above
// the high bid (greyed cells ignore clicks), and a pass keeps the computers'
// contract.
TEST_F(FiveHundredTest, HumanBidsOnlyAboveTheHighBid) {
  BidToHuman();
  const int high = F().HandFlag;
  ASSERT_GT(high, 0);
  int holders = 0;
  for (int seat = 0; seat < 3; ++seat) holders += F().SeatStates[seat] == high ? 1 : 0;
  EXPECT_EQ(holders, 1) << "the high bid stands in its seat's SeatStates, seat 0 too";
  Press(CellX(high), CellY(high));
  EXPECT_EQ(F().PhaseStep, BidHuman) << "a greyed cell is no bid";
  EXPECT_EQ(F().SeatStates[3], -1);
  if (high < 25) {
    Press(CellX(high + 1), CellY(high + 1));
    EXPECT_EQ(F().PhaseStep, BidShowAll);
    EXPECT_EQ(F().HandFlag, high + 1);
    EXPECT_EQ(F().Turn, 3);
    EXPECT_EQ(F().SeatStates[3], high + 1);
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(F().SeatStates[seat], 0);
  }
}

TEST_F(FiveHundredTest, PassLeavesTheHighBidderHoldingTheContract) {
  BidToHuman();
  const int high = F().HandFlag, holder = F().Turn;
  Press(560, 338);
  EXPECT_EQ(F().PhaseStep, BidShowAll);
  EXPECT_EQ(F().SeatStates[3], 0);
  for (int i = 0; i < 100 && F().PhaseStep != DiscardPrompt; ++i) StepGame();
  EXPECT_EQ(F().HandFlag, high);
  EXPECT_EQ(F().Turn, holder);
  EXPECT_EQ(Cards(F().CardRows[holder]).size(), 13u) << "the widow joins the holder's hand";
  EXPECT_TRUE(Cards(F().Deck, 52).empty());
}

// The human holder marks any three cards; the third mark ends the choice, and
// the marked cards leave the hand for the discards.
TEST_F(FiveHundredTest, HumanDiscardsByMarkingThreeCards) {
  BidToHuman();
  Press(CellX(25), CellY(25));
  ASSERT_EQ(F().Turn, 3);
  for (int i = 0; i < 100 && F().PhaseStep != DiscardMarks; ++i) StepGame();
  ASSERT_EQ(F().PhaseStep, DiscardMarks);
  const auto before = Cards(F().CardRows[3]);
  ASSERT_EQ(before.size(), 13u);
  Press(SlotX(0), HandY);
  Press(SlotX(0), HandY);  // unmarked again
  Press(SlotX(1), HandY);
  Press(SlotX(2), HandY);
  EXPECT_EQ(F().PhaseStep, DiscardMarks);
  Press(SlotX(12) + 20, HandY);  // the last card shows whole
  EXPECT_EQ(F().PhaseStep, DiscardsShown);
  Press(SlotX(3), HandY);  // the choice is over
  EXPECT_EQ(MarkedCount(3), 3);
  for (int i = 0; i < 10 && F().PhaseStep != TrickCheckOver; ++i) StepGame();
  const std::vector<int> discards = Cards(F().CardRows[DiscardRow]);
  EXPECT_EQ(discards, (std::vector<int>{before[1], before[2], before[12]}));
  EXPECT_EQ(Cards(F().CardRows[3]).size(), 10u);
  EXPECT_EQ(F().Turn, 3) << "the holder leads";
}

// A holder whose thirteen cards hold fewer than three cards the rule may
// discard still discards three: the lowest trumps next, the three of spades
// and the joker last.
TEST_F(FiveHundredTest, AHolderWithFewEligibleCardsStillDiscardsThree) {
  struct Case {
    std::vector<int> hand;
    int32_t trump;
    std::vector<int> discards;
  } cases[] = {
      {{Joker, ThreeOfSpades, Card(H, RankFive), Card(H, RankSix), Card(H, RankSeven),
        Card(H, RankEight), Card(H, RankNine), Card(H, RankTen), Card(H, RankJack),
        Card(H, RankQueen), Card(H, RankKing), Card(H, RankAce), Card(C, RankFour)},
       H,
       {Card(C, RankFour), Card(H, RankFive), Card(H, RankSix)}},
      {{Joker, ThreeOfSpades, Card(S, RankFive), Card(S, RankSix), Card(S, RankSeven),
        Card(S, RankEight), Card(S, RankNine), Card(S, RankTen), Card(S, RankJack),
        Card(S, RankQueen), Card(S, RankKing), Card(S, RankAce), Card(C, RankJack)},
       S,
       {Card(C, RankJack), Card(S, RankFive), Card(S, RankSix)}},
      {{Joker, ThreeOfSpades, Card(D, RankFive), Card(D, RankSix), Card(D, RankSeven),
        Card(D, RankEight), Card(D, RankNine), Card(D, RankTen), Card(D, RankJack),
        Card(D, RankQueen), Card(D, RankKing), Card(D, RankAce), Card(H, RankJack)},
       D,
       {Card(H, RankJack), Card(D, RankFive), Card(D, RankSix)}},
  };
  for (const Case& c : cases) {
    SetTable({{}, {}, {}, {}}, c.trump, {}, NoSuit, 0);
    for (size_t s = 0; s < c.hand.size(); ++s) F().CardRows[0][s] = c.hand[s];
    for (int k = 0; k < 3; ++k) F().Deck[k] = NoCard;
    F().PhaseStep = DiscardMarks;
    StepGame();  // marks
    StepGame();  // shows
    StepGame();  // puts aside
    std::vector<int> discards = Cards(F().CardRows[DiscardRow]);
    std::sort(discards.begin(), discards.end());
    std::vector<int> expected = c.discards;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(discards, expected);
    EXPECT_EQ(Cards(F().CardRows[0]).size(), 10u);
  }
}

// The human's forced plays: to a led joker a trump, to a led three of spades
// the joker; to a suit led the suit or the joker.
TEST_F(FiveHundredTest, ForcedPlaysToTheJokerAndTheThreeOfSpades) {
  struct Case {
    const char* what;
    std::vector<int> hand;
    int32_t lead;
    CardCode led;
    std::vector<bool> allowed;
  } cases[] = {
      {"joker led, a trump held", {Card(C, RankAce), Card(H, RankFive), Card(H, RankNine)},
       JokerLed, Joker, {false, true, true}},
      {"joker led, no trump", {Card(C, RankAce), Card(S, RankFive)}, JokerLed, Joker,
       {true, true}},
      {"three of spades led, joker held", {Card(S, RankAce), Joker, Card(H, RankNine)},
       ThreeLed, ThreeOfSpades, {false, true, false}},
      {"three of spades led, no joker", {Card(C, RankAce), Card(H, RankNine)}, ThreeLed,
       ThreeOfSpades, {true, true}},
      {"clubs led", {Card(C, RankFive), Joker, Card(H, RankNine)}, C, Card(C, RankKing),
       {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t k = 0; k < c.hand.size(); ++k) {
      SetTable({{Card(D, RankFive)}, {Card(D, RankSix)}, {Card(D, RankSeven)}, c.hand}, H,
               {NoCard, NoCard, c.led}, c.lead);
      Press(SlotX(static_cast<int>(k)), HandY);
      EXPECT_EQ(F().CardRows[4][3] == c.hand[k], c.allowed[k]) << "card " << k;
      EXPECT_EQ(F().PhaseStep, c.allowed[k] ? TrickCardPlayed : TrickSeatPlays);
    }
  }
}

// The trick order: with trumps the jack, ace, king, queen, the jack of the
// same colour, then the other trumps; the joker before the tenth trick; the
// three of spades over the joker it draws out.
TEST_F(FiveHundredTest, TrickOrder) {
  struct Case {
    const char* what;
    int32_t trump, lead;
    std::vector<int> trick;  // seats 0 to 3
    int judged;              // tricks judged before this one
    int winner;
  } cases[] = {
      {"jack of trumps over the ace", H, D,
       {Card(D, RankAce), Card(H, RankAce), Card(H, RankJack), Card(D, RankFive)}, 0, 2},
      {"same-colour jack below the queen", H, H,
       {Card(H, RankTen), Card(D, RankJack), Card(H, RankQueen), Card(H, RankNine)}, 0, 2},
      {"same-colour jack above the ten", H, H,
       {Card(H, RankTen), Card(D, RankJack), Card(H, RankFive), Card(H, RankNine)}, 0, 1},
      {"spades and clubs pair", C, D,
       {Card(D, RankAce), Card(C, RankKing), Card(S, RankJack), Card(C, RankAce)}, 0, 3},
      {"lead suit without trumps", S, D,
       {Card(D, RankFive), Card(D, RankKing), Card(H, RankAce), Card(D, RankQueen)}, 0, 1},
      {"no trump: the led suit", NoTrump, C,
       {Card(C, RankFive), Card(S, RankAce), Card(C, RankJack), Card(C, RankFour)}, 0, 2},
      {"joker wins before the tenth trick", H, C,
       {Card(C, RankAce), Joker, Card(H, RankJack), Card(C, RankFive)}, 4, 1},
      {"joker played to the tenth trick counts for nothing", NoTrump, C,
       {Card(C, RankFive), Joker, Card(C, RankNine), Card(D, RankAce)}, 9, 2},
      {"three of spades draws out the joker", H, ThreeLed,
       {ThreeOfSpades, Card(S, RankAce), Joker, Card(H, RankJack)}, 3, 0},
      {"three of spades takes the joker on the tenth trick too", NoTrump, ThreeLed,
       {Card(S, RankAce), ThreeOfSpades, Card(S, RankKing), Joker}, 9, 1},
      {"three of spades without the joker is a spade", NoTrump, ThreeLed,
       {Card(S, RankFive), ThreeOfSpades, Card(H, RankAce), Card(S, RankSix)}, 0, 3},
      {"joker led to the tenth trick with a trump in it", D, JokerLed,
       {Card(C, RankAce), Card(D, RankFive), Joker, Card(C, RankKing)}, 9, 1},
      {"joker led to the tenth trick, no trump: the next card leads", NoTrump, 4,
       {Card(D, RankNine), Joker, Card(C, RankFive), Card(C, RankKing)}, 9, 3},
      {"joker led to the tenth trick, no trump played", S, JokerLed,
       {Joker, Card(H, RankFive), Card(D, RankAce), Card(H, RankSix)}, 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable({{}, {}, {}, {}}, c.trump, c.trick, c.lead, 3, c.judged + 1);
    for (int& t : F().HandTallies) t = 0;
    EXPECT_EQ(FiveHundredTrickWinner(), 1);
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(F().HandTallies[c.winner], 1) << "the trick is credited";
    EXPECT_EQ(Cards(F().CardRows[4], 4).size(), 4u) << "every card stays in the trick";
  }
}

// The scoring: the contract holders are found by SeatStates, seat 0's
// opening bid included; made, they score 20 b + 20, else the defenders do.
TEST_F(FiveHundredTest, ScoresTheContract) {
  struct Case {
    int bid;
    int holder;
    int holderTricks;
    int scoringTeam;  // 0 seats 0 and 2, 1 seats 1 and 3
  } cases[] = {
      {1, 0, 6, 0}, {1, 0, 5, 1}, {6, 1, 7, 1}, {25, 3, 10, 1}, {25, 2, 9, 1}, {13, 2, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bid);
    ASSERT_TRUE(DealToPlay(92));
    for (int seat = 0; seat < 4; ++seat) {
      F().SeatStates[seat] = seat == c.holder ? c.bid : 0;
      for (int s = 0; s < 53; ++s) F().CardRows[seat][s] = NoCard;
    }
    for (int s = 0; s < 52; ++s) F().Deck[s] = NoCard;
    F().HandFlag = c.bid;
    F().HandTallies[c.holder] = c.holderTricks;
    F().HandTallies[(c.holder + 2) & 3] = 0;
    F().HandTallies[(c.holder + 1) & 3] = 10 - c.holderTricks;
    F().HandTallies[(c.holder + 3) & 3] = 0;
    F().Phase = PhaseResolve;
    F().PhaseStep = PhaseFirstStep;
    StepGame();
    const int value = 20 * c.bid + 20;
    EXPECT_EQ(F().Scores[c.scoringTeam], value);
    EXPECT_EQ(F().Scores[c.scoringTeam + 2], value);
    EXPECT_EQ(F().Scores[1 - c.scoringTeam], 0);
    EXPECT_EQ(F().Phase, c.bid == 25 ? PhaseResolve : PhaseWaitStart) << "520 ends the match";
  }
}

// The bid from ten cards: the suit with three high cards first in hearts,
// diamonds, clubs, spades, its length with the joker; else no trump by the
// high cards.
TEST_F(FiveHundredTest, ComputerBids) {
  struct Case {
    const char* what;
    const char* hand;
    int bid;
  } cases[] = {
      {"eight hearts", "Joker AH KH TH 6H 5H 7C 6C 5C 5D", 14},
      {"weak: six no trump", "5S 6S 7H 8H 9D 5D 6C 7C AC KS", 5},
      {"spread high cards: nine no trump", "AS KS AH KH AD KD AC KC QC 5S", 20},
      {"clubs before spades", "AS KS QS AC KC QC 5C 5D 6D 5H", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable({CardList(c.hand), {}, {}, {}}, NoTrump);
    EXPECT_EQ(FiveHundredEvaluateBid(0), c.bid);
  }
}

// The computer's card: the joker led first in a trump contract, the three of
// spades next; the lowest of the suit under a partner already winning; the
// joker when void and without trumps; never the joker led early in no trump.
TEST_F(FiveHundredTest, ComputerCards) {
  struct Case {
    const char* what;
    int32_t trump, lead;
    std::vector<int> hand;
    std::vector<int> trick;
    CardCode played;
    int32_t leadAfter;
  } cases[] = {
      {"joker led first", H, NoSuit, {ThreeOfSpades, Card(H, RankAce), Joker}, {}, Joker,
       JokerLed},
      {"three of spades next", H, NoSuit, {Card(H, RankAce), ThreeOfSpades}, {}, ThreeOfSpades,
       ThreeLed},
      {"no trump: the highest, not the joker", NoTrump, NoSuit,
       {Joker, Card(D, RankFive), Card(C, RankKing)}, {}, Card(C, RankKing), C},
      {"no trump: the joker as the last card", NoTrump, NoSuit, {Joker}, {}, Joker, 4},
      {"last, partner winning: lowest of the suit", H, C,
       {Card(C, RankAce), Card(C, RankFive), Joker},
       {NoCard, Card(C, RankSix), Card(C, RankKing), Card(C, RankSeven)}, Card(C, RankFive), C},
      {"last, partner beaten: highest over", H, C,
       {Card(C, RankAce), Card(C, RankFive)},
       {NoCard, Card(C, RankKing), Card(C, RankNine), Card(C, RankSeven)}, Card(C, RankAce), C},
      {"third over a partner's queen", H, C,
       {Card(C, RankKing), Card(C, RankFive)},
       {NoCard, NoCard, Card(C, RankQueen), Card(C, RankSeven)}, Card(C, RankKing), C},
      {"third, nothing over: the joker", H, C, {Card(C, RankFive), Joker},
       {NoCard, NoCard, Card(C, RankQueen), Card(C, RankAce)}, Joker, C},
      {"void, no trump held: the joker", H, D, {Card(S, RankFive), Joker, Card(C, RankSix)},
       {NoCard, NoCard, NoCard, Card(D, RankAce)}, Joker, D},
      {"void: the highest trump over", H, D,
       {Card(H, RankFive), Card(H, RankKing), Card(C, RankSix)},
       {NoCard, Card(H, RankSeven), Card(D, RankAce), Card(D, RankFive)}, Card(H, RankKing),
       D},
      {"joker led: the lowest trump", H, JokerLed,
       {Card(H, RankKing), Card(H, RankFive), Card(C, RankSix)},
       {NoCard, NoCard, NoCard, Joker}, Card(H, RankFive), JokerLed},
      {"three of spades led: the joker", H, ThreeLed,
       {Card(S, RankAce), Joker}, {NoCard, NoCard, NoCard, ThreeOfSpades}, Joker, ThreeLed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> trick = c.trick;
    trick.resize(4, NoCard);
    SetTable({c.hand, {}, {}, {}}, c.trump, trick, c.lead, 0);
    EXPECT_EQ(FiveHundredChooseCard(0), 0);
    EXPECT_EQ(F().CardRows[4][0], c.played);
    EXPECT_EQ(F().LeadSuit, c.leadAfter);
  }
}

// The computer's discards are its lowest cards outside the trumps, the joker
// and the three of spades.
TEST_F(FiveHundredTest, ComputerDiscards) {
  SetTable({{Joker, ThreeOfSpades, Card(H, RankFive), Card(C, RankNine), Card(D, RankSix),
             Card(H, RankSix), Card(C, RankFour), Card(S, RankAce), Card(D, RankKing),
             Card(H, RankAce), Card(C, RankTen), Card(S, RankFive), Card(D, RankFive)},
            {}, {}, {}},
           H);
  EXPECT_EQ(FiveHundredChooseDiscards(0), 1);
  std::vector<int> marked;
  for (int s = 0; s < 13; ++s)
    if (F().RowRaised[0][s] == 1) marked.push_back(F().CardRows[0][s]);
  EXPECT_EQ(marked, (std::vector<int>{Card(C, RankFour), Card(S, RankFive), Card(D, RankFive)}));
}

}  // namespace
