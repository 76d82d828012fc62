// The cost of the loop: an idle call with nothing due, a tick that copies
// the back buffer to the window, and a tick after a full table redraw.
// This file holds the one main() of zem_bench.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "app/frame.h"
#include "engine/engine.h"
#include "app/games.h"
#include "kit/host_fixture.h"

namespace {

void BM_IdleNothingDue(benchmark::State& state) {
  HeadlessHost h;
  h.f().NextTickTime = static_cast<int32_t>(h.platform.now + 1000000);
  for (auto _ : state) h.Idle();
}
BENCHMARK(BM_IdleNothingDue);

void BM_TickCopyToWindow(benchmark::State& state) {
  HeadlessHost h;
  h.f().NextTickTime = static_cast<int32_t>(h.platform.now + 1000000);
  for (auto _ : state) {
    h.f().BackBufferDirty = 1;
    h.f().Tick();
  }
}
BENCHMARK(BM_TickCopyToWindow);

void BM_TickWithFullTableRedraw(benchmark::State& state) {
  HeadlessHost h;
  h.f().NextTickTime = static_cast<int32_t>(h.platform.now + 1000000);
  for (auto _ : state) {
    RedrawTable();
    h.f().BackBufferDirty = 1;
    h.f().Tick();
  }
}
BENCHMARK(BM_TickWithFullTableRedraw);

// Steps of a whole game in auto-play without pauses: deal, play, banner and
// the next deal, each step drawing the table and the tick copying it.
void BM_AutoPlayStep(benchmark::State& state) {
  const int game = static_cast<int>(state.range(0));
  if (!GameHasIdle(game)) {
    state.SkipWithError("game not built");
    return;
  }
  HeadlessHost h(game);
  h.StartAutoPlay(0);
  for (auto _ : state) h.Step();
  state.counters["deals"] = h.f().SelectionDeals;
}
BENCHMARK(BM_AutoPlayStep)->Arg(1)->Arg(15);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
