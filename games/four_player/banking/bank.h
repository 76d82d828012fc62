// Bank (81): the steps of its play, by name.
#pragma once

#include <cstdint>

enum BankStep {
  StepCheck = 0,
  StepStake = 1,
  StepNextPunter = 2,
  StepAfterStake = 3,
  StepHumanStake = 4,
  StepTurnUp = 5,
  StepShowResult = 6,
  StepSettle = 7,
};
