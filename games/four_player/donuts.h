// Donuts, game 64: the steps of its play, by name.
#pragma once

// The steps of PhasePlay.
enum DonutsStep {
  StepStockLeft = 0,
  StepMove = 1,
  StepShowMove = 2,
  StepRingTest = 3,
  StepRingTaken = 4,
  StepNextSeat = 5,
};
