// Speed (31): the steps of its deal and play, by name.
#pragma once

#include <cstdint>

// The deal's steps: the stocks by colour, the four open slots each.
enum SpeedDealStep : int32_t { StepStocks = 0, StepSlots = 1 };
// PhasePlay: the human may move; the computer moves after its pace.
enum SpeedPlayStep : int32_t { StepHumanMoves = 0, StepComputerMoves = 1 };
