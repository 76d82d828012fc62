// Gops (42): the steps of its deal and rounds, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay: one round.
enum GopsStep : int32_t {
  StepFirstBid = 0,  // the human's bid (the computer's in auto-play)
  StepSecondBid = 1,
  StepRound = 2,  // the higher bid takes the prizes
  StepNextPrize = 3,
  StepEnd = 4,
};
// The sub-steps of PhaseDeal.
enum GopsDealStep : int32_t {
  DealSound = 0,
  DealFirstPrize = 1,
};
