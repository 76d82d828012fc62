// War, game 61: the steps of its play, by name.
#pragma once

#include "games/four_player/all_at_once.h"

// A round: StepRoundStart, StepWaitHuman, then these.
enum WarStep {
  StepTurnCards = StepFirstOwn,
  StepTieTest,
  StepSettle,
  StepBattle,
};
