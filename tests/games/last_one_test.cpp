// Last One and Dobon (games 95 and 96): the owed twos, the three, the jack
// and the queen, the passes that end a deal, the last-one call and its Miss,
// the dobon declaration and the refusals.
// Auto-play and random input are the every-game kit's (LastOneKit).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/last_one_family.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

// Seats are numbered 0 to 3 in the tables below; seats 0 to 2 are the computers and seat 3 is the
// human.
constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr int LastOne = 95, Dobon = 96;
// Click points of the human's two buttons. The call point serves both games: it calls last one in
// game 95 and declares the dobon in game 96.
constexpr int PassX = 460, PassY = 307, CallX = 460, CallY = 287;

// A table position for AtPlay to copy into the game. `hands` needs four entries, one for each
// seat, because AtPlay reads hands[0] to hands[3] without looking at its size.
struct Table {
  std::vector<int> pile;  // top first
  int leadSuit;
  std::vector<std::vector<int>> hands;
  // The front card is drawn first. The pass test's scores depend on it: seat 0 gets the nine of
  // hearts, seat 1 the ten.
  std::vector<int> stock;
  int turn = 0;
  // 1 passes the turn to the next higher seat, with 0 after 3; -1 passes it to the next lower,
  // with 3 after 0.
  int direction = 1;
  // Cards still to be drawn for stacked twos, two for each two laid. The game keeps the number in
  // TrumpSuit.
  int owed = 0;
};

// Tests lay out a position with AtPlay, step the game until a chosen seat is to move, then click
// as the human or call a computer's move chooser directly.
class LastOneTest : public HostFixture {
 protected:
  // Dealt, then the table as given, at the end test before `turn`'s move.
  void AtPlay(int game, const Table& t) {
    // A real deal comes first, so that whatever AtPlay doesn't overwrite holds the values of a
    // running game. A failed assertion here leaves AtPlay only; the test that called it runs on.
    ASSERT_TRUE(DealToPlay(game));
    FourPlayerEmptyRows();
    // The whole pile is cleared before the copy, so the slots behind the given cards read NoCard
    // and no dealt card stays under them. The stock is treated the same way below.
    std::fill(F().TablePile, F().TablePile + 53, NoCard);
    std::copy(t.pile.begin(), t.pile.end(), F().TablePile);
    std::fill(F().Deck, F().Deck + 53, NoCard);
    std::copy(t.stock.begin(), t.stock.end(), F().Deck);
    for (int seat = 0; seat < 4; ++seat)
      std::copy(t.hands[seat].begin(), t.hands[seat].end(), F().CardRows[seat]);
    F().LeadSuit = t.leadSuit;
    F().HandFlag = t.direction;
    F().TrumpSuit = t.owed;
    // SeatFlags marks the seats that have passed and SeatStates those with a standing call. Both
    // start clear, so a second AtPlay in one test doesn't inherit a call from the first.
    std::fill(F().SeatFlags, F().SeatFlags + 4, 0);
    std::fill(F().SeatStates, F().SeatStates + 4, 0);
    std::fill(F().Scores, F().Scores + 4, 0);
    F().Turn = t.turn;
    F().Phase = PhasePlay;
    F().PhaseStep = StepEndTest;
  }
  // Steps until the human is asked for his move (or the deal is over).
  bool UntilHumanWaits(int maxSteps = 200) {
    // The state is tested before each step, so a human who is already waiting is found without
    // moving the game. False means either that the deal has left PhasePlay or that the steps ran
    // out.
    for (int i = 0; i < maxSteps; ++i) {
      if (F().Phase != PhasePlay) return false;
      if (F().Turn == 3 && (F().PhaseStep == StepTurn || F().PhaseStep == StepNameSuit))
        return true;
      StepGame();
    }
    return false;
  }
  bool UntilTurn(int seat, int maxSteps = 200) {
    // Only StepTurn counts as a turn. Laying a card takes the human out of StepTurn at once, so
    // UntilTurn(3) right after such a click plays the other seats' round and stops at his next
    // move.
    for (int i = 0; i < maxSteps && F().Phase == PhasePlay; ++i) {
      if (F().Turn == seat && F().PhaseStep == StepTurn) return true;
      StepGame();
    }
    return false;
  }
  // Cards in the human's row lie 11 pixels apart: slot 0 is clicked at x 115, slot 1 at 126.
  static int CardX(int slot) { return 115 + 11 * slot; }
  static int Cards(int seat) { return SeatCardsIn(seat); }
};

// Keeps the order given, so as a stock the first rank listed is the first card drawn.
std::vector<int> Clubs(std::initializer_list<int> ranks) {
  std::vector<int> cards;
  for (int r : ranks) cards.push_back(MakeCard(C, r));
  return cards;
}

// Seats 0, 1 and 2 each hold one two and lay it in turn, so the debt grows 2, 4, 6 before it
// reaches the human, who has no two to pass it on.
TEST_F(LastOneTest, ThreeStackedTwosAreDrawnOnePerStep) {
  AtPlay(LastOne, {.pile = {MakeCard(S, RankFive)},
                   .leadSuit = S,
                   .hands = {{MakeCard(S, RankTwo), MakeCard(C, RankNine), MakeCard(D, RankTen)},
                             {MakeCard(H, RankTwo), MakeCard(C, RankJack), MakeCard(C, RankTen)},
                             {MakeCard(D, RankTwo), MakeCard(C, RankKing), MakeCard(D, RankKing)},
                             {MakeCard(C, RankFour), MakeCard(D, RankSix), MakeCard(D, RankSeven)}},
                   .stock = Clubs({RankSix, RankSeven, RankAce, RankQueen, RankThree, RankFive})});
  ASSERT_TRUE(UntilHumanWaits());
  EXPECT_EQ(F().TablePile[0], MakeCard(D, RankTwo));
  EXPECT_EQ(F().TrumpSuit, 6);
  Click(CardX(0), 280);  // the four of clubs: only a two may answer
  EXPECT_TRUE(StandsUntilInput("このカードは出せません。"));
  EXPECT_EQ(F().PhaseStep, StepTurn);
  StepGame();
  // With twos owed the pass button leads to StepOwedTwos, not to StepPass as in an ordinary pass.
  Click(PassX, PassY);
  ASSERT_EQ(F().PhaseStep, StepOwedTwos);
  // The hand grows from 3 to 9 while the debt falls from 6 to 0. The turn stays with the human
  // through the fifth card and moves to seat 0 with the sixth.
  for (int drawn = 1; drawn <= 6; ++drawn) {
    StepGame();
    EXPECT_EQ(Cards(3), 3 + drawn);
    EXPECT_EQ(F().TrumpSuit, 6 - drawn);
    EXPECT_EQ(F().Turn, drawn < 6 ? 3 : 0);
  }
  EXPECT_EQ(F().PhaseStep, StepEndTest);
  // The two stays on top with nothing owed: a diamond may follow it.
  EXPECT_FALSE(SheddingTwosOwed());
  EXPECT_TRUE(SheddingCardLegal(MakeCard(D, RankNine)));
}

struct ThreeCase {
  int direction;
  int punished;  // the seat before the human
  int next;
};

// Going up, seat 2 plays before the human and seat 0 after him; going down, the two change places.
// The three therefore strikes backwards against the direction of play, and the next seat is
// untouched.
TEST_F(LastOneTest, AThreeMakesTheSeatBeforeDrawThreeInEitherDirection) {
  for (const ThreeCase& c : {ThreeCase{1, 2, 0}, ThreeCase{-1, 0, 2}}) {
    SCOPED_TRACE(c.direction);
    std::vector<std::vector<int>> hands = {
        {MakeCard(C, RankNine), MakeCard(D, RankTen)},
        {MakeCard(C, RankJack), MakeCard(D, RankJack)},
        {MakeCard(C, RankKing), MakeCard(D, RankKing)},
        {MakeCard(S, RankThree), MakeCard(D, RankSix), MakeCard(D, RankSeven)}};
    AtPlay(LastOne, {.pile = {MakeCard(S, RankFive)},
                     .leadSuit = S,
                     .hands = hands,
                     .stock = Clubs({RankSix, RankSeven, RankAce, RankQueen}),
                     .turn = 3,
                     .direction = c.direction});
    // The punished seat has a standing call, so the test can see the draw cancel it.
    F().SeatStates[c.punished] = 1;
    ASSERT_TRUE(UntilHumanWaits());
    Click(CardX(0), 280);
    ASSERT_EQ(F().PhaseStep, StepLay);
    StepGame();  // laid
    StepGame();  // its effect
    ASSERT_EQ(F().PhaseStep, StepThreePenaltyFirst);
    // The seat starts with two cards and holds 3, 4 and 5 after the three steps.
    for (int drawn = 1; drawn <= 3; ++drawn) {
      StepGame();
      EXPECT_EQ(Cards(c.punished), 2 + drawn);
    }
    EXPECT_EQ(F().SeatStates[c.punished], 0) << "the call is lost with the draw";
    StepGame();  // the next seat
    EXPECT_EQ(F().Turn, c.next);
    EXPECT_EQ(Cards(3), 2);
  }
}

struct SkipCase {
  int seat, rank, direction, next, directionAfter;
};

// Both cards are tried where the seat number wraps or the direction turns. A jack from seat 2
// going up passes over 3 and lands on 0; a queen from seat 0 going down sets the direction to 1
// first, so seat 1 follows and not seat 3.
TEST_F(LastOneTest, JackSkipsAndQueenTurnsAtTheEdgesOfTheSeatOrder) {
  const SkipCase cases[] = {
      {2, RankJack, 1, 0, 1},    // over the human to seat 0
      {1, RankQueen, 1, 0, -1},  // back to seat 0
      {0, RankJack, -1, 2, -1},  // over the human to seat 2
      {0, RankQueen, -1, 1, 1},  // forward again to seat 1
  };
  for (const SkipCase& c : cases) {
    // Seat and rank in one number, to tell the cases apart in a failure message.
    SCOPED_TRACE(c.seat * 100 + c.rank);
    std::vector<std::vector<int>> hands = {{MakeCard(C, RankNine), MakeCard(D, RankTen)},
                                           {MakeCard(C, RankFour), MakeCard(D, RankFour)},
                                           {MakeCard(C, RankKing), MakeCard(D, RankKing)},
                                           {MakeCard(D, RankSix), MakeCard(D, RankSeven)}};
    // The added spade is the seat's only card that fits the five of spades: the others are clubs
    // and diamonds, with no five and no eight among them. The computer has no other card to lay.
    hands[c.seat].push_back(MakeCard(S, c.rank));
    AtPlay(LastOne, {.pile = {MakeCard(S, RankFive)},
                     .leadSuit = S,
                     .hands = hands,
                     .stock = Clubs({RankSix, RankSeven}),
                     .turn = c.seat,
                     .direction = c.direction});
    // Stops as soon as the turn moves on, before the next seat can change the pile or the
    // direction.
    for (int i = 0; i < 6 && F().Turn == c.seat; ++i) StepGame();
    EXPECT_EQ(F().TablePile[0], MakeCard(S, c.rank));
    EXPECT_EQ(F().Turn, c.next);
    EXPECT_EQ(F().HandFlag, c.directionAfter);
  }
}

TEST_F(LastOneTest, TheDealEndsWhenEverySeatHasPassed) {
  // Nothing playable anywhere, in the stock either: each seat draws and
  // passes, and the deal is scored though every hand holds cards.
  AtPlay(LastOne, {.pile = {MakeCard(S, RankFive)},
                   .leadSuit = S,
                   .hands = {{MakeCard(C, RankNine), MakeCard(D, RankTwo)},
                             {MakeCard(C, RankJack)},
                             {MakeCard(H, RankKing), MakeCard(H, RankFour)},
                             {MakeCard(D, RankSix), MakeCard(D, RankSeven)}},
                   .stock = {MakeCard(H, RankNine), MakeCard(H, RankTen), MakeCard(H, RankAce),
                             MakeCard(D, RankAce)}});
  F().SeatStates[1] = 1;  // seat 1 called last one before
  ASSERT_TRUE(UntilHumanWaits());
  // One pass mark for each computer seat; the human's pass will be the fourth and end the deal.
  EXPECT_EQ(F().SeatFlags[0] + F().SeatFlags[1] + F().SeatFlags[2], 3);
  EXPECT_EQ(F().SeatStates[1], 0) << "a pass takes the call back";
  Click(CardX(1), 280);  // the seven of diamonds: refused
  EXPECT_TRUE(StandsUntilInput("このカードは出せません。"));
  Click(PassX, PassY);
  ASSERT_EQ(F().PhaseStep, StepPass);
  StepGame();
  StepGame();
  ASSERT_EQ(F().Phase, PhaseResolve);
  StepGame();
  // Seat 0: 9, 2 and the nine of hearts; seat 1: jack, ten of hearts; seat
  // 2: king, four, ace of hearts; the human: six, seven, ace of diamonds.
  const int32_t expected[4] = {-12, -11, -3, -3};
  EXPECT_TRUE(std::equal(expected, expected + 4, F().Scores))
      << F().Scores[0] << " " << F().Scores[1] << " " << F().Scores[2] << " " << F().Scores[3];
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost) << "a tie with the best computer seat is a loss";
  // Seat 2, at -3, is the best of the computers and so becomes the rival shown.
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[2]);
}

// The eight of diamonds is the only card of the human's that fits, matching the five of spades in
// neither suit nor rank. It alone makes the pass illegal.
TEST_F(LastOneTest, PassIsRefusedWhileACardFitsAndAnEightAlwaysFits) {
  AtPlay(LastOne, {.pile = {MakeCard(S, RankFive)},
                   .leadSuit = S,
                   .hands = {{MakeCard(C, RankNine)}, {MakeCard(C, RankJack)},
                             {MakeCard(H, RankKing)},
                             {MakeCard(D, RankEight), MakeCard(D, RankSix), MakeCard(C, RankTen)}},
                   .stock = Clubs({RankSix}),
                   .turn = 3});
  ASSERT_TRUE(UntilHumanWaits());
  Click(PassX, PassY);
  EXPECT_TRUE(StandsUntilInput("パス出来ません。"));
  EXPECT_EQ(F().PhaseStep, StepTurn);
  Click(CardX(0), 280);  // the eight
  ASSERT_EQ(F().PhaseStep, StepLay);
  StepGame();
  StepGame();
  ASSERT_EQ(F().PhaseStep, StepNameSuit) << "he names the suit";
  // A click beside the suit marks only brings the message; the game waits until a suit is picked.
  Click(300, 200);
  EXPECT_TRUE(StandsUntilInput("マークを選んで下さい。"));
  Click(570, 60);  // clubs
  EXPECT_EQ(F().LeadSuit, C);
  EXPECT_EQ(F().PhaseStep, StepNextSeat);
}

TEST_F(LastOneTest, TheCallAndTheMiss) {
  Table t{.pile = {MakeCard(S, RankFive)},
          .leadSuit = S,
          .hands = {{MakeCard(C, RankNine), MakeCard(D, RankTwo)},
                    {MakeCard(C, RankJack), MakeCard(D, RankJack)},
                    {MakeCard(C, RankKing), MakeCard(D, RankKing)},
                    {MakeCard(S, RankSix), MakeCard(S, RankSeven), MakeCard(D, RankSix)}},
          .stock = Clubs({RankSix, RankSeven, RankAce, RankQueen, RankTen}),
          .turn = 3};
  // The button does nothing with three cards; with two it calls.
  AtPlay(LastOne, t);
  ASSERT_TRUE(UntilHumanWaits());
  Click(CallX, CallY);
  EXPECT_EQ(F().SeatStates[3], 0);
  // Lays the six of spades. None of the computers' dealt cards fits it, and the seven of spades
  // moves up to slot 0 for the next click.
  Click(CardX(0), 280);
  ASSERT_TRUE(UntilTurn(3));
  ASSERT_EQ(Cards(3), 2);
  // The call has to be made while two cards are held, before the second-to-last is laid.
  Click(CallX, CallY);
  EXPECT_EQ(F().SeatStates[3], 1);
  Click(CardX(0), 280);
  ASSERT_TRUE(UntilTurn(3));
  ASSERT_EQ(Cards(3), 1);
  Click(300, 100);  // called: no miss
  EXPECT_EQ(F().PhaseStep, StepTurn);

  // Forgotten: the next turn's first click is the Miss and a penalty card.
  AtPlay(LastOne, t);
  ASSERT_TRUE(UntilHumanWaits());
  Click(CardX(0), 280);
  ASSERT_TRUE(UntilTurn(3));
  Click(CardX(0), 280);
  ASSERT_TRUE(UntilTurn(3));
  ASSERT_EQ(Cards(3), 1);
  Click(300, 100);
  EXPECT_EQ(F().PhaseStep, SheddingStepCall);
  // The Miss costs the human his move as well: he goes from one card to two and seat 0 is next.
  StepGame();
  StepGame();
  EXPECT_EQ(Cards(3), 2);
  EXPECT_EQ(F().Turn, 0) << "the turn passes";
}

// The chooser makes the call itself, as a side effect of picking the move, so the test needs no
// game steps. Its result is 1 both times, since the nine of spades fits the five.
TEST_F(LastOneTest, TheComputerCallsWithItsSecondToLastCard) {
  Table t{.pile = {MakeCard(S, RankFive)},
          .leadSuit = S,
          .hands = {{MakeCard(S, RankNine), MakeCard(D, RankTen), MakeCard(D, RankFour)},
                    {MakeCard(C, RankJack)},
                    {MakeCard(C, RankKing)},
                    {MakeCard(D, RankSix)}},
          .stock = Clubs({RankSix})};
  AtPlay(LastOne, t);
  EXPECT_EQ(LastOneChooseMove(0), 1);
  EXPECT_EQ(F().SeatStates[0], 0) << "three cards: no call yet";
  // Takes away the four of diamonds. The nine of spades still fits, so the number of cards is all
  // that differs.
  t.hands[0].pop_back();
  AtPlay(LastOne, t);
  EXPECT_EQ(LastOneChooseMove(0), 1);
  EXPECT_EQ(F().SeatStates[0], 1) << "two cards: the call";
}

struct DobonCase {
  std::vector<int> hand;
  int top;
  bool declares;
  int owed = 0;
};

// A hand may be declared when its ranks add up to the top card's: 1 + 2 + 3 = 6 and 6 + 7 = 13 for
// the king, while 6 + 6 = 12 misses it. A single card can't be declared even when it matches.
TEST_F(LastOneTest, DobonSumsWithAnAceAndWithASingleCard) {
  const DobonCase cases[] = {
      {{MakeCard(H, RankAce), MakeCard(C, RankTwo), MakeCard(D, RankThree)}, MakeCard(S, RankSix), true},
      {{MakeCard(H, RankSix), MakeCard(C, RankSeven)}, MakeCard(S, RankKing), true},
      {{MakeCard(H, RankSix), MakeCard(C, RankSix)}, MakeCard(S, RankKing), false},
      // The human's declaration is honoured while twos are owed.
      {{MakeCard(H, RankAce), MakeCard(C, RankAce)}, MakeCard(S, RankTwo), true, 2},
      {{MakeCard(H, RankSix)}, MakeCard(S, RankSix), false},
  };
  for (const DobonCase& c : cases) {
    SCOPED_TRACE(c.top);
    AtPlay(Dobon, {.pile = {c.top},
                   .leadSuit = S,
                   .hands = {{MakeCard(C, RankNine)}, {MakeCard(C, RankJack)},
                             {MakeCard(D, RankKing)}, c.hand},
                   .stock = {MakeCard(D, RankFour)},
                   .turn = 3,
                   .owed = c.owed});
    ASSERT_TRUE(UntilHumanWaits());
    // The rule and the button are checked against each other: the click must lead to the call step
    // exactly when DobonMayDeclare allows it.
    EXPECT_EQ(DobonMayDeclare(3), c.declares);
    Click(CallX, CallY);
    EXPECT_EQ(F().PhaseStep, c.declares ? SheddingStepCall : StepTurn);
    EXPECT_EQ(F().PickRow, 0) << "a sum that does not match shows nothing";
  }
  // The single six (the last case) may still be laid on the six.
  Click(CardX(0), 280);
  EXPECT_EQ(F().PhaseStep, StepLay);
}

// The hand adds up to the six on the pile: 1 + 2 + 3.
TEST_F(LastOneTest, ADobonLaysTheHandDownAndEndsTheDeal) {
  AtPlay(Dobon, {.pile = {MakeCard(S, RankSix)},
                 .leadSuit = S,
                 .hands = {{MakeCard(C, RankNine), MakeCard(D, RankEight)},
                           {MakeCard(C, RankJack)},
                           {MakeCard(D, RankKing), MakeCard(D, RankTwo)},
                           {MakeCard(H, RankAce), MakeCard(C, RankTwo), MakeCard(D, RankThree)}},
                 .stock = {MakeCard(D, RankFour)},
                 .turn = 3});
  ASSERT_TRUE(UntilHumanWaits());
  Click(CallX, CallY);
  ASSERT_EQ(F().PhaseStep, SheddingStepCall);
  // One card is laid per step, each on top of the pile, which pushes the old six of spades from
  // slot 0 down to slot 3.
  for (int i = 0; i < 3; ++i) StepGame();
  EXPECT_EQ(Cards(3), 0);
  EXPECT_EQ(F().TablePile[0], MakeCard(D, RankThree)) << "the last card laid lies on top";
  EXPECT_EQ(F().TablePile[3], MakeCard(S, RankSix));
  StepGame();
  ASSERT_EQ(F().Phase, PhaseResolve);
  StepGame();
  // An eight costs 50, twos and jacks 10, other cards 1: seat 0 pays 1 + 50, seat 1 pays 10, seat
  // 2 pays 1 + 10, and the declarer's empty hand nothing.
  const int32_t expected[4] = {-51, -10, -11, 0};
  EXPECT_TRUE(std::equal(expected, expected + 4, F().Scores));
  // Read before the step that wins the match, because that step adds the coin.
  const int coins = F().Coin;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWon);
  EXPECT_EQ(F().Coin, coins + 1);
}

// The two aces add up to the two on the pile, but a computer must draw while twos are owed. The
// human may declare in the same position, as the sums test shows.
TEST_F(LastOneTest, AComputerDeclaresButNotUnderOwedTwos) {
  Table t{.pile = {MakeCard(S, RankTwo)},
          .leadSuit = S,
          .hands = {{MakeCard(H, RankAce), MakeCard(C, RankAce)},
                    {MakeCard(C, RankJack)},
                    {MakeCard(D, RankKing)},
                    {MakeCard(D, RankSix)}},
          .stock = {MakeCard(D, RankFour), MakeCard(D, RankFive)},
          .owed = 2};
  AtPlay(Dobon, t);
  EXPECT_EQ(DobonChooseMove(0), 2) << "twos owed: it draws";
  EXPECT_EQ(F().SeatStates[0], 0);
  // Only the debt is cleared. The same hand on the same pile now gives 3, the declaration, in
  // place of 2, the draw.
  F().TrumpSuit = 0;
  EXPECT_EQ(DobonChooseMove(0), 3);
  EXPECT_EQ(F().SeatStates[0], 1);
  // The chooser also raises the declared cards and turns them face up, before any of them is laid.
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(F().RowRaised[0][s], 1);
    EXPECT_EQ(F().RowFaceUp[0][s], 1);
  }
}

}  // namespace
