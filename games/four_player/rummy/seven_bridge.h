// Seven Bridge, game 69: the steps of its claims, by name.
#pragma once

#include "games/four_player/rummy/rummy.h"

// Its own PhasePlay steps after the turn machine's (rummy.h): the claims on a
// discard.
enum SevenBridgeStep {
  StepChow = RummyOwnSteps,
  StepAskFirst = 11,  // 11, 12, 13: the seats 1, 2, 3 after the discarder
  StepAskLast = 13,
  StepPung = 14,
  StepHumanPungTest = 15,
  StepPungQuestion = 16,
  StepPungAnswer = 17,
  StepChowQuestion = 18,
  StepChowAnswer = 19,
};
