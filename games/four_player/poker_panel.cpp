// The poker panel, the second-column button labels and the chip counters.
// Reads TablePile, TablePileFaceUp, ScratchA, Scores, HandTallies, SidePot and
// Jackpot; draws into the back buffer.
#include "games/four_player/poker_panel.h"

#include <QRect>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/four_player/four_player.h"

namespace {

bool Shown(int state) { return state < PokerButtonHidden; }

}  // namespace

void DrawPanelCards() {
  TForm1& f = *Form1;
  for (int i = 0; i < 12; ++i) {
    if (f.TablePile[i] == NoCard) continue;
    const int32_t card = f.TablePileFaceUp[i] ? f.TablePile[i] : BackCode;
    DrawCard(card, 430 + 11 * (i % 7), 50 + 25 * (i / 7), 0, 0, 0);
  }
  f.BackBufferDirty = 1;
}

void DrawPokerPanel() {
  const int32_t* state = Form1->ScratchA;
  DrawPanelCards();
  if (Shown(state[PokerButtonExchange])) DrawButton(LabelDraw, state[PokerButtonExchange], 460, 300);
  if (Shown(state[PokerButtonStand])) DrawButton(LabelStand, state[PokerButtonStand], 520, 300);
  if (Shown(state[PokerButtonChip])) DrawIconButton(IconButtonChip, state[PokerButtonChip], 430, 300);
  if (Shown(state[PokerButtonCall])) DrawButtonLabel(LabelCall, state[PokerButtonCall], 460, 315);
  if (Shown(state[PokerButtonDrop])) DrawButtonLabel(LabelDrop, state[PokerButtonDrop], 520, 315);
}

void DrawButtonLabel(int label, int state, int x, int y) {
  TForm1& f = *Form1;
  if (f.TableBackBuffer && f.GlyphSheet)
    CopyRectPlain(*f.TableBackBuffer, QRect(x, y, 60, 15), *f.GlyphSheet,
                  QRect(120 + 60 * state, 46 + 15 * label, 60, 15));
  f.BackBufferDirty = 1;
}

// The four-player seat status, and the table's pot.
void DrawPokerChips(int turnSeat, int mode) {
  DrawSeatStatus(turnSeat, mode);
  DrawNumber9(Form1->Jackpot, 420, 15, 1, 3);
}
