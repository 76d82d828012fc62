// Card drawers several solitaires share: a row and a grid over TablePile, the
// seven-column tableau with its foundations, and the castle rows with their
// foundation column. They only draw into the back buffer; none decides a
// rule. The games hit-test these places with their own arithmetic on the
// same coordinates (the squared pile, which stores a hit rectangle, is the
// engine's DrawSquaredPile).
#pragma once

// ---- a line of cards in TablePile (selection TablePileRaised, hint
// TablePileHints), each slot at a place the game gives ----
// Slot i at place(i), raised when selected, no mark: a card of the deal.
// The slot is drawn even when it holds 99 (callers pass filled slots).
void DrawLineCard(int i, void (*place)(int i, int& x, int& y));
// Slots 0..n-1 that hold a card, each at place(i), with hint and selection
// flags.
void DrawLine(int n, void (*place)(int i, int& x, int& y));
// The cards of the line behind its first `shown` slots, as a stock of backs
// at (410, 30).
void DrawLineStock(int shown);
// The row: slot i at x = 8 + 53 (i mod 11), y = 120.
void RowPlace(int i, int& x, int& y);
void DrawRowCard(int i);
// Slots 0..10 that hold a card.
void DrawRow();
// The grid of five columns: slot i at x = 30 + 54 (i mod 5),
// y = 20 + 68 (i div 5).
void GridPlace(int i, int& x, int& y);
void DrawGridCard(int i);
// Slots 0..n-1 that hold a card; n below 1 draws nothing.
void DrawGrid(int n);

// The stock at (520, 290) and the waste's top card face up at (455, 290),
// where the building games keep them.
void DrawStockAndWaste();

// ---- seven-column tableau (CardRows rows 0..6) and foundations ----
// Card (column step mod 7, slot step div 7) of the deal, with sound and
// 7 ticks; an empty slot passes without sound or pause.
void DealTableauCard(int step);
// Columns 0..6 from x = 7, 53 apart, fanned 20 pixels, squeezed from 17
// cards on.
void DrawTableau();
// How many of the first cards of a column of n cards stack only 4 pixels
// apart, so that long columns stay on the table.
int TableauSqueeze(int n);
// Column c (CardRows row c) from (x, top), squeezed like a column of
// n + extra cards: columns that start lower down squeeze sooner.
void DrawTableauColumn(int c, int x, int top, int extra);
// Foundations 0..3 at (380 + 53i, 30).
void DrawFoundations();

// ---- foundation row at 365 and the castle (CardRows rows 0..7) ----
// Foundations 0..3 at (365 + 53i, 30).
void DrawFoundationsAt365();
// Card (row step mod 8, position step div 8) of the castle deal, face up,
// with sound and 7 ticks.
void DealCastleCard(int step);
// Rows 0..3 from x = 10, rows 4..7 from x = 335, 11 pixels apart,
// squeezed from 20 cards on.
void DrawCastleRows();
// The foundation column at (270, 20 + 80i).
void DrawCastleFoundations();
