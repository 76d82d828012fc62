// Klondike (15) and Whitehead (27): drops, the stock, the finder and the end
// test.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "games/solitaire/tableau.h"
#include "tableau_test_util.h"

namespace {

class KlondikeTest : public HostFixture {
 protected:
  // A play position laid out by hand, with an empty stock and waste.
  void Position(int game) {
    Select(game);
    StartDeal(*this);
    ClearCards();
    f().RedealsLeft = 0;
    f().LeadSuit = 0;
  }
  // Centre of slot k of column c.
  static int X(int c) { return 7 + 53 * c + 26; }
  static int Y(int k) { return 15 + 20 * k + 10; }
};

TEST(KlondikeRules, ColumnAndFoundationOrder) {
  TableauRules alt, same;
  same.SameColour = true;
  struct Case { const char* x; const char* t; bool alt, same; } cases[] = {
      {"Qh", "Ks", true, false}, {"Qs", "Kc", false, true}, {"Ah", "2s", true, false},
      {"Ks", "Ah", true, false}, {"Kh", "Ad", false, true}, {"2s", "Ah", false, false},
      {"Js", "Kh", false, false}, {"As", "Kh", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TableauFits(alt, Card(c.x), Card(c.t)), c.alt) << c.x << " on " << c.t;
    EXPECT_EQ(TableauFits(same, Card(c.x), Card(c.t)), c.same) << c.x << " on " << c.t;
  }
  HeadlessHost h(15);
  for (int i = 0; i < 4; ++i) h.f().Foundations[i] = NoCard;
  EXPECT_EQ(FoundationFor(Card("Ad")), 2);
  EXPECT_EQ(FoundationFor(Card("2d")), -1);
  h.f().Foundations[2] = Card("Ad");
  EXPECT_EQ(FoundationFor(Card("2d")), 2);
  EXPECT_EQ(FoundationFor(Card("3d")), -1);
  h.f().Foundations[2] = Card("Kd");
  EXPECT_EQ(FoundationFor(Card("Ad")), -1);
}

TEST_F(KlondikeTest, RunDroppedOnIllegalTargetOnOriginAndLegalTarget) {
  Position(15);
  SetColumn(0, {"Kh", "9h", "8s"}, 1);
  SetColumn(1, {"Ts"});
  SetColumn(2, {"Th"});
  const auto origin = Column(0);
  Drag(X(0), Y(1), X(2), Y(0) + 20);  // 9h on the red ten: refused
  Settle(*this);
  EXPECT_EQ(Column(0), origin);
  EXPECT_EQ(f().RowFaceUp[0][0], 0);
  Drag(X(0), Y(1), X(0), Y(0) + 5);  // back on its own column
  Settle(*this);
  EXPECT_EQ(Column(0), origin);
  EXPECT_EQ(f().RowFaceUp[0][0], 0);
  Drag(X(0), Y(1), X(1), Y(0) + 20);  // 9h 8s on the black ten
  Settle(*this);
  EXPECT_EQ(Column(1), Cards({"Ts", "9h", "8s"}));
  EXPECT_EQ(Column(0), Cards({"Kh"}));
  EXPECT_EQ(f().RowFaceUp[0][0], 1);  // the card laid open turns up
  EXPECT_EQ(f().CardRows[7][0], NoCard);
}

TEST_F(KlondikeTest, SingleCardGoesToItsFoundationWhereverReleased) {
  Position(15);
  SetColumn(0, {"Ah"});
  SetColumn(1, {"2s"});
  SetColumn(2, {"As", "Kh"});
  Drag(X(0), Y(0), X(1), Y(0) + 20);  // over a two that would take it
  Settle(*this);
  EXPECT_EQ(f().Foundations[1], Card("Ah"));
  EXPECT_EQ(Column(1), Cards({"2s"}));
  Drag(X(2), Y(0), 300, 300);  // a run never goes to a foundation
  Settle(*this);
  EXPECT_EQ(f().Foundations[0], NoCard);
  EXPECT_EQ(Column(2), Cards({"As", "Kh"}));
}

TEST_F(KlondikeTest, EmptyColumnTakesOnlyAKing) {
  Position(15);
  SetColumn(0, {"Qs"});
  SetColumn(1, {"Kd", "Qs"});
  SetColumn(2, {});
  f().Deck[0] = Card("2c");  // a stock card: play goes on whatever the table offers
  Drag(X(0), Y(0), X(2), Y(0));
  Settle(*this);
  EXPECT_EQ(Column(2), std::vector<int>{});
  Drag(X(1), Y(0), X(2), Y(0));
  Settle(*this);
  EXPECT_EQ(Column(2), Cards({"Kd", "Qs"}));
}

TEST_F(KlondikeTest, StockTurnsThreeAndRedealsInTheOrderFirstTurned) {
  Position(15);
  for (int c = 0; c < 7; ++c) SetColumn(c, {"Kd"});  // nothing to move
  const auto stock = Cards({"5c", "6c", "7c", "8c", "9c"});
  for (size_t i = 0; i < stock.size(); ++i) f().Deck[i] = stock[i];
  f().RedealsLeft = 2;
  Step();  // redrawn: the stock's place is known
  const int sx = 540, sy = 320;
  Click(sx, sy);
  Settle(*this);
  EXPECT_EQ(f().TablePile[0], Card("7c"));
  EXPECT_EQ(f().TablePile[2], Card("5c"));
  Click(sx, sy);
  Settle(*this);
  EXPECT_EQ(f().TablePile[0], Card("9c"));
  EXPECT_EQ(f().TablePile[2], NoCard);
  EXPECT_EQ(f().SparePile[0], Card("7c"));
  Click(sx, sy);  // empty stock: the redeal, then the first three again
  Settle(*this);
  EXPECT_EQ(f().RedealsLeft, 1);
  EXPECT_EQ(f().TablePile[0], Card("7c"));
  EXPECT_EQ(f().Deck[0], Card("8c"));
  EXPECT_EQ(f().Deck[1], Card("9c"));
  EXPECT_EQ(f().SparePile[0], NoCard);
}

// A move whose card lies on a face-down card of the target's colour and
// rank lays that card open: the finder offers it and no end test loses.
TEST_F(KlondikeTest, MoveOffAFaceDownTwinIsNeverPointless) {
  for (int game : {15, 27}) {
    Position(game);
    SetColumn(0, {game == 15 ? "7d" : "7c", "6s"}, 1);
    SetColumn(1, {game == 15 ? "7h" : "7s"});
    for (int c = 2; c < 7; ++c) SetColumn(c, {"Kd"});
    Hint();
    EXPECT_EQ(f().RowHints[0][1], 1) << game;
    EXPECT_EQ(f().RowHints[1][0], 1) << game;
    EndTestsUntilLost(*this, 8);
    ASSERT_EQ(f().Phase, PhasePlay);  // none of them lost
  }
}

// A move off a face-down twin is left to the end: while the usual search
// finds another move, that one is the finder's choice.
TEST_F(KlondikeTest, FinderKeepsItsChoiceOverAFaceDownTwin) {
  Position(15);
  SetColumn(0, {"7h"});
  SetColumn(1, {"7d", "6s"}, 1);  // 6s onto 7h would only lay open a twin
  SetColumn(2, {"9h"});
  SetColumn(3, {"Ks", "8c"}, 1);
  for (int c = 4; c < 7; ++c) SetColumn(c, {"Kd"});
  Hint();
  EXPECT_EQ(f().RowHints[3][1], 1);
  EXPECT_EQ(f().RowHints[2][0], 1);
  EXPECT_EQ(f().RowHints[1][1], 0);
}

// An ace with a king on it may go onto a two; with nothing else left the
// deal is not lost and the auto player makes that move.
TEST_F(KlondikeTest, AceRunOntoATwoKeepsTheDealAlive) {
  Position(15);
  SetColumn(0, {"5d", "Ah", "Ks"}, 1);
  SetColumn(1, {"2s"});
  const char* still[] = {"9c", "9s", "Jc", "Js", "4c"};
  for (int c = 2; c < 7; ++c) SetColumn(c, {still[c - 2]});
  Hint();
  EXPECT_EQ(f().RowHints[0][1], 1);
  EXPECT_EQ(f().RowHints[1][0], 1);
  f().Phase = PhaseCheckEnd;
  Step();
  ASSERT_EQ(f().Phase, PhasePlay);
  f().AutoPlayStep = 5;
  Step();  // the auto player's move
  f().AutoPlayStep = 0;
  EXPECT_EQ(Column(1), Cards({"2s", "Ah", "Ks"}));
  EXPECT_EQ(Column(0), Cards({"5d"}));
}

// Only shift moves and nothing else: play goes on for five end tests, the
// sixth phase-5 test loses.
TEST_F(KlondikeTest, ShiftOnlyTableIsLostAtTheSixthEndTest) {
  Position(15);
  SetColumn(0, {"7h", "6s"});
  SetColumn(1, {"7d"});
  const char* still[] = {"9c", "9s", "Jc", "Js", "4c"};
  for (int c = 2; c < 7; ++c) SetColumn(c, {still[c - 2]});
  EXPECT_EQ(EndTestsUntilLost(*this), 6);
}

// Auto-play switched on while the player holds cards waits for the drop:
// no move is made around the held cards, none is lost.
TEST_F(KlondikeTest, AutoPlayWaitsForTheHeldCards) {
  for (int game : {15, 27}) {
    Position(game);
    SetColumn(0, {"Kc", "9h"});
    SetColumn(1, {"Ts"});
    SetColumn(2, {"Ah"});
    MouseDown(X(0), Y(1));
    ASSERT_EQ(f().CardRows[7][0], Card("9h")) << game;
    f().AutoPlayStep = 5;
    RunTicks(5);
    EXPECT_EQ(f().Phase, PhasePlay) << game;
    EXPECT_EQ(f().Foundations[1], NoCard) << game;
    f().AutoPlayStep = 0;
    MouseUp(X(0), Y(0));
    Settle(*this);
    EXPECT_EQ(Column(0), Cards({"Kc", "9h"})) << game;
  }
}

// A hint asked for while a run is held does not lay open the card the run
// lay on; dropped back, the run covers it face down as before.
TEST_F(KlondikeTest, HintDuringADragLaysNothingOpen) {
  Position(15);
  SetColumn(0, {"Kh", "9h", "8s"}, 2);
  SetColumn(1, {"9d"});
  MouseDown(X(0), Y(2));
  ASSERT_EQ(f().CardRows[7][0], Card("8s"));
  Hint();
  EXPECT_EQ(f().RowFaceUp[0][1], 0);
  MouseUp(X(0), Y(0));
  Settle(*this);
  EXPECT_EQ(Column(0), Cards({"Kh", "9h", "8s"}));
  EXPECT_EQ(f().RowFaceUp[0][1], 0);
}

TEST_F(KlondikeTest, WhiteheadMovesAMiddleCardWithWhatLiesOnIt) {
  Position(27);
  SetColumn(0, {"Kc", "9h", "5c", "2d"});
  SetColumn(1, {"Td"});
  SetColumn(2, {"Ts"});
  Drag(X(0), Y(1), X(2), Y(0) + 20);  // other colour: refused
  Settle(*this);
  EXPECT_EQ(Column(0), Cards({"Kc", "9h", "5c", "2d"}));
  Drag(X(0), Y(1), X(1), Y(0) + 20);
  Settle(*this);
  EXPECT_EQ(Column(1), Cards({"Td", "9h", "5c", "2d"}));
  EXPECT_EQ(Column(0), Cards({"Kc"}));
}

}  // namespace
