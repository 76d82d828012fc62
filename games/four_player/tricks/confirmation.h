// Confirmation, game 87: the steps of its bidding, by name.
#pragma once

#include <cstdint>

// The bid steps of PhasePlay, after the trick loop's.
enum ConfirmationStep : int32_t {
  PromptStep = 6,   // the human is asked for his bid card
  HumanBidStep,     // his mark (ConfirmationMouseDown)
  ComputerBidStep,  // the computers' bids
  ShowBidsStep,     // every bid written beside its seat
  BidsShownStep,    // the table again, then the first trick
};
