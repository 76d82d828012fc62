// The two-player frame: what games 30 to 45 share around their own rules.
//
// The verbs a two-player game provides, each named after its key (Mate...):
//   <Key>Idle()            one step of the phase machine: a switch on Phase
//                          (games 32 to 34 take the variant). The game handles
//                          every phase its table needs; any other value does
//                          nothing. PhaseWaitStart is WaitStartStep.
//                          A game of kind B with no phase of its own passes
//                          its steps to TwoPlayerIdle instead of a switch:
//     NewHand              PhaseSetUp once a deal is requested
//     NewMatch             PhaseSetUp otherwise
//     Deal                 PhaseDeal
//     Play                 PhasePlay
//     Resolve              PhaseResolve
//   <Key>MouseDown(x, y)   only records the human's choice (moves a card
//                          between host arrays, toggles a flag) and advances
//                          PhaseStep or Phase; the idle step acts on it.
//                          From game 32 on it starts with the gate
//                          `if (!HumanMayAct()) return;`, then tests Phase
//                          and PhaseStep.
//   the computer's rules, and a redraw: RedrawTable, the game's drawers, the
//   portrait (DrawRival), the turn marker, the scores, the buttons.
//
// The shared steps it may call:
//   Sides: SideHuman 0, SideComputer 1; OtherSide. ComputerActs() is the
//     test "is the computer to act": it also passes in auto-play, so the idle
//     step plays the human's side with the computer's rules.
//   Set-up: NewDeck52, EmptyRows, DealAlternately; BeatYourNeighbourSetUp (30, 31).
//   Counting, kind A (games 30 and 31, a deal counted when it starts):
//     TwoPlayerFinishDealSetUp at the end of PhaseSetUp, TwoPlayerDealBanner
//     in PhaseWon / PhaseLost.
//   Counting, kind B (games 32 to 45, a match counted when it is set up):
//     TwoPlayerNewMatch in PhaseSetUp step 0, TwoPlayerMatchBanner in
//     PhaseWon / PhaseLost (it leaves everything alone when the level-1 tour
//     has moved on). A human win is credited with CountHumanWin (match.h)
//     just before PhaseWon.
//   Portrait: DrawRival at PortraitTop, PortraitRummy or PortraitCorner with
//     an expression row (FaceAtRest, FaceActing, FaceRivalWins,
//     FaceHumanWins; rows 3 and 5 are a single game's own).
//   Turn marker: DrawTurnMarker; the trick games' DrawTurnMarkerAndScores.
//   Scores: DrawScore.
//   Buttons: DrawLabelButton at ButtonLeft / ButtonRight with a Label
//     picture (engine.h), OnButton as their hit test.
//   Captions (match.h): WriteCaption straight onto the window's picture,
//     standing over every copy of the back buffer through the step's pause
//     or until the player's input.
//   Table drawers: DrawBeatYourNeighbourTable (games 30 and 31),
//     MateDrawTable (39 and 40), and the trick table of trick_table.cpp:
//     DrawTurnMarkerAndScores (35 to 39), PinochleDrawTable (38 and 43).
//   The trick-and-meld table of games 38 and 43: PinochleNewStock,
//     PinochleNewDeal, PinochleClearRaised, PinochleDrawFromStock,
//     PinochleHandSlotAt; its new match PinochleNewMatch; its drawers
//     PinochleDrawScores and PinochleRedraw; its caption PinochleWinCaption.
//   Meld engines: rummy_melds.h (32 to 34) and pinochle_melds.h (38).
//   Capture games (41 and 45, capture_games.cpp): the score panel
//     CasinoDrawScores, the sweep CasinoScoreSweep, and the steps both play
//     alike: CaptureDeal, CaptureRedeal, CaptureTakeRestOfTable,
//     CaptureEndOfHand, with the drawer CaptureDrawHands.
//   Trick play on short decks: tricks.h (35 to 37): the deck, the cards set
//     aside, the human's lead and answer, the computer's scan in suit order,
//     the taker of a trick and the timed captions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/cards.h"
#include "games/common/match.h"

constexpr int SideHuman = 0;
constexpr int SideComputer = 1;
constexpr int OtherSide(int side) { return 1 - side; }

// The portrait's expression rows every game shares.
constexpr int FaceAtRest = 0;     // at rest, or the human is to act
constexpr int FaceActing = 1;     // the computer acts
constexpr int FaceRivalWins = 2;  // the computer has won the hand, match or table
constexpr int FaceHumanWins = 4;  // the human has

struct TablePoint {
  int x, y;
};

// Where the opponent's 60 by 60 portrait stands.
constexpr TablePoint PortraitTop{300, 20};     // games 30 and 31
constexpr TablePoint PortraitRummy{350, 150};  // games 32 to 34
constexpr TablePoint PortraitCorner{520, 20};  // games 35 to 45

// The two label buttons, 60 by 15.
constexpr TablePoint ButtonLeft{430, 350};
constexpr TablePoint ButtonRight{500, 350};

// The computer is to act: Turn is the computer's, or auto-play plays both
// sides.
bool ComputerActs();
// The mouse gate of games 32 to 45: not in auto-play, and only on the
// human's turn.
bool HumanMayAct();

// Rows first..last of CardRows: every slot empty, RowFaceUp = faceUp,
// RowRaised 0.
void EmptyRows(int first, int last, int faceUp);
// PhaseDeal's first steps: one card a step from the stock to each side's
// hand (CardRows 0 and 1) in turn, with the card sound and `redraw`, 7 ticks
// apart and 30 after the last. False, leaving PhaseStep at 2 * handSize,
// once both hands are full: the game's own end of the deal follows.
bool DealAlternately(int handSize, const std::function<void()>& redraw);
// The cards in slots 0..n-1 of CardRows row `row`.
int RowCount(int row, int n = 52);

// ---- counting, kind A ----
// The end of PhaseSetUp: with a start request the deal starts and is
// counted (PhaseDeal), otherwise the game waits for the start click.
void TwoPlayerFinishDealSetUp();
// PhaseWon / PhaseLost: ShowWinBanner, or the opponent's voice and
// ShowLostBanner; the game then waits for a click (or the tour moves on).
void TwoPlayerDealBanner(bool won);

// ---- counting, kind B ----
// A new match made ready: a new RivalFace, both scores 0, counted, and the
// game waits in PhaseWaitStart.
void TwoPlayerNewMatch();
// PhaseWon / PhaseLost: the low banner (the voice first on a loss), then at
// once the next match, unless the level-1 tour has moved on to another
// game, whose set-up must stand.
void TwoPlayerMatchBanner(bool won);

// A kind-B game's own steps for the phase machine; a step left null does
// nothing in its phase.
struct TwoPlayerSteps {
  void (*NewHand)() = nullptr;   // PhaseSetUp once a deal is requested
  void (*NewMatch)() = nullptr;  // PhaseSetUp otherwise
  void (*Deal)() = nullptr;      // PhaseDeal
  void (*Play)() = nullptr;      // PhasePlay
  void (*Resolve)() = nullptr;   // PhaseResolve
};
// One idle step: the game's step for the phase, WaitStartStep in
// PhaseWaitStart, TwoPlayerMatchBanner in PhaseWon / PhaseLost; any other
// phase does nothing.
void TwoPlayerIdle(const TwoPlayerSteps& steps);

// ---- drawing ----
void DrawRival(TablePoint at, int row);
// IconTurn at `human` when side is 0, IconTurnReverse at `computer` else.
void DrawTurnMarker(int side, TablePoint human, TablePoint computer);
// Scores[side] with DrawNumber9, first colour row, no label.
void DrawScore(int side, TablePoint at);
void DrawLabelButton(int picture, int state, TablePoint at);
// The button's hit rectangle (x, y, x + 60, y + 15).
bool OnButton(int x, int y, TablePoint at);


// ---- games 30 and 31 ----
// Their lay-out: a new RivalFace and deck, rows 0 to 7 emptied with the two
// played piles (rows 2 and 3) face up, nothing owed, the human first.
void BeatYourNeighbourSetUp();

// ---- shared table drawers ----
// Games 30 and 31: the two stocks, the two played piles and the two rows of
// payment (or open) slots; `humanSlots` and `computerSlots` of them shown.
void DrawBeatYourNeighbourTable(int humanSlots, int computerSlots);
// Games 39 and 40: hands (rows 0, 1) 40 apart, played cards (rows 2, 3) 25
// apart, backs where RowFaceUp is not 1.
void MateDrawTable();
// The trick games' turn marker (410,160 / 410,180) and the two scores.
void DrawTurnMarkerAndScores(int side);
// The twelve-card trick-and-meld table of games 38 and 43.
void PinochleDrawTable();

// ---- games 38 and 43: the trick-and-meld table ----
// Rows 0 and 1 the hands, 2 and 3 the meld (or won) rows, 4 the trick (slot
// 0 the human's card, slot 1 the computer's), TablePile slot 0 the up-card
// whose suit is trumps, SparePile[code] how many copies of a card are out.

// A new stock in Deck: `copies` of every card from `lowest` up to the ace,
// shuffled, cut and compacted (ClearTable52 first, so TablePile is empty).
void PinochleNewStock(int lowest, int copies);
// Rows 0 to 7 emptied, face up and not raised, the computer's hand face
// down, and no card counted out yet.
void PinochleNewDeal();
// The side's marks: its hand slots 0..11, its trick slot and its meld row.
void PinochleClearRaised(int side);
// While the stock holds two cards or more: the trick's winner, then the
// other side, takes the top card into the first empty of its `slots` hand
// slots. False when the stock is too low to draw.
bool PinochleDrawFromStock(int winner, int slots);
// The human's hand slot under (x, y) among the first `slots`, the card on
// top where they overlap; -1 for none.
int PinochleHandSlotAt(int x, int y, int slots);
// Where a caption about the human's side stands: below the trick, clear of
// the hand.
constexpr TablePoint PinochleHumanCaption{30, 224};
// "Win" beside the side that took the trick, through the step's pause.
void PinochleWinCaption(int winner);
// The turn marker when `marker` is non-zero (as DrawTurnMarkerAndScores),
// then both scores.
void PinochleDrawScores(int side, int marker);
// The whole table: the stock at (520,150), the up-card at (450,150), the
// rows, the portrait with expression `face`, the marker of Turn and the
// scores, then LabelMeld and LabelPass in the given states (-1: not shown).
void PinochleRedraw(int face, int meld = -1, int pass = -1);
// The set-up of a new match: a fresh stock (`copies` of every card from
// `lowest` up to the ace) and deal, Turn to `firstSide`, the match counted
// and the table drawn.
void PinochleNewMatch(int lowest, int copies, int firstSide);

// ---- the capture games, Casino (41) and Scopa (45) ----
// Hands in CardRows rows 0 and 1 (slots 0 to 3, not closed up), captured
// cards in rows 2 and 3 from slot 0, the table in row 4 (52 slots).
constexpr int CaptureTableRow = 4;
constexpr int CaptureHandSlots = 4;
constexpr int CaptureTableSlots = 52;
// The score panel: the turn marker (495,130 for the human, 495,110 for the
// computer) and both match scores.
void CasinoDrawScores(int turn);
// A side that has left the table empty scores a sweep.
void CasinoScoreSweep(int side);
// Both hands (backs where RowFaceUp is not 1) and both captured rows.
void CaptureDrawHands();
// The card goes to the end of `seat`'s captured row.
void CaptureTake(int seat, int card);
bool CaptureHandsHoldCards();
// One step of PhaseDeal: four cards each, one at a time, then four to the
// table; `laid` (may be null) marks the table cards before the last redraw.
void CaptureDeal(void (*redraw)(), void (*laid)());
// The next four cards each, the human's slot first; true while a hand holds
// a card afterwards.
bool CaptureRedeal();
// The end of a hand: the last capturer moves next and takes what is left
// on the table, each card scored by `score` (may be null); true if a card
// moved. Leaves the table's RowFaceUp alone.
bool CaptureTakeRestOfTable(void (*score)(int seat, int card));
// After the hand is counted: the next hand after a click while both scores
// are below `target`, else the match is decided, a tie to the computer.
void CaptureEndOfHand(int target);
