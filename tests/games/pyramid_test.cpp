#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"
#include "kit/card_names.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

int SlotX(int i) { return 30 + 60 * (i - 21); }  // bottom row
constexpr int BottomY = 270;

using PyramidTest = HostFixture;

TEST_F(PyramidTest, TheDealBuildsThePyramidCardByCard) {
  Select(1);
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }));
  Click(300, 200);
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseDeal && f().PhaseStep == DealStepAfter(3); }));
  // The apex (its top, above row 1) and row 1 stay on the table while later
  // cards come out; the bottom row is not dealt yet.
  auto bare = [&](int x, int y) {
    return f().TableBackBuffer->pixel(x, y) == f().TableBackground->pixel(x, y);
  };
  EXPECT_FALSE(bare(236, 45)) << "apex";
  EXPECT_FALSE(bare(200, 125)) << "slot 1";
  EXPECT_FALSE(bare(260, 125)) << "slot 2";
  EXPECT_TRUE(bare(415, 320)) << "slot 27";
}

// A pyramid whose bottom row (slots 21..27, all free) holds `bottom` and
// whose upper slots hold other cards; the waste holds `waste`.
void LayOut(std::initializer_list<int> bottom, int waste) {
  ASSERT_TRUE(DealToPlay(1));
  std::vector<int> used(bottom);
  used.push_back(waste);
  int next = 0;
  auto fresh = [&] {
    for (;; ++next)
      if (std::find(used.begin(), used.end(), next) == used.end()) return next++;
  };
  int i = 21;
  for (int c : bottom) F().Layout[i++] = c;
  for (; i < 28; ++i) F().Layout[i] = fresh();
  for (int s = 0; s < 21; ++s) F().Layout[s] = fresh();
  F().TablePile[0] = waste;
  for (int s = 0; s < 28; ++s) F().LayoutRaised[s] = F().LayoutHints[s] = 0;
  F().TablePileRaised[0] = F().TablePileHints[0] = 0;
}

void Resolve() {
  F().Phase = PhaseResolve;
  F().PhaseStep = ResolveShow;
  StepGame();
  StepGame();
}

TEST_F(PyramidTest, SelectionsResolveByTheirValues) {
  struct Case {
    const char* name;
    std::vector<int> selectedSlots;  // 21.. bottom row, 28 = the waste
    std::vector<int> removed, kept;  // slots
    std::vector<int> stillSelected;
  };
  // Bottom row: Q, A, J, 2, K, 5, 6; waste: the king of hearts.
  const std::vector<Case> cases = {
      {"queen and ace add up to 26", {21, 22}, {21, 22}, {}, {}},
      {"jack and two add up to 13", {23, 24}, {23, 24}, {}, {}},
      {"queen and king: only the king goes", {21, 25}, {25}, {21}, {}},
      {"a king goes alone, the other card is deselected", {25, 26}, {25}, {26}, {}},
      {"a lone card other than a king stays selected", {26}, {}, {26}, {26}},
      {"two cards not adding up are both deselected", {26, 27}, {}, {26, 27}, {}},
      {"a waste king is removed when selected", {28}, {28}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayOut({Card("QS"), Card("AS"), Card("JS"), Card("2S"), Card("KS"), Card("5S"),
            Card("6S")},
           Card("KH"));
    for (int s : c.selectedSlots)
      (s == 28 ? F().TablePileRaised[0] : F().LayoutRaised[s]) = 1;
    Resolve();
    auto card = [](int s) { return s == 28 ? F().TablePile[0] : F().Layout[s]; };
    for (int s : c.removed) EXPECT_EQ(card(s), NoCard) << "slot " << s;
    for (int s : c.kept) EXPECT_NE(card(s), NoCard) << "slot " << s;
    for (int s = 21; s < 28; ++s) {
      const bool sel = std::count(c.stillSelected.begin(), c.stillSelected.end(), s);
      EXPECT_EQ(F().LayoutRaised[s], sel ? 1 : 0) << "slot " << s;
    }
    EXPECT_EQ(F().Phase, PhaseCheckEnd);
  }
}

TEST_F(PyramidTest, ThreeSelectedClearThePyramidButKeepTheWasteSelected) {
  LayOut({Card("QS"), Card("AS"), Card("JS"), Card("2S"), Card("5S"), Card("6S"),
          Card("7S")},
         Card("9H"));
  F().LayoutRaised[21] = F().LayoutRaised[22] = F().TablePileRaised[0] = 1;
  F().LayoutHints[23] = F().TablePileHints[0] = 1;
  Resolve();
  for (int s = 0; s < 28; ++s) {
    EXPECT_EQ(F().LayoutRaised[s], 0);
    EXPECT_EQ(F().LayoutHints[s], 0);
    EXPECT_NE(F().Layout[s], NoCard);
  }
  EXPECT_EQ(F().TablePileRaised[0], 1);
  EXPECT_EQ(F().TablePileHints[0], 0);
}

TEST_F(PyramidTest, HintNeverProposesAWasteKingAndDropsTheSelection) {
  // Values 2 to 6: nothing pairs in the bottom row; only the waste king
  // could go.
  LayOut({Card("2S"), Card("3S"), Card("4S"), Card("5S"), Card("6S"), Card("2H"), Card("3H")},
         Card("KH"));
  F().LayoutRaised[21] = 1;
  UpdatePyramidFree();
  EXPECT_EQ(PyramidMoveExists(), 0);
  F().Hint1Click();
  EXPECT_EQ(F().MoveResult, 0);
  EXPECT_EQ(F().LayoutRaised[21], 0);
  EXPECT_EQ(F().TablePileHints[0], 0);
  // A pair with the waste: the first free slot that pairs is marked.
  F().TablePile[0] = Card("JH");  // jack 11 + two 2
  F().Hint1Click();
  EXPECT_EQ(F().MoveResult, 1);
  EXPECT_EQ(F().LayoutHints[21], 1);
  EXPECT_EQ(F().TablePileHints[0], 1);
}

TEST_F(PyramidTest, ClickTogglesOnlyFreeCards) {
  ASSERT_TRUE(DealToPlay(1));
  // The apex is covered: a click on it changes nothing.
  Press(215, 35);
  EXPECT_EQ(F().Phase, PhasePlay);
  EXPECT_EQ(F().LayoutRaised[0], 0);
  const int card = F().Layout[21];
  Press(SlotX(21) + 5, BottomY + 60);
  if (CardRank(card) == RankKing) return;  // removed at once on the resolve
  EXPECT_EQ(F().LayoutRaised[21], 1);
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepUntilSettled();
  EXPECT_EQ(F().LayoutRaised[21], 1) << "a lone card stays selected";
  Press(SlotX(21) + 5, BottomY + 60);
  StepUntilSettled();
  EXPECT_EQ(F().LayoutRaised[21], 0);
}

TEST_F(PyramidTest, StockTurnsThenRedealsOnceThenIsDone) {
  ASSERT_TRUE(DealToPlay(1));
  const HitRect stock = F().StockRect;
  const int sx = stock.Left + 10, sy = stock.Top + 10;
  for (int turn = 0; turn < 24; ++turn) ClickAndSettle(sx, sy);
  ASSERT_EQ(F().Deck[0], NoCard);
  ASSERT_EQ(F().RedealsLeft, 1);
  // The redeal gathers every passed card, and removed ones with them.
  int spare = 0;
  for (int i = 0; i < 52; ++i) spare += F().SparePile[i] != NoCard;
  EXPECT_EQ(spare, 23);
  ClickAndSettle(sx, sy);
  EXPECT_EQ(F().RedealsLeft, 0);
  int stockCount = 0;
  for (int i = 0; i < 52; ++i) stockCount += F().Deck[i] != NoCard;
  EXPECT_EQ(stockCount, 23);
  EXPECT_NE(F().TablePile[0], NoCard);
  for (int turn = 0; turn < 23; ++turn) ClickAndSettle(sx, sy);
  ASSERT_EQ(F().Deck[0], NoCard);
  // The stock is used up and the redeal gone: a click there does nothing.
  if (F().Phase == PhasePlay) {
    const int waste = F().TablePile[0];
    Press(sx, sy);
    EXPECT_EQ(F().Phase, PhasePlay);
    EXPECT_EQ(F().TablePile[0], waste);
  }
}

TEST_F(PyramidTest, EndTestWinsOnTheApexAndLosesOnlyWhenNothingIsLeft) {
  LayOut({Card("2S"), Card("3S"), Card("4S"), Card("5S"), Card("6S"), Card("2H"), Card("3H")},
         Card("6H"));
  // With stock or a redeal left play goes on even without a move.
  F().Phase = PhaseCheckEnd;
  StepGame();
  EXPECT_EQ(F().Phase, PhasePlay);
  for (int& c : F().Deck) c = NoCard;
  F().RedealsLeft = 0;
  F().Phase = PhaseCheckEnd;
  const int deals = F().SelectionDeals, wins = F().SelectionWins;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  // The apex gone is a win, counted once.
  F().Layout[0] = NoCard;
  F().Phase = PhaseCheckEnd;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWon);
  EXPECT_EQ(F().SelectionWins, wins + 1);
  EXPECT_EQ(F().SelectionDeals, deals);
}

}  // namespace
