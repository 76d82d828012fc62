// Muggins (game 73): where a computer seat and the human place a card, the
// "Muggins" penalty, aces, stocks refilled from the piles and the first seat
// out. Auto-play, random input and the card count (the centre piles keeping
// only their tops) are the test of every built game's (every_game_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/muggins.h"
#include "games/four_player/shedding/rules.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }

using Cards = std::vector<CardCode>;

class MugginsTest : public HostFixture {
 protected:
  void Deal() { ASSERT_TRUE(DealToPlay(73)); }

  // Stocks (top first), piles (top first) and the centre tops; play at
  // StepTurnUp.
  void SetLayout(std::vector<Cards> stocks, std::vector<Cards> piles, const Cards& centre,
                 int turn) {
    TForm1& f = F();
    stocks.resize(4);
    piles.resize(4);
    for (int r = 0; r < 8; ++r) {
      std::fill(f.CardRows[r], f.CardRows[r] + 53, NoCard);
      std::fill(f.RowFaceUp[r], f.RowFaceUp[r] + 53, r >= 4 ? 1 : 0);
    }
    for (int s = 0; s < 4; ++s) {
      std::copy(stocks[s].begin(), stocks[s].end(), f.CardRows[s]);
      std::copy(piles[s].begin(), piles[s].end(), f.CardRows[4 + s]);
    }
    for (int i = 0; i < 4; ++i) f.TablePile[i] = i < int(centre.size()) ? centre[i] : NoCard;
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = StepTurnUp;
  }
  // Row r from slot 0 up to its first empty slot.
  Cards Row(int r) const {
    Cards out;
    for (int i = 0; i < 53 && F().CardRows[r][i] != NoCard; ++i) out.push_back(F().CardRows[r][i]);
    return out;
  }
};

TEST_F(MugginsTest, DealsFourFaceDownStocksOfThirteen) {
  Deal();
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(Row(s).size(), 13u);
    EXPECT_EQ(F().RowFaceUp[s][0], 0);
    EXPECT_TRUE(Row(4 + s).empty());
  }
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(F().RowCounts[3] + F().RowCounts[7], 13) << "the table shows the stacks";
}

// A computer seat: the centre first, then the first pile after it that
// takes the card (the human's too, any suit, the ace low), then its own.
TEST_F(MugginsTest, AComputerSeatPlacesOnTheCentreThenDumpsThenKeeps) {
  Deal();
  const CardCode two = Card(S, RankTwo), seven = Card(D, RankSeven), king = Card(S, RankKing);
  struct Case {
    const char* what;
    CardCode card;
    std::vector<Cards> piles;
    Cards centre;
    int row;  // where the card must lie on top: 4 to 7 a pile, -1 the centre
  } cases[] = {
      {"the centre before a dump", two, {{}, {}, {Card(H, RankThree)}, {}},
       {Card(S, RankAce)}, -1},
      {"a centre pile of another suit", two, {{}, {}, {Card(H, RankThree)}, {}},
       {Card(H, RankAce)}, 6},
      {"the first seat after it", seven, {{}, {}, {Card(C, RankEight)}, {Card(S, RankSix)}},
       {}, 6},
      {"the human's pile", seven, {{}, {}, {}, {Card(S, RankSix)}}, {}, 7},
      {"round to seat 0", king, {{Card(D, RankQueen)}, {}, {Card(H, RankAce)}, {}}, {}, 4},
      {"a king is not dumped on an ace", king, {{}, {}, {Card(H, RankAce)}, {}}, {}, 5},
      {"a two is dumped on an ace", two, {{}, {}, {Card(H, RankAce)}, {}}, {}, 6},
      {"its own pile is no dump", seven, {{}, {Card(H, RankSix)}, {}, {}}, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLayout({{}, {c.card, Card(C, RankNine)}, {}, {}}, c.piles, c.centre, 1);
    F().RowFaceUp[1][0] = 1;
    MugginsComputerMove(1);
    EXPECT_EQ(Row(1), Cards{Card(C, RankNine)});
    EXPECT_EQ(F().RowFaceUp[1][0], 0) << "the stock is turned down again";
    if (c.row < 0) {
      EXPECT_EQ(F().TablePile[0], c.card);
    } else {
      EXPECT_EQ(F().CardRows[c.row][0], c.card);
    }
  }
}

// The human: a centre play before a dump before his own pile; any other
// place for the card is "Muggins".
TEST_F(MugginsTest, TheHumanMustPlaceOnTheCentreThenDumpThenOwnPile) {
  Deal();
  const CardCode two = Card(S, RankTwo), seven = Card(D, RankSeven);
  const std::vector<Cards> dumpOnSeat1 = {{Card(C, RankFive)}, {Card(C, RankEight)}, {}, {}};
  struct Spot {
    int x, y;
  };
  const Spot own{200, 290}, seat0{200, 50}, seat1{200, 130}, seat2{200, 210},
      centre0{385, 80}, centre1{440, 80}, beside{300, 380};
  struct Case {
    const char* what;
    CardCode card;
    std::vector<Cards> piles;
    Cards centre;
    Spot click;
    int step;  // StepPlaced, StepMuggins, or StepPlace: nothing
    int row;   // where a placed card lies on top: a row, or -1 the first centre pile
  } cases[] = {
      {"the centre play", two, {{Card(H, RankThree)}, {}, {}, {}}, {Card(S, RankAce)}, centre0,
       StepPlaced, -1},
      {"a dump that misses the centre",
       two,
       {{Card(H, RankThree)}, {}, {}, {}},
       {Card(S, RankAce)},
       seat0,
       StepMuggins,
       0},
      {"the own pile that misses the centre", two, {}, {Card(S, RankAce)}, own, StepMuggins, 0},
      {"the dump", seven, dumpOnSeat1, {}, seat1, StepPlaced, 5},
      {"the own pile that misses a dump", seven, dumpOnSeat1, {}, own, StepMuggins, 0},
      {"a pile that does not take it", seven, dumpOnSeat1, {}, seat0, StepMuggins, 0},
      {"an empty pile", seven, dumpOnSeat1, {}, seat2, StepMuggins, 0},
      {"an empty centre place", seven, dumpOnSeat1, {}, centre1, StepMuggins, 0},
      {"the own pile with nothing else", seven, {}, {Card(S, RankAce)}, own, StepPlaced, 7},
      {"a centre pile of another suit", seven, {}, {Card(S, RankSix)}, centre0, StepMuggins, 0},
      {"the bare table", seven, {}, {}, beside, StepPlace, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLayout({{Card(C, RankTwo)}, {Card(C, RankThree)}, {Card(C, RankFour)},
               {c.card, Card(H, RankNine)}},
              c.piles, c.centre, 3);
    StepGame();  // the card is turned up
    ASSERT_EQ(F().PhaseStep, StepPlace);
    ASSERT_EQ(F().RowFaceUp[3][0], 1);
    F().Image1MouseDown(c.click.x, c.click.y);
    EXPECT_EQ(F().PhaseStep, c.step);
    if (c.step == StepPlaced) {
      EXPECT_EQ(Row(3), Cards{Card(H, RankNine)});
      EXPECT_EQ(F().RowFaceUp[3][0], 0);
      EXPECT_EQ(c.row < 0 ? F().TablePile[0] : F().CardRows[c.row][0], c.card);
    } else {
      EXPECT_EQ(Row(3)[0], c.card) << "the card stays where it was";
    }
  }
}

// "Muggins": each computer seat puts the top card of its stock (refilled
// from its pile when empty) on the human's pile, and the human places the
// same card again.
TEST_F(MugginsTest, MugginsCostsACardFromEachComputerSeat) {
  Deal();
  F().SoundOut = 1;
  F().AppActive = 1;
  const CardCode two = Card(S, RankTwo);
  SetLayout({{Card(C, RankFive), Card(C, RankSix)}, {}, {Card(D, RankNine), Card(D, RankFour)},
             {two, Card(H, RankNine)}},
            {{}, {Card(H, RankKing), Card(H, RankJack)}, {}, {Card(D, RankQueen)}},
            {Card(S, RankAce)}, 3);
  StepGame();
  MouseDown(200, 290);  // his own pile: the centre play is missed
  ASSERT_EQ(F().PhaseStep, StepMuggins);
  platform.sounds.clear();
  StepGame();
  EXPECT_EQ(platform.sounds, std::vector<int>{SoundScore});
  for (int step = StepPenaltyFirst; step <= StepPlaceAgain; ++step) {
    ASSERT_EQ(F().PhaseStep, step);
    StepGame();
  }
  // Seat 1's pile turned over: its bottom card comes first.
  EXPECT_EQ(Row(7), (Cards{Card(D, RankNine), Card(H, RankJack), Card(C, RankFive),
                           Card(D, RankQueen)}));
  EXPECT_EQ(Row(0), Cards{Card(C, RankSix)});
  EXPECT_EQ(Row(1), Cards{Card(H, RankKing)});
  EXPECT_EQ(Row(2), Cards{Card(D, RankFour)});
  EXPECT_EQ(F().Turn, 3);
  StepGame();  // the same card turned up again
  EXPECT_EQ(F().PhaseStep, StepPlace);
  EXPECT_EQ(Row(3)[0], two);
  F().Image1MouseDown(385, 80);
  EXPECT_EQ(F().TablePile[0], two);
}

TEST_F(MugginsTest, AcesGoToTheCentreByThemselves) {
  Deal();
  SetLayout({{Card(H, RankAce), Card(C, RankAce), Card(D, RankFive)},
             {Card(S, RankSix)},
             {Card(S, RankSeven)},
             {Card(S, RankEight)}},
            {}, {Card(S, RankAce)}, 0);
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepAce);
  StepGame();
  EXPECT_EQ(F().TablePile[1], Card(H, RankAce));
  StepGame();
  StepGame();
  EXPECT_EQ(F().TablePile[2], Card(C, RankAce));
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepPlace) << "the same seat turns up its next card";
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(Row(0), Cards{Card(D, RankFive)});
}

TEST_F(MugginsTest, AnEmptyStockIsThePileTurnedOver) {
  Deal();
  SetLayout({{}, {Card(S, RankSix)}, {Card(S, RankSeven)}, {Card(S, RankEight)}},
            {{Card(C, RankThree), Card(D, RankNine), Card(H, RankKing)}}, {}, 0);
  StepGame();
  EXPECT_EQ(Row(0), (Cards{Card(H, RankKing), Card(D, RankNine), Card(C, RankThree)}));
  EXPECT_TRUE(Row(4).empty());
  EXPECT_EQ(F().RowFaceUp[0][0], 1);
}

// The first seat with no cards wins: the first computer seat out, else the
// human.
TEST_F(MugginsTest, TheFirstSeatOutWins) {
  const Cards one{Card(S, RankNine)};
  struct Case {
    std::vector<Cards> stocks, piles;
    int winner;
  } cases[] = {
      {{one, {}, one, one}, {{}, {}, {}, {}}, 1},
      {{one, {}, {}, one}, {{}, {}, {}, {}}, 1},
      {{one, one, {}, {}}, {{}, {}, {}, {}}, 2},
      {{one, one, one, {}}, {{}, {}, {}, {}}, 3},
      {{one, one, one, {}}, {{}, {}, {}, one}, -1},
  };
  for (const Case& c : cases) {
    Deal();
    SetLayout(c.stocks, c.piles, {}, 0);
    const int coins = F().Coin;
    StepGame();
    if (c.winner < 0) {
      EXPECT_EQ(F().Phase, PhasePlay);
      continue;
    }
    ASSERT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(F().Phase, c.winner == 3 ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (c.winner == 3 ? 1 : 0));
    if (c.winner != 3) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.winner]);
    }
  }
}

}  // namespace
