// The slowest single step of a game, patience or four-player: whole deals
// in auto-play, each idle call timed on its own. The mean hides a slow
// search or redraw behind many cheap steps, so the maximum is reported
// beside it, with the phase the step began in.
//
// On a busy machine a single timing catches the other programs too. The
// same seeded run is therefore played three times and each step keeps its
// fastest time: a step that is truly slow is slow in every run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "app/games.h"
#include "kit/host_fixture.h"

namespace {

constexpr int kSteps = 20000;
constexpr int kRuns = 3;

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void BM_PatienceSlowestStep(benchmark::State& state) {
  const int game = static_cast<int>(state.range(0));
  if (!GameHasIdle(game)) {
    state.SkipWithError("game not built");
    return;
  }
  std::vector<double> fastest(kSteps, 1e18);
  std::vector<int> phases(kSteps);
  double total = 0;
  int deals = 0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      HeadlessHost h(game);
      h.StartAutoPlay(0);
      // The first step draws the faces for the first time; it is not a
      // step of play.
      h.Step();
      for (int i = 0; i < kSteps; ++i) {
        const int phase = h.f().Phase;
        const double start = ThreadMicros();
        h.Step();
        const double us = ThreadMicros() - start;
        if (run == 0) phases[i] = phase, total += us;
        // Another course than the first run's would compare other steps.
        if (phases[i] != phase) {
          state.SkipWithError("the seeded run took another course");
          return;
        }
        fastest[i] = std::min(fastest[i], us);
      }
      deals = h.f().SelectionDeals;
    }
  }
  const auto slowest = std::max_element(fastest.begin(), fastest.end());
  state.counters["deals"] = deals;
  state.counters["mean_us"] = total / kSteps;
  state.counters["slowest_us"] = *slowest;
  state.counters["in_phase"] = phases[slowest - fastest.begin()];
}
// Every patience game, each in the one solitaire frame.
BENCHMARK(BM_PatienceSlowestStep)->DenseRange(1, 29)->Iterations(1);
// Every four-player game: dealing, discards, draws, tricks, bids, betting,
// showdowns, the grid games' choices and the match frame's banners, every
// seat played by the computer. A game not built yet reports so and is
// skipped.
BENCHMARK(BM_PatienceSlowestStep)->Name("FourPlayerSlowestStep")->DenseRange(46, 100)
    ->Iterations(1);

}  // namespace

namespace {

// The same measure for the two-player games: Beat Your Neighbour, Speed,
// the three gin games, Piquet, Ecarte, Sixty-six, American Pinochle, Mate,
// Fifteen, Casino, Gops, Jass, Forty-One and Scopa, the computer playing
// both sides.
BENCHMARK(BM_PatienceSlowestStep)
    ->Name("BM_TwoPlayerSlowestStep")
    ->DenseRange(30, 45)
    ->Iterations(1);

}  // namespace
