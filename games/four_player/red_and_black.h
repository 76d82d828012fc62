// Red and Black, game 82: the steps of its play, by name.
#pragma once

// The steps of PhasePlay.
enum RedAndBlackStep {
  StepStart = 0,
  StepPlay = 1,
  StepTarget = 2,
  StepFreshTarget = 3,
  StepSecondTarget = 4,
  StepSecondCapture = 5,
  StepCapture = 6,
  StepNextTurn = 7,
  StepLeftover = 8,
  StepJoker = 9,
};
