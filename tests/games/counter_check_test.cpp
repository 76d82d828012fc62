// The kit's counter check itself: a win may be counted in the step that goes
// to its banner or in the one just before it, and only there; a coin counted
// earlier, a second coin while one waits for its banner, and a coin that
// waited through a new start are refused where they show.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

// A game step, or the player's input, and where it leaves the game; a step
// may count a win (Coin and SelectionWins) or a deal (Game and
// SelectionDeals).
struct Move {
  bool input;
  int32_t phase, step;
  int wins = 0, deals = 0;
};

struct Case {
  const char* name;
  std::vector<Move> moves;  // from a deal in play, PhaseResolve step 1
  int refusedAt;            // the move the check refuses; -1: none
  const char* fault;        // what it says then
};

const Case kCases[] = {
    {"a win counted in the step that goes to its banner",
     {{false, PhaseWon, 0, 1}, {false, PhaseWaitStart, 0}},
     -1, ""},
    {"a win counted one step before its banner",
     {{false, PhaseResolve, 2, 1}, {false, PhaseWon, 0}, {false, PhaseWaitStart, 0}},
     -1, ""},
    {"a coin two steps before its banner",
     {{false, PhaseResolve, 2, 1}, {false, PhaseResolve, 3}, {false, PhaseWon, 0}},
     1, "a counted win was not followed by its banner"},
    {"a second coin while one is owed",
     {{false, PhaseResolve, 2, 1}, {false, PhaseWon, 0, 1}},
     1, "while a win waited for its banner"},
    // Start abandons the decided deal, whose coin stays: the next deal's
    // banner needs one of its own.
    {"an owed coin kept past a new start",
     {{false, PhaseResolve, 2, 1},
      {true, PhaseSetUp, StartRequested},
      {false, PhaseDeal, 0, 0, 1},
      {false, PhaseWon, 0}},
     3, "a win banner came with no coin"},
};

using CounterCheckTest = HostFixture;

TEST_F(CounterCheckTest, TakesAWinOnlyInItsBannersStepOrTheOneBefore) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Select(1);
    f().Phase = PhaseResolve;
    f().PhaseStep = 1;
    CounterCheck check(1);
    check.Start();
    int refusedAt = -1;
    std::string fault;
    for (size_t i = 0; i < c.moves.size() && refusedAt < 0; ++i) {
      const Move& m = c.moves[i];
      ::testing::TestPartResultArray failures;
      bool ok;
      {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        if (!m.input) check.BeforeStep();
        f().Phase = m.phase;
        f().PhaseStep = m.step;
        f().Coin += m.wins;
        f().SelectionWins += m.wins;
        f().Game += m.deals;
        f().SelectionDeals += m.deals;
        ok = m.input ? check.AfterEvent("a planted input") : check.AfterStep("a planted step");
      }
      EXPECT_EQ(ok, failures.size() == 0) << "move " << i;
      if (!ok) refusedAt = static_cast<int>(i), fault = failures.GetTestPartResult(0).message();
    }
    EXPECT_EQ(refusedAt, c.refusedAt) << fault;
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

}  // namespace
