// The solitaire frame: the shape every patience game (games 1 to 29) shares.
//
// The verbs a patience game provides, each named after its key (Pyramid...):
//   <Key>Idle()             one step of the phase machine: a switch on Phase.
//                           PhaseSetUp, PhaseDeal and PhaseResolve are the
//                           game's own (using the helpers below); every phase
//                           it does not handle itself goes to SolitaireStep.
//   <Key>MouseDown(x, y)    acts only in PhasePlay. Click games toggle a
//                           selection and go to PhaseResolve; drag games lift
//                           a card (then SolitaireDragStart) or take a stock
//                           action.
//   <Key>MouseMove(x, y)    drag games: SolitaireDragMove.
//   <Key>MouseUp(x, y)      drag games: drop or return, then PhaseResolve.
//   <Key>HintButton(x, y)   SolitaireHintButton(<game>, x, y).
//   <Key>Hint()             SolitaireMenuHint(<game>).
//   <Key>FindMove(mode)     the one move finder: mode 1 marks the first move of
//                           its fixed scan with hint flags; mode 0 is the auto
//                           player (click games set selection flags, drag games
//                           move at once or take the stock action).
//   <Key>EndTest()          2 won, 1 play on, 0 lost; kept in MoveResult.
//   a deal step (i) and a table drawer.
// The hint, the auto player and the end test all rest on the one finder.
//
// A game describes itself to the frame with one constant SolitaireGame.
// A click game adds a ClickGame (click_games.h): its idle step is
// ClickGameIdle and its mouse-down ClickGameToggleAt, so the game file holds
// only its layout, deal, drawing, finder, end test and the decision of its
// resolve step. A drag game lifts in its mouse-down, then calls
// SolitaireDragStart; its mouse-move is SolitaireDragMove; its idle step is
// SolitaireDragIdle, whose resolve is SolitaireDragResolve (golf.cpp is the
// smallest example).
#pragma once

#include "engine/cards.h"
#include "games/common/match.h"

struct SolitaireGame {
  int HintX = -1, HintY = -1;  // hint button place; HintX < 0: no button
  bool LowBanners = false;     // ShowWinBannerLow / ShowLostBannerLow
  bool DragGame = false;       // drag-and-drop input
  // The whole table with its flags: RedrawTable, piles and layout. The frame
  // adds the hint button.
  void (*DrawTable)() = nullptr;
  int (*FindMove)(int mode) = nullptr;  // null for Clock
  int (*EndTest)() = nullptr;
  // Refreshes the game's free-card flags before a hint (optional).
  void (*RefreshFree)() = nullptr;
  // Draws the held card or run at (x, y), for the drag protocol (drag games).
  void (*DrawHeld)(int x, int y) = nullptr;
  // The auto player's move in PhasePlay (optional): by default
  // MoveResult = FindMove(0). Games with a stock action when nothing is
  // found (Pyramid turns the stock) give their own.
  void (*AutoMove)() = nullptr;
};

// The end of PhaseSetUp, once the game has laid out its deal and drawn it:
// with a start request counts the deal, redraws so the counters show and
// goes to PhaseDeal; otherwise waits for the start in PhaseWaitStart.
void SolitaireFinishSetUp(const SolitaireGame& g);

// One PhaseDeal step for a deal of `count` cards: dealCard(PhaseStep), the
// card sound, 7 ticks; after the last card PhaseStep = 0 and the end test
// decides: PhaseWon (counted), PhasePlay or PhaseLost. With endTestAfter
// false the game goes to PhasePlay without a test.
void SolitaireDealStep(const SolitaireGame& g, int count, void (*dealCard)(int i),
                       bool endTestAfter = true);

// The common steps: PhaseWaitStart, PhasePlay, PhaseCheckEnd, PhaseWon,
// PhaseLost. Any other phase does nothing here.
void SolitaireStep(const SolitaireGame& g);

// Redraws the table and the unlit hint button (not while Dragging); in
// auto-play runs FindMove(0) and goes to PhaseResolve step 0.
void SolitairePlayStep(const SolitaireGame& g);
// The end test: won (counted), play on, or lost.
void SolitaireCheckEnd(const SolitaireGame& g);
void SolitaireBanner(const SolitaireGame& g, bool won);

// The hint button: hit test of (HintX, HintY)-(HintX+30, HintY+30), then the
// menu hint. The menu hint: 20 ticks, the lit button, RefreshFree,
// FindMove(1).
void SolitaireHintButton(const SolitaireGame& g, int x, int y);
void SolitaireMenuHint(const SolitaireGame& g);
void SolitaireDrawHintButton(const SolitaireGame& g, int state);

// The drag protocol. DragStart: Dragging = 1, the table without the held
// cards (DrawTable and the unlit hint button), the snapshot, the held cards
// at (x - 20, y - 20). DragMove: only with PhasePlay step 1: snapshot over the
// back buffer, held cards, shown on the window at once.
void SolitaireDragStart(const SolitaireGame& g, int x, int y);
void SolitaireDragMove(const SolitaireGame& g, int x, int y);
// The one-step resolve of the drag games: all hint flags cleared,
// Dragging = 0, table redrawn, card sound, then PhaseCheckEnd.
void SolitaireDragResolve(const SolitaireGame& g);
// The idle step of a drag game: its own set-up and deal step, the one-step
// resolve above, and the common steps for every other phase.
void SolitaireDragIdle(const SolitaireGame& g, void (*setUp)(), void (*dealStep)());

// Clears every hint flag the solitaires use (layout, grid, table pile, rows,
// foundations). Games with hint flags in AuxRows clear those themselves.
void SolitaireClearHints();
