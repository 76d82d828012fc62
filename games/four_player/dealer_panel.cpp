// The dealer panel and the players' squared stacks. Reads TablePile,
// TablePileFaceUp, SeatFlags, CardRows and RowFaceUp; writes RowCounts and
// RowRects; draws into the back buffer.
#include "games/four_player/dealer_panel.h"

#include "engine/engine.h"
#include "engine/host.h"
#include "games/four_player/poker_panel.h"

void DrawDealerPanel(int buttons) {
  const int32_t* state = Form1->SeatFlags;
  DrawPanelCards();
  if (buttons & DealerButtonDraw) DrawButton(LabelDraw, state[0], 450, 315);
  if (buttons & DealerButtonStand) DrawButton(LabelStand, state[1], 520, 315);
  if (buttons & DealerButtonChip) DrawIconButton(IconButtonChip, state[2], 410, 300);
}

void DrawPlayerStack(int x, int y, int size, int p) {
  if (p < 0 || p > 9) return;
  TForm1& f = *Form1;
  const int32_t* row = f.CardRows[p];
  const int n = CardsIn(row, 52);
  f.RowCounts[p] = n;
  const int layers = n <= 3 ? n : n / 14 + 3;
  if (layers == 0) DrawCard(MarkerCode, x, y, 0, size, 1);
  const int32_t top = f.RowFaceUp[p][0] == 1 ? row[0] : BackCode;
  const int32_t under = f.RowFaceUp[p][1] == 1 ? row[0] : BackCode;
  for (int j = 0; j < layers; ++j)
    DrawCard(j == layers - 1 ? top : under, x - 2 * j, y - 2 * j, 0, size, 0);
  // One step beyond the top layer, where the next card would lie.
  const int left = x - 2 * layers, topY = y - 2 * layers;
  f.RowRects[p] = size == 1 ? HitRect{left, topY, left + 73, topY + 104}
                            : HitRect{left, topY, left + 53, topY + 67};
  f.BackBufferDirty = 1;
}
