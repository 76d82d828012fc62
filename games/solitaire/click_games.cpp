/*
 * Drives a click solitaire through its phases from the idle step. A click during play flips one
 * selection flag and enters PhaseResolve; step 0 there shows the new selection, and later steps
 * let the game's decide callback act on it. PhaseCheckEnd then redraws and runs the end test.
 */
#include "games/solitaire/click_games.h"

#include "engine/engine.h"
#include "engine/host.h"

void ClickGameRedraw(const SolitaireGame& g) {
  g.DrawTable();
  SolitaireDrawHintButton(g, 0);
}

void ClickGameResolved() {
  Form1->PhaseStep = 0;
  Form1->Phase = PhaseCheckEnd;
}

void ClickGameIdle(const ClickGame& g) {
  TForm1& f = *Form1;
  switch (f.Phase) {
    case PhaseSetUp: {
      NewDeck52();
      f.RedealsLeft = 0;
      g.layOut();
      // A local copy swaps in the pre-deal drawing for this call alone; the shared const frame
      // keeps its own DrawTable for later phases.
      SolitaireGame setUp = *g.frame;
      setUp.DrawTable = g.drawBeforeDeal;
      SolitaireFinishSetUp(setUp);
      break;
    }
    case PhaseDeal:
      SolitaireDealStep(*g.frame, g.dealCount, g.dealCard, g.endTestAfterDeal);
      break;
    case PhasePlay:
      if (g.slowPlay && !AutoPlayOn()) SetTickDelay(10);
      SolitairePlayStep(*g.frame);
      break;
    case PhaseResolve:
      if (f.PhaseStep == 0) {
        ClickGameRedraw(*g.frame);
        PlaySoundEffect(SoundCard);
        f.PhaseStep = 1;
      } else {
        // Called again on each idle step until decide changes Phase or resets PhaseStep.
        g.decide();
      }
      break;
    case PhaseCheckEnd:
      ClickGameRedraw(*g.frame);
      SolitaireCheckEnd(*g.frame);
      break;
    default:
      SolitaireStep(*g.frame);
      break;
  }
}

bool ClickGameToggleAt(int x, int y, int n, bool (*takes)(int i), int& (*selected)(int i),
                       void (*place)(int i, int& px, int& py)) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay) return false;
  for (int i = n - 1; i >= 0; --i) {
    if (!takes(i)) continue;
    int px, py;
    place(i, px, py);
    if (!PointInRect(x, y, px, py, px + 53, py + 67)) continue;
    // Flags must be 0 or 1: a second click turns 1 back to 0.
    selected(i) ^= 1;
    f.PhaseStep = 0;
    f.Phase = PhaseResolve;
    return true;
  }
  return false;
}

bool LineHolds(int slot) { return Form1->TablePile[slot] != NoCard; }
int& LineSelected(int slot) { return Form1->TablePileRaised[slot]; }

int LineCount() { return CardsIn(Form1->TablePile, 52); }
