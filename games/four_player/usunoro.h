// Usunoro, game 54: the steps of its play, by name.
#pragma once

// The steps of the passing (PhasePlay).
enum UsunoroStep {
  StepGrabCheck = 0,
  StepHumanPass = 1,
  StepPass = 2,
  StepShowHands = 3,
  StepPenalty = 4,
  StepMatchEnd = 5,
  StepMiss = 6,
};
