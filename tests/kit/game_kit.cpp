#include "game_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/host.h"
#include "games/common/form.h"
#include "games/solitaire/solitaire.h"
#include "kit/card_names.h"
#include "headless_platform.h"
#include "host_fixture.h"

namespace {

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

std::string Named(int card) {
  return CardName(card) + " (" + std::to_string(card) + ")";
}

// What the runs need of a check: a call before each game step, one after
// it, and one after each input event. Each returns false (after reporting)
// on the first fault.
class Watch {
 public:
  virtual ~Watch() = default;
  virtual void BeforeStep() = 0;
  virtual bool AfterStep(const char* what) = 0;
  virtual bool AfterEvent(const char* what) = 0;
};

// ---- the card count: every card of the deck followed from step to step ----

// Each card code that can be in a deck, 0 to the joker.
constexpr int kCodes = JokerCode + 1;

class Ledger {
 public:
  explicit Ledger(const KitGame& g) : g_(g), stacks_(g.tops.count) {}

  // Call before each game step: a set-up lays out a new deal.
  void BeforeStep() { setUpBefore_ = F().Phase == PhaseSetUp; }
  // The host already holds a deal: count from the next look.
  void Arm() { armed_ = true, established_ = false, game_ = F().Game; }
  bool Armed() const { return armed_; }

  bool Check(const char* after) {
    const bool setUp = setUpBefore_ && F().Phase != PhaseSetUp;
    setUpBefore_ = false;
    // The step or event since the last look started where that look saw it.
    fromPhase_ = lookPhase_, fromStep_ = lookStep_;
    lookPhase_ = F().Phase, lookStep_ = F().PhaseStep;
    // The arrays hold nothing meaningful until the game has laid out a deal.
    if (setUp) armed_ = true, established_ = false;
    if (!armed_) return true;
    // A deal counted since the last look is another deal.
    if (F().Game != game_) game_ = F().Game, established_ = false;
    after_ = after;
    Seen now;
    if (!Collect(now)) return false;
    if (g_.outCount && !OutAsTallied(now)) return false;
    // While a deal is laid out (and while it waits for the next one) cards
    // may be set aside where no place shows them: only doubles count.
    if (F().Phase <= PhaseDeal) {
      established_ = false;
      return NoDoubles(now);
    }
    if (!established_) {
      // The deal is out: each top pile starts from its top card alone.
      for (int i = 0; i < g_.tops.count; ++i) {
        stacks_[i].clear();
        if (now.tops[i] != NoCard) stacks_[i].push_back(now.tops[i]);
      }
      removed_.clear();
      // Copies made in earlier deals of the match are on the table still.
      made_.fill(0);
      for (int c = 0; c < kCodes; ++c)
        if (Made(c)) made_[c] = std::max(0, InPlaces(now, c) - Copies(c));
      established_ = true;
      seen_ = now;
      TakeOutUnseen(now);
      return WholeDeck(now);
    }
    const bool ok = Follow(now) && WholeDeck(now);
    seen_ = now;
    return ok;
  }

 private:
  struct Seen {
    // count[place][card]
    std::vector<std::array<int, kCodes>> count;
    std::vector<int> tops;
  };

  bool Fail(const std::string& what) {
    ADD_FAILURE() << what << " after " << after_ << " (" << PhaseText() << ")";
    return false;
  }

  bool Counted(int c) const { return !(g_.outOfDeal && g_.outOfDeal(c)); }
  bool Made(int c) const { return g_.made && g_.made(c); }
  // How often the game's deck holds card code c, with the copies the game
  // has made of it.
  int Copies(int c) const {
    if (c < 0 || c >= kCodes || (g_.inDeck && !g_.inDeck(c))) return 0;
    return DeckCopies(g_.deck, c) + made_[c];
  }

  bool Collect(Seen& now) {
    now.count.assign(g_.places.size(), {});
    for (size_t p = 0; p < g_.places.size(); ++p) {
      for (int c : g_.places[p].cards()) {
        if (c < 0 || c > SecondJokerCode || !Counted(c)) continue;
        if (Copies(c) == 0)
          return Fail("card " + Named(c) + " in " + g_.places[p].name +
                      " is not in this game's deck");
        ++now.count[p][c];
      }
    }
    now.tops.assign(g_.tops.count, NoCard);
    for (int i = 0; i < g_.tops.count; ++i) {
      const int t = g_.tops.top(i);
      if (t != NoCard && Copies(t) == 0)
        return Fail("top pile " + std::to_string(i) + " shows " + Named(t) +
                    ", which is not in this game's deck");
      now.tops[i] = t;
    }
    return true;
  }

  static int InPlaces(const Seen& s, int c) {
    int n = 0;
    for (const auto& place : s.count) n += place[c];
    return n;
  }

  // The cards of the deck not in the places are as many as the game's own
  // tally says (a game with a tally keeps no top piles).
  bool OutAsTallied(const Seen& now) {
    int out = 0;
    for (int c = 0; c < kCodes; ++c)
      if (Counted(c)) out += std::max(0, Copies(c) - InPlaces(now, c));
    const std::string fault = g_.outCount(out);
    return fault.empty() || Fail(fault);
  }

  bool NoDoubles(const Seen& now) {
    for (int c = 0; c < kCodes; ++c) {
      int n = InPlaces(now, c);
      for (int t : now.tops) n += t == c;
      if (Counted(c) && !Made(c) && n > Copies(c))
        return Fail("card " + Named(c) + " is there " + std::to_string(n) + " times");
    }
    return true;
  }

  // The cards a deal was made without, where the rules take some out
  // unseen, are out of play (any others stay missing for WholeDeck).
  void TakeOutUnseen(const Seen& now) {
    if (!g_.dealtWithout) return;
    std::vector<int> missing;
    for (int c = 0; c < kCodes; ++c) {
      int n = InPlaces(now, c);
      for (const auto& stack : stacks_)
        n += static_cast<int>(std::count(stack.begin(), stack.end(), c));
      for (int k = n; Counted(c) && k < Copies(c); ++k) missing.push_back(c);
    }
    if (!missing.empty() && g_.dealtWithout(missing)) removed_ = missing;
  }

  // Places, top piles and the cards out of play together hold the deck.
  bool WholeDeck(const Seen& now) {
    std::array<int, kCodes> n{};
    for (int c = 0; c < kCodes; ++c) n[c] = InPlaces(now, c);
    for (const auto& stack : stacks_)
      for (int c : stack) ++n[c];
    for (int c : removed_) ++n[c];
    for (int c = 0; c < kCodes; ++c) {
      if (!Counted(c) || n[c] == Copies(c)) continue;
      return Fail("card " + Named(c) + " is " + (n[c] == 0 ? "lost" : "there ") +
                  (n[c] == 0 ? "" : std::to_string(n[c]) + " times") + ", the deck holds " +
                  std::to_string(Copies(c)));
    }
    return true;
  }

  // The cards `lost` (left the places) and `gained` (appeared in them)
  // since the last look must be explained by the top piles and the
  // removals the rules allow.
  bool Follow(const Seen& now) {
    std::array<int, kCodes> lost{}, gained{};
    for (int c = 0; c < kCodes; ++c) {
      const int d = InPlaces(now, c) - InPlaces(seen_, c);
      (d < 0 ? lost[c] : gained[c]) = d < 0 ? -d : d;
    }
    for (int i = 0; i < g_.tops.count; ++i) {
      if (now.tops[i] == seen_.tops[i]) continue;
      std::vector<int>& stack = stacks_[i];
      const auto below = std::find(stack.begin(), stack.end(), now.tops[i]);
      if (now.tops[i] == NoCard || below != stack.end()) {
        // Cards taken back off the pile must show up in the places.
        const auto keep = now.tops[i] == NoCard ? stack.begin() : below + 1;
        for (auto c = keep; c != stack.end(); ++c) {
          if (gained[*c] == 0)
            return Fail("top pile " + std::to_string(i) + " gave up " + Named(*c) +
                        ", which went nowhere");
          --gained[*c];
        }
        stack.erase(keep, stack.end());
        continue;
      }
      std::vector<int> chain;
      if (!Chain(i, stack.empty() ? NoCard : stack.back(), static_cast<int>(stack.size()),
                 now.tops[i], lost, chain)) {
        if (lost[now.tops[i]] == 0)
          return Fail("top pile " + std::to_string(i) + " shows " + Named(now.tops[i]) +
                      ", which came from nowhere");
        return Fail("top pile " + std::to_string(i) + " took " + Named(now.tops[i]) +
                    (stack.empty() ? std::string(" as its first card")
                                   : " onto " + Named(stack.back())) +
                    " out of its order");
      }
      for (int c : chain) --lost[c], stack.push_back(c);
    }
    for (int c = 0; c < kCodes; ++c) {
      if (gained[c] > 0 && Made(c)) made_[c] += gained[c], gained[c] = 0;
      if (gained[c] > 0)
        return Fail("card " + Named(c) + " appeared in " + PlaceOf(now, c) +
                    " from nowhere");
    }
    std::vector<int> group;
    for (int c = 0; c < kCodes; ++c) {
      for (int k = 0; k < lost[c]; ++k) {
        const std::string from = PlaceOf(seen_, c);
        if (!g_.removes || !Removable(c))
          return Fail("card " + Named(c) + " left " + from + " and is lost");
        group.push_back(c);
      }
    }
    if (group.empty()) return true;
    if (g_.removesAt && !g_.removesAt(fromPhase_, fromStep_))
      return Fail(std::to_string(group.size()) + " cards left the table in a step from Phase " +
                  std::to_string(fromPhase_) + " step " + std::to_string(fromStep_) +
                  ", which takes none out of play");
    if (!g_.removes(group)) {
      std::string names;
      for (int c : group) names += " " + CardName(c);
      return Fail("cards" + names + " left the table together, which the rules do not allow");
    }
    removed_.insert(removed_.end(), group.begin(), group.end());
    return true;
  }

  // The cards from `lost` that pile i took since the last look, bottom
  // first, ending with `top`; false when no order of them fits.
  bool Chain(int pile, int below, int height, int top, std::array<int, kCodes> lost,
             std::vector<int>& chain) const {
    for (int c = 0; c < kCodes; ++c) {
      if (lost[c] == 0 || !g_.tops.takes(pile, below, height, c)) continue;
      chain.push_back(c);
      if (c == top) return true;
      --lost[c];
      if (Chain(pile, c, height + 1, top, lost, chain)) return true;
      ++lost[c];
      chain.pop_back();
    }
    return false;
  }

  bool Removable(int c) const {
    for (size_t p = 0; p < g_.places.size(); ++p)
      if (seen_.count[p][c] > 0 && g_.places[p].removable) return true;
    return false;
  }

  std::string PlaceOf(const Seen& s, int c) const {
    for (size_t p = 0; p < g_.places.size(); ++p)
      if (s.count[p][c] > 0) return g_.places[p].name;
    return "no place";
  }

  const KitGame& g_;
  bool armed_ = false, established_ = false, setUpBefore_ = false;
  int32_t game_ = -1;
  int32_t lookPhase_ = -1, lookStep_ = -1, fromPhase_ = -1, fromStep_ = -1;
  const char* after_ = "";
  Seen seen_;
  std::vector<std::vector<int>> stacks_;  // each top pile, bottom first
  std::vector<int> removed_;
  std::array<int, kCodes> made_{};
};

}  // namespace

// ---- the counters: one win per win banner, one deal per deal ----

CounterCheck::CounterCheck(int game) : perDeal_(game <= 31) {}

void CounterCheck::Start() {
  last_ = Now();
  owed_ = false;
}

void CounterCheck::BeforeStep() {
  phase_ = F().Phase;
  step_ = F().PhaseStep;
}

bool CounterCheck::AfterStep(const char* what) {
  const Counters was = last_, now = Now();
  last_ = now;
  if (now.gameNo != was.gameNo) {  // a new selection starts afresh
    owed_ = false;
    return true;
  }
  const int deals = now.game - was.game, wins = now.coin - was.coin;
  if (deals != now.deals - was.deals || wins != now.wins - was.wins)
    return Fail(what, "Game and SelectionDeals, or Coin and SelectionWins, moved apart");
  // Solitaires and games 30 and 31 count a deal when it starts; the
  // other games a match when it is set up and again at each end banner.
  const bool counts = perDeal_ ? phase_ == PhaseSetUp && step_ == StartRequested
                               : (phase_ == PhaseSetUp && step_ == 0) ||
                                     phase_ == PhaseWon || phase_ == PhaseLost;
  if (deals != (counts && F().Phase != PhaseSetUp ? 1 : 0))
    return Fail(what, "the deal counters went up by " + std::to_string(deals));
  // A win is counted in the step that decides the match: the one that
  // goes to the win banner, or one that leaves the banner to the next step
  // (so that its redraw shows the new count already).
  const bool won = phase_ != PhaseWon && F().Phase == PhaseWon;
  const bool moved = F().Phase != phase_ || F().PhaseStep != step_;
  if (wins != 0 && (wins != 1 || owed_))
    return Fail(what, "the coins went up by " + std::to_string(wins) +
                          (owed_ ? " while a win waited for its banner" : ""));
  if (owed_ && moved && !won) return Fail(what, "a counted win was not followed by its banner");
  if (won && !owed_ && wins != 1) return Fail(what, "a win banner came with no coin");
  if (won)
    owed_ = false;
  else if (wins == 1)
    owed_ = true;
  owedPhase_ = F().Phase, owedStep_ = F().PhaseStep;
  return true;
}

bool CounterCheck::AfterEvent(const char* what) {
  const Counters was = last_, now = Now();
  last_ = now;
  if (now.game != was.game || now.coin != was.coin || now.deals != was.deals ||
      now.wins != was.wins) {
    phase_ = F().Phase, step_ = F().PhaseStep;
    return Fail(what, "input alone changed the counters");
  }
  // Start abandons a match decided but not yet shown: its win stays.
  if (F().Phase != owedPhase_ || F().PhaseStep != owedStep_) owed_ = false;
  return true;
}

CounterCheck::Counters CounterCheck::Now() {
  return {F().GameNo, F().Game, F().Coin, F().SelectionDeals, F().SelectionWins};
}

bool CounterCheck::Fail(const char* what, const std::string& fault) {
  ADD_FAILURE() << fault << " in " << what << " (from Phase " << phase_ << " step " << step_
                << "; " << PhaseText() << ")";
  return false;
}

namespace {

class KitWatch : public Watch {
 public:
  explicit KitWatch(const KitGame& g) : g_(g), ledger_(g), counters_(g.game) {}
  void BeforeStep() override {
    ledger_.BeforeStep();
    counters_.BeforeStep();
  }
  bool AfterStep(const char* what) override {
    return counters_.AfterStep(what) && ledger_.Check(what) && Holds(what);
  }
  bool AfterEvent(const char* what) override {
    return counters_.AfterEvent(what) && ledger_.Check(what) && Holds(what);
  }
  void Start() { counters_.Start(); }

 private:
  // The game's own facts, once the first deal is laid out.
  bool Holds(const char* what) {
    if (!g_.holds || !ledger_.Armed()) return true;
    const std::string fault = g_.holds();
    if (fault.empty()) return true;
    ADD_FAILURE() << fault << " after " << what << " (" << PhaseText() << ")";
    return false;
  }

  const KitGame& g_;
  Ledger ledger_;
  CounterCheck counters_;
};

// ---- a hint changes nothing but hint marks ----

// What a hint may do to a field of the host: a flag it may only clear
// (selections) or only set (the finders turn uncovered cards face up).
enum class HintMay { Nothing, Anything, Clear, Set, Press, Drawn };

struct HostField {
  const char* name;
  size_t offset, size;
  int columns;  // of a two-dimensional array, else 0
  HintMay may;
};

#define ZEM_FIELD(f, may) \
  HostField { #f, offsetof(TForm1, f), sizeof(TForm1::f), 0, HintMay::may }
#define ZEM_TABLE(f, may)                                                          \
  HostField {                                                                      \
    #f, offsetof(TForm1, f), sizeof(TForm1::f),                                    \
        static_cast<int>(sizeof(TForm1::f[0]) / sizeof(int32_t)), HintMay::may \
  }

// Every int field of the host: the hint marks, the free-card flags the hint
// refreshes and the step's timing may change; selections may only be
// cleared and cards only turned face up. A press on the hint button is also
// a mouse-down: it forgets the origin of the last drag when it finds no card
// held, and during a drag draws the held cards where it was pressed, which
// leaves the drawers' rectangles and counts behind. AuxRows follows the
// game's own rows.
const HostField kHostFields[] = {
    ZEM_FIELD(AutoPlayStep, Nothing),     ZEM_FIELD(AutoPlayLevel, Nothing),
    ZEM_FIELD(ModalBusy, Nothing),        ZEM_FIELD(DialogResult, Nothing),
    ZEM_FIELD(NextTickTime, Anything),    ZEM_FIELD(SoundOut, Nothing),
    ZEM_FIELD(GameNo, Nothing),           ZEM_FIELD(Coin, Nothing),
    ZEM_FIELD(SCoin, Nothing),            ZEM_FIELD(Debt, Nothing),
    ZEM_FIELD(SDebt, Nothing),            ZEM_FIELD(Jackpot, Nothing),
    ZEM_FIELD(SJackpot, Nothing),         ZEM_FIELD(BackBufferDirty, Anything),
    ZEM_FIELD(Phase, Nothing),            ZEM_FIELD(PhaseStep, Nothing),
    ZEM_FIELD(Game, Nothing),             ZEM_FIELD(SGame, Nothing),
    ZEM_FIELD(SelectionDeals, Nothing),   ZEM_FIELD(SelectionWins, Nothing),
    ZEM_FIELD(StockRect, Drawn),        ZEM_FIELD(PileRect, Drawn),
    ZEM_TABLE(RowRects, Drawn),         ZEM_FIELD(StockLayers, Drawn),
    ZEM_FIELD(PileLayers, Drawn),       ZEM_FIELD(RowCounts, Drawn),
    ZEM_FIELD(Deck, Nothing),             ZEM_FIELD(SparePile, Nothing),
    ZEM_FIELD(WorkArray1, Nothing),       ZEM_FIELD(WorkArray2, Nothing),
    ZEM_FIELD(Foundations, Nothing),      ZEM_FIELD(FoundationHints, Anything),
    ZEM_TABLE(Grid, Nothing),             ZEM_TABLE(GridRaised, Clear),
    ZEM_TABLE(GridHints, Anything),       ZEM_TABLE(AuxRows, Nothing),
    ZEM_TABLE(StakeTable, Nothing),       ZEM_TABLE(CardRows, Nothing),
    ZEM_TABLE(RowFaceUp, Set),        ZEM_TABLE(RowRaised, Clear),
    ZEM_TABLE(RowHints, Anything),        ZEM_FIELD(RummyScratch, Nothing),
    ZEM_FIELD(RummyScratch2, Nothing),    ZEM_FIELD(TablePile, Nothing),
    ZEM_FIELD(TablePileFaceUp, Anything), ZEM_FIELD(TablePileRaised, Clear),
    ZEM_FIELD(TablePileHints, Anything),  ZEM_FIELD(Layout, Nothing),
    ZEM_FIELD(LayoutFree, Anything),      ZEM_FIELD(LayoutRaised, Clear),
    ZEM_FIELD(LayoutHints, Anything),     ZEM_FIELD(ScratchA, Nothing),
    ZEM_FIELD(ScratchB, Nothing),         ZEM_FIELD(ScratchC, Nothing),
    ZEM_FIELD(ScratchD, Nothing),         ZEM_FIELD(ScratchE, Nothing),
    ZEM_FIELD(ScratchF, Nothing),         ZEM_FIELD(LeadSuit, Nothing),
    ZEM_FIELD(PickFlag, Press),         ZEM_FIELD(PickRow, Press),
    ZEM_FIELD(PickIndex, Press),        ZEM_FIELD(Turn, Nothing),
    ZEM_FIELD(RivalFace, Nothing),        ZEM_FIELD(OpponentFaces, Nothing),
    ZEM_FIELD(RedealsLeft, Nothing),      ZEM_FIELD(MoveResult, Anything),
    ZEM_FIELD(AppActive, Nothing),        ZEM_FIELD(SeatStates, Nothing),
    ZEM_FIELD(SeatFlags, Nothing),        ZEM_FIELD(HandFlag, Nothing),
    ZEM_FIELD(TrumpSuit, Nothing),        ZEM_FIELD(Scores, Nothing),
    ZEM_FIELD(HandTallies, Nothing),      ZEM_FIELD(HandLimit, Nothing),
    ZEM_FIELD(SidePot, Nothing),          ZEM_FIELD(LastCapturer, Nothing),
    ZEM_FIELD(TableCardX, Drawn),         ZEM_FIELD(TableCardY, Drawn),
    ZEM_FIELD(PlayCounter, Nothing),      ZEM_FIELD(CardBackDesign, Nothing),
    ZEM_FIELD(AnimFrame, Nothing),        ZEM_FIELD(NextAnimTime, Nothing),
    ZEM_FIELD(Dragging, Nothing),         ZEM_FIELD(HeldCard, Nothing),
};

#undef ZEM_FIELD
#undef ZEM_TABLE

// The host's bytes before a hint, and the check of the host after it.
class HintCheck {
 public:
  explicit HintCheck(const KitGame& g) : g_(g) {}

  // `press`: the hint is asked for by a mouse-down on its button.
  void Before(bool press = false) {
    press_ = press;
    nothingHeld_ = press && F().PhaseStep == PlayFree;
    before_.resize(sizeof(TForm1));
    std::memcpy(before_.data(), static_cast<const void*>(Form1), sizeof(TForm1));
  }

  bool After(const char* what) {
    std::vector<unsigned char> after(sizeof(TForm1));
    std::memcpy(after.data(), static_cast<const void*>(Form1), sizeof(TForm1));
    std::vector<bool> judged(sizeof(TForm1));
    for (const HostField& f : kHostFields) {
      for (size_t i = 0; i < f.size / sizeof(int32_t); ++i) {
        const size_t at = f.offset + i * sizeof(int32_t);
        for (size_t b = 0; b < sizeof(int32_t); ++b) judged[at + b] = true;
        int32_t was, is;
        std::memcpy(&was, &before_[at], sizeof was);
        std::memcpy(&is, &after[at], sizeof is);
        if (was == is || Allowed(f, static_cast<int>(i), was, is)) continue;
        std::ostringstream name;
        name << f.name;
        if (f.columns > 0)
          name << "[" << i / f.columns << "][" << i % f.columns << "]";
        else if (f.size > sizeof(int32_t))
          name << "[" << i << "]";
        ADD_FAILURE() << what << " changed " << name.str() << " from " << was << " to " << is
                      << "; a hint changes nothing but hint marks (" << PhaseText() << ")";
        return false;
      }
    }
    // The texts standing on the window belong to it, not to the game: the
    // hint, input like any, ends those kept until input.
    const size_t texts = offsetof(TForm1, StandingTexts);
    for (size_t b = texts; b < texts + sizeof(TForm1::StandingTexts); ++b) judged[b] = true;
    // Whatever the table above does not name (pointers, the quit flag, fields
    // added since) stays as it was.
    for (size_t b = 0; b < after.size(); ++b) {
      if (judged[b] || after[b] == before_[b]) continue;
      ADD_FAILURE() << what << " changed byte " << b << " of the host (" << PhaseText() << ")";
      return false;
    }
    return true;
  }

 private:
  bool Allowed(const HostField& f, int i, int32_t was, int32_t is) const {
    HintMay may = f.may;
    if (std::strcmp(f.name, "AuxRows") == 0) {
      const int row = i / f.columns;
      auto in = [row](const std::vector<int>& rows) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
      };
      may = in(g_.hintRows) ? HintMay::Anything
                            : in(g_.selectionRows) ? HintMay::Clear : HintMay::Nothing;
    }
    switch (may) {
      case HintMay::Anything: return true;
      case HintMay::Clear: return was == 1 && is == 0;
      case HintMay::Set: return was == 0 && is == 1;
      case HintMay::Press: return nothingHeld_;
      case HintMay::Drawn: return press_;
      default: return false;
    }
  }

  const KitGame& g_;
  bool press_ = false, nothingHeld_ = false;
  std::vector<unsigned char> before_;
};

// A test without a host fixture gets a host of its own for the run.
std::unique_ptr<HeadlessHost> HostIfNone(int game) {
  return Form1 ? nullptr : std::make_unique<HeadlessHost>(game);
}

// Selects the game as the Preferences dialog does when the game changes:
// nothing else of the last game's state is touched.
void SelectForTest(int game, bool autoPlay) {
  F().ModalBusy = 0;
  F().QuitRequested = false;
  F().AutoPlayStep = autoPlay ? 5 : 0;
  F().AutoPlayLevel = 0;
  F().GameNo = game;
  F().SelectGame();
  F().PhaseStep = PhaseFirstStep;
  F().Phase = PhaseSetUp;
}

// Steps in auto-play until `deals` banners have shown; false on a fault.
bool AutoPlayTo(int game, int deals, long maxTicks, long stuckTicks, Watch& watch,
                AutoPlayResult& r) {
  long sinceBanner = 0;
  while (r.banners < deals) {
    if (r.ticks >= maxTicks) {
      ADD_FAILURE() << "auto-play of game " << game << " showed only " << r.banners << " of "
                    << deals << " banners in " << maxTicks << " ticks (" << PhaseText()
                    << ")";
      return false;
    }
    const int32_t before = F().Phase;
    watch.BeforeStep();
    StepGame();
    ++r.ticks;
    ++sinceBanner;
    if (!watch.AfterStep("an auto-play tick")) return false;
    const bool ended = before == PhaseWon || before == PhaseLost;
    if (ended && F().Phase != before) {
      ++r.banners;
      (before == PhaseWon ? r.wins : r.losses) += 1;
      sinceBanner = 0;
    }
    // No deal takes more than a few thousand steps: a game that goes on far
    // longer is looping.
    if (sinceBanner > stuckTicks) {
      ADD_FAILURE() << "auto-play of game " << game << " is stuck: no banner for "
                    << stuckTicks << " ticks (" << PhaseText() << ")";
      return false;
    }
  }
  return true;
}

// While a message box is up the tick must not run the game: the frame's
// idle call, well past the next step time, leaves the table as it was.
class ModalStandsStill {
 public:
  ModalStandsStill() {
    Clock().whileModal = [this] {
      const auto before = Table();
      Clock().Advance(5000);
      bool done = false;
      F().AppIdle(done);
      if (F().ModalBusy != 1 || Table() != before) moved_ = true;
    };
  }
  ~ModalStandsStill() {
    Clock().whileModal = nullptr;
    EXPECT_FALSE(moved_) << "a tick ran the game while a message box was open";
  }

 private:
  static std::array<int32_t, 8> Table() {
    const TForm1& f = F();
    return {f.Phase, f.PhaseStep, f.Turn, f.Scores[0], f.Scores[1], f.Scores[2], f.Scores[3],
            f.ModalBusy};
  }
  bool moved_ = false;
};

// The message boxes a game shows: the one question it may ask, with Cancel,
// and none at all for a silent game. `asked`: the question must have come.
void CheckMessages(const KitGame& g, size_t from, bool asked) {
  const auto& shown = Clock().messages;
  bool came = false;
  for (size_t i = from; i < shown.size(); ++i) {
    const bool question = !g.question.empty() && shown[i].label1 == g.question;
    EXPECT_TRUE(question || !g.silent) << "game " << g.game << " showed \"" << shown[i].label1
                                       << "\"";
    if (question) {
      EXPECT_TRUE(shown[i].cancelVisible) << "the question shows no Cancel";
    }
    came = came || question;
  }
  if (asked && !g.question.empty()) {
    EXPECT_TRUE(came) << "the human was never asked";
  }
}

// The random input: the menu hint and presses on the game's own hint button
// are checked to change nothing but hint marks.
void RandomInput(int events, unsigned seed, Watch& watch, const KitGame& kit) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  // The solitaires' hint buttons; other games ignore a press there.
  static const int kHintPlaces[3][2] = {{540, 120}, {380, 350}, {300, 335}};
  HintCheck hint(kit);
  const size_t messagesBefore = Clock().messages.size();
  // A point anywhere on the table, or half the time near one the game takes
  // clicks at; a third of the time in one of the game's buttons.
  auto point = [&](int& x, int& y) {
    if (!kit.buttons.empty() && pick(0, 2) == 0) {
      const KitGame::Button& b = kit.buttons[pick(0, static_cast<int>(kit.buttons.size()) - 1)];
      x = pick(b.left + 1, b.right), y = pick(b.top + 1, b.bottom);
    } else if (!kit.aims.empty() && pick(0, 1)) {
      const auto& a = kit.aims[pick(0, static_cast<int>(kit.aims.size()) - 1)];
      x = a.first + pick(-4, 4), y = a.second + pick(-4, 4);
    } else {
      x = pick(0, 600), y = pick(0, 400);
    }
  };
  auto after = [&](const char* what) { return watch.AfterEvent(what); };
  auto tick = [&](const char* what) {
    watch.BeforeStep();
    StepGame();
    return watch.AfterStep(what);
  };
  ModalStandsStill modal;
  for (int e = 0; e < events; ++e) {
    // A question the game asks before the next event gets a random answer.
    if (kit.asks) Clock().messageAnswers.assign(1, pick(0, 1));
    const int kind = pick(0, 99);
    const char* what = "";
    if (kind < 40) {
      int x, y;
      point(x, y);
      Press(x, y);
      what = "a mouse press";
    } else if (kind < 45) {
      int x, y;
      point(x, y);
      Press(x, y);
      Release(x, y);
      what = "a click";
    } else if (kind < 70) {
      int x, y;
      point(x, y);
      Press(x, y);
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
      what = "a press on a hint button";
      if (kit.hintX >= 0 && pick(0, 1)) {
        // In play a press on the game's own button is a hint and nothing else.
        const bool checked = F().Phase == PhasePlay;
        if (checked) hint.Before(true);
        Press(kit.hintX + pick(1, 30), kit.hintY + pick(1, 30));
        if (checked && !hint.After(what)) return;
      } else {
        const int* h = kHintPlaces[pick(0, 2)];
        Press(h[0] + pick(0, 30), h[1] + pick(0, 30));
      }
    } else if (kind < 83) {
      hint.Before();
      F().Hint1Click();
      what = "the menu hint";
      if (!hint.After(what)) return;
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
  CheckMessages(kit, messagesBefore, true);
  // Whatever the player left, auto-play still finishes the deal.
  Release(pick(0, 600), pick(0, 400));
  if (!after("the last release")) return;
  F().AutoPlayStep = 5;
  AutoPlayResult r;
  AutoPlayTo(kit.game, 1, kit.stuckTicks * 2, kit.stuckTicks, watch, r);
  F().AutoPlayStep = 0;
}

}  // namespace

struct CardCount::Impl {
  explicit Impl(KitGame g) : game(std::move(g)), ledger(game) { ledger.Arm(); }
  KitGame game;
  Ledger ledger;
};

CardCount::CardCount(KitGame game) : impl_(std::make_unique<Impl>(std::move(game))) {}
CardCount::~CardCount() = default;
bool CardCount::Check(const char* after) { return impl_->ledger.Check(after); }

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

std::string PlacesFault(const KitGame& game) {
  std::array<int, kCodes> n{};
  for (const KitPlace& p : game.places)
    for (int c : p.cards())
      if (c >= 0 && c < kCodes) ++n[c];
  for (int c = 0; c < kCodes; ++c) {
    if (game.outOfDeal && game.outOfDeal(c)) continue;
    const int copies = game.inDeck && !game.inDeck(c) ? 0 : DeckCopies(game.deck, c);
    if (n[c] != copies)
      return "card " + Named(c) + " is there " + std::to_string(n[c]) + " times, the deck holds " +
             std::to_string(copies);
  }
  return game.holds ? game.holds() : "";
}

void CollectCards(std::vector<int>& out, const int* pile, int n) {
  for (int i = 0; i < n; ++i)
    if (pile[i] >= 0 && pile[i] <= 53) out.push_back(pile[i]);
}

KitPlace Slots(std::string name, std::function<const int*()> pile, int n, bool removable) {
  return {std::move(name),
          [pile = std::move(pile), n] {
            std::vector<int> v;
            CollectCards(v, pile(), n);
            return v;
          },
          removable};
}

AutoPlayResult RunAutoPlay(const KitGame& game, int deals) {
  AutoPlayResult r;
  const auto host = HostIfNone(game.game);
  SelectForTest(game.game, true);
  KitWatch watch(game);
  watch.Start();
  const size_t messagesBefore = Clock().messages.size();
  AutoPlayTo(game.game, deals, 2000000, game.stuckTicks, watch, r);
  F().AutoPlayStep = 0;
  // Auto-play answers for the human: it is never asked.
  if (game.silent || !game.question.empty()) {
    EXPECT_EQ(Clock().messages.size(), messagesBefore) << "auto-play showed a message box";
  }
  return r;
}

void RunRandomInput(const KitGame& game, int events, unsigned seed) {
  const auto host = HostIfNone(game.game);
  SelectForTest(game.game, false);
  KitWatch watch(game);
  watch.Start();
  RandomInput(events, seed, watch, game);
}
