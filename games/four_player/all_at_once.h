// What the games share in which every seat moves at once, on the human's
// click (Chicken Run, Same, War): their table's description, and the
// opening of every round: step 0 ends the play or goes on, step 1 waits for
// the click. Each game's own steps follow from StepFirstOwn.
#pragma once

#include "games/four_player/four_player.h"

enum AllAtOnceStep {
  StepRoundStart = 0,
  StepWaitHuman = 1,
  StepFirstOwn = 2,
};

// The table: the stock at (530, 150), no seat status (the game's drawer
// shows the seats' numbers), and for the loss the first computer seat that
// no other beats.
constexpr FourPlayerGame AllAtOnceGame(void (*drawTable)(), void (*startDeal)(),
                                       FourPlayerHook matchSetUp = nullptr,
                                       void (*afterDeal)() = nullptr,
                                       FourPlayerHook dealStep = nullptr) {
  return {.StockX = 530,
          .StatusMode = NoSeatStatus,
          .Order = ComputerOrder::FirstOfTheBest,
          .DrawTable = drawTable,
          .StartDeal = startDeal,
          .AfterDeal = afterDeal,
          .MatchSetUp = matchSetUp,
          .DealStep = dealStep};
}

// The standard redraw of `g` without a turn marker.
void AllAtOnceRedraw(const FourPlayerGame& g, int row0 = PortraitAtRest,
                     int row1 = PortraitAtRest, int row2 = PortraitAtRest);
// Step 0: the play is over where `over` holds, else step 1.
void AllAtOnceRoundStart(bool over);
// Step 1 waits for the human's click (FourPlayerWaitForClick with g's
// redraw): true while it waits.
bool AllAtOnceWait(const FourPlayerGame& g);
// A click may start the round: not in auto-play, and step 1 of PhasePlay.
bool AllAtOnceClickTaken();
