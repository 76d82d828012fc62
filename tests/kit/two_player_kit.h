// The game-test kit for the two-player games (30 to 45): which places hold
// the cards, where the human clicks, and the auto-play and random-input runs
// over them.
//
//   const TwoPlayerTable& kMate = TwoPlayerTableOf(39);
//   TEST_F(HostFixture, MateAutoPlay) { RunTwoPlayerAutoPlay(kMate, 6); }
//   TEST_F(HostFixture, MateRandomInput) { RunTwoPlayerRandomInput(kMate, 3000, 7); }
#pragma once

#include <initializer_list>
#include <vector>

#include "game_kit.h"

struct TablePlace {
  int x, y;
};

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
  // Cards the game has taken out of play so far, as the test keeps count of
  // them (empty for a game that takes none out).
  CardCollector outOfPlay = nullptr;
  // For the test of every built game, which follows cards place by place:
  // the rows whose cards the rules may take out of play (Pinochle's trick
  // and melds).
  std::vector<int> removableRows = {};
  // Points the human clicks: hand slots, piles. The two label buttons are
  // always among them.
  std::vector<TablePlace> places;
};

// The table of each two-player game built so far.
const TwoPlayerTable& TwoPlayerTableOf(int game);
// The kit's description of that game for the test of every built game: its
// table's deck and rows, the stock, and its places as points to aim at.
KitGame TwoPlayerKit(int game);
// The two-player template (games/two_player/template_game.cpp), standing in
// for the game `game`.
KitGame TwoPlayerTemplateKit(int game);

// A short deck: the given ranks in every suit.
std::vector<int> DeckOfRanks(std::initializer_list<int> ranks);
// A point inside each of n cards of a fanned row: card i at (x0 + pitch i, y).
std::vector<TablePlace> HandPlaces(int x0, int pitch, int y, int n);

// Every card on the table's places and out of play, and every card outside
// the game's deck `copies` times, so that the kit's rule "each of 0..51
// exactly once" (or twice) holds for a short deck too: a card of the deck
// lost or doubled fails, and so does a card from outside it turning up.
CardCollector TwoPlayerCards(const TwoPlayerTable& t);

// Matches (or deals, for games 30 and 31) in auto-play to their banners,
// with the kit's checks after every tick.
AutoPlayResult RunTwoPlayerAutoPlay(const TwoPlayerTable& t, int banners);

// Random clicks on the human's places, on the buttons and anywhere, on the
// human's turn and on the computer's, Start commands and spells of
// auto-play, with ticks between; after every event and tick no card is lost
// or doubled and no counter goes down. A message box the game opens must
// stop the tick until it is answered. At the end auto-play must reach a
// banner from wherever the input left the game (no stuck state).
void RunTwoPlayerRandomInput(const TwoPlayerTable& t, int events, unsigned seed);
