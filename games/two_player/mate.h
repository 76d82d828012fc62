// Mate (39): the steps of its play, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay.
enum MateStep : int32_t {
  StepLead = 0,
  StepAnswer = 1,
  StepTrick = 2,
  StepMate = 3,  // the side that is not Turn mates
  StepEndDeal = 4,
  StepEndMatch = 5,
};
