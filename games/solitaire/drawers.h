// Card drawers several solitaires share: a row and a grid over TablePile, the
// seven-column tableau with its foundations, and the castle rows with their
// foundation column. They only draw into the back buffer; none decides a
// rule. The games hit-test these places with their own arithmetic on the
// same coordinates (the squared pile, which stores a hit rectangle, is the
// engine's DrawSquaredPile).
#pragma once

// ---- row and grid over TablePile (selection TablePileRaised, hint
// TablePileHints) ----
// Slot i at x = 8 + 53 (i mod 11), y = 120, raised when selected, no mark.
void DrawRowCard(int i);
// Slots 0..10 that hold a card, with hint and selection flags.
void DrawRow();
// Slot i at x = 30 + 54 (i mod 5), y = 20 + 68 (i div 5), raised when
// selected, no mark.
void DrawGridCard(int i);
// Slots 0..n-1 that hold a card at their grid places, with both flags.
void DrawGrid(int n);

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
