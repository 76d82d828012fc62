#include "game_kit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/host.h"
#include "headless_platform.h"
#include "host_fixture.h"

namespace {

TForm1& F() { return *Form1; }

constexpr long kStuckTicks = 50000;

HeadlessPlatform& Clock() {
  auto* p = dynamic_cast<HeadlessPlatform*>(gPlatform);
  if (!p) {
    ADD_FAILURE() << "game kit: gPlatform is not the headless platform";
    std::abort();
  }
  return *p;
}

// Moves the headless clock just past the next step time (and at least one
// millisecond on), so that the next Tick runs exactly one game step.
void ClockPastNextStep() {
  HeadlessPlatform& p = Clock();
  const uint32_t now = p.TickCount();
  const uint32_t next = static_cast<uint32_t>(F().NextTickTime) + 1;
  const int32_t ahead = static_cast<int32_t>(next - now);
  p.Advance(ahead > 0 ? static_cast<uint32_t>(ahead) : 1u);
}

std::string PhaseText() {
  std::ostringstream s;
  s << "game " << F().GameNo << ", Phase " << F().Phase << ", PhaseStep "
    << F().PhaseStep;
  return s.str();
}

// The invariants checked after every event and tick.
class Checker {
 public:
  Checker(CardCollector cards, CardRule rule) : cards_(std::move(cards)), rule_(rule) {}

  // Call before each game step: a set-up lays out a new deal.
  void BeforeStep() { setUpBefore_ = F().Phase == PhaseSetUp; }

  // Returns false (after reporting) on the first broken invariant.
  bool Check(const char* after) {
    if (!CheckCounters(after)) return false;
    const bool setUp = setUpBefore_ && F().Phase != PhaseSetUp;
    setUpBefore_ = false;
    // The arrays hold nothing meaningful until the game has laid out a deal.
    if (setUp) armed_ = true, gone_.fill(false);
    if (!armed_) return true;
    return CheckCards(after);
  }

 private:
  using Counters = std::array<int32_t, 4>;

  bool CheckCounters(const char* after) {
    static const char* kNames[4] = {"Game", "Coin", "SelectionDeals", "SelectionWins"};
    const Counters now = {F().Game, F().Coin, F().SelectionDeals, F().SelectionWins};
    // Selecting another game resets the selection's counters.
    if (F().GameNo != gameNo_) gameNo_ = F().GameNo, counters_ = now;
    for (int i = 0; i < 4; ++i) {
      if (now[i] < counters_[i]) {
        ADD_FAILURE() << kNames[i] << " went down from " << counters_[i] << " to "
                      << now[i] << " after " << after << " (" << PhaseText() << ")";
        return false;
      }
    }
    counters_ = now;
    return true;
  }

  bool CheckCards(const char* after) {
    std::array<int, 52> count{};
    for (int c : cards_())
      if (c >= 0 && c < 52) ++count[c];
    // Some games set cards aside at the set-up and lay them out during the
    // deal: until play begins only doubles count.
    const bool laying = F().Phase <= PhaseDeal;
    const int copies = rule_ == CardRule::EachTwice ? 2 : 1;
    for (int c = 0; c < 52; ++c) {
      const char* fault = nullptr;
      if (count[c] > copies)
        fault = copies == 1 ? "is there more than once" : "is there more than twice";
      else if (count[c] < copies && rule_ != CardRule::RemovedCardsLeave && !laying)
        fault = "is lost";
      else if (count[c] == 1 && gone_[c])
        fault = "came back after it had left the game";
      if (fault) {
        ADD_FAILURE() << "card " << c << " " << fault << " (" << count[c]
                      << " times) after " << after << " (" << PhaseText() << ")";
        return false;
      }
      if (count[c] == 0 && !laying) gone_[c] = true;
    }
    return true;
  }

  CardCollector cards_;
  CardRule rule_;
  Counters counters_{};
  int32_t gameNo_ = -1;
  bool armed_ = false;
  bool setUpBefore_ = false;
  std::array<bool, 52> gone_{};
};

// A test without a host fixture gets a host of its own for the run.
std::unique_ptr<HeadlessHost> HostIfNone(int game) {
  return Form1 ? nullptr : std::make_unique<HeadlessHost>(game);
}

void SelectForTest(int game, bool autoPlay) {
  F().ModalBusy = 0;
  F().QuitRequested = false;
  F().AutoPlayStep = autoPlay ? 5 : 0;
  F().AutoPlayLevel = 0;
  F().GameNo = game;
  F().SelectGame();
  // As the Preferences dialog leaves it: a fresh set-up on the next step.
  F().Dragging = 0;
  F().PhaseStep = 0;
  F().Phase = PhaseSetUp;
}

}  // namespace

void StepGame() {
  ClockPastNextStep();
  F().Tick();
}

bool StepUntilPhase(int phase, long maxSteps) {
  for (long i = 0; i < maxSteps; ++i) {
    if (F().Phase == phase) return true;
    StepGame();
  }
  return F().Phase == phase;
}

bool StepUntilSettled(long maxSteps) {
  for (long i = 0; i < maxSteps; ++i) {
    StepGame();
    if (F().Phase == PhasePlay || F().Phase == PhaseWaitStart) return true;
  }
  return false;
}

bool DealToPlay(int game, long maxTicks) {
  SelectForTest(game, false);
  // A deal that ends at once (no move after the deal) is followed by another.
  for (long i = 0; i < maxTicks; ++i) {
    if (F().Phase == PhaseWaitStart) F().Start1Click();
    StepGame();
    if (F().Phase == PhasePlay && F().SelectionDeals > 0) return true;
  }
  return false;
}

void Press(int x, int y) { F().Image1MouseDown(x, y); }
void MoveTo(int x, int y) { F().Image1MouseMove(x, y); }
void Release(int x, int y) { F().Image1MouseUp(x, y); }

void ClickAndSettle(int x, int y) {
  Press(x, y);
  Release(x, y);
  StepUntilSettled();
}

void CollectCards(std::vector<int>& out, const int* pile, int n) {
  for (int i = 0; i < n; ++i)
    if (pile[i] >= 0 && pile[i] <= 53) out.push_back(pile[i]);
}

AutoPlayResult RunAutoPlay(int game, int deals, CardCollector cards, long maxTicks) {
  return RunAutoPlay(game, deals, std::move(cards), CardRule::EachOnce, maxTicks);
}

AutoPlayResult RunAutoPlay(int game, int deals, CardCollector cards, CardRule rule,
                           long maxTicks) {
  AutoPlayResult r;
  const auto host = HostIfNone(game);
  SelectForTest(game, true);
  Checker check(std::move(cards), rule);
  long sinceBanner = 0;
  while (r.banners < deals) {
    if (r.ticks >= maxTicks) {
      ADD_FAILURE() << "auto-play of game " << game << " showed only " << r.banners
                    << " of " << deals << " banners in " << maxTicks << " ticks ("
                    << PhaseText() << ")";
      break;
    }
    const int32_t before = F().Phase;
    check.BeforeStep();
    StepGame();
    ++r.ticks;
    ++sinceBanner;
    if (!check.Check("an auto-play tick")) break;
    const bool ended = before == PhaseWon || before == PhaseLost;
    if (ended && F().Phase != before) {
      ++r.banners;
      (before == PhaseWon ? r.wins : r.losses) += 1;
      sinceBanner = 0;
    }
    // No solitaire deal takes more than a few thousand steps: a game that
    // goes on far longer is looping.
    if (sinceBanner > kStuckTicks) {
      ADD_FAILURE() << "auto-play of game " << game << " is stuck: no banner for "
                    << kStuckTicks << " ticks (" << PhaseText() << ")";
      break;
    }
  }
  F().AutoPlayStep = 0;
  return r;
}

void RunRandomInput(int game, int events, unsigned seed, CardCollector cards) {
  RunRandomInput(game, events, seed, std::move(cards), CardRule::EachOnce);
}

void RunRandomInput(int game, int events, unsigned seed, CardCollector cards,
                    CardRule rule) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  // The solitaires' hint buttons; other games ignore a press there.
  static const int kHintPlaces[3][2] = {{540, 120}, {380, 350}, {300, 335}};
  const auto host = HostIfNone(game);
  SelectForTest(game, false);
  Checker check(std::move(cards), rule);
  auto after = [&](const char* what) { return check.Check(what); };
  auto tick = [&](const char* what) {
    check.BeforeStep();
    StepGame();
    return check.Check(what);
  };
  for (int e = 0; e < events; ++e) {
    const int kind = pick(0, 99);
    const char* what = "";
    if (kind < 40) {
      Press(pick(0, 600), pick(0, 400));
      what = "a mouse press";
    } else if (kind < 45) {
      const int x = pick(0, 600), y = pick(0, 400);
      Press(x, y);
      Release(x, y);
      what = "a click";
    } else if (kind < 70) {
      Press(pick(0, 600), pick(0, 400));
      if (!after("the press of a drag")) return;
      for (int m = pick(1, 4); m > 0; --m) {
        MoveTo(pick(-20, 620), pick(-20, 420));
        if (!after("a drag move")) return;
        // The frame keeps ticking while the card is held.
        if (pick(0, 1) && !tick("a tick during a drag")) return;
      }
      Release(pick(0, 600), pick(0, 400));
      what = "the release of a drag";
    } else if (kind < 78) {
      const int* h = kHintPlaces[pick(0, 2)];
      Press(h[0] + pick(0, 30), h[1] + pick(0, 30));
      what = "a press on a hint button";
    } else if (kind < 83) {
      F().Hint1Click();
      what = "the menu hint";
    } else if (kind < 86) {
      F().Start1Click();
      what = "the menu Start";
    } else if (kind < 88) {
      // A spell of auto-play from whatever the player left on the table.
      F().AutoPlayStep = 5;
      for (int t = pick(1, 60); t > 0; --t) {
        if (!tick("an auto-play tick")) return;
      }
      F().AutoPlayStep = 0;
      what = "the end of an auto-play spell";
    } else {
      if (!tick("a tick")) return;
      continue;
    }
    if (!after(what)) return;
    for (int t = pick(0, 3); t > 0; --t) {
      if (!tick("a tick")) return;
    }
  }
}
