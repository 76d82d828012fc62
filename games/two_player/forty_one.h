// Forty-One (44): the steps of its play, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay: one card laid, or a pass.
enum FortyOneStep : int32_t {
  StepPause = 0,
  StepChoose = 1,
  StepLay = 2,
  StepScore = 3,
  StepNext = 4,
};
