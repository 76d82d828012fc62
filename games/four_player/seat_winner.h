// The end of a match whose winner a game finds by its own rule (the first
// seat out, the best hand shown), on the table the game has just drawn.
#pragma once

// The human's win counted with every computer portrait beaten (PhaseWon);
// else `winner`'s face the rival, its portrait the winner's and the other
// computers' in row `othersRow` (PhaseLost); step 0.
void ShowSeatWinner(int winner, int othersRow);
