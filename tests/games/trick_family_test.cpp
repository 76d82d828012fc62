// The shared steps of the two-player trick games: the computer's scan of
// its hand in suit order, the answer rules, the taker of a trick and the
// human's click on a hand with played (empty) slots.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/tricks.h"
#include "kit/host_fixture.h"

namespace {

constexpr int C(int suit, int rank) { return MakeCard(suit, rank); }

class TrickFamily : public HostFixture {
 protected:
  void Hold(int side, std::vector<int> cards) {
    for (int r : {side, TrickRow})
      for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard, f().RowRaised[r][k] = 0;
    for (size_t i = 0; i < cards.size(); ++i) f().CardRows[side][i] = cards[i];
  }
};

// A discard order of the test's own: the seven above the king.
int SevenHigh(int card) { return CardRank(card) == RankSeven ? 20 : CardRank(card); }

TEST_F(TrickFamily, TheComputerLeadsTheFirstOfItsHighestCardsInSuitOrder) {
  Hold(1, {C(SuitClubs, RankAce), NoCard, C(SuitHearts, RankAce), C(SuitSpades, RankKing)});
  EXPECT_GE(LeadHighest(1, 6, 1, RankIndexOrder), 0);
  EXPECT_EQ(F().CardRows[TrickRow][1], C(SuitHearts, RankAce));
  // Three cards left, closed up by the sort; the played slot is empty.
  int left = 0;
  for (int i = 0; i < 6; ++i) left += F().CardRows[1][i] != NoCard;
  EXPECT_EQ(left, 2);
  Hold(1, {});
  EXPECT_EQ(LeadHighest(1, 6, 1, RankIndexOrder), -1);
  EXPECT_EQ(F().CardRows[TrickRow][1], NoCard) << "an empty hand plays no card";
}

TEST_F(TrickFamily, TheAnswerTakesTheFirstRuleThatFindsACard) {
  const int s9 = C(SuitSpades, RankNine), sA = C(SuitSpades, RankAce);
  struct Case {
    const char* what;
    int led, trump;
    std::vector<int> hand;
    int expected;
  } cases[] = {
      {"the lowest card above the led one", s9, NoSuit,
       {C(SuitSpades, RankKing), C(SuitSpades, RankTen), C(SuitSpades, RankEight)},
       C(SuitSpades, RankTen)},
      {"else the lowest of the led suit by the discard order", sA, NoSuit,
       {C(SuitSpades, RankKing), C(SuitSpades, RankSeven)}, C(SuitSpades, RankKing)},
      {"else the lowest trump", sA, SuitClubs,
       {C(SuitHearts, RankSeven), C(SuitClubs, RankAce), C(SuitClubs, RankJack)},
       C(SuitClubs, RankJack)},
      {"else the lowest card, the first in suit order", sA, SuitClubs,
       {C(SuitDiamonds, RankEight), C(SuitDiamonds, RankSeven), C(SuitHearts, RankSeven)},
       C(SuitHearts, RankSeven)},
  };
  for (const Case& c : cases) {
    Hold(1, c.hand);
    F().CardRows[TrickRow][0] = c.led;
    EXPECT_EQ(FollowLowest(1, 6, 1, c.led, RankIndexOrder, SevenHigh, c.trump), 1) << c.what;
    EXPECT_EQ(F().CardRows[TrickRow][1], c.expected) << c.what;
  }
}

TEST_F(TrickFamily, TheTakerOfATrick) {
  const int s7 = C(SuitSpades, RankSeven), sK = C(SuitSpades, RankKing),
            h7 = C(SuitHearts, RankSeven);
  struct Case {
    int human, computer, leader, trump, taker;
  } cases[] = {
      {s7, sK, 0, NoSuit, 1},         // one suit: the higher card
      {sK, s7, 1, NoSuit, 0},
      {h7, sK, 0, NoSuit, 0},         // two suits, no trump: the leader
      {h7, sK, 1, NoSuit, 1},
      {h7, sK, 1, SuitHearts, 0},     // a trump takes it
      {sK, h7, 0, SuitHearts, 1},
      {h7, sK, 0, SuitDiamonds, 0},   // neither is a trump: the leader
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrickTaker(c.human, c.computer, c.leader, c.trump, RankIndexOrder), c.taker)
        << c.human << " " << c.computer;
}

TEST_F(TrickFamily, TheHumanPlaysOnlySlotsThatHoldACard) {
  // Fanned 40 apart, 53 wide: slots overlap on 13 pixels.
  const int h8 = C(SuitHearts, RankEight), s9 = C(SuitSpades, RankNine);
  Hold(0, {h8, NoCard, s9, C(SuitClubs, RankTen)});
  const int led = C(SuitSpades, RankAce);
  // The emptied slot 1 shows nothing and plays nothing.
  EXPECT_EQ(HumanTrickSlot(17 + 40 + 20, 300, 17, 40, 270, 4), -1);
  EXPECT_EQ(HumanTrickSlot(17 + 40 + 20, 300, 17, 40, 270, 4, led), -1);
  // Where slot 1's place overlaps slot 0, the card of slot 0 is taken.
  EXPECT_EQ(HumanTrickSlot(17 + 45, 300, 17, 40, 270, 4), 0);
  // On the strip where clubs (slot 3) covers spades (slot 2), a spade must
  // be played: the card beneath is taken.
  EXPECT_EQ(HumanTrickSlot(17 + 120 + 5, 300, 17, 40, 270, 4), 3);
  EXPECT_EQ(HumanTrickSlot(17 + 120 + 5, 300, 17, 40, 270, 4, led), 2);
  // A hand void in the led suit plays any card.
  EXPECT_EQ(HumanTrickSlot(17 + 20, 300, 17, 40, 270, 4, C(SuitDiamonds, RankAce)), 0);
  EXPECT_EQ(HumanTrickSlot(17 + 20, 300, 17, 40, 270, 4, led), -1);
}

}  // namespace
