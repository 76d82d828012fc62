// Page One, game 55: the steps of its play, by name.
#pragma once

#include <cstdint>

// The play of a trick, in PhasePlay.
enum PageOneStep : int32_t {
  StepTrickFull = 0,  // four cards down: the trick is decided
  StepChoose = 1,     // the seat to move plays or draws (the human: by the mouse)
  StepPlayed = 2,     // the card is seen; out, PAGE ONE, a miss or the next seat
  StepDraw = 3,       // a card from the stock (a penalty draw among five)
  StepShown = 4,      // a redraw, then the next card
  StepNoGame = 5,     // nothing left to draw
  StepPageOne = 6,
  StepStop = 7,       // a seat played its last card
  StepMiss = 8,       // the human forgot his PAGE ONE
};
// The end of a trick or of a deal, in PhaseResolve.
enum PageOneTakeStep : int32_t {
  StepTaker = 0,
  StepTake = 1,       // the trick gathered
  StepScore = 2,      // a seat went out
  StepMatchEnd = 3,
  StepNextTrick = 4,  // the taker leads
};
