// The solitaire frame: the one shape every patience game (games 1 to 29)
// plays in. A game describes itself with one constant SolitaireGame: its
// drawers, its rules and the hooks where its steps differ. The frame owns
// the phase machine (SolitaireIdle): the set-up with its count, the start
// wait, the deal, the play step with the hint button and the auto player,
// the resolve, the end test and the banners. No game handles those phases
// itself.
//
// The verbs a patience game gives the registry (entries.h), each named
// after its key (Golf...); SOLITAIRE_VERBS(Key, kGame) writes the first and
// the last two:
//   <Key>Idle()             SolitaireIdle(kGame).
//   <Key>MouseDown(x, y)    acts only in PhasePlay. Click games toggle a
//                           selection (SolitaireToggleAt) and go to
//                           PhaseResolve; drag games lift a card or take a
//                           stock action (SolitaireDragDown with their
//                           lift).
//   <Key>MouseMove(x, y)    drag games: SolitaireDragMove(kGame, x, y).
//   <Key>MouseUp(x, y)      drag games: while SolitaireHolds, drop or
//                           return the held cards, then SolitaireMoved.
//   <Key>HintButton(x, y)   SolitaireHintButton(kGame, x, y).
//   <Key>Hint()             SolitaireMenuHint(kGame).
// and the rules the description names:
//   <Key>FindMove(mode)     the one move finder: mode 1 marks the first move
//                           of its fixed scan with hint flags; mode 0 is the
//                           auto player (click games set selection flags,
//                           drag games move at once or take the stock
//                           action).
//   an end test             2 won, 1 play on, 0 lost; kept in MoveResult.
// The hint, the auto player and the end test all rest on the one finder.
//
// template_game.cpp is the least a new patience writes: a description,
// its set-up, deal card, table, finder, end test, mouse-down and resolve.
#pragma once

// PhaseStep in PhasePlay: a drag game's player holds a card or run.
enum SolitairePlayStep { PlayFree = 0, PlayHolding = 1 };
// PhaseStep in PhaseResolve: the frame shows the move; the game's Resolve
// decides what the selection does and, where a complete selection is
// checked after a pause, applies it a step later.
enum SolitaireResolveStep { ResolveShow = 0, ResolveDecide = 1, ResolveApply = 2 };

struct SolitaireGame;
// A step of a game's own, given the game's description (whose Variant
// tells the games of one file apart).
using SolitaireHook = void (*)(const SolitaireGame& g);

struct SolitaireGame {
  // Which game of a file that holds several (Klondike and Whitehead ...);
  // the hooks read it.
  int Variant = 0;
  int HintX = -1, HintY = -1;  // hint button place; HintX < 0: no button
  bool LowBanners = false;     // ShowWinBannerLow / ShowLostBannerLow
  bool DragGame = false;       // drag-and-drop input

  // ---- drawers and rules ----
  // The whole table with its flags: RedrawTable, piles and layout. The
  // frame adds the hint button.
  void (*DrawTable)() = nullptr;
  // The held card or run at (x, y), for the drag protocol (drag games).
  void (*DrawHeld)(int x, int y) = nullptr;
  // A drag starts with the waste card's hint mark cleared.
  bool DragClearsWasteMark = false;
  int (*FindMove)(int mode) = nullptr;  // null: no hint (Clock)
  int (*EndTest)() = nullptr;           // null: play always goes on
  // Refreshes the game's free-card flags before a hint (optional).
  void (*RefreshFree)() = nullptr;
  // The auto player's move in PhasePlay (optional): by default
  // MoveResult = FindMove(0). Games with a stock action when nothing is
  // found (Pyramid turns the stock) give their own.
  void (*AutoMove)() = nullptr;

  // ---- PhaseSetUp: a new shuffled deck (NewDeck52) and RedealsLeft, then
  // SetUp; a start request counts the deal and draws DrawCounted (else
  // DrawTable) so that the counters show; then LayOut. ----
  int Redeals = 0;  // RedealsLeft of a new deal
  // Takes out the cards the game does not use, empties its places, lays
  // out what the waiting table shows and draws that table.
  SolitaireHook SetUp = nullptr;
  void (*DrawCounted)() = nullptr;
  // The cards laid out once the deal is counted, unseen until the deal.
  SolitaireHook LayOut = nullptr;

  // ---- PhaseDeal: DealCard(i) for i = 0 .. DealCount - 1, one a step ----
  int DealCount = 0;
  void (*DealCard)(int i) = nullptr;
  // Each card with the card sound and 7 ticks; false: DealCard makes its
  // own sound and pause.
  bool DealPaced = true;
  // After the last card: the end test decides (false: play begins).
  bool TestAfterDeal = true;
  // Play begins on the whole table, drawn at once.
  bool DrawWhenDealt = false;
  // What play begins with beside that (optional).
  SolitaireHook Dealt = nullptr;

  // ---- PhasePlay: the table and the unlit hint button (not while a card
  // is held); in auto-play AutoMove, then PhaseResolve. ----
  int PlayTicks = 0;  // > 0: the player's table refreshes this slowly
  bool PlayTicksInAutoPlay = false;  // ... and the auto player's too
  bool AutoPlayRedraws = true;       // false: the resolve shows the move

  // ---- PhaseResolve: step 0 shows the move (drag games first clear the
  // hint marks and the drag) with the card sound; then Resolve from step 1
  // on, or PhaseCheckEnd. ----
  // Drag games: the marks and the drag stay for Resolve to clear.
  bool ResolveKeepsMarks = false;
  // The end test runs before the move shows, for what it sets (cards
  // turned up, redeals, the stall count).
  bool ResolveRunsEndTest = false;
  // The steps from 1 on: apply, keep or clear the selection, ending with
  // SolitaireResolved() or going on to a further step.
  SolitaireHook Resolve = nullptr;

  // ---- PhaseCheckEnd: the end test decides (click games redraw the
  // table first); PhaseWon and PhaseLost show the game's banner. ----

  // ---- Phases of the game's own instead of the frame's (Gaps re-deals
  // in a phase 8 of its own). ----
  SolitaireHook OwnDeal = nullptr;
  SolitaireHook OwnResolve = nullptr;
  SolitaireHook OwnCheckEnd = nullptr;
  SolitaireHook OwnPhase = nullptr;  // any phase above PhaseLost
};

// One step of the game's phase machine.
void SolitaireIdle(const SolitaireGame& g);

// Steps the hooks share.
// The whole table with the unlit hint button.
void SolitaireRedraw(const SolitaireGame& g);
// The resolution is over: PhaseStep 0, PhaseCheckEnd.
void SolitaireResolved();
// The end test decides: won (counted, and the count shown on the table at
// once, so the banner stands over it), play on, or lost; PhaseStep 0.
void SolitaireCheckEnd(const SolitaireGame& g);
// The same with the end test's result given (MoveResult keeps it).
void SolitaireSettle(int result);
// Clears every hint flag the solitaires use: layout, grid, table pile,
// rows, foundations and the hint rows 12..15 of AuxRows.
void SolitaireClearHints();

// The hint button: hit test of (HintX, HintY)-(HintX+30, HintY+30), then the
// menu hint. The menu hint: 20 ticks, the lit button, RefreshFree,
// FindMove(1).
void SolitaireHintButton(const SolitaireGame& g, int x, int y);
void SolitaireMenuHint(const SolitaireGame& g);

// The three verbs every patience game gives the registry from its
// description `game`: <Key>Idle, <Key>HintButton and <Key>Hint (entries.h
// declares them).
#define SOLITAIRE_VERBS(Key, game)                                        \
  void Key##Idle() { SolitaireIdle(game); }                               \
  void Key##HintButton(int x, int y) { SolitaireHintButton(game, x, y); } \
  void Key##Hint() { SolitaireMenuHint(game); }                           \
  static_assert(true)

// The drag protocol. DragDown, the mouse-down of most drag games: only in
// PhasePlay; with nothing held, `lift` lifts a card or run (PlayHolding) or
// takes the stock action (SolitaireMoved); with cards held the drag starts.
// DragStart: Dragging = 1, the table without the held cards (DrawTable and
// the unlit hint button), the snapshot, the held cards at (x - 20, y - 20).
// DragMove: only while holding: snapshot over the back buffer, held cards,
// shown on the window at once.
void SolitaireDragDown(const SolitaireGame& g, int x, int y, void (*lift)(int x, int y));
void SolitaireDragStart(const SolitaireGame& g, int x, int y);
void SolitaireDragMove(const SolitaireGame& g, int x, int y);
// Whether a drop may go ahead: PhasePlay, PlayHolding and `held` a card.
bool SolitaireHolds(int held);
// The player's move is made (a drop, a stock click, a selection): the
// resolve follows.
void SolitaireMoved();

// The click protocol: toggles the selection of the first of places n-1
// down to 0 that may be taken and whose card rectangle (53 by 67 from its
// place) holds the point, then hands over to the resolve step. With
// overlapping cards the one with the higher index lies on top. Only in
// PhasePlay; false when no place was hit.
bool SolitaireToggleAt(int x, int y, int n, bool (*takes)(int i), int& (*selected)(int i),
                       void (*place)(int i, int& px, int& py));
