// Michigan, game 100: the steps of its play, by name.
#pragma once

#include <cstdint>

// The steps of PhasePlay.
enum MichiganStep : int32_t {
  Antes = 0,
  AskAnte = 1,
  HumanAnte = 2,
  HandFaceUp = 3,
  SeatZeroChooses = 4,
  SeatOneBids = 5,
  SeatTwoBids = 6,
  HumanBids = 7,
  Sale = 8,
  RunsBegin = 9,
  Lead = 10,
  WhatNext = 11,
  SeatZeroRuns = 12,  // 13 and 14 for seats 1 and 2
  HumanRuns = 15,
  RunCardLaid = 16,
  NextLead = 17,
};
