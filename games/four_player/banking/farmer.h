// Farmer (98): the steps of its play, by name.
#pragma once

#include <cstdint>

// The steps of PhasePlay.
enum FarmerStep : int32_t {
  Decides = 0,  // the seat to act draws or stands; the human clicks
  Draws = 6,
  Drawn = 7,
  TurnOver = 8,  // the next seat, or after seat 0 the showdown
  ShowDownStep = 10,
  SettleStep = 11,
  Results = 12,
  DealEnd = 13,  // the next deal, or the end of the match
};
