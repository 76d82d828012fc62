#include "two_player_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/host.h"
#include "games/common/form.h"
#include "games/two_player/pinochle_table.h"

namespace {

struct TwoPlayerTable {
  int game = 0;
  // CardRows rows that hold the game's cards (hands, piles, tricks, rows set
  // aside); Deck always counts.
  std::vector<int> rows = {0, 1, 2, 3, 4, 5};
  bool tablePile = false;  // TablePile holds cards too
  // The game's cards; empty means all 52.
  std::vector<int> deck;
  // How many of each card the deck holds (2 for a double deck).
  int copies = 1;
  // The rows whose cards the rules may take out of play (Pinochle's trick
  // and melds).
  std::vector<int> removableRows = {};
  // Points the human clicks: hand slots, piles. The two label buttons are
  // always among them.
  std::vector<TablePlace> places;
};

// A point inside each of n cards of a fanned row: card i at (x0 + pitch i, y).
std::vector<TablePlace> HandPlaces(int x0, int pitch, int y, int n) {
  std::vector<TablePlace> places;
  for (int i = 0; i < n; ++i) places.push_back({x0 + pitch * i + pitch / 2 + 1, y + 30});
  return places;
}

constexpr TablePlace kButtons[2] = {{460, 357}, {530, 357}};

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
  // Pinochle takes cards out of play only at the end of a trick (both trick
  // cards) and when a meld is laid (the trick cards not melded, and what is
  // left of a laid meld whose cards went into the new one).
  if (game == 38)
    g.removesAt = [](int phase, int step) {
      return phase == PhasePlay && (step == PinochleEndTrick || step == PinochleLayMeld);
    };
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
      {.game = game, .rows = {0, 1, 2, 3, 4}, .deck = {}, .places = HandPlaces(27, 17, 270, 5)}, 3, 1500, 46};
  return KitOf(game, run);
}

std::vector<int> DeckOfRanks(std::initializer_list<int> ranks) {
  std::vector<int> deck;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank : ranks) deck.push_back(suit * 13 + rank);
  return deck;
}
