// The human's card of the trick games, and the cards to pass of Black Lady.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

constexpr int HandSlots = 52;

// Counts marks equal to 1 over the whole hand, so one left from an earlier choice would throw the
// total off.
int RaisedCount() {
  int n = 0;
  for (int s = 0; s < HandSlots; ++s) n += F().RowRaised[HumanSeat][s] == 1 ? 1 : 0;
  return n;
}

// One card toggled; `wanted` raised cards move on to `next`.
void ChooseToPass(int x, int y, int wanted, int next) {
  TForm1& f = F();
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0) return;
  f.RowRaised[HumanSeat][s] = f.RowRaised[HumanSeat][s] == 1 ? 0 : 1;
  // Counted after the toggle and compared for equality: with two wanted, raising A, lowering A,
  // raising B and raising C gives 1, 0, 1, 2, and only the last click moves on.
  if (RaisedCount() == wanted) {
    SetTickDelay(1);
    f.PhaseStep = next;
  }
  RedrawTable();
  DrawFourHands();
  DrawPlayedCards();
  DrawSeatStatus(FourPlayerMarkerSeat(f.Turn), 0);
  DrawSeatPortraits(PortraitAtRest, PortraitAtRest, PortraitAtRest);
}

}  // namespace

void HeartsMouseDown(int x, int y, int passing) {
  TForm1& f = F();
  if (FourPlayerHumanMayAct(TrickHumanMove)) {
    const int s = HandSlotAt(HumanSeat, x, y);
    if (s >= 0 && TrickMayPlay(HumanSeat, s)) {
      SetTickDelay(1);
      TrickPlayCard(HumanSeat, s);
      f.PhaseStep = TrickCardPlayed;
    }
  }
  // A card played just above has left PhaseStep at TrickCardPlayed, which is neither choosing
  // step, so one click cannot both play and pass.
  if (passing != 1 || AutoPlayOn() || f.Phase != PhasePlay) return;
  if (f.PhaseStep == HeartsPassTwoChoose)
    ChooseToPass(x, y, 2, HeartsPassTwoComputers);
  else if (f.PhaseStep == HeartsPassOneChoose)
    ChooseToPass(x, y, 1, HeartsPassOneComputers);
}
