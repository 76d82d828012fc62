// Reversi, game 94: the steps of its discards and settlement, by name.
#pragma once

#include <cstdint>

// The discards, PhasePlay steps after the trick loop's (trick_table.h).
enum ReversiStep : int32_t {
  StepComputerDiscards = 6,
  StepDiscardsOut = 7,
  StepDiscardPrompt = 17,
  StepHumanDiscard = 18,
  StepDiscardShown = 19,
  StepDiscardOut = 20,
};
// The settlement, PhaseResolve steps.
enum ReversiSettleStep : int32_t {
  SettleDecide = 0,
  SettleOrdinary = 1,
  SettleDealOver = 2,
  SettleMatchEnd = 3,
  SettleReversi = 4,
  SettleReversiCall = 5,
  SettleEspagnolette = 6,
  SettleEspagnoletteCall = 7,
};
