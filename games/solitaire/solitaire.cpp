// The phase machine every patience game runs in, and the steps its hooks
// share.
#include "games/solitaire/solitaire.h"

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"

namespace {

void DrawCountedTable(const SolitaireGame& g) {
  if (g.DrawCounted) {
    g.DrawCounted();
  } else if (g.DrawTable) {
    g.DrawTable();
  }
}

// A new deck and the game's set-up; a start request counts the deal, shows
// the counters and goes on to the deal, otherwise the game waits for the
// start. The click that starts a deal runs the set-up again with a new
// shuffle.
void SetUpStep(const SolitaireGame& g) {
  TForm1& f = F();
  NewDeck52();
  f.RedealsLeft = g.Redeals;
  if (g.SetUp) g.SetUp(g);
  if (f.PhaseStep == StartRequested) {
    CountMatch();
    DrawCountedTable(g);
    f.PhaseStep = 0;
    f.Phase = PhaseDeal;
  } else {
    f.PhaseStep = 0;
    f.Phase = PhaseWaitStart;
  }
  if (g.LayOut) g.LayOut(g);
}

void DealStep(const SolitaireGame& g) {
  TForm1& f = F();
  if (f.PhaseStep < g.DealCount) {
    g.DealCard(f.PhaseStep);
    f.PhaseStep += 1;
    if (g.DealPaced) {
      PlaySoundEffect(SoundCard);
      SetTickDelay(7);
    }
  }
  if (f.PhaseStep < g.DealCount) return;
  f.PhaseStep = 0;
  f.Dragging = 0;
  if (g.TestAfterDeal && g.EndTest) {
    SolitaireCheckEnd(g);
  } else {
    f.Phase = PhasePlay;
  }
  if (f.Phase != PhasePlay) return;
  if (g.DrawWhenDealt) g.DrawTable();
  if (g.Dealt) g.Dealt(g);
}

void PlayStep(const SolitaireGame& g) {
  TForm1& f = F();
  const bool autoPlay = AutoPlayOn();
  if (g.PlayTicks > 0 && (g.PlayTicksInAutoPlay || !autoPlay)) SetTickDelay(g.PlayTicks);
  // A card held by the player waits for its drop, even when auto-play has
  // just been switched on: a move made meanwhile would leave it orphaned.
  if (g.DragGame && f.Dragging == 1) return;
  if (!autoPlay || g.AutoPlayRedraws) SolitaireRedraw(g);
  if (!autoPlay) return;
  if (g.AutoMove) {
    g.AutoMove();
  } else if (g.FindMove) {
    f.MoveResult = g.FindMove(0);
  }
  // Resolve and end test run even when nothing was found, so a stuck deal
  // ends in a loss instead of waiting for ever.
  SolitaireMoved();
}

void ResolveStep(const SolitaireGame& g) {
  TForm1& f = F();
  if (f.PhaseStep != ResolveShow && g.Resolve) {
    g.Resolve(g);
    return;
  }
  if (g.DragGame && !g.ResolveKeepsMarks) {
    SolitaireClearHints();
    f.Dragging = 0;
  }
  if (g.ResolveRunsEndTest) g.EndTest();
  SolitaireRedraw(g);
  PlaySoundEffect(SoundCard);
  if (g.Resolve) {
    f.PhaseStep = ResolveDecide;
  } else {
    SolitaireResolved();
  }
}

void CheckEndStep(const SolitaireGame& g) {
  // The click games show the table as the resolve left it.
  if (!g.DragGame) SolitaireRedraw(g);
  SolitaireCheckEnd(g);
}

void Banner(const SolitaireGame& g, bool won) {
  if (g.LowBanners) {
    won ? ShowWinBannerLow() : ShowLostBannerLow();
  } else {
    won ? ShowWinBanner() : ShowLostBanner();
  }
}

// Runs the game's own step for a phase where it has one.
bool OwnStep(SolitaireHook hook, const SolitaireGame& g) {
  if (!hook) return false;
  hook(g);
  return true;
}

void DrawHintButton(const SolitaireGame& g, int state) {
  if (g.HintX < 0) return;
  DrawIconButton(IconButtonHint, state, g.HintX, g.HintY);
}

}  // namespace

void SolitaireIdle(const SolitaireGame& g) {
  switch (F().Phase) {
    case PhaseSetUp:
      SetUpStep(g);
      break;
    case PhaseWaitStart:
      WaitStartStep();
      break;
    case PhaseDeal:
      if (!OwnStep(g.OwnDeal, g)) DealStep(g);
      break;
    case PhasePlay:
      PlayStep(g);
      break;
    case PhaseResolve:
      if (!OwnStep(g.OwnResolve, g)) ResolveStep(g);
      break;
    case PhaseCheckEnd:
      if (!OwnStep(g.OwnCheckEnd, g)) CheckEndStep(g);
      break;
    case PhaseWon:
      Banner(g, true);
      break;
    case PhaseLost:
      Banner(g, false);
      break;
    default:
      OwnStep(g.OwnPhase, g);
      break;
  }
}

void SolitaireRedraw(const SolitaireGame& g) {
  if (g.DrawTable) g.DrawTable();
  DrawHintButton(g, 0);
}

void SolitaireResolved() {
  F().PhaseStep = 0;
  F().Phase = PhaseCheckEnd;
}

void SolitaireCheckEnd(const SolitaireGame& g) { SolitaireSettle(g.EndTest ? g.EndTest() : 1); }

void SolitaireSettle(int result) {
  TForm1& f = F();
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

void SolitaireClearHints() {
  TForm1& f = F();
  for (int& h : f.LayoutHints) h = 0;
  for (auto& row : f.GridHints)
    for (int& h : row) h = 0;
  for (int& h : f.TablePileHints) h = 0;
  for (auto& row : f.RowHints)
    for (int& h : row) h = 0;
  for (int& h : f.FoundationHints) h = 0;
  for (int r = 12; r < 16; ++r)
    for (int& h : f.AuxRows[r]) h = 0;
}

void SolitaireMenuHint(const SolitaireGame& g) {
  if (g.HintX < 0 || !g.FindMove) return;
  SetTickDelay(20);
  DrawHintButton(g, 1);
  if (g.RefreshFree) g.RefreshFree();
  F().MoveResult = g.FindMove(1);
}

void SolitaireHintButton(const SolitaireGame& g, int x, int y) {
  if (g.HintX < 0) return;
  if (!PointInRect(x, y, g.HintX, g.HintY, g.HintX + 30, g.HintY + 30)) return;
  SolitaireMenuHint(g);
}

void SolitaireDragDown(const SolitaireGame& g, int x, int y, void (*lift)(int x, int y)) {
  TForm1& f = F();
  if (f.Phase != PhasePlay) return;
  if (f.PhaseStep == PlayFree) lift(x, y);
  if (f.PhaseStep == PlayHolding) SolitaireDragStart(g, x, y);
}

void SolitaireDragStart(const SolitaireGame& g, int x, int y) {
  TForm1& f = F();
  if (g.DragClearsWasteMark) f.TablePileHints[0] = 0;
  f.Dragging = 1;
  SolitaireRedraw(g);
  SaveTableSnapshot();
  if (g.DrawHeld) g.DrawHeld(x - 20, y - 20);
  f.BackBufferDirty = 1;
}

void SolitaireDragMove(const SolitaireGame& g, int x, int y) {
  TForm1& f = F();
  if (f.Phase != PhasePlay || f.PhaseStep != PlayHolding || f.Dragging != 1) return;
  RestoreTableSnapshot();
  if (g.DrawHeld) g.DrawHeld(x - 20, y - 20);
  // Shown at once, without waiting for the tick, so the card follows the
  // pointer smoothly.
  ShowTableNow();
  f.BackBufferDirty = 1;
}

bool SolitaireHolds(int held) {
  return F().Phase == PhasePlay && F().PhaseStep == PlayHolding && held != NoCard;
}

void SolitaireMoved() {
  F().PhaseStep = 0;
  F().Phase = PhaseResolve;
}

bool SolitaireToggleAt(int x, int y, int n, bool (*takes)(int i), int& (*selected)(int i),
                       void (*place)(int i, int& px, int& py)) {
  TForm1& f = F();
  if (f.Phase != PhasePlay) return false;
  for (int i = n - 1; i >= 0; --i) {
    if (!takes(i)) continue;
    int px, py;
    place(i, px, py);
    if (!PointInRect(x, y, px, py, px + 53, py + 67)) continue;
    selected(i) ^= 1;
    SolitaireMoved();
    return true;
  }
  return false;
}

