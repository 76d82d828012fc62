// The memory games, 49 (神経衰弱) and 50 (ウルトラ神経衰弱): the 52 cards lie
// face down on the 13 by 4 grid (grid.h), and in turn each seat turns cards
// up, taking two (four) of one rank and turning again, or turning them back
// at the first that does not match. The board empty, the most cards taken
// wins; every deal is a match.
//
// Rows: row 0 is the board (place p in grid row p div 13, column p mod 13;
// NoCard once taken), its RowFaceUp marking the cards turned up in this
// turn. Row 1 is the memory the computer seats share: the card of each
// place that anyone, the human included, has turned up and back; NoCard
// while unseen or once taken. Row 2 holds the cards turned in this turn, in
// order. Row 3 holds the cards the human has taken, face up, in the order
// taken; the computer seats' taken cards are only counted. Scores[k] counts
// the cards seat k has taken.
//
// A game of the family gives its picks and its turn's steps; the family
// shares the drawing, the table description, the human's click, the random
// unremembered card, the end of a turn and the end of the match.
#pragma once

#include "engine/cards.h"
#include "games/four_player/four_player.h"

constexpr int BoardRow = 0;
constexpr int MemoryRow = 1;
constexpr int TurnedRow = 2;
constexpr int TakenRow = 3;

// Both games' table: 52 backs onto the board, scores only, the most cards
// best, seat 0 before seat 1 before seat 2 for the loss. A game whose sets
// have `setSize` cards (2 or 4) takes the human's clicks at the first
// `setSize` picking steps of his turn.
const FourPlayerGame& MemoryTable(int setSize);

// The board, and the human's taken cards along the bottom.
void DrawConcentrationBoard();
// The standard redraw with the given portrait rows.
void MemoryRedraw(int row0 = PortraitAtRest, int row1 = PortraitAtRest, int row2 = PortraitAtRest);
// The standard redraw with seat `acting` (0 to 2) acting.
void MemoryRedrawActing(int acting);

// A place whose card the memory does not hold: from a random start to 51,
// then once more from another random start, then from place 0; failing
// that any place holding a card. With `skipTurned` a place turned up in this
// turn never counts. -1 when no place qualifies.
int MemoryRandomPlace(bool skipTurned);
// Turns place `place` face up and records its card in row 2 slot `slot`.
void MemoryTurnUp(int place, int slot);
// Whether the card of a board place is turned up in this turn.
bool MemoryTurnedUp(int place);

// The human's click on the board: the place under (x, y) holding a card not
// yet turned up is turned up into slot `slot` (shown half a second before
// the next step); returns its place, or -1 when nothing was hit.
int MemoryHumanTurnUp(int x, int y, int slot);

// The end of a turn: the cards turned up are taken by Turn (take) or turned
// back face down into the memory. Row 2 is emptied either way.
void MemoryEndTurn(bool take);
bool MemoryBoardEmpty();
// The board is empty: the most cards taken wins.
void MemoryEndOfMatch();

// A game of the family: how many cards a turn turns up at most, and the
// computer's pick for each of them (1 when its memory chose the card).
struct MemoryRules {
  int SetSize;
  int (*const* Picks)();
};
// The sets the two games take: a pair, or all four of a rank.
constexpr int ConcentrationSetSize = 2;
constexpr int UltraConcentrationSetSize = 4;
// The card is of the rank of the first card turned up in this turn.
bool MemoryMatchesFirst(CardCode c);
// PhasePlay of a memory game. Steps 0 to SetSize - 1 turn up a card each
// (the human's click, or the computer's pick); a card of another rank than
// the first ends the turn at once, as does the last card. The steps after
// them, counted from SetSize:
enum MemoryAfterPicks : int32_t {
  MemoryCompare = 0,   // the cards turned up compared
  MemoryNextSeat = 1,  // not a set: turned back, the next seat turns
  MemoryTaken = 2,     // a set taken: the same seat turns again
};
constexpr int MemoryStepAfterPicks(int setSize, MemoryAfterPicks step) { return setSize + step; }
// The step that turns up a turn's card number `turned` + 1.
constexpr int MemoryPickStep(int turned) { return turned; }
void MemoryPlayStep(const MemoryRules& r);
// The human's click in a memory game's picking steps.
void MemoryMouseDown(const MemoryRules& r, int x, int y);

// ---- each game's own routines ----

// Concentration: the computer's first and second card of a turn; 1 when the
// memory chose it, 0 for a card nobody remembers.
int ConcentrationPickFirst();
int ConcentrationPickSecond();
// Ultra Concentration: the computer's first to fourth card; 1 when the
// memory completed the set.
int UltraConcentrationPick1();
int UltraConcentrationPick2();
int UltraConcentrationPick3();
int UltraConcentrationPick4();
