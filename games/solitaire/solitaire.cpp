// The steps every patience game shares. A game's idle step handles the
// phases where its rules differ and hands the rest to SolitaireStep.
#include "games/solitaire/solitaire.h"

#include "engine/engine.h"
#include "engine/host.h"

namespace {

void DrawWholeTable(const SolitaireGame& g) {
  if (g.DrawTable) g.DrawTable();
  SolitaireDrawHintButton(g, 0);
}

}  // namespace




void SolitaireFinishSetUp(const SolitaireGame& g) {
  TForm1& f = *Form1;
  if (f.PhaseStep == StartRequested) {
    CountMatch();
    // Drawn again so that the counters show the new deal.
    if (g.DrawTable) g.DrawTable();
    f.PhaseStep = 0;
    f.Phase = PhaseDeal;
  } else {
    f.PhaseStep = 0;
    f.Phase = PhaseWaitStart;
  }
}


void SolitaireDealStep(const SolitaireGame& g, int count, void (*dealCard)(int i),
                       bool endTestAfter) {
  TForm1& f = *Form1;
  if (f.PhaseStep < count) {
    dealCard(f.PhaseStep);
    f.PhaseStep += 1;
    PlaySoundEffect(SoundCard);
    SetTickDelay(7);
  }
  if (f.PhaseStep < count) return;
  f.PhaseStep = 0;
  f.Dragging = 0;
  if (!endTestAfter || !g.EndTest) {
    f.Phase = PhasePlay;
    return;
  }
  SolitaireCheckEnd(g);
}

void SolitairePlayStep(const SolitaireGame& g) {
  TForm1& f = *Form1;
  if (g.DragGame && f.Dragging == 1) return;
  DrawWholeTable(g);
  if (!AutoPlayOn()) return;
  if (g.AutoMove) {
    g.AutoMove();
  } else if (g.FindMove) {
    f.MoveResult = g.FindMove(0);
  }
  // Resolve and end test run even when nothing was found, so a stuck deal
  // ends in a loss instead of waiting for ever.
  f.PhaseStep = 0;
  f.Phase = PhaseResolve;
}

void SolitaireCheckEnd(const SolitaireGame& g) {
  TForm1& f = *Form1;
  int result = g.EndTest ? g.EndTest() : 1;
  f.MoveResult = result;
  f.PhaseStep = 0;
  if (result == 2) {
    CountHumanWin();
    f.Phase = PhaseWon;
  } else if (result == 1) {
    f.Phase = PhasePlay;
  } else {
    f.Phase = PhaseLost;
  }
}

void SolitaireBanner(const SolitaireGame& g, bool won) {
  if (g.LowBanners) {
    won ? ShowWinBannerLow() : ShowLostBannerLow();
  } else {
    won ? ShowWinBanner() : ShowLostBanner();
  }
}

void SolitaireStep(const SolitaireGame& g) {
  switch (Form1->Phase) {
    case PhaseWaitStart:
      WaitStartStep();
      break;
    case PhasePlay:
      SolitairePlayStep(g);
      break;
    case PhaseCheckEnd:
      SolitaireCheckEnd(g);
      break;
    case PhaseWon:
      SolitaireBanner(g, true);
      break;
    case PhaseLost:
      SolitaireBanner(g, false);
      break;
    default:
      break;
  }
}

void SolitaireDrawHintButton(const SolitaireGame& g, int state) {
  if (g.HintX < 0) return;
  DrawIconButton(IconButtonHint, state, g.HintX, g.HintY);
}

void SolitaireMenuHint(const SolitaireGame& g) {
  if (g.HintX < 0 || !g.FindMove) return;
  SetTickDelay(20);
  SolitaireDrawHintButton(g, 1);
  if (g.RefreshFree) g.RefreshFree();
  Form1->MoveResult = g.FindMove(1);
}

void SolitaireHintButton(const SolitaireGame& g, int x, int y) {
  if (g.HintX < 0) return;
  if (!PointInRect(x, y, g.HintX, g.HintY, g.HintX + 30, g.HintY + 30)) return;
  SolitaireMenuHint(g);
}

void SolitaireDragStart(const SolitaireGame& g, int x, int y) {
  TForm1& f = *Form1;
  f.Dragging = 1;
  DrawWholeTable(g);
  SaveTableSnapshot();
  if (g.DrawHeld) g.DrawHeld(x - 20, y - 20);
  f.BackBufferDirty = 1;
}

void SolitaireDragMove(const SolitaireGame& g, int x, int y) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay || f.PhaseStep != 1 || f.Dragging != 1) return;
  RestoreTableSnapshot();
  if (g.DrawHeld) g.DrawHeld(x - 20, y - 20);
  // Shown at once, without waiting for the tick, so the card follows the
  // pointer smoothly.
  ShowTableNow();
  f.BackBufferDirty = 1;
}

void SolitaireDragResolve(const SolitaireGame& g) {
  TForm1& f = *Form1;
  SolitaireClearHints();
  f.Dragging = 0;
  DrawWholeTable(g);
  PlaySoundEffect(SoundCard);
  f.PhaseStep = 0;
  f.Phase = PhaseCheckEnd;
}

void SolitaireDragIdle(const SolitaireGame& g, void (*setUp)(), void (*dealStep)()) {
  switch (Form1->Phase) {
    case PhaseSetUp:
      setUp();
      break;
    case PhaseDeal:
      dealStep();
      break;
    case PhaseResolve:
      SolitaireDragResolve(g);
      break;
    default:
      SolitaireStep(g);
      break;
  }
}

void SolitaireClearHints() {
  TForm1& f = *Form1;
  for (int& h : f.LayoutHints) h = 0;
  for (auto& row : f.GridHints)
    for (int& h : row) h = 0;
  for (int& h : f.TablePileHints) h = 0;
  for (auto& row : f.RowHints)
    for (int& h : row) h = 0;
  for (int& h : f.FoundationHints) h = 0;
}

