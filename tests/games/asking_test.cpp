// Authors and Go Fish (games 66 and 67): the may-hold masks, the book
// finder, the computer's asks, the human's ask and the turn after a hit and
// a miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/asking.h"
#include "games/four_player/four_player.h"
#include "games/four_player/may_hold.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

void SetHand(int seat, const std::vector<int>& cards) {
  std::fill(F().CardRows[seat], F().CardRows[seat] + 53, NoCard);
  std::copy(cards.begin(), cards.end(), F().CardRows[seat]);
}

class AskingTest : public HostFixture {
 protected:
  // Game `game` dealt and at its first ask, the hands as given (the rest of
  // the deck in the stock for Go Fish, else nowhere), nothing known yet.
  void AtAsk(int game, const std::vector<std::vector<int>>& hands, int turn) {
    ASSERT_TRUE(DealToPlay(game));
    FourPlayerEmptyRows();
    std::vector<bool> dealt(52, false);
    for (int seat = 0; seat < 4; ++seat) {
      SetHand(seat, hands[seat]);
      for (int c : hands[seat]) dealt[c] = true;
    }
    std::fill(F().Deck, F().Deck + 53, NoCard);
    int n = 0;
    if (game == 67)
      for (int c = 0; c < 52; ++c)
        if (!dealt[c]) F().Deck[n++] = c;
    std::fill(F().Scores, F().Scores + 4, 0);
    MayHoldReset();
    std::fill(F().SeatStates, F().SeatStates + 4, 0);
    F().Turn = turn;
    F().PickIndex = NoCard;
    F().Phase = PhaseResolve;
    F().PhaseStep = AskOpen;
  }
  bool Holds(int seat, int card) {
    return std::count(F().CardRows[seat], F().CardRows[seat] + 53, card) > 0;
  }
  // Steps until PhaseStep is `step` again (or gives up).
  void StepTo(AskStep step, int limit = 40) {
    for (int i = 0; i < limit && F().PhaseStep != step; ++i) StepGame();
    ASSERT_EQ(F().PhaseStep, step);
  }
};

TEST(MayHold, UpdatesAfterAHitAMissAndAnEmptyHand) {
  HeadlessHost h(66);
  MayHoldReset();
  const int card = MakeCard(H, RankSeven);
  EXPECT_EQ(MayHold(card), 15);
  EXPECT_EQ(MayHoldKnownHolder(card, 0), -1);

  MayHoldAskFailed(card, 0, 2);  // seat 0 asked seat 2 in vain
  EXPECT_EQ(MayHold(card), SeatBit(1) | SeatBit(3));
  MayHoldHandEmpty(3);
  EXPECT_EQ(MayHold(card), SeatBit(1));
  EXPECT_EQ(MayHoldKnownHolder(card, 0), 1) << "only seat 1 can hold it";
  EXPECT_EQ(MayHoldKnownHolder(card, 1), -1) << "a seat knows nothing new of its own cards";
  EXPECT_EQ(MayHold(MakeCard(S, RankTwo)), SeatBit(0) | SeatBit(1) | SeatBit(2));

  MayHoldHandedTo(card, 2);  // handed over to seat 2
  EXPECT_EQ(MayHold(card), SeatBit(2));
  EXPECT_EQ(MayHoldKnownHolder(card, 0), 2);

  MayHoldBook(RankSeven);
  for (int suit : {S, H, D, C}) EXPECT_EQ(MayHold(MakeCard(suit, RankSeven)), 0);
  EXPECT_EQ(MayHoldKnownHolder(card, 0), -1);
  EXPECT_EQ(MayHold(NoCard), 0);
}

TEST(AuthorsFindBook, LaysTheLowestCompleteRankOneAtATime) {
  HeadlessHost h(66);
  MayHoldReset();
  int32_t hand[53];
  std::fill(hand, hand + 53, NoCard);
  const std::vector<int> cards = {MakeCard(S, RankKing), MakeCard(H, RankFive),
                                  MakeCard(D, RankKing), MakeCard(C, RankFive),
                                  MakeCard(H, RankKing), MakeCard(S, RankFive),
                                  MakeCard(D, RankFive), MakeCard(C, RankKing),
                                  MakeCard(C, RankAce)};
  std::copy(cards.begin(), cards.end(), hand);
  hand[51] = MakeCard(S, RankAce);  // a gap in between does not matter
  EXPECT_EQ(AuthorsFindBook(hand), 1);
  EXPECT_EQ(std::count_if(hand, hand + 52, [](int c) { return IsPlainCard(c) && CardRank(c) == RankFive; }), 0);
  EXPECT_EQ(MayHold(MakeCard(H, RankFive)), 0);
  EXPECT_EQ(MayHold(MakeCard(H, RankKing)), 15) << "one book a call";
  EXPECT_EQ(AuthorsFindBook(hand), 1);
  EXPECT_EQ(AuthorsFindBook(hand), 0);
  EXPECT_EQ(hand[8], MakeCard(C, RankAce));
  EXPECT_EQ(hand[51], MakeCard(S, RankAce));
}

// Every ask a computer seat makes in Authors names a card it lacks that is
// in no book, from another seat; in Go Fish a card in no book from a seat
// still in play.
TEST_F(AskingTest, ComputerAsksNameACardFromASeatThatMayHoldIt) {
  for (int game : {66, 67}) {
    SCOPED_TRACE(game);
    Select(game);
    F().AutoPlayStep = 5;
    int asks = 0;
    for (long i = 0; i < 60000 && asks < 250; ++i) {
      if (F().Phase == PhaseResolve && F().PhaseStep == AskName) {
        const int seat = F().Turn;
        ASSERT_EQ(game == 66 ? ThinkAuthors(seat) : ThinkGoFish(seat), 1);
        const int c = F().PickIndex, asked = F().PickRow;
        ASSERT_TRUE(IsPlainCard(c));
        ASSERT_NE(asked, seat);
        ASSERT_TRUE(asked >= 0 && asked < 4);
        ASSERT_NE(MayHold(c), 0) << "card " << c << " lies in a book";
        if (game == 66) {
          ASSERT_FALSE(Holds(seat, c)) << "seat " << seat << " names its own card " << c;
          ASSERT_NE(MayHold(c) & SeatBit(asked), 0);
        } else {
          ASSERT_EQ(F().SeatStates[asked], 0) << "seat " << asked << " is out";
        }
        ++asks;
      }
      StepGame();
    }
    EXPECT_GE(asks, 250);
  }
}

TEST_F(AskingTest, AuthorsHitLetsTheAskerGoOnAndAMissPassesTheTurn) {
  const int wanted = MakeCard(H, RankNine);
  AtAsk(66,
        {{MakeCard(S, RankNine), MakeCard(S, RankTwo)},
         {wanted, MakeCard(C, RankFour)},
         {MakeCard(D, RankNine)},
         {MakeCard(C, RankNine), MakeCard(D, RankFour)}},
        0);
  StepGame();  // AskOpen
  F().PickIndex = wanted;
  F().PickRow = 1;
  F().PhaseStep = AskCall;
  StepTo(AskOpen);
  EXPECT_TRUE(Holds(0, wanted));
  EXPECT_FALSE(Holds(1, wanted));
  EXPECT_EQ(F().Turn, 0) << "a hit: the asker goes on";
  EXPECT_EQ(MayHold(wanted), SeatBit(0));
  EXPECT_EQ(F().RowFaceUp[0][0], 0) << "the card is turned down again";

  // A miss: seat 2 lacks the card; the turn goes to seat 1, not to seat 2.
  const int missing = MakeCard(S, RankFour);
  F().PickIndex = missing;
  F().PickRow = 2;
  F().PhaseStep = AskCall;
  StepTo(AskOpen);
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(MayHold(missing), SeatBit(1) | SeatBit(3));

  // Seat 1 hands over its last card: its bit leaves every mask.
  AtAsk(66, {{MakeCard(S, RankNine)}, {wanted}, {MakeCard(D, RankNine)}, {MakeCard(C, RankNine)}}, 0);
  StepGame();
  F().PickIndex = wanted;
  F().PickRow = 1;
  F().PhaseStep = AskCall;
  StepTo(AskOpen);
  for (int c = 0; c < 52; ++c)
    if (MayHold(c) != 0) {
      ASSERT_EQ(MayHold(c) & SeatBit(1), 0) << c;
    }
}

TEST_F(AskingTest, GoFishDrawOfTheAskedRankLetsTheAskerGoOn) {
  const int asked = MakeCard(S, RankJack);
  AtAsk(67,
        {{MakeCard(H, RankJack), MakeCard(S, RankTwo)},
         {MakeCard(C, RankFour)},
         {MakeCard(D, RankThree)},
         {MakeCard(C, RankNine)}},
        0);
  // The stock's top card is the other jack of the asked rank.
  std::rotate(F().Deck, std::find(F().Deck, F().Deck + 52, MakeCard(D, RankJack)),
              F().Deck + PileCount(F().Deck));
  StepGame();
  F().PickIndex = asked;
  F().PickRow = 2;
  F().PhaseStep = AskCall;
  StepTo(GoFishDraw);
  StepGame();  // the draw
  EXPECT_TRUE(Holds(0, MakeCard(D, RankJack)));
  EXPECT_EQ(MayHold(MakeCard(D, RankJack)), SeatBit(0));
  StepTo(AskOpen);
  EXPECT_EQ(F().Turn, 0);

  // A draw of another rank passes the turn to the next seat.
  std::rotate(F().Deck, std::find(F().Deck, F().Deck + 52, MakeCard(H, RankTwo)),
              F().Deck + PileCount(F().Deck));
  F().PickIndex = asked;
  F().PickRow = 2;
  F().PhaseStep = AskCall;
  StepTo(GoFishDraw);
  StepGame();
  EXPECT_TRUE(Holds(0, MakeCard(H, RankTwo)));
  EXPECT_EQ(MayHold(MakeCard(H, RankTwo)), 15) << "a draw is not seen";
  StepTo(AskOpen);
  EXPECT_EQ(F().Turn, 1);
}

TEST_F(AskingTest, ASeatWithNoCardsAndNoStockGoesOutInGoFish) {
  AtAsk(67, {{}, {MakeCard(C, RankFour)}, {MakeCard(D, RankThree)}, {MakeCard(C, RankNine)}}, 0);
  std::fill(F().Deck, F().Deck + 53, NoCard);
  StepGame();
  EXPECT_EQ(F().SeatStates[0], 1);
  EXPECT_EQ(F().Turn, 1);
}

TEST_F(AskingTest, TheHumanNamesACardThenTheSeat) {
  for (int game : {66, 67}) {
    SCOPED_TRACE(game);
    const int own = MakeCard(H, RankSix), other = MakeCard(S, RankSix);
    AtAsk(game, {{other}, {MakeCard(C, RankFour)}, {MakeCard(D, RankThree)}, {own}}, 3);
    StepGame();
    StepGame();
    ASSERT_EQ(F().PhaseStep, AskName);
    auto cell = [](int c) { return std::pair{436 + 12 * CardRank(c), 270 + 22 * CardSuit(c)}; };
    // A seat first only shows the hint.
    Click(300, 50);
    EXPECT_EQ(F().PhaseStep, AskName);
    // His own card: Authors refuses it, Go Fish asks for its rank.
    Click(cell(own).first, cell(own).second);
    EXPECT_EQ(F().PickIndex, game == 67 ? own : NoCard);
    if (game == 67) {
      EXPECT_EQ(F().WorkArray1[other], BoardNamed) << "the whole rank is named";
    }
    Click(cell(other).first, cell(other).second);
    EXPECT_EQ(F().PickIndex, other);
    // A card in a book cannot be named.
    F().WorkArray2[MakeCard(C, RankFour)] = 0;
    SetHand(1, {});
    Click(cell(MakeCard(C, RankFour)).first, cell(MakeCard(C, RankFour)).second);
    EXPECT_EQ(F().PickIndex, other);
    Click(300, 50);
    EXPECT_EQ(F().PickRow, 0);
    EXPECT_EQ(F().PhaseStep, AskCall);
    StepTo(AskOpen);
    EXPECT_TRUE(Holds(3, other));
    EXPECT_EQ(F().Turn, 3);
  }
}

TEST_F(AskingTest, DealtBooksAreLaidBeforeTheFirstAsk) {
  ASSERT_TRUE(DealToPlay(66));
  SetHand(0, {});
  SetHand(1, {});
  SetHand(2, {});
  std::vector<int> two;
  for (int suit : {S, H, D, C}) two.push_back(MakeCard(suit, RankThree));
  for (int suit : {S, H, D, C}) two.push_back(MakeCard(suit, RankQueen));
  two.push_back(MakeCard(S, RankAce));
  SetHand(3, two);
  ASSERT_TRUE(StepUntilPhase(PhaseResolve, 100));
  EXPECT_EQ(F().Scores[3], 2);
  EXPECT_EQ(F().CardRows[3][0], MakeCard(S, RankAce));
}

}  // namespace
