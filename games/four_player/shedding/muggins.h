// Muggins, game 73: the steps of its play, by name.
#pragma once

#include <cstdint>

// A turn, in PhasePlay.
enum MugginsStep : int32_t {
  StepTurnUp = 0,           // the top card of the seat's stock turned up
  StepPlace = 1,            // the seat places it (the human: by the mouse)
  StepAce = 2,              // an ace starts a centre pile
  StepPlaced = 3,           // the card is seen; the next seat
  StepShown = 4,            // a redraw, then the next turn
  StepMuggins = 5,          // "Muggins" called on the human
  StepPenaltyFirst = 6,     // seats 0, 1 and 2 each pay a card
  StepPenaltyLast = 8,
  StepPlaceAgain = 9,       // the human places the same card again
};
