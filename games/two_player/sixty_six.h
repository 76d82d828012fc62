// Sixty-Six (37): the steps of its play, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay.
enum SixtySixStep : int32_t {
  StepFirstLead = 0,
  StepAnswer = 1,
  StepTrick = 2,
  StepDraw = 3,  // both sides draw from the stock
  StepLead = 4,  // the lead after a trick
  StepLeadMarriage = 5,
  StepAnswerMarriage = 6,
  StepLastTrick = 7,
  StepTrumpChange = 8,  // the led nine takes the up-card
  StepTrumpChanged = 9,
  StepNewTrump = 10,  // the next stock card turned onto the nine
};
