/*
 * Paints a card row onto the grid and finds the place under a click, both through GridPlaceX and
 * GridPlaceY, so that drawing and hit testing agree.
 */
#include "games/four_player/grid.h"

#include "engine/engine.h"
#include "games/four_player/four_player.h"

void DrawGridRow(int row) {
  TForm1& f = *Form1;
  for (int p = 0; p < GridPlaces; ++p) {
    const CardCode card = f.CardRows[row][p];
    if (card == NoCard) continue;
    DrawCard(f.RowFaceUp[row][p] == 1 ? card : BackCode, GridPlaceX(p), GridPlaceY(p), 0, 0,
             f.RowRaised[row][p]);
  }
  f.BackBufferDirty = 1;
}

void DrawBottomLine(int row) { DrawHandRow(row, HumanSeat, GridPlaces); }

int GridPlaceAt(int x, int y, bool (*wanted)(int place)) {
  for (int p = GridPlaces - 1; p >= 0; --p) {
    if (!wanted(p)) continue;
    const int left = GridPlaceX(p), top = GridPlaceY(p);
    // At (150, 10) places 0 and 1 both fit, since place 0 runs from 110 to 163 and place 1 starts
    // at 145; place 1 is returned.
    if (PointInRect(x, y, left, top, left + 53, top + 67)) return p;
  }
  return -1;
}
