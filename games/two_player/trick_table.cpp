// The table drawers of the two-player trick games: the turn marker with the
// two scores, the twelve-card trick-and-meld table with its whole redraw, and
// the ten-card table of Mate and Fifteen. They only draw.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/two_player/two_player.h"

namespace {

TForm1& F() { return *Form1; }

// Slot k of row r at (x, y): its face, or a back while it lies face down,
// raised by its RowRaised flag; an empty slot draws nothing.
void DrawSlot(int r, int k, int x, int y) {
  const int c = F().CardRows[r][k];
  if (c == NoCard) return;
  DrawCard(F().RowFaceUp[r][k] == 1 ? c : BackCode, x, y, 0, 0, F().RowRaised[r][k]);
}

}  // namespace

void DrawTurnMarkerAndScores(int side) {
  DrawTurnMarker(side, {410, 180}, {410, 160});
  DrawScore(SideHuman, {270, 183});
  DrawScore(SideComputer, {270, 163});
}

void PinochleDrawScores(int side, int marker) {
  if (marker != 0) DrawTurnMarker(side, {410, 180}, {410, 160});
  DrawScore(SideHuman, {270, 183});
  DrawScore(SideComputer, {270, 163});
}

void PinochleRedraw(int face, int meld, int pass) {
  RedrawTable();
  DrawStock52(520, 150, 0);
  DrawPileStackTopFace(450, 150, 0);
  PinochleDrawTable();
  DrawRival(PortraitCorner, face);
  PinochleDrawScores(F().Turn, 1);
  if (meld >= 0) DrawLabelButton(LabelMeld, meld, ButtonLeft);
  if (pass >= 0) DrawLabelButton(LabelPass, pass, ButtonRight);
}

void PinochleDrawTable() {
  TForm1& f = F();
  for (int i = 0; i < 12; ++i) DrawSlot(0, i, 27 + 17 * i, 270);
  for (int i = 0; i < 12; ++i) DrawSlot(1, i, 27 + 17 * i, 20);
  for (int i = 0; i < 2; ++i) {
    if (f.CardRows[4][i] == NoCard)
      DrawCard(MarkerCode, 110 + 70 * i, 150, 0, 0, 1);
    else
      DrawSlot(4, i, 110 + 70 * i, 150);
  }
  for (int i = 0; i < 52; ++i) DrawSlot(2, i, 290 + 11 * (i % 15), 228 + 21 * (i / 15));
  for (int i = 0; i < 52; ++i) DrawSlot(3, i, 290 + 11 * (i % 15), 20 + 21 * (i / 15));
  f.BackBufferDirty = 1;
}

void MateDrawTable() {
  for (int i = 0; i < 10; ++i) DrawSlot(0, i, 27 + 40 * i, 270);
  for (int i = 0; i < 10; ++i) DrawSlot(1, i, 27 + 40 * i, 20);
  for (int t = 0; t < 10; ++t) DrawSlot(2, t, 27 + 25 * t, 180);
  for (int t = 0; t < 10; ++t) DrawSlot(3, t, 27 + 25 * t, 110);
  F().BackBufferDirty = 1;
}
