#include "two_player_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/host.h"
#include "headless_platform.h"
#include "host_fixture.h"

namespace {

TForm1& F() { return *Form1; }

constexpr TablePlace kButtons[2] = {{460, 357}, {530, 357}};

std::string Where() {
  std::ostringstream s;
  s << "game " << F().GameNo << ", Phase " << F().Phase << ", PhaseStep " << F().PhaseStep
    << ", Turn " << F().Turn;
  return s.str();
}

// The kit's invariants for a run of random input: each card as many times as
// the deck holds it (while a deal is laid out only extra copies count) and
// counters that never go down.
class Invariants {
 public:
  Invariants(CardCollector cards, int copies) : cards_(std::move(cards)), copies_(copies) {}

  bool Check(const char* after) {
    const std::array<int32_t, 4> now = {F().Game, F().Coin, F().SelectionDeals,
                                        F().SelectionWins};
    for (int i = 0; i < 4; ++i) {
      if (now[i] < counters_[i]) {
        ADD_FAILURE() << "counter " << i << " (Game, Coin, SelectionDeals, SelectionWins)"
                      << " went down after " << after << " (" << Where() << ")";
        return false;
      }
    }
    counters_ = now;
    std::array<int, 52> count{};
    for (int c : cards_())
      if (c >= 0 && c < 52) ++count[c];
    const bool laying = F().Phase <= PhaseDeal;
    for (int c = 0; c < 52; ++c) {
      if (count[c] > copies_ || (count[c] < copies_ && !laying)) {
        ADD_FAILURE() << "card " << c << " is there " << count[c] << " times after " << after
                      << " (" << Where() << ")";
        return false;
      }
    }
    return true;
  }

 private:
  CardCollector cards_;
  int copies_;
  std::array<int32_t, 4> counters_{};
};

HeadlessPlatform& Headless() { return *static_cast<HeadlessPlatform*>(gPlatform); }

std::vector<TablePlace> CasinoPlaces() {
  std::vector<TablePlace> places = HandPlaces(27, 17, 270, 4);
  for (int y = 110; y <= 230; y += 30)
    for (int x = 20; x <= 440; x += 25) places.push_back({x, y});
  for (int y : {255, 295, 335}) places.push_back({550, y});
  return places;
}

// Spades, diamonds and clubs: no hearts in this game.
std::vector<int> GopsCards() {
  std::vector<int> cards;
  for (int c = 0; c < 52; ++c)
    if (CardSuit(c) != SuitHearts) cards.push_back(c);
  return cards;
}

// The hand of twelve and the talon.
std::vector<TablePlace> PiquetPlaces() {
  std::vector<TablePlace> p = HandPlaces(17, 40, 270, 12);
  for (TablePlace t : HandPlaces(17, 40, 150, 8)) p.push_back(t);
  return p;
}

// The hand of twelve, the trick and the human's melds.
std::vector<TablePlace> PinochlePlaces() {
  std::vector<TablePlace> p = HandPlaces(27, 17, 270, 12);
  p.push_back({136, 183});  // the trick
  p.push_back({206, 183});
  for (int k = 0; k < 45; k += 3)  // the human's melds
    p.push_back({290 + 11 * (k % 15) + 5, 228 + 21 * (k / 15) + 10});
  return p;
}

// The hand of eleven, the stock and the discard pile.
std::vector<TablePlace> GinPlaces() {
  std::vector<TablePlace> places = HandPlaces(7, 53, 270, 11);
  places.push_back({530, 175});
  places.push_back({470, 180});
  return places;
}

std::vector<TablePlace> ScopaPlaces() {
  std::vector<TablePlace> places = HandPlaces(27, 17, 270, 4);
  for (int x = 70; x <= 400; x += 30) places.push_back({x, 150});
  return places;
}

// Each table with the sizes of its runs in the test of every built game:
// banners in auto-play, random events and their seed.
struct TableRun {
  TwoPlayerTable table;
  int banners, events;
  unsigned seed;
};

const std::vector<TableRun>& Tables() {
  static const std::vector<TableRun> tables = {
      {{.game = 30, .rows = {0, 1, 2, 3, 4, 5}, .deck = {}, .places = {{220, 310}}}, 4, 1500, 7},
      {{.game = 31,
        .rows = {0, 1, 2, 3, 4, 5},
        .deck = {},
        .places = {{220, 310}, {196, 220}, {249, 220}, {302, 220}, {355, 220}}},
       6, 1500, 11},
      {{.game = 32, .rows = {0, 1}, .tablePile = true, .deck = {}, .places = GinPlaces()},
       3, 1500, 32},
      {{.game = 33, .rows = {0, 1}, .tablePile = true, .deck = {}, .places = GinPlaces()},
       3, 1500, 33},
      {{.game = 34, .rows = {0, 1}, .tablePile = true, .deck = {}, .places = GinPlaces()},
       3, 1500, 34},
      {{.game = 35,
        .rows = {0, 1, 2, 3, 4, 5},
        .deck = DeckOfRanks({RankSeven, RankEight, RankNine, RankTen, RankJack, RankQueen,
                             RankKing, RankAce}),
        .places = PiquetPlaces()},
       3, 1500, 11},
      {{.game = 36,
        .rows = {0, 1, 2, 3, 4, 5},
        .tablePile = true,
        .deck = DeckOfRanks({RankSeven, RankEight, RankNine, RankTen, RankJack, RankQueen,
                             RankKing, RankAce}),
        .places = HandPlaces(37, 53, 270, 5)},
       6, 1500, 12},
      {{.game = 37,
        .rows = {0, 1, 2, 3, 4, 5},
        .tablePile = true,
        .deck = DeckOfRanks({RankNine, RankTen, RankJack, RankQueen, RankKing, RankAce}),
        .places = HandPlaces(37, 53, 270, 6)},
       4, 1500, 13},
      {{.game = 38,
        .rows = {0, 1, 2, 3, 4},
        .tablePile = true,
        .deck = DeckOfRanks({RankNine, RankTen, RankJack, RankQueen, RankKing, RankAce}),
        .copies = 2,
        .removableRows = {2, 3, 4},
        .places = PinochlePlaces()},
       6, 1500, 38},
      {{.game = 39,
        .rows = {0, 1, 2, 3, 4, 5},
        .deck = DeckOfRanks({RankSeven, RankTen, RankQueen, RankKing, RankAce}),
        .places = HandPlaces(27, 40, 270, 10)},
       6, 1500, 5},
      {{.game = 40, .rows = {0, 1}, .deck = {}, .places = {}}, 10, 1500, 3},
      {{.game = 41, .rows = {0, 1, 2, 3, 4}, .deck = {}, .places = CasinoPlaces()}, 3, 1500, 41},
      {{.game = 42,
        .rows = {0, 1, 2, 3, 4, 5, 6},
        .tablePile = true,
        .deck = GopsCards(),
        .places = HandPlaces(17, 37, 270, 13)},
       8, 1500, 42},
      {{.game = 43,
        .rows = {0, 1, 2, 3, 4, 7},
        .tablePile = true,
        .deck = DeckOfRanks({RankSix, RankSeven, RankEight, RankNine, RankTen, RankJack,
                             RankQueen, RankKing, RankAce}),
        .places = HandPlaces(27, 17, 270, 9)},
       2, 1500, 43},
      {{.game = 44, .rows = {0, 1, 4, 5}, .deck = {}, .places = HandPlaces(37, 53, 270, 6)},
       6, 1500, 4},
      {{.game = 45,
        .rows = {0, 1, 2, 3, 4},
        .deck = DeckOfRanks({RankTwo, RankThree, RankFour, RankFive, RankSix, RankSeven,
                             RankJack, RankQueen, RankKing, RankAce}),
        .places = ScopaPlaces()},
       4, 1500, 45},
  };
  return tables;
}

const TableRun& RunOf(int game) {
  for (const TableRun& t : Tables())
    if (t.table.game == game) return t;
  ADD_FAILURE() << "no two-player table for game " << game;
  return Tables().front();
}

}  // namespace

const TwoPlayerTable& TwoPlayerTableOf(int game) { return RunOf(game).table; }

namespace {

KitGame KitOf(int game, const TableRun& run) {
  const TwoPlayerTable& t = run.table;
  KitGame g;
  g.game = game;
  if (t.copies == 2) {
    g.deck = Deck48;  // the double deck, nine to ace
  } else if (!t.deck.empty()) {
    std::array<bool, 52> in{};
    for (int c : t.deck) in[c] = true;
    g.inDeck = [in](int c) { return c >= 0 && c < 52 && in[c]; };
  }
  g.places.push_back(Slots("stock", [] { return F().Deck; }, 52));
  for (int r : t.rows) {
    const bool removable =
        std::find(t.removableRows.begin(), t.removableRows.end(), r) != t.removableRows.end();
    g.places.push_back(
        Slots("row " + std::to_string(r), [r] { return F().CardRows[r]; }, 53, removable));
  }
  if (!t.removableRows.empty()) g.removes = [](const std::vector<int>&) { return true; };
  if (t.tablePile) g.places.push_back(Slots("table pile", [] { return F().TablePile; }, 53));
  for (const TablePlace& p : t.places) g.aims.push_back({p.x, p.y});
  for (const TablePlace& p : kButtons) g.aims.push_back({p.x, p.y});
  g.deals = run.banners;
  g.events = run.events;
  g.seed = run.seed;
  return g;
}

}  // namespace

KitGame TwoPlayerKit(int game) { return KitOf(game, RunOf(game)); }

KitGame TwoPlayerTemplateKit(int game) {
  // Both hands, the two won rows and the trick; the human clicks his hand.
  static const TableRun run{
      {.game = game, .rows = {0, 1, 2, 3, 4}, .places = HandPlaces(27, 17, 270, 5)}, 3, 1500, 46};
  return KitOf(game, run);
}

std::vector<int> DeckOfRanks(std::initializer_list<int> ranks) {
  std::vector<int> deck;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank : ranks) deck.push_back(suit * 13 + rank);
  return deck;
}

std::vector<TablePlace> HandPlaces(int x0, int pitch, int y, int n) {
  std::vector<TablePlace> places;
  for (int i = 0; i < n; ++i) places.push_back({x0 + pitch * i + pitch / 2 + 1, y + 30});
  return places;
}

CardCollector TwoPlayerCards(const TwoPlayerTable& t) {
  std::array<bool, 52> inDeck{};
  if (t.deck.empty()) inDeck.fill(true);
  for (int c : t.deck) inDeck[c] = true;
  return [rows = t.rows, tablePile = t.tablePile, inDeck, copies = t.copies,
          outOfPlay = t.outOfPlay] {
    std::vector<int> out;
    CollectCards(out, F().Deck, 53);
    for (int r : rows) CollectCards(out, F().CardRows[r], 53);
    if (tablePile) CollectCards(out, F().TablePile, 53);
    if (outOfPlay)
      for (int c : outOfPlay()) out.push_back(c);
    for (int c = 0; c < 52; ++c)
      if (!inDeck[c]) out.insert(out.end(), copies, c);
    return out;
  };
}

AutoPlayResult RunTwoPlayerAutoPlay(const TwoPlayerTable& t, int banners) {
  return RunAutoPlay(t.game, banners, TwoPlayerCards(t),
                     t.copies == 2 ? CardRule::EachTwice : CardRule::EachOnce);
}

void RunTwoPlayerRandomInput(const TwoPlayerTable& t, int events, unsigned seed) {
  const auto host = Form1 ? nullptr : std::make_unique<HeadlessHost>(t.game);
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  F().AutoPlayStep = 0;
  F().AutoPlayLevel = 0;
  F().GameNo = t.game;
  F().SelectGame();
  F().PhaseStep = 0;
  F().Phase = PhaseSetUp;
  StepGame();

  // While a message box is up the tick must not run the game.
  bool modalStill = true;
  Headless().whileModal = [&] {
    const auto before = std::make_tuple(F().Phase, F().PhaseStep, F().Turn, F().Scores[0],
                                        F().Scores[1], F().ModalBusy);
    Headless().Advance(5000);
    bool done = false;
    F().AppIdle(done);
    modalStill = modalStill && F().ModalBusy == 1 &&
                 before == std::make_tuple(F().Phase, F().PhaseStep, F().Turn, F().Scores[0],
                                           F().Scores[1], F().ModalBusy);
  };
  Invariants check(TwoPlayerCards(t), t.copies);
  auto tick = [&](const char* what) {
    StepGame();
    return check.Check(what);
  };
  auto clickPlace = [&] {
    const int n = static_cast<int>(t.places.size());
    const TablePlace p = n > 0 && pick(0, 3) > 0 ? t.places[pick(0, n - 1)] : kButtons[pick(0, 1)];
    const int x = p.x + pick(-4, 4), y = p.y + pick(-4, 4);
    Press(x, y);
    Release(x, y);
  };
  bool ok = check.Check("the set-up");
  for (int e = 0; ok && e < events; ++e) {
    const int kind = pick(0, 99);
    const char* what = "a tick";
    if (kind < 40) {
      clickPlace();
      what = "a click on a place of the human";
    } else if (kind < 50) {
      const int x = pick(0, 600), y = pick(0, 400);
      Press(x, y);
      Release(x, y);
      what = "a click anywhere";
    } else if (kind < 58) {
      // Wait for the computer's turn, then click as if it were the human's.
      for (int i = 0; ok && i < 20 && F().Turn != 1; ++i) ok = tick("a tick before the computer's turn");
      clickPlace();
      what = "a click on the computer's turn";
    } else if (kind < 62) {
      F().Start1Click();
      what = "the menu Start";
    } else if (kind < 64) {
      F().AutoPlayStep = 5;
      for (int i = pick(1, 60); ok && i > 0; --i) ok = tick("an auto-play tick");
      F().AutoPlayStep = 0;
      what = "the end of an auto-play spell";
    }
    ok = ok && check.Check(what);
    for (int i = pick(0, 4); ok && i > 0; --i) ok = tick("a tick");
  }
  Headless().whileModal = nullptr;
  EXPECT_TRUE(modalStill) << "a tick ran the game while a message box was open";
  if (!ok) return;
  // From wherever the input left it, the game must still reach its banner.
  F().AutoPlayStep = 5;
  bool banner = false;
  for (int i = 0; i < 200000 && !banner && ok; ++i) {
    ok = tick("an auto-play tick after the input");
    banner = F().Phase == PhaseWon || F().Phase == PhaseLost;
  }
  F().AutoPlayStep = 0;
  EXPECT_TRUE(banner) << "no banner in auto-play after the random input (" << Where() << ")";
}
