// Same, game 85: the steps of its play, by name.
#pragma once

#include "games/four_player/all_at_once.h"

// A turn: StepRoundStart, StepWaitHuman, then these.
enum SameStep {
  StepTurnCards = StepFirstOwn,
  StepComputerCall,
  StepJudge,
  StepShowJudged,
  StepNext,
};
