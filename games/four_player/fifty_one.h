// Fifty-One, game 58: the steps of its play, by name.
#pragma once

// The sub-steps of a turn, in PhasePlay.
enum FiftyOneStep {
  StepTurnStart = 0,    // a redraw
  StepChoose = 1,       // the computer chooses; the human clicks
  StepExchangeOne = 2,  // the raised hand and table cards change places
  StepExchangeAll = 3,  // the five and the five change places
  StepNext = 4,         // the table cleared and laid afresh
  StepAfterExchange = 5,
  StepAfterNext = 6,    // the same seat now exchanges
  StepStop = 7,         // "STOP": each other seat has one more turn
  StepHumanAfterNext = 8,
};
