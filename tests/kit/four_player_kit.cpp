#include "four_player_kit.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <sstream>

#include "engine/host.h"
#include "host_fixture.h"

namespace {

TForm1& F() { return *Form1; }

constexpr int HumanSeat = 3;
// Auto-play that shows no banner in this many steps is stuck.
constexpr long kBannerWithin = 200000;

std::string PhaseText() {
  std::ostringstream s;
  s << "game " << F().GameNo << ", Phase " << F().Phase << ", PhaseStep " << F().PhaseStep
    << ", Turn " << F().Turn;
  return s.str();
}

template <typename Visit>
void VisitPlaces(const FourPlayerPlaces& p, Visit visit) {
  auto pile = [&](const int32_t* cards, int n) {
    for (int i = 0; i < n; ++i)
      if (cards[i] >= 0 && cards[i] <= 53) visit(cards[i]);
  };
  for (int r : p.rows) pile(F().CardRows[r], 53);
  for (int r : p.auxRows) pile(F().AuxRows[r], 53);
  pile(F().Deck, p.deckSize);
  if (p.tablePile) pile(F().TablePile, 53);
}

// As the Preferences dialog leaves a newly chosen game: its set-up next.
void SelectFresh(int game) {
  TForm1& f = F();
  f.ModalBusy = 0;
  f.QuitRequested = false;
  f.AutoPlayStep = 0;
  f.AutoPlayLevel = 0;
  f.GameNo = game;
  f.SelectGame();
  f.PhaseStep = 0;
  f.Phase = PhaseSetUp;
}

// Where a click may mean something on the human's turn.
struct Area {
  int left, top, right, bottom;
};
constexpr Area kAreas[] = {
    {110, 7, 450, 330},    // the computer seats' hands
    {110, 248, 450, 337},  // the human's hand, both lines
    {455, 17, 508, 324},   // the cards on the table
    {400, 280, 600, 400},  // the buttons at the bottom right
    {500, 120, 600, 230},  // the stock at the right
    {0, 0, 600, 400},      // anywhere
};
constexpr int kAnywhere = static_cast<int>(std::size(kAreas)) - 1;

}  // namespace

OutOfPlayRule OutOfPlayTally(std::function<int()> tally) {
  return [tally = std::move(tally)](const FoundCards& found) {
    int out = 0;
    for (int c = 0; c < 52; ++c) out += found[c] == 0 ? 1 : 0;
    const int expected = tally();
    if (out == expected) return std::string();
    std::ostringstream s;
    s << out << " cards are out of play, the game's tally says " << expected;
    return s.str();
  };
}

std::string FourPlayerCardFault(const FourPlayerPlaces& places) {
  FoundCards found{};
  VisitPlaces(places, [&](int c) { ++found[c]; });
  std::ostringstream s;
  for (int c = 0; c < 52; ++c) {
    if (found[c] > 1) {
      s << "card " << c << " is there " << found[c] << " times";
      return s.str();
    }
  }
  if (found[52] + found[53] != places.jokers) {
    s << found[52] + found[53] << " jokers are in play, not " << places.jokers;
    return s.str();
  }
  if (places.outOfPlay) return places.outOfPlay(found);
  for (int c = 0; c < 52; ++c) {
    if (found[c] == 0) {
      s << "card " << c << " is lost";
      return s.str();
    }
  }
  return "";
}

CardCollector FourPlayerCards(FourPlayerPlaces places) {
  auto reported = std::make_shared<bool>(false);
  return [places = std::move(places), reported] {
    if (!*reported) {
      const std::string fault = FourPlayerCardFault(places);
      if (!fault.empty()) {
        *reported = true;
        ADD_FAILURE() << fault << " (" << PhaseText() << ")";
      }
    }
    std::vector<int> cards;
    VisitPlaces(places, [&](int c) { cards.push_back(c); });
    return cards;
  };
}

void RunFourPlayerRandomInput(int game, int events, unsigned seed,
                              const FourPlayerPlaces& places) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto host = Form1 ? nullptr : std::make_unique<HeadlessHost>(game);
  SelectFresh(game);

  // The places hold nothing meaningful until the first set-up has run.
  bool armed = false;
  int32_t counters[4] = {F().Game, F().Coin, F().SelectionDeals, F().SelectionWins};
  auto check = [&](const char* after) {
    static const char* kNames[4] = {"Game", "Coin", "SelectionDeals", "SelectionWins"};
    const int32_t now[4] = {F().Game, F().Coin, F().SelectionDeals, F().SelectionWins};
    for (int i = 0; i < 4; ++i) {
      if (now[i] < counters[i]) {
        ADD_FAILURE() << kNames[i] << " went down from " << counters[i] << " to " << now[i]
                      << " after " << after << " (" << PhaseText() << ")";
        return false;
      }
      counters[i] = now[i];
    }
    if (!armed) return true;
    const std::string fault = FourPlayerCardFault(places);
    if (fault.empty()) return true;
    ADD_FAILURE() << fault << " after " << after << " (" << PhaseText() << ")";
    return false;
  };
  auto tick = [&](const char* what) {
    const bool setUp = F().Phase == PhaseSetUp;
    StepGame();
    if (setUp && F().Phase != PhaseSetUp) armed = true;
    return check(what);
  };

  for (int e = 0; e < events; ++e) {
    const int kind = pick(0, 99);
    const char* what;
    if (kind == 0) {
      F().Start1Click();
      what = "the menu Start";
    } else if (kind == 1) {
      // A spell of auto-play from wherever the player left the table.
      F().AutoPlayStep = 5;
      for (int t = pick(1, 300); t > 0; --t)
        if (!tick("an auto-play step")) return;
      F().AutoPlayStep = 0;
      what = "the end of an auto-play spell";
    } else {
      const bool human = F().Turn == HumanSeat || F().Phase == PhaseWaitStart;
      const Area& a = human ? kAreas[pick(0, kAnywhere)] : kAreas[kAnywhere];
      const int x = pick(a.left, a.right), y = pick(a.top, a.bottom);
      Press(x, y);
      Release(x, y);
      what = human ? "a click on the human's turn" : "a click on a computer's turn";
    }
    if (!check(what)) return;
    for (int t = pick(1, 8); t > 0; --t)
      if (!tick("a step")) return;
  }

  // Whatever the input left, auto-play takes the game on to a banner.
  F().AutoPlayStep = 5;
  F().AutoPlayLevel = 0;
  bool banner = false;
  for (long n = 0; n < kBannerWithin && !banner; ++n) {
    const int32_t before = F().Phase;
    if (!tick("an auto-play step after the input")) {
      F().AutoPlayStep = 0;
      return;
    }
    banner = (before == PhaseWon || before == PhaseLost) && F().Phase != before;
  }
  F().AutoPlayStep = 0;
  EXPECT_TRUE(banner) << "after the random input, auto-play showed no banner in "
                      << kBannerWithin << " steps (" << PhaseText() << ")";
}

KitGame OldMaidKit(int game) {
  KitGame g;
  g.game = game;
  g.deck = game == 46 ? Deck53 : Deck52;
  g.places.push_back(Slots("stock", [] { return F().Deck; }, game == 46 ? 53 : 52));
  // Rows 0 to 3 are the hands, from which pairs are thrown away.
  for (int r = 0; r < 5; ++r)
    g.places.push_back(
        Slots("row " + std::to_string(r), [r] { return F().CardRows[r]; }, 53, r < 4));
  // A pair: two plain cards of one rank (the joker pairs with nothing).
  g.removes = [](const std::vector<int>& c) {
    return c.size() == 2 && IsPlainCard(c[0]) && IsPlainCard(c[1]) &&
           CardRank(c[0]) == CardRank(c[1]);
  };
  if (game == 47)
    g.dealtWithout = [](const std::vector<int>& m) {
      return m.size() == 1 && CardRank(m[0]) == RankQueen;
    };
  if (game == 48) g.dealtWithout = [](const std::vector<int>& m) { return m.size() == 1; };
  for (const Area& a : kAreas)
    if (a.right - a.left < 600) g.aims.push_back({(a.left + a.right) / 2, (a.top + a.bottom) / 2});
  for (int x = 120; x <= 440; x += 20) g.aims.push_back({x, 290});
  g.deals = 3;
  g.events = 700;
  g.seed = 100 + game;
  return g;
}

KitGame PageOneKit(int game) {
  KitGame g;
  g.game = game;
  g.deck = Deck53;
  g.places.push_back(Slots("stock", [] { return F().Deck; }, 53));
  for (int r = 0; r < 5; ++r)
    g.places.push_back(Slots("row " + std::to_string(r), [r] { return F().CardRows[r]; }, 53));
  // The tricks gathered, which become the stock again.
  g.places.push_back(Slots("discard", [] { return F().TablePile; }, 53));
  for (const Area& a : kAreas)
    if (a.right - a.left < 600) g.aims.push_back({(a.left + a.right) / 2, (a.top + a.bottom) / 2});
  for (int x = 120; x <= 440; x += 20) g.aims.push_back({x, 290});
  g.aims.push_back({460, 357});  // PAGE ONE
  g.aims.push_back({550, 180});  // the stock
  g.deals = 2;
  g.events = 700;
  g.seed = 100 + game;
  return g;
}

KitGame HeartsKit(int game) {
  KitGame g;
  g.game = game;
  g.deck = Deck52;
  g.places.push_back(Slots("stock", [] { return F().Deck; }, 52));
  // Row 4, the trick, is gathered by its taker and kept nowhere.
  for (int r = 0; r < 5; ++r)
    g.places.push_back(
        Slots("row " + std::to_string(r), [r] { return F().CardRows[r]; }, 53, r == 4));
  // Black Lady's passed cards on their way.
  for (int r = 0; r < 4; ++r)
    g.places.push_back(Slots("passed " + std::to_string(r), [r] { return F().AuxRows[r]; }, 53));
  g.removes = [](const std::vector<int>& c) { return c.size() == 4; };
  for (const Area& a : kAreas)
    if (a.right - a.left < 600) g.aims.push_back({(a.left + a.right) / 2, (a.top + a.bottom) / 2});
  for (int x = 120; x <= 440; x += 20) g.aims.push_back({x, 290});
  g.deals = 3;
  g.events = 700;
  g.seed = 100 + game;
  return g;
}
