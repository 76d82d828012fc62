// Gaps (8): drops into gaps, the deal's pauses, the re-shuffle and its
// re-deal.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "engine/engine.h"
#include "games/solitaire/rules.h"
#include "tableau_test_util.h"

namespace {

class GapsTest : public HostFixture {
 protected:
  GapsTest() { Select(8); }
  int& Slot(int r, int c) { return f().AuxRows[r][c]; }
  // Every row in order from its two to its king, the gaps at the end.
  void Solved() {
    StartDeal(*this);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 12; ++c) Slot(r, c) = r * 13 + c;
      Slot(r, 12) = NoCard;
    }
  }
  void Move(int r0, int c0, int r1, int c1) {
    Slot(r1, c1) = Slot(r0, c0);
    Slot(r0, c0) = NoCard;
  }
  static int X(int c) { return 20 + 41 * c + 30; }
  static int Y(int r) { return 30 + 80 * r + 30; }
  int CardsInLayout() {
    int n = 0;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 13; ++c) n += Slot(r, c) != NoCard;
    return n;
  }
};

TEST_F(GapsTest, DealPausesFourStepsBeforeTheAcesGoOut) {
  RunUntil([&] { return f().Phase == PhaseWaitStart; });
  Click(300, 200);
  RunUntil([&] { return f().Phase == PhaseDeal; });
  int steps = 0;
  while (f().Phase == PhaseDeal && steps < 100) {
    Step();
    ++steps;
  }
  EXPECT_EQ(steps, 56);
  EXPECT_EQ(CardsInLayout(), 48);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 13; ++c) EXPECT_TRUE(Slot(r, c) == NoCard || CardRank(Slot(r, c)) != RankAce);
}

TEST_F(GapsTest, TwosGoToFirstColumnGaps) {
  Solved();
  Move(0, 0, 1, 12);  // 2s
  Move(2, 0, 3, 12);  // 2d
  // Released on the third row's first place: there, not in the first gap.
  Drag(X(12) + 10, Y(3), 40, Y(2));
  Settle(*this);
  EXPECT_EQ(Slot(2, 0), Card("2d"));
  // Released anywhere else: the first first-column gap from the top.
  Drag(X(12) + 10, Y(1), 300, 370);
  Settle(*this);
  EXPECT_EQ(Slot(0, 0), Card("2s"));
}

TEST_F(GapsTest, CardGoesIntoTheGapAfterItsPredecessorWhereverReleased) {
  Solved();
  Move(1, 3, 1, 12);  // 5h to the end; its place after 4h is a gap
  Move(2, 5, 3, 12);  // 7d to the end: a second open gap after 6d
  Drag(X(12) + 10, Y(1), 300, 370);
  Settle(*this);
  EXPECT_EQ(Slot(1, 3), Card("5h"));
  EXPECT_EQ(Slot(1, 12), NoCard);
  EXPECT_EQ(f().Phase, PhasePlay);
}

// Auto-play switched on while a card is held waits for the drop.
TEST_F(GapsTest, AutoPlayWaitsForTheHeldCard) {
  Solved();
  Move(1, 3, 1, 12);  // 5h to the end; the gap after 4h takes it
  Step();
  MouseDown(X(5), Y(2));  // 7d lifted
  ASSERT_EQ(f().HeldCard, Card("7d"));
  f().AutoPlayStep = 5;
  RunTicks(5);
  EXPECT_EQ(f().Phase, PhasePlay);
  EXPECT_EQ(Slot(1, 3), NoCard);
  f().AutoPlayStep = 0;
  MouseUp(300, 370);
  Settle(*this);
  EXPECT_EQ(Slot(2, 5), Card("7d"));
  EXPECT_EQ(f().HeldCard, NoCard);
}

TEST_F(GapsTest, ReShuffleKeepsTheRunsAndDealsTheRestAgain) {
  Solved();
  // 2s 3s 4s 6s 5s 7s ... Ks: the run breaks at the fourth card.
  std::swap(Slot(0, 3), Slot(0, 4));
  f().RedealsLeft = 3;
  f().Phase = PhaseCheckEnd;
  f().PhaseStep = CheckTest;
  Step();
  ASSERT_EQ(f().PhaseStep, CheckStuck);  // four dead gaps
  Step();                                // the re-shuffle
  EXPECT_EQ(f().RedealsLeft, 2);
  int deck = 0;
  while (deck < 53 && f().Deck[deck] != NoCard) ++deck;
  EXPECT_EQ(deck, 13);
  EXPECT_EQ(deck, 52 - CardsInLayout());
  EXPECT_EQ(Slot(0, 2), Card("4s"));
  EXPECT_EQ(Slot(0, 3), NoCard);
  EXPECT_EQ(Slot(1, 11), Card("Kh"));
  int yellow = 0;
  for (int y = 337; y < 375; ++y)
    for (int x = 190; x < 360; ++x)
      yellow += f().Image1->pixel(x, y) == qRgb(255, 255, 0);
  EXPECT_GT(yellow, 20) << "\"Re-Shuffle !!\" written onto the window";
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseGame8; }));
  int steps = 0;
  while (f().Phase == PhaseGame8 && steps < 100) {
    Step();
    ++steps;
  }
  EXPECT_EQ(steps, 58);
  EXPECT_EQ(CardsInLayout(), 48);
  EXPECT_EQ(f().Deck[0], NoCard);
}

TEST_F(GapsTest, FourDeadGapsWithoutReShufflesLose) {
  Solved();
  std::swap(Slot(0, 3), Slot(0, 4));
  f().RedealsLeft = 0;
  f().Phase = PhaseCheckEnd;
  f().PhaseStep = CheckTest;
  RunUntil([&] { return f().Phase != PhaseCheckEnd; }, 5);
  EXPECT_EQ(f().Phase, PhaseLost);
}

}  // namespace
