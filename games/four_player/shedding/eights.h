// Eights, game 71: the steps of its play, by name.
#pragma once

#include <cstdint>

// The play of a turn, in PhasePlay.
enum EightsStep : int32_t {
  StepEndTest = 0,  // every seat passed or a hand is empty: the deal ends
  StepChoose = 1,   // the seat to move chooses (the human: by the mouse)
  StepLay = 2,      // the raised card onto the discard pile
  StepLaid = 3,     // the card is seen; an eight names a suit
  StepNextSeat = 4,
  StepNameSuit = 5,
  StepDraw = 6,     // a card from the stock, or a pass when it is empty
};
