// Ecarte (36): the steps of its hand, by name.
#pragma once

#include <cstdint>

// The sub-steps of PhasePlay: the proposal and the exchange.
enum EcarteProposalStep : int32_t {
  StepPropose = 0,   // the side to act may propose an exchange
  StepProposed = 1,  // the proposal shown
  StepAnswer = 2,    // the other side accepts or refuses
  StepExchange = 3,  // the raised cards of both hands are exchanged
  StepRefused = 4,
  StepTricks = 5,    // the exchanges are over
};
// The sub-steps of PhaseResolve: a trick.
enum EcarteTrickStep : int32_t { StepLead = 0, StepFollow = 1, StepScore = 2 };
