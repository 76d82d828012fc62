// Doubt, game 57: the steps of its play, by name.
#pragma once

// The sub-steps of a turn, in PhasePlay. A turn runs TurnStart, Choose,
// then ShowChoice and BeforeLay (a computer) or Rechoose ... BeforeLay (the
// human), Lay, Claim, Ask seats 0 to 2 and the human, then NoDoubt, or Call,
// Reveal, Resolve and NextTurn.
enum DoubtStep {
  StepTurnStart = 0,   // an empty hand ends the match; the number shown
  StepChoose = 1,      // the computer chooses; the human raises cards
  StepShowChoice = 2,  // the computer's choice is seen raised
  StepRechoose = 3,    // the human changed his choice: the number again
  StepLay = 4,         // the raised cards go face down to row 4
  StepClaim = 5,       // the claimed number shown
  StepAskSeat0 = 6,    // seats 0, 1 and 2 asked in turn
  StepAskSeat1 = 7,
  StepAskSeat2 = 8,
  StepAskHuman = 9,    // seat 3 asked in auto-play
  StepNoDoubt = 10,    // the laid cards join the pile; the turn passes
  StepCall = 11,       // "DOUBT"
  StepReveal = 12,     // the laid cards shown
  StepResolve = 13,    // the wrong seat takes the pile
  StepNextTurn = 14,   // after a call the turn passes
  StepBeforeLay = 15,  // the number shown before the lay
};
