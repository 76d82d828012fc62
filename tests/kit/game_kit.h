// The game-test kit: runs a game through the real frame (Form1's tick and
// input handlers) on the headless platform, checking after every event and
// every tick that no card is lost or doubled and that the counters only
// grow. RunAutoPlay and RunRandomInput use the host a fixture has set up
// (host_fixture.h) or, with none, one of their own for the run; the helpers
// for scripted tests need the fixture.
//
//   TEST_F(HostFixture, PyramidAutoPlay) {
//     auto r = RunAutoPlay(1, 5, PyramidCards);
//     EXPECT_EQ(r.banners, 5);
//   }
#pragma once

#include <functional>
#include <vector>

// Every card code in the game's places right now (including a held card),
// in any order.
using CardCollector = std::function<std::vector<int>()>;

struct AutoPlayResult {
  int banners = 0, wins = 0, losses = 0;
  long ticks = 0;
};

// How the collected cards must stand.
enum class CardRule {
  // Each of 0..51 exactly once.
  EachOnce,
  // For games whose removed cards leave the table: no card twice, and within
  // a deal a card once gone never comes back.
  RemovedCardsLeave,
  // For a double deck: each of 0..51 exactly twice.
  EachTwice,
};

// Auto-play (level 0) until `deals` banners have shown (a deal with no
// banner for 50000 ticks fails as stuck); after every tick checks that the
// collected cards are each of 0..51 exactly once (jokers, backs, markers and
// 99 ignored; once the game has set up its first deal; while a deal is being
// laid out, PhaseSetUp to PhaseDeal, only doubles count) and that Game,
// Coin, SelectionDeals and SelectionWins never decrease; fails the test with
// a clear message otherwise.
AutoPlayResult RunAutoPlay(int game, int deals, CardCollector cards,
                           long maxTicks = 2000000);
AutoPlayResult RunAutoPlay(int game, int deals, CardCollector cards, CardRule rule,
                           long maxTicks = 2000000);

// Thousands of random clicks, drags (down/move/up), hint button, menu hint,
// Start commands and short spells of auto-play, with ticks between them; the
// same checks after every event and tick.
void RunRandomInput(int game, int events, unsigned seed, CardCollector cards);
void RunRandomInput(int game, int events, unsigned seed, CardCollector cards,
                    CardRule rule);

// ---- helpers for scripted rule tests ----

// Selects `game` (auto-play off) and runs it until it waits for the
// player's first move of a fresh deal (PhasePlay), dealing again when a deal
// ends at once; false if that takes more than maxTicks ticks.
bool DealToPlay(int game, long maxTicks = 10000);
// One pass of the frame's tick with the clock moved past the next step
// time, so that exactly one game step runs.
void StepGame();
// Steps until Phase is `phase` (or maxSteps steps); true when reached.
bool StepUntilPhase(int phase, long maxSteps = 1000);
// Steps until the game waits for the player again (PhasePlay, or the end of
// the deal: PhaseWaitStart after a banner); true when reached.
bool StepUntilSettled(long maxSteps = 1000);
// The player's mouse on the table: press, move, release.
void Press(int x, int y);
void MoveTo(int x, int y);
void Release(int x, int y);
// Press and release at one point, then step until the game is settled.
void ClickAndSettle(int x, int y);

// Appends `n` slots of `pile` that hold a card (0..53) to `out`.
void CollectCards(std::vector<int>& out, const int* pile, int n);
