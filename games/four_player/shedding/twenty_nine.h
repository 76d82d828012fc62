// Twenty-Nine, game 60: the steps of its play, by name.
#pragma once

#include <cstdint>

#include "games/four_player/shedding/centre_pile.h"

// The steps of PhasePlay: the centre pile's, and its own between them.
enum TwentyNineStep : int32_t {
  StepCheck = CentrePileCheck,  // a new pile, or the end of the deal?
  StepChoose = CentrePileChoose,
  StepPlayed = 2,  // a card went onto the pile
  StepPassed = 3,
  StepRedraw = CentrePileRedraw,
};
