// Fifty-One (game 58): hand values, the exchanges, NEXT, STOP and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/fifty_one.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int FiftyOne = 58;
constexpr int ExchangeAllX = 460, StopX = 530, ButtonY = 357;

CardCode C(int suit, int rank) { return MakeCard(suit, rank); }

// Where hand slot j and table slot t are clicked.
constexpr int TableX[5] = {455, 440, 455, 520, 520};
constexpr int TableY[5] = {40, 120, 200, 20, 220};
void ClickHand(int j) { Form1->Image1MouseDown(110 + 54 * j + 20, 300); }
void ClickTable(int t) { Form1->Image1MouseDown(TableX[t] + 20, TableY[t] + 30); }

int Value(const std::vector<int>& cards) {
  int32_t five[5];
  std::copy(cards.begin(), cards.end(), five);
  return FiftyOneHandValue(five);
}

class FiftyOneTest : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(DealToPlay(FiftyOne)); }

  // The hands and the table as given, seat `turn` to exchange.
  void SetTable(const std::vector<std::vector<int>>& hands, const std::vector<int>& table,
                int turn, int sidePot = 1) {
    TForm1& f = F();
    for (int r = 0; r < 5; ++r) {
      std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
      std::fill(std::begin(f.RowRaised[r]), std::end(f.RowRaised[r]), 0);
      const std::vector<int>& cards = r < 4 ? hands[r] : table;
      std::copy(cards.begin(), cards.end(), f.CardRows[r]);
    }
    f.Turn = turn;
    f.SidePot = sidePot;
    f.TrumpSuit = 0;
    f.HandFlag = 0;
    f.Phase = PhasePlay;
    f.PhaseStep = StepTurnStart;
  }
};

TEST(FiftyOneRules, HandValueIsTheBestSuitLessTheOthers) {
  const int S = SuitSpades, H = SuitHearts, D = SuitDiamonds;
  struct Case {
    std::vector<int> cards;
    int value;
  } cases[] = {
      {{C(S, RankAce), C(S, RankKing), C(S, RankQueen), C(S, RankJack), C(S, RankTen)}, 51},
      {{C(S, RankAce), C(S, RankKing), C(H, RankTwo), C(D, RankThree), C(H, RankFour)}, 21 - 9},
      // The joker: 11 for the best suit, 10 when that suit holds an ace.
      {{C(S, RankKing), C(S, RankQueen), C(S, RankJack), C(S, RankTen), JokerCode}, 51},
      {{C(S, RankAce), C(S, RankKing), C(S, RankQueen), C(S, RankJack), JokerCode}, 51},
      {{C(H, RankAce), C(S, RankTwo), C(S, RankThree), C(D, RankFour), JokerCode}, 11 - 9 + 10},
      // Equal sums: the first suit is the best.
      {{C(S, RankNine), C(H, RankNine), C(D, RankTwo), C(D, RankThree), C(D, RankFour)}, 9 - 18},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.cards), c.value);
}

TEST_F(FiftyOneTest, DealsFiveEachAndFiveOnTheTable) {
  for (int r = 0; r < 5; ++r)
    for (int s = 0; s < 5; ++s) EXPECT_NE(F().CardRows[r][s], NoCard) << r << " " << s;
  EXPECT_EQ(F().SidePot, 0);
  EXPECT_EQ(F().RedealsLeft, 1);
}

// The human swaps a hand card for a table card; in the first round NEXT,
// exchange-all and STOP do not exist.
TEST_F(FiftyOneTest, TheHumanExchangesOneCardAndTheFirstRoundHasNoButtons) {
  SetTable({{C(0, 0), C(0, 1), C(0, 2), C(0, 3), C(0, 4)},
            {C(1, 0), C(1, 1), C(1, 2), C(1, 3), C(1, 4)},
            {C(2, 0), C(2, 1), C(2, 2), C(2, 3), C(2, 4)},
            {C(3, 0), C(3, 1), C(3, 2), C(3, 3), C(3, 4)}},
           {C(0, 8), C(1, 8), C(2, 8), C(3, 8), C(3, 12)}, 3, 0);
  StepGame();
  StepGame();
  ASSERT_EQ(F().PhaseStep, StepChoose);
  Form1->Image1MouseDown(540, 170);  // the stock
  Form1->Image1MouseDown(ExchangeAllX, ButtonY);
  Form1->Image1MouseDown(StopX, ButtonY);
  EXPECT_EQ(F().PhaseStep, StepChoose);
  EXPECT_EQ(F().HandFlag, 0);
  ClickHand(2);
  ClickHand(1);  // a second choice replaces the first
  EXPECT_EQ(F().RowRaised[3][2], 0);
  EXPECT_EQ(F().PhaseStep, StepChoose);
  ClickTable(4);
  EXPECT_EQ(F().PhaseStep, StepExchangeOne);
  StepGame();
  EXPECT_EQ(F().CardRows[3][1], C(3, 12));
  EXPECT_EQ(F().CardRows[4][4], C(3, 1));
  StepGame();  // after the exchange: the turn passes, the first round is over
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().SidePot, 1);
}

TEST_F(FiftyOneTest, TheHumanExchangesAllFive) {
  const std::vector<int> table = {C(0, 8), C(1, 8), C(2, 8), C(3, 8), C(3, 12)};
  const std::vector<int> hand = {C(3, 0), C(3, 1), C(3, 2), C(3, 3), C(3, 4)};
  SetTable({{C(0, 0)}, {C(1, 0)}, {C(2, 0)}, hand}, table, 3);
  StepGame();
  StepGame();
  Form1->Image1MouseDown(ExchangeAllX, ButtonY);
  EXPECT_EQ(F().PhaseStep, StepExchangeAll);
  StepGame();
  EXPECT_EQ(std::vector<int>(F().CardRows[3], F().CardRows[3] + 5), table);
  EXPECT_EQ(std::vector<int>(F().CardRows[4], F().CardRows[4] + 5), hand);
}

// NEXT clears the table for five fresh cards; the same seat must then
// exchange and cannot clear it again.
TEST_F(FiftyOneTest, NextLaysFreshCardsAndTheSameSeatMustExchange) {
  StepGame();
  F().SidePot = 1;
  F().Turn = 3;
  F().PhaseStep = StepChoose;
  const std::vector<int> old(F().CardRows[4], F().CardRows[4] + 5);
  const int stock = static_cast<int>(std::count_if(F().Deck, F().Deck + 53, [](int c) { return c != NoCard; }));
  StepGame();  // draws the stock's rectangle
  Form1->Image1MouseDown(F().StockRect.Left + 10, F().StockRect.Top + 10);
  EXPECT_EQ(F().PhaseStep, StepNext);
  StepGame();
  EXPECT_EQ(std::count_if(F().TablePile, F().TablePile + 53, [](int c) { return c != NoCard; }), 5);
  for (int c : old) EXPECT_NE(std::find(F().TablePile, F().TablePile + 5, c), F().TablePile + 5);
  EXPECT_EQ(std::count_if(F().Deck, F().Deck + 53, [](int c) { return c != NoCard; }), stock - 5);
  StepGame();
  ASSERT_EQ(F().PhaseStep, StepAfterNext);
  Form1->Image1MouseDown(F().StockRect.Left + 10, F().StockRect.Top + 10);
  EXPECT_EQ(F().PhaseStep, StepAfterNext) << "no second NEXT";
  ClickHand(0);
  ClickTable(0);
  EXPECT_EQ(F().PhaseStep, StepExchangeOne);
  // A computer seat after NEXT exchanges too.
  StepGame();
  StepGame();
  EXPECT_EQ(F().Turn, 0);
}

// Once the stock runs out, the cleared table cards become the stock again.
TEST_F(FiftyOneTest, AnEmptyStockIsFormedAgainFromTheClearedCards) {
  TForm1& f = F();
  StepGame();
  f.SidePot = 1;
  f.Turn = 1;
  f.PhaseStep = StepNext;
  // Move all but two stock cards to the cleared pile.
  std::vector<int> stock;
  for (int s = 0; s < 53; ++s)
    if (f.Deck[s] != NoCard) stock.push_back(f.Deck[s]);
  std::fill(std::begin(f.Deck), std::end(f.Deck), NoCard);
  f.Deck[0] = stock[0];
  f.Deck[1] = stock[1];
  std::copy(stock.begin() + 2, stock.end(), f.TablePile);
  const KitGame kit = BluffKit(FiftyOne);
  ASSERT_EQ(PlacesFault(kit), "");
  StepGame();
  EXPECT_EQ(PlacesFault(kit), "");
  for (int t = 0; t < 5; ++t) EXPECT_NE(f.CardRows[4][t], NoCard);
  EXPECT_EQ(f.PhaseStep, StepAfterNext);
}

// A hand of 51 ends the game at once; after a STOP each other seat has one
// more turn, even past 51.
TEST_F(FiftyOneTest, FiftyOneEndsAtOnceUnlessAStopCountdownRuns) {
  const std::vector<int> fifty = {C(0, RankAce), C(0, RankKing), C(0, RankQueen), C(0, RankJack),
                                  C(0, RankTen)};
  const std::vector<int> low = {C(1, 0), C(2, 1), C(3, 2), C(1, 3), C(2, 4)};
  SetTable({fifty, low, low, low}, low, 0);
  F().PhaseStep = StepAfterExchange;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[0]);

  ASSERT_TRUE(DealToPlay(FiftyOne));
  SetTable({fifty, low, low, low}, low, 0);
  F().TrumpSuit = 3;  // two turns after the STOP
  F().PhaseStep = StepAfterExchange;
  StepGame();
  EXPECT_EQ(F().Phase, PhasePlay);
  EXPECT_EQ(F().TrumpSuit, 2);
  EXPECT_EQ(F().Turn, 1);
  F().PhaseStep = StepAfterExchange;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve) << "after the third turn";
}

// The human's STOP: lit by its button, called after his exchange; the three
// others then exchange once each and the hand ends.
TEST_F(FiftyOneTest, TheHumansStopGivesTheOthersOneTurnEach) {
  const std::vector<int> low = {C(1, 0), C(2, 1), C(3, 2), C(1, 3), C(2, 4)};
  SetTable({low, low, low, {C(0, RankAce), C(0, RankKing), C(0, RankQueen), C(1, 5), C(2, 6)}},
           {C(0, RankJack), C(1, 7), C(2, 8), C(3, 9), C(3, 10)}, 3);
  StepGame();
  StepGame();
  Form1->Image1MouseDown(StopX, ButtonY);
  EXPECT_EQ(F().HandFlag, 1);
  Form1->Image1MouseDown(StopX, ButtonY);
  EXPECT_EQ(F().HandFlag, 0);
  Form1->Image1MouseDown(StopX, ButtonY);
  ClickHand(3);
  ClickTable(0);
  StepGame();  // the exchange
  StepGame();  // after it: STOP
  EXPECT_EQ(F().PhaseStep, StepStop);
  EXPECT_EQ(F().Turn, 0);
  StepGame();
  EXPECT_EQ(F().TrumpSuit, 4);
  int turns = 0;
  while (F().Phase == PhasePlay && turns < 3000) {
    const int turn = F().Turn;
    StepGame();
    if (F().Turn != turn) ++turns;
  }
  EXPECT_EQ(F().Phase, PhaseResolve);
  EXPECT_EQ(turns, 2) << "seats 0 and 1 pass the turn on; the hand ends after seat 2";
  EXPECT_EQ(F().TrumpSuit, 1);
}

// Equal best values go to the lower computer seat, never to the human.
TEST_F(FiftyOneTest, EqualBestValuesGoToTheLowerComputerSeat) {
  const std::vector<int> a = {C(0, RankAce), C(0, RankKing), C(1, 0), C(2, 0), C(3, 0)};
  const std::vector<int> b = {C(1, RankAce), C(1, RankKing), C(0, 0), C(2, 1), C(3, 1)};
  const std::vector<int> low = {C(1, 2), C(2, 2), C(3, 2), C(0, 2), C(1, 3)};
  struct Case {
    std::vector<std::vector<int>> hands;
    int winner;
  } cases[] = {{{low, a, low, a}, 1}, {{low, low, b, b}, 2}, {{low, low, low, a}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.winner);
    ASSERT_TRUE(DealToPlay(FiftyOne));
    SetTable(c.hands, low, 0);
    F().Phase = PhaseResolve;
    StepGame();
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(F().Phase, c.winner == 3 ? PhaseWon : PhaseLost);
  }
}

TEST_F(FiftyOneTest, AComputerTakesTheJokerOrAHighCardOfItsBestSuit) {
  const std::vector<int> hand = {C(0, RankNine), C(0, RankEight), C(1, RankTwo), C(2, RankKing),
                                 C(0, RankTwo)};
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    RandomSeed(seed);
    SetTable({hand, {}, {}, {}}, {C(1, RankFive), JokerCode, C(0, RankAce), C(2, 3), C(3, 3)}, 0,
             0);
    EXPECT_EQ(FiftyOneChooseExchange(0, 0), 0);
    EXPECT_EQ(F().RowRaised[4][1], 1) << "the joker";
    EXPECT_EQ(F().RowRaised[0][3], 1) << "the king of the worst suit goes";
    RandomSeed(seed);
    SetTable({hand, {}, {}, {}}, {C(1, RankFive), C(0, RankQueen), C(0, RankAce), C(2, 3), C(3, 3)},
             0, 0);
    EXPECT_EQ(FiftyOneChooseExchange(0, 0), 0);
    EXPECT_EQ(F().RowRaised[4][2], 1) << "the ace of spades before the queen";
  }
}

}  // namespace
