// Gin Rummy, Oklahoma Gin and Knock Rummy (32 to 34): the steps of a hand, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay: a turn.
enum GinPlayStep : int32_t {
  StepOffer = 0,        // the computer has the first option on the up-card
  StepFirstOption = 1,  // the side to act takes the up-card or passes
  StepDraw = 2,
  StepDiscard = 3,  // the computer (or auto-play) declares and discards
  StepHumanDrew = 4,
  StepHumanDiscards = 5,  // the human may declare, and discards
  StepCloseGap = 6,
  StepHeld = 7,      // the human's declaration held against his ten cards
  StepDeclared = 8,  // a declaration button pressed
};
// The sub-steps of PhaseCheckEnd: the hands shown and scored.
enum GinEndStep : int32_t {
  StepShowHands = 0,
  StepDeadStock = 1,
  StepKnock = 2,
  StepGin = 3,
  StepMatchTest = 4,
  StepTurnDown = 5,  // the knocker turns its highest loose card down
  StepLayOff = 6,
  StepHumanKnockScored = 7,
  StepComputerKnockScored = 8,
};
