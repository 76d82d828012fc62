// Seven Up, game 99: the steps of its play, by name.
#pragma once

// The game's own PhasePlay steps; 0 to 5 are the trick loop's.
enum SevenUpStep {
  StandStep = 10,   // seat 0 stands or begs
  ButtonsStep,      // the gift and run buttons
  AnswerStep,       // the human's answer
  StockCheckStep,   // enough cards to run?
  RunStep,          // three more each and a new turn-up
  GiftStep,         // a point to each computer
  DiscardStep,      // hands sorted, surplus marked
  RemoveStep,       // marked cards go
  CloseUpStep,      // hands closed up
  PromptStep,       // the human is asked to discard
  MarkStep,         // the human marks his discards
};
