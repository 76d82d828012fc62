// The round opening and the table of the games where all move at once.
#include "games/four_player/all_at_once.h"

#include "engine/engine.h"
#include "games/common/form.h"

void AllAtOnceRedraw(const FourPlayerGame& g, int row0, int row1, int row2) {
  FourPlayerRedraw(g, NoSeatStatus, row0, row1, row2);
}

void AllAtOnceRoundStart(bool over) { FourPlayerResolveOr(over, StepWaitHuman); }

bool AllAtOnceWait(const FourPlayerGame& g) {
  return FourPlayerWaitForClick([&g] { AllAtOnceRedraw(g); });
}

bool AllAtOnceClickTaken() {
  const TForm1& f = F();
  return !AutoPlayOn() && f.Phase == PhasePlay && f.PhaseStep == StepWaitHuman;
}
