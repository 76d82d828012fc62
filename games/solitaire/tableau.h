// The building-down tableau that Klondike and Whitehead play, and whose steps
// Yukon and Esu Appu share: columns in CardRows rows 0..n-1 (slot 0 furthest
// back), the held run in row 7, four foundations built up by suit from the
// ace, a card going onto one a rank higher (below the two the ace, below the
// ace the king) by the game's colour rule, kings into empty columns.
#pragma once

// The row of CardRows that holds the run being dragged.
constexpr int TableauHeldRow = 7;

struct TableauRules {
  int Columns = 7;
  bool SameColour = false;  // Whitehead builds in one colour
  bool Waste = false;       // the waste's top card takes part in the search
  // Shift results the end test still counts as play (LeadSuit the counter);
  // 0: shifts never count.
  int StallLimit = 0;
  int (*ColumnX)(int c) = nullptr;
  int (*ColumnTop)(int c) = nullptr;
  // Columns that start lower down squeeze as if they held this many more.
  int (*SqueezeExtra)(int c) = nullptr;
  int DropShift = 0;  // drop rectangles start this far left of the column
};

enum class TableauMoveKind {
  None,
  Shift,  // a pointless shift the end test counted as play
  ColumnToFoundation,
  WasteToFoundation,
  KingToEmpty,
  WasteKingToEmpty,
  ColumnToColumn,
  WasteToColumn,
};

struct TableauMove {
  TableauMoveKind Kind = TableauMoveKind::None;
  int From = -1, Slot = -1, To = -1;  // column, slot, target column/foundation
};

// Cards in column c (slots before the first 99).
int TableauCount(int c);
// The y of slot k of column c as drawn.
int TableauSlotY(const TableauRules& r, int c, int k);
bool FoundationTakes(int f, int card);
// The first foundation (0..3) that takes the card, or -1.
int FoundationFor(int card);
bool AllKingsHome();
// Whether card x may go onto card t in a column.
bool TableauFits(const TableauRules& r, int x, int t);
// Turns up the uncovered card of every column.
void TurnUpTops(const TableauRules& r);
bool StockEmpty();

// The fixed search of the finder and the end test: a column's uncovered card
// to a foundation, the waste's top to a foundation, a buried face-up king
// (else the waste's king) to the first empty column, column to column (not
// onto a two), the waste's top card onto a column. A shift that only moves a
// card between two cards of one colour and rank is passed over when stall is
// null; otherwise it adds one to *stall and ends the search as Shift while
// the count stays below r.StallLimit.
TableauMove FindTableauMove(const TableauRules& r, int* stall);
// What the search leaves out that still changes the table: useful runs onto
// an uncovered two (an ace with what lies on it), and a card lying on a
// face-down card of the target's colour and rank, which the search judges
// pointless by that card's value. Used only once nothing else is left, so
// that no deal is lost while such a move remains.
TableauMove FindFallbackMove(const TableauRules& r);
// Hint marks of the move, or the move itself.
void MarkTableauMove(const TableauMove& m);
void MakeTableauMove(const TableauMove& m);
// The finder's move on the table (tops turned up first): marked in mode 1,
// made otherwise; false when there is none. With `fallback`, when the
// search finds nothing, the move of FindFallbackMove.
bool PlayTableauMove(const TableauRules& r, int mode, bool fallback);
// The end test once the table alone decides (no stock left): 1 while a move
// or a still-counted shift is left (a move resets the stall count), else 0.
int TableauTableDecides(const TableauRules& r);

// Input. Lifts the face-up card under the point with everything on it into
// row 7 (PickFlag 1 for a column's last card; PickRow, PickIndex, PhaseStep 1).
bool LiftTableauRun(const TableauRules& r, int x, int y);
// Drops the held run: a single card to its foundation wherever it is
// released, else onto the column under the point that takes it, else back
// to its origin (the waste when PickRow is -1); then PhaseResolve.
void DropTableauRun(const TableauRules& r, int x, int y);
// The held run, card k 20 pixels below card k - 1.
void DrawHeldRun(int x, int y);
// Empties rows 0..7 with their flags and the foundations.
void ClearTableau();

