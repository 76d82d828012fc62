// The rummy meld evaluator on eleven cards, the most any caller gives it:
// the gin games arrange eleven and weigh the up-card against ten. Variant 1
// is the dearer one (eight orders instead of four). Most of the time goes
// into the engine's restart sorts, so the constructed hand is the one that
// gives them the most to do: runs in every suit, the highest ranks in the
// first suit and the lowest in the last (every sort by rank undoes the sort
// by suit), laid in reverse. It was the slowest of the hands tried, dealt
// ones included; the random sweep reports the slowest of many dealt hands
// beside the mean.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "games/common/rummy_melds.h"
#include "kit/host_fixture.h"

namespace {

constexpr int kRow = 1;

// Jack, queen, king of spades; eight, nine, ten of hearts; five, six, seven
// of diamonds; three and four of clubs; laid from the last to the first.
const std::vector<CardCode> kWorstHand = {
    MakeCard(SuitClubs, RankFour),     MakeCard(SuitClubs, RankThree),
    MakeCard(SuitDiamonds, RankSeven), MakeCard(SuitDiamonds, RankSix),
    MakeCard(SuitDiamonds, RankFive),  MakeCard(SuitHearts, RankTen),
    MakeCard(SuitHearts, RankNine),    MakeCard(SuitHearts, RankEight),
    MakeCard(SuitSpades, RankKing),    MakeCard(SuitSpades, RankQueen),
    MakeCard(SuitSpades, RankJack),
};

void Lay(const std::vector<CardCode>& hand) {
  for (size_t i = 0; i < hand.size(); ++i) {
    Form1->CardRows[kRow][i] = hand[i];
    Form1->RowFaceUp[kRow][i] = 1;
    Form1->RowRaised[kRow][i] = 0;
  }
}

void BM_RummyArrangeMeldsWorstHand(benchmark::State& state) {
  HeadlessHost h(1);
  const int variant = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Lay(kWorstHand);
    benchmark::DoNotOptimize(RummyArrangeMelds(kRow, 11, variant));
  }
}
BENCHMARK(BM_RummyArrangeMeldsWorstHand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RummyShouldTakeDiscardWorstHand(benchmark::State& state) {
  HeadlessHost h(1);
  const int variant = static_cast<int>(state.range(0));
  std::vector<CardCode> ten(kWorstHand.begin() + 1, kWorstHand.end());
  Form1->TablePile[0] = kWorstHand[0];
  for (auto _ : state) {
    Lay(ten);
    benchmark::DoNotOptimize(RummyShouldTakeDiscard(kRow, 10, variant));
  }
}
BENCHMARK(BM_RummyShouldTakeDiscardWorstHand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Arranges many dealt eleven-card hands in variant 1 and reports the
// slowest call. Each hand is timed five times and keeps its fastest time,
// so that another program on the machine does not pass for a slow hand.
void BM_RummyArrangeMeldsSlowestDealtHand(benchmark::State& state) {
  HeadlessHost h(1);
  std::vector<CardCode> deck(52);
  for (int i = 0; i < 52; ++i) deck[i] = i;
  double slowest = 0, total = 0;
  int hands = 0;
  for (auto _ : state) {
    std::mt19937 rng(7);
    slowest = total = 0;
    hands = 0;
    for (int k = 0; k < 5000; ++k) {
      std::shuffle(deck.begin(), deck.end(), rng);
      const std::vector<CardCode> hand(deck.begin(), deck.begin() + 11);
      double best = 1e18;
      for (int run = 0; run < 5; ++run) {
        Lay(hand);
        const double start = ThreadMicros();
        benchmark::DoNotOptimize(RummyArrangeMelds(kRow, 11, 1));
        best = std::min(best, ThreadMicros() - start);
      }
      slowest = std::max(slowest, best);
      total += best;
      ++hands;
    }
  }
  state.counters["slowest_us"] = slowest;
  state.counters["mean_us"] = total / hands;
}
BENCHMARK(BM_RummyArrangeMeldsSlowestDealtHand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
