// Rolling Stone, game 59: the steps of its play, by name.
#pragma once

// The play of a trick, in PhasePlay.
enum RollingStoneStep {
  StepTrickFull = 0,  // four cards down: the trick is decided
  StepPlay = 1,       // the seat plays or cannot follow
  StepPlayed = 2,     // the card is seen; the next seat, or the end
  StepPickUp = 3,     // the seat takes the whole table
  StepShown = 4,      // a redraw, then the next card
};
// The end of a trick or of the match, in PhaseResolve.
enum RollingStoneTakeStep {
  StepWinner = 0,     // who takes the trick
  StepTake = 1,       // the trick goes onto the table pile
  StepOut = 2,        // a seat has played its last card
  StepMatchEnd = 3,   // the banner follows
  StepNextTrick = 4,  // the winner leads
};
