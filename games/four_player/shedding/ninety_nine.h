// Ninety-Nine, game 70: the steps of its play, by name.
#pragma once

#include <cstdint>

// A turn, in PhasePlay.
enum NinetyNineStep : int32_t {
  StepEndTest = 0,  // the total passed 99: the seat that played pays
  StepChoose = 1,   // the seat to move raises a card (the human: by the mouse)
  StepLay = 2,      // the raised card onto the pile
  StepLaid = 3,     // the card is seen; a jack or a free ace is called
  StepRefill = 4,   // a card from the stock; the next seat
  StepDrawn = 5,    // a redraw after the stock's card
  StepNoStock = 6,  // a redraw with the stock empty
  StepFreeAce = 7,  // the free ace's value called
  StepReverse = 8,  // "Reverse" called
};
