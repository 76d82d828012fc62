// Piquet (35): the steps of its hand, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay: the exchange and the declarations.
enum PiquetExchangeStep : int32_t {
  StepComputerExchange = 0,
  StepHumanExchange = 1,  // the human raises a hand card and a talon card
  StepDeclare = 2,
  StepCombinationSheet = 3,
  StepCombinationsScored = 4,
  StepSwap = 9,  // a raised hand card and a raised talon card change places
  StepSwapped = 10,
};
// The sub-steps of PhaseResolve: the twelve tricks.
enum PiquetTrickStep : int32_t {
  StepLead = 0,
  StepFollow = 1,
  StepTaker = 2,
  StepWinCaption = 3,
  StepClear = 4,
  StepTrickSheet = 5,
  StepEndHand = 6,
};
