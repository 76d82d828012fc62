/*
 * Turns the form's card arrays into DrawCard calls at fixed table positions. TablePile layouts
 * hand a place function to DrawLineCard or DrawLine, while columns and castle rows go through
 * DrawSqueezedLine, which draws slot by slot. The piles and flags are only read here, so the game
 * must update them first. Nothing here wipes the old picture; the games call RedrawTable before a
 * full redraw.
 */
#include "games/solitaire/drawers.h"

#include "engine/engine.h"
#include "games/common/form.h"

namespace {

void DrawEmptyPlace(int x, int y) { DrawCard(MarkerCode, x, y, 0, 0, 1); }

// A foundation top, or the empty-place marker.
void DrawFoundationAt(int i, int x, int y) {
  if (F().Foundations[i] != NoCard)
    DrawCard(F().Foundations[i], x, y, F().FoundationHints[i], 0, 0);
  else
    DrawEmptyPlace(x, y);
}

// A face-up slot shows its card with its hint mark; any other slot a back.
void DrawRowSlot(int row, int k, int x, int y) {
  // Only the value 1 counts as face up. An empty slot would show a back too, so callers keep k
  // below the pile's count.
  if (F().RowFaceUp[row][k] == 1)
    DrawCard(F().CardRows[row][k], x, y, F().RowHints[row][k], 0, 0);
  else
    DrawCard(BackCode, x, y, 0, 0, 0);
}

// Draws a line of n cards from (x, y), stepping `step` along (dx, dy) and
// only 4 pixels for the first `squeeze` cards.
void DrawSqueezedLine(int row, int n, int squeeze, int x, int y, int dx, int dy,
                      int step) {
  for (int k = 0; k < n; ++k) {
    DrawRowSlot(row, k, x, y);
    // The step is taken after drawing, so with squeeze 3 and step 20 the cards lie at offsets 0,
    // 4, 8, 12 and 32.
    const int d = k < squeeze ? 4 : step;
    x += dx * d;
    y += dy * d;
  }
}

int CastleX(int r) { return r < 4 ? 10 : 335; }
int CastleY(int r) { return 20 + 80 * (r % 4); }

}  // namespace

void DrawLineCard(int i, void (*place)(int i, int& x, int& y)) {
  int x, y;
  place(i, x, y);
  DrawCard(F().TablePile[i], x, y, 0, 0, F().TablePileRaised[i]);
  F().BackBufferDirty = 1;
}

void DrawLine(int n, void (*place)(int i, int& x, int& y)) {
  for (int i = 0; i < n && i < 53; ++i) {
    // Skips gaps rather than stopping at one: Elevens redraws after emptying cells and before
    // compacting the pile.
    if (F().TablePile[i] == NoCard) continue;
    int x, y;
    place(i, x, y);
    DrawCard(F().TablePile[i], x, y, F().TablePileHints[i], 0, F().TablePileRaised[i]);
  }
  F().BackBufferDirty = 1;
}

void DrawLineStock(int shown) { DrawPileStackFrom(410, 30, 0, shown); }

void RowPlace(int i, int& x, int& y) {
  // Slot 11 would land on slot 0, as y is fixed; DrawRow stops before it.
  x = 8 + 53 * (i % 11);
  y = 120;
}

void DrawRowCard(int i) { DrawLineCard(i, RowPlace); }

void DrawRow() { DrawLine(11, RowPlace); }

void GridPlace(int i, int& x, int& y) {
  x = 30 + 54 * (i % 5);
  y = 20 + 68 * (i / 5);
}

void DrawGridCard(int i) { DrawLineCard(i, GridPlace); }

void DrawGrid(int n) { DrawLine(n, GridPlace); }

void DrawStockAndWaste() {
  DrawStock52(520, 290, 0);
  DrawPileStackTopFace(455, 290, 0);
}

void DealTableauCard(int step) {
  const int c = step % 7, r = step / 7;
  // Spacing is never squeezed here, so it matches DrawTableau only up to 16 cards.
  const int x = 7 + 53 * c, y = 15 + 20 * r;
  if (F().RowFaceUp[c][r] == 1 || F().CardRows[c][r] != NoCard) {
    DrawCard(F().RowFaceUp[c][r] == 1 ? F().CardRows[c][r] : BackCode, x, y, 0, 0, 0);
    PlaySoundEffect(SoundCard);
    SetTickDelay(7);
  } else {
    SetTickDelay(0);
  }
  F().BackBufferDirty = 1;
}

// A squeezed gap saves 16 pixels and a further card needs 20, hence one extra squeezed gap per
// four cards. For n = 20 this gives 5, putting the last card at 5 * 4 + 14 * 20 = 300, the same as
// for 16 cards.
int TableauSqueeze(int n) { return n < 17 ? 0 : (n - 15) / 4 + n - 16; }

void DrawTableauColumn(int c, int x, int top, int extra) {
  const int n = PileCount(F().CardRows[c]);
  if (n == 0)
    DrawEmptyPlace(x, top);
  else
    DrawSqueezedLine(c, n, TableauSqueeze(n + extra), x, top, 0, 1, 20);
}

void DrawTableau() {
  for (int c = 0; c < 7; ++c) DrawTableauColumn(c, 7 + 53 * c, 15, 0);
  F().BackBufferDirty = 1;
}

void DrawFoundations() {
  for (int i = 0; i < 4; ++i) DrawFoundationAt(i, 380 + 53 * i, 30);
  F().BackBufferDirty = 1;
}

void DrawFoundationsAt365() {
  for (int i = 0; i < 4; ++i) DrawFoundationAt(i, 365 + 53 * i, 30);
  F().BackBufferDirty = 1;
}

void DealCastleCard(int step) {
  const int r = step % 8, p = step / 8;
  DrawCard(F().CardRows[r][p], CastleX(r) + 11 * p, CastleY(r), 0, 0, 0);
  PlaySoundEffect(SoundCard);
  SetTickDelay(7);
  F().BackBufferDirty = 1;
}

void DrawCastleRows() {
  for (int r = 0; r < 8; ++r) {
    const int n = PileCount(F().CardRows[r]);
    // Dividing before doubling adds two squeezed gaps per three cards. For n = 21, s is 4 and the
    // last card sits at 4 * 4 + 16 * 11 = 192, against 198 for 19 cards.
    const int s = n < 20 ? 0 : (n - 18) / 3 * 2 + n - 19;
    if (n == 0)
      DrawEmptyPlace(CastleX(r), CastleY(r));
    else
      DrawSqueezedLine(r, n, s, CastleX(r), CastleY(r), 1, 0, 11);
  }
  F().BackBufferDirty = 1;
}

void DrawCastleFoundations() {
  for (int i = 0; i < 4; ++i) DrawFoundationAt(i, 270, 20 + 80 * i);
  F().BackBufferDirty = 1;
}
