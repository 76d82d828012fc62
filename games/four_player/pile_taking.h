// What Pig's Tail (game 56) and Donuts (game 64) share: a seat lays one card
// a turn onto the centre (a pile or a ring), and the seat whose card has the
// suit of the card below it takes every centre card into its hand. The
// computer lays a card of another suit where it can; the fewest cards in
// hand win.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "games/four_player/four_player.h"

// The hand slot (0 to 51) of the computer's card: with `suit` 0 to 3 (the
// suit of the centre's last card) three tries from a random slot upward for
// a card of another suit, then the first such card; a hand of that suit
// alone, one try from a random slot for any card, then the first. With no
// suit to avoid (the centre is empty, `suit` below 0) three tries for any
// card, then the first. -1 for an empty hand.
int ChooseCardOffSuit(const int32_t* hand, int suit);

// The seat takes the centre: the centre and the seat's hand are closed up,
// every centre card, in the centre's order, is pushed onto the front of the
// hand with one more in Scores[seat] for each, and the centre is emptied.
void TakeCentreIntoHand(int32_t* centre, int seat);

// The seat's hand (slots 0 to 51) holds no card.
bool PileTakingHandEmpty(int seat);
// The step after a turn: a one-tick pause, the standard redraw of `g` and
// the next turn's first step (0).
void PileTakingNextSeat(const FourPlayerGame& g);

// The human's click in g's choosing step of his turn (its HumanMove): with
// an empty hand `fromCentre(x, y)` (the stock, a spiral card); else the
// hand card under the pointer, after a 15-tick pause, by `fromHand(slot)`.
void PileTakingMouseDown(const FourPlayerGame& g, int x, int y, void (*fromCentre)(int x, int y),
                         void (*fromHand)(int slot));

// The centre's 52 card places, laid along runs of equal steps.
struct TablePlace {
  int x, y;
};
struct PlaceRun {
  int last, dx, dy;  // the run's last place and its step
};
// Place 0 at `first`; place k at place k - 1 moved by the step of the first
// run whose `last` is k or more, its dy given by `bend(k, run, dy)` where
// `bend` is given.
std::array<TablePlace, 52> PlacesAlongRuns(TablePlace first, std::span<const PlaceRun> runs,
                                           int (*bend)(int k, int run, int dy) = nullptr);
