/*
 * Ends a match as a win or a loss, drawing the portraits before it sets the phase.
 */
#include "games/four_player/seat_winner.h"

#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/four_player.h"

void ShowSeatWinner(int winner, int othersRow) {
  TForm1& f = F();
  if (winner == HumanSeat) {
    DrawSeatPortraits(PortraitBeaten, PortraitBeaten, PortraitBeaten);
    CountHumanWin();
    f.Phase = PhaseWon;
  } else {
    f.RivalFace = f.OpponentFaces[winner];
    // With winner 1 the three rows are othersRow, PortraitWinner, othersRow.
    const auto row = [&](int seat) { return seat == winner ? PortraitWinner : othersRow; };
    DrawSeatPortraits(row(0), row(1), row(2));
    f.Phase = PhaseLost;
  }
  f.PhaseStep = 0;
}
