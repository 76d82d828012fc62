// Golf (game 11): drag grid cards onto the waste when their rank is next to
// the waste card's (ace low, no wrap from king to ace); turn the stock when
// nothing fits. Won when the five-by-seven grid is empty.
//
// The grid is CardRows rows 0..4, slots 0..6; the waste TablePile (slot 0 on
// top); the stock Deck; the dragged card HeldCard.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int Rows = 5, Cols = 7;

int SlotX(int c) { return 15 + 54 * c; }
int SlotY(int r) { return 15 + 68 * r; }

bool FitsOnWaste(int card) {
  const int top = F().TablePile[0];
  if (card == NoCard || top == NoCard) return false;
  const int d = AceLowOrder(card) - AceLowOrder(top);
  return d == 1 || d == -1;
}

bool GridEmpty() {
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c)
      if (F().CardRows[r][c] != NoCard) return false;
  return true;
}

void PlayOnWaste(int card) { PushCard52(F().TablePile, card); }

void TurnStock() { PlayOnWaste(PopCard52(F().Deck)); }

void GolfDealCard(int i) {
  const int r = i / Cols, c = i % Cols;
  const int card = F().CardRows[r][c];
  if (card != NoCard)
    DrawCard(card, SlotX(c), SlotY(r), F().RowHints[r][c], 0, 0);
  else
    DrawCard(MarkerCode, SlotX(c), SlotY(r), 0, 0, 1);
  F().BackBufferDirty = 1;
}

void DrawGolfGrid() {
  for (int i = 0; i < Rows * Cols; ++i) GolfDealCard(i);
}

int GolfState() {
  if (GridEmpty()) return 2;
  if (F().Deck[0] != NoCard) return 1;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c)
      if (FitsOnWaste(F().CardRows[r][c])) return 1;
  return 0;
}

int GolfFindMove(int mode) {
  TForm1& f = F();
  if (GridEmpty()) return 2;
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Cols; ++c) {
      if (!FitsOnWaste(f.CardRows[r][c])) continue;
      if (mode == 1) {
        f.RowHints[r][c] = 1;
      } else {
        PlayOnWaste(f.CardRows[r][c]);
        f.CardRows[r][c] = NoCard;
      }
      return 1;
    }
  }
  if (mode != 0 || f.Deck[0] == NoCard) return 0;
  TurnStock();
  return 1;
}

void DrawPiles() {
  RedrawTable();
  DrawStock52(490, 30, 0);
  DrawPileStackTopFace(410, 30, 0);
}
void DrawTable() { DrawPiles(), DrawGolfGrid(); }
void DrawHeld(int x, int y) { DrawCard(F().HeldCard, x, y, 0, 0, 0); }

void SetUp(const SolitaireGame&) {
  TForm1& f = F();
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) f.CardRows[r][c] = NoCard;
  f.HeldCard = NoCard;
  DrawTable();
  for (int i = 0; i < Rows * Cols; ++i) f.CardRows[i / Cols][i % Cols] = PopCard52(f.Deck);
  PlayOnWaste(PopCard52(f.Deck));
}

// The stock turns a card, or a grid card is lifted.
void Lift(int x, int y) {
  TForm1& f = F();
  f.PickRow = f.PickIndex = 0;
  if (f.StockLayers > 0 && PointInRect(x, y, f.StockRect)) {
    TurnStock();
    SolitaireMoved();
    return;
  }
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Cols; ++c) {
      const int card = f.CardRows[r][c];
      if (card == NoCard || !PointInRect(x, y, SlotX(c), SlotY(r), SlotX(c) + 53, SlotY(r) + 67))
        continue;
      f.HeldCard = card;
      f.CardRows[r][c] = NoCard;
      f.PickRow = r;
      f.PickIndex = c;
      f.PhaseStep = PlayHolding;
      return;
    }
  }
}

// The grid is laid out card by card in the deal, so the counted set-up
// shows the piles and empty places only; play begins on the whole table.
const SolitaireGame kGame = {.HintX = 540, .HintY = 120, .DragGame = true,
                             .DrawTable = DrawTable, .DrawHeld = DrawHeld,
                             .FindMove = GolfFindMove, .EndTest = GolfState, .SetUp = SetUp,
                             .DrawCounted = DrawPiles, .DealCount = Rows * Cols,
                             .DealCard = GolfDealCard, .DrawWhenDealt = true};

}  // namespace

void GolfMouseDown(int x, int y) { SolitaireDragDown(kGame, x, y, Lift); }

void GolfMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }

// Where the card is released does not matter: it is played when it fits.
void GolfMouseUp() {
  TForm1& f = F();
  if (!SolitaireHolds(f.HeldCard)) return;
  if (FitsOnWaste(f.HeldCard))
    PlayOnWaste(f.HeldCard);
  else
    f.CardRows[f.PickRow][f.PickIndex] = f.HeldCard;
  f.HeldCard = NoCard;
  SolitaireMoved();
}


SOLITAIRE_VERBS(Golf, kGame);
