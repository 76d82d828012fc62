// Fifteen (40): the steps of its deal and play, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay.
enum FifteenStep : int32_t {
  StepHumanDecides = 0,
  StepHumanDrew = 1,
  StepComputerDecides = 2,
  StepComputerDrew = 3,
  StepShow = 4,  // the computer shows its cards
  StepResult = 5,
};
// The sub-steps of PhaseDeal.
enum FifteenDealStep : int32_t {
  DealHumansCard = 0,
  DealDone = 1,
};
