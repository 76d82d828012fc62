// Chicken Run, game 84: the steps of its play, by name.
#pragma once

#include "games/four_player/all_at_once.h"

// A trick: StepRoundStart, StepWaitHuman, then these.
enum ChickenRunStep {
  StepComputersPlay = StepFirstOwn,
  StepScore,
  StepGather,
  StepFourTwos,
};
