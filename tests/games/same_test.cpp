// Same (game 85): the turns, the race between the human's call and the
// computers' delayed call, right and false calls, and the final count.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/same.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

int Stock(int seat) { return CardsIn(F().CardRows[seat], 53); }
int UpPile(int seat) { return CardsIn(F().CardRows[4 + seat], 53); }
int Scored(int seat) { return CardsIn(F().AuxRows[seat], 53); }

// The centre of seat `seat`'s up-pile.
int PileX() { return 205; }
int PileY(int seat) { return 50 + 80 * seat; }

class SameTest : public HostFixture {
 protected:
  // A dealt match replaced by these up-piles (top card first), every stock
  // holding `stock` cards of its own, the table waiting for the human.
  void SetPiles(const std::vector<std::vector<int>>& ups, int stock = 3) {
    ASSERT_TRUE(DealToPlay(85));
    std::vector<bool> used(52, false);
    for (const auto& up : ups)
      for (int c : up) used[c] = true;
    int next = 0;
    for (int seat = 0; seat < 4; ++seat) {
      std::fill(F().CardRows[seat], F().CardRows[seat] + 53, NoCard);
      std::fill(F().CardRows[4 + seat], F().CardRows[4 + seat] + 53, NoCard);
      std::fill(F().AuxRows[seat], F().AuxRows[seat] + 53, NoCard);
      std::copy(ups[seat].begin(), ups[seat].end(), F().CardRows[4 + seat]);
      for (int k = 0; k < stock; ++k) {
        while (used[next]) ++next;
        F().CardRows[seat][k] = next++;
      }
      F().HandTallies[seat] = 0;
    }
    F().PhaseStep = StepWaitHuman;
  }
  // The reaction window after a turn: the computers have not called yet.
  void InWindow(const std::vector<std::vector<int>>& ups) {
    SetPiles(ups);
    F().PhaseStep = StepComputerCall;
  }
};

TEST_F(SameTest, DealsFourFaceDownStocksOfThirteen) {
  ASSERT_TRUE(DealToPlay(85));
  EXPECT_EQ(CardsIn(F().Deck, 52), 0);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(Stock(seat), 13);
    EXPECT_EQ(UpPile(seat), 0);
    EXPECT_EQ(F().RowFaceUp[seat][0], 0);
    EXPECT_EQ(F().RowFaceUp[4 + seat][0], 1);
  }
}

// A click anywhere turns the next four cards; the reaction window is
// shorter when a pair is there to be seen.
TEST_F(SameTest, AClickTurnsEveryStocksTopCard) {
  SetPiles({{}, {}, {}, {}});
  F().CardRows[0][0] = MakeCard(S, RankNine);
  F().CardRows[1][0] = MakeCard(H, RankNine);
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepWaitHuman) << "waits for the click";
  Click(560, 380);
  EXPECT_EQ(F().PhaseStep, StepTurnCards);
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepComputerCall);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(Stock(seat), 2);
    EXPECT_EQ(UpPile(seat), 1);
  }
  EXPECT_EQ(F().CardRows[4][0], MakeCard(S, RankNine));
  const int window = static_cast<int>(F().NextTickTime - platform.TickCount());
  EXPECT_GE(window, 30 * 50 / 3);
  EXPECT_LE(window, 60 * 50 / 3);
}

// The race: a click in the window is the call of the turn, the computers'
// pair included.
TEST_F(SameTest, AClickBeforeTheComputersCallSkipsIt) {
  // Seats 0 and 1 show a pair of nines; the human calls seat 2 rightly.
  InWindow({{MakeCard(S, RankNine)},
            {MakeCard(H, RankNine), MakeCard(H, RankTwo)},
            {MakeCard(D, RankKing), MakeCard(D, RankFour), MakeCard(D, RankFive)},
            {MakeCard(C, RankKing), MakeCard(C, RankSix)}});
  Click(PileX(), PileY(2));
  EXPECT_EQ(F().PhaseStep, StepJudge);
  EXPECT_EQ(F().SeatFlags[0], 3);
  EXPECT_EQ(F().SeatFlags[1], 2);
  EXPECT_EQ(F().RowRaised[6][0], 0) << "raised only for the drawing";
  StepGame();  // the judgement
  EXPECT_EQ(F().HandTallies[3], 3);
  EXPECT_EQ(Scored(3), 3);
  EXPECT_EQ(UpPile(2), 0);
  EXPECT_EQ(UpPile(0) + UpPile(1), 3) << "the computers' pair was never called";
  EXPECT_EQ(F().SeatFlags[2], 0);
  StepGame();
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepRoundStart);
  EXPECT_EQ(F().HandTallies[0] + F().HandTallies[1] + F().HandTallies[2], 0);

  // A false call: the human's top card goes to the seat he called on.
  InWindow({{MakeCard(S, RankNine)},
            {MakeCard(H, RankNine)},
            {MakeCard(D, RankKing)},
            {MakeCard(C, RankQueen), MakeCard(C, RankSix)}});
  Click(PileX(), PileY(2));
  StepGame();
  EXPECT_EQ(F().HandTallies[2], 1);
  EXPECT_EQ(F().HandTallies[3], 0);
  EXPECT_EQ(F().CardRows[7][0], MakeCard(C, RankSix));
  EXPECT_EQ(F().AuxRows[2][0], MakeCard(C, RankQueen));
  EXPECT_EQ(UpPile(0) + UpPile(1), 2);
}

TEST_F(SameTest, AClickAfterTheComputersCallIsIgnored) {
  InWindow({{MakeCard(S, RankNine), MakeCard(S, RankTwo)},
            {MakeCard(H, RankNine)},
            {MakeCard(D, RankKing)},
            {MakeCard(C, RankQueen)}});
  StepGame();  // the computers call the nines
  ASSERT_EQ(F().PhaseStep, StepJudge);
  const int caller = F().SeatFlags[0], other = F().SeatFlags[1];
  EXPECT_EQ(std::min(caller, other), 0);
  EXPECT_EQ(std::max(caller, other), 1);
  Click(PileX(), PileY(2));  // too late
  EXPECT_EQ(F().SeatFlags[0], caller);
  EXPECT_EQ(F().SeatFlags[1], other);
  EXPECT_EQ(F().PhaseStep, StepJudge);
  StepGame();
  EXPECT_EQ(F().HandTallies[caller], caller == 0 ? 1 : 2);
  EXPECT_EQ(F().HandTallies[3], 0);
  EXPECT_EQ(UpPile(2), 1);
  EXPECT_EQ(UpPile(other), 0);
  // Nor does a click in the steps after the call.
  for (int step = 0; step < 2; ++step) {
    Click(PileX(), PileY(2));
    EXPECT_EQ(F().HandTallies[3], 0);
    StepGame();
  }
}

// A pair with the human is the computer's to call; with no pair at all
// nobody calls.
TEST_F(SameTest, TheComputerCallsAPairWithTheHumanAndTakesHisPile) {
  for (int seed = 1; seed <= 12; ++seed) {
    InWindow({{MakeCard(S, RankThree)},
              {MakeCard(H, RankFour)},
              {MakeCard(D, RankAce)},
              {MakeCard(C, RankAce), MakeCard(C, RankTen)}});
    RandomSeed(seed);
    StepGame();
    ASSERT_EQ(F().PhaseStep, StepJudge);
    EXPECT_EQ(F().SeatFlags[0], 2);
    EXPECT_EQ(F().SeatFlags[1], 3);
    StepGame();
    EXPECT_EQ(F().HandTallies[2], 2);
    EXPECT_EQ(UpPile(3), 0);
  }
  InWindow({{MakeCard(S, RankThree)}, {MakeCard(H, RankFour)}, {MakeCard(D, RankAce)},
            {MakeCard(C, RankKing)}});
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepNext);
  EXPECT_EQ(F().SeatFlags[2], 0);
}

TEST_F(SameTest, TheHumanCallsOnlyTheComputersPilesInTheWindow) {
  InWindow({{MakeCard(S, RankThree)}, {MakeCard(H, RankFour)}, {MakeCard(D, RankAce)},
            {MakeCard(C, RankAce)}});
  Click(PileX(), PileY(3));  // his own pile
  Click(130, PileY(2));      // a stock
  EXPECT_EQ(F().PhaseStep, StepComputerCall);
  F().AutoPlayStep = 5;
  Click(PileX(), PileY(2));
  EXPECT_EQ(F().PhaseStep, StepComputerCall) << "the mouse is ignored in auto-play";
}

// Thirteen turns use every stock up together; the up-piles then count.
TEST_F(SameTest, ADealHasThirteenTurnsAndTheTalliesAddUpTo52) {
  ASSERT_TRUE(DealToPlay(85));
  F().AutoPlayStep = 5;
  int turns = 0;
  for (int i = 0; i < 5000 && F().Phase == PhasePlay; ++i) {
    const int step = F().PhaseStep;
    StepGame();
    if (step == StepTurnCards) ++turns;
  }
  EXPECT_EQ(turns, 13);
  ASSERT_EQ(F().Phase, PhaseResolve);
  StepGame();
  ASSERT_TRUE(F().Phase == PhaseWon || F().Phase == PhaseLost);
  int sum = 0;
  for (int seat = 0; seat < 4; ++seat) sum += F().HandTallies[seat];
  EXPECT_EQ(sum, 52);
}

TEST_F(SameTest, TheHighestTallyWinsAndTheHumanNeverWinsATie) {
  struct Case {
    int ups[4];
    bool won;
    int winner;
  } cases[] = {
      {{1, 2, 1, 3}, true, 3},
      {{3, 2, 1, 3}, false, 0},
      {{1, 3, 3, 2}, false, 1},
      {{0, 0, 4, 4}, false, 2},
  };
  for (const auto& c : cases) {
    SetPiles({{}, {}, {}, {}}, 0);
    int next = 0;
    for (int seat = 0; seat < 4; ++seat)
      for (int k = 0; k < c.ups[seat]; ++k) F().CardRows[4 + seat][k] = next++;
    F().Phase = PhaseResolve;
    F().PhaseStep = PhaseFirstStep;
    StepGame();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Turn, c.winner);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(F().HandTallies[seat], c.ups[seat]);
  }
}

}  // namespace
