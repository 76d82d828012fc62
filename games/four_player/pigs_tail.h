// Pig's Tail, game 56: the steps of its play, by name.
#pragma once

// The steps of PhasePlay.
enum PigsTailStep {
  StepSpiralLeft = 0,
  StepChoose = 1,
  StepShowCard = 2,
  StepLay = 3,
  StepNextSeat = 4,
};
