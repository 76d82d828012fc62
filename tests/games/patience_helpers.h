// Helpers of the patience tests: dealing a game to its play phase, and
// collecting the cards of games whose foundations keep only their top card.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/host.h"
#include "kit/host_fixture.h"

// The cards of a pile (slot 0 on) up to its first gap.
inline void TakePile(std::vector<int>& v, const int* pile) {
  for (int s = 0; s < 52 && pile[s] != NoCard; ++s) v.push_back(pile[s]);
}

// A foundation whose suits vary keeps only its top card; the `below` cards
// under the tops are the ones missing elsewhere. Added only once the deal
// is laid out (before that the counts cover fewer than 52 cards).
inline void AddCardsBelowTops(std::vector<int>& v, int below) {
  if (v.size() + below < 52) return;
  std::vector<bool> seen(52);
  for (int c : v)
    if (c >= 0 && c < 52) seen[c] = true;
  for (int c = 0; c < 52 && below > 0; ++c)
    if (!seen[c]) {
      v.push_back(c);
      --below;
    }
}

class PatienceTest : public HostFixture {
 protected:
  // Selects the game, starts a deal and runs it to the play phase.
  void Deal(int game) {
    Select(game);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }));
    Click(300, 200);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay; }));
    Step();
  }
  void Settle() { RunUntil([&] { return f().Phase == PhasePlay; }); }
};

#if __has_include("kit/game_kit.h")
#include "kit/game_kit.h"
#else
// Stand-ins with the game-test kit's interface, for as long as the kit is
// not in the tree. Each runs its own host.
using CardCollector = std::function<std::vector<int>()>;
struct AutoPlayResult {
  int banners = 0, wins = 0, losses = 0;
  long ticks = 0;
};

namespace patience_kit {

// Every card once (after the first deal is laid), counters never falling.
class Watch {
 public:
  explicit Watch(CardCollector cards) : cards_(std::move(cards)) { Note(); }
  bool Check(const std::string& where) {
    const TForm1& f = *Form1;
    EXPECT_GE(f.Game, game_) << where;
    EXPECT_GE(f.Coin, coin_) << where;
    EXPECT_GE(f.SelectionDeals, deals_) << where;
    EXPECT_GE(f.SelectionWins, wins_) << where;
    Note();
    if (f.Phase == PhaseDeal || f.Phase == PhasePlay) laid_ = true;
    if (!laid_ || f.Phase < PhasePlay) return !::testing::Test::HasFailure();
    std::vector<int> seen(52);
    for (int c : cards_())
      if (c >= 0 && c < 52) ++seen[c];
    for (int c = 0; c < 52; ++c) EXPECT_EQ(seen[c], 1) << "card " << c << " " << where;
    return !::testing::Test::HasFailure();
  }

 private:
  void Note() {
    game_ = Form1->Game;
    coin_ = Form1->Coin;
    deals_ = Form1->SelectionDeals;
    wins_ = Form1->SelectionWins;
  }
  CardCollector cards_;
  int game_ = 0, coin_ = 0, deals_ = 0, wins_ = 0;
  bool laid_ = false;
};

}  // namespace patience_kit

inline AutoPlayResult RunAutoPlay(int game, int deals, CardCollector cards, long maxTicks = 2000000) {
  HeadlessHost h(game);
  h.StartAutoPlay(0);
  patience_kit::Watch watch(cards);
  AutoPlayResult r;
  int last = Form1->Phase;
  while (r.banners < deals && r.ticks < maxTicks) {
    h.Step();
    ++r.ticks;
    if (!watch.Check("after tick " + std::to_string(r.ticks))) break;
    const int phase = Form1->Phase;
    if ((last == PhaseWon || last == PhaseLost) && phase != last) {
      ++r.banners;
      ++(last == PhaseWon ? r.wins : r.losses);
    }
    last = phase;
  }
  EXPECT_EQ(r.banners, deals) << "game " << game;
  return r;
}

inline void RunRandomInput(int game, int events, unsigned seed, CardCollector cards) {
  HeadlessHost h(game, seed);
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  patience_kit::Watch watch(cards);
  static constexpr int kHintPlaces[][2] = {{540, 120}, {380, 350}, {300, 335}};
  for (int e = 0; e < events; ++e) {
    const int x = pick(600), y = pick(400), kind = pick(100);
    if (kind < 25) {
      h.MouseDown(x, y);
    } else if (kind < 50) {
      h.MouseMove(x, y);
    } else if (kind < 70) {
      h.MouseUp(x, y);
    } else if (kind < 75) {
      const auto& p = kHintPlaces[pick(3)];
      h.Click(p[0] + pick(31), p[1] + pick(31));
    } else if (kind < 78) {
      h.Hint();
    } else if (kind < 79) {
      h.Start();
    } else {
      h.Step();
    }
    if (!watch.Check("after event " + std::to_string(e))) return;
  }
}
#endif
