// The slowest single step of a patience game: whole deals in auto-play,
// each idle call timed on its own. The mean hides a slow search or redraw
// behind many cheap steps, so the maximum is reported beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "games/dispatch.h"
#include "kit/host_fixture.h"

namespace {

void BM_PatienceSlowestStep(benchmark::State& state) {
  const int game = static_cast<int>(state.range(0));
  if (!GameHasIdle(game)) {
    state.SkipWithError("game not built");
    return;
  }
  HeadlessHost h(game);
  h.StartAutoPlay(0);
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    h.Step();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, us);
  }
  state.counters["slowest_us"] = slowest;
  state.counters["deals"] = h.f().SelectionDeals;
}
// Royal Marriage, Ten, Four Leaf Clover, Carpet, Flower, Couples, Clock,
// Even, Elevens, Fifteens and Remaining Ten.
BENCHMARK(BM_PatienceSlowestStep)
    ->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(9)->Arg(10)->Arg(13)->Arg(23)->Arg(24)->Arg(25)->Arg(26)
    ->Iterations(20000);

}  // namespace
