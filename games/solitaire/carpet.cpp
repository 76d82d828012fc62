// Carpet (game 7): four aces start four foundations around a carpet of
// twenty cards. Carpet cards and the waste card are dragged home, each
// foundation built up in its suit; the stock fills the carpet's first gap, or
// turns a card onto the waste when the carpet has none. The drop ignores
// where the card is released.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kRows = 4, kCols = 5;
constexpr int kFoundationX[4] = {15, 15, 341, 341};
constexpr int kFoundationY[4] = {30, 274, 30, 274};

int CellX(int c) { return 70 + 54 * c; }
int CellY(int r) { return 50 + 68 * r; }
int& Foundation(int s) { return Form1->Grid[4][s]; }

// The card foundation s takes next, or 99 once it is topped by its king.
int NextFor(int s) {
  int top = Foundation(s);
  return top == NoCard ? NoCard : SuitCardAbove(top);
}

bool AllKings() {
  for (int s = 0; s < 4; ++s)
    if (Foundation(s) == NoCard || CardRank(Foundation(s)) != RankKing) return false;
  return true;
}

// The first foundation that takes the card next, or -1.
int FoundationFor(int card) {
  for (int s = 0; s < 4; ++s)
    if (card != NoCard && NextFor(s) == card) return s;
  return -1;
}

// The stock card goes to the carpet's first gap in reading order, or onto
// the waste when the carpet has no gap.
void PlayStockCard() {
  TForm1& f = *Form1;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (f.Grid[r][c] != NoCard) continue;
      f.Grid[r][c] = PopCard52(f.Deck);
      f.GridRaised[r][c] = 0;
      return;
    }
  }
  PushCard52(f.TablePile, PopCard52(f.Deck));
}

bool StockHoldsCard() { return CardsIn(Form1->Deck, 52) > 0; }

void DrawPlace(int card, int x, int y, int hint, int raised) {
  if (card == NoCard)
    DrawCard(MarkerCode, x, y, 0, 0, 1);
  else
    DrawCard(card, x, y, hint, 0, raised);
}

void DrawCell(int r, int c) {
  TForm1& f = *Form1;
  DrawPlace(f.Grid[r][c], CellX(c), CellY(r), f.GridHints[r][c], f.GridRaised[r][c]);
}

void DrawFoundation(int s, bool shown) {
  TForm1& f = *Form1;
  DrawPlace(shown ? Foundation(s) : NoCard, kFoundationX[s], kFoundationY[s], f.GridHints[4][s],
            f.GridRaised[4][s]);
}

int CarpetFindMove(int mode) {
  TForm1& f = *Form1;
  if (AllKings()) return 2;
  for (int s = 0; s < 4; ++s) {
    int next = NextFor(s);
    if (next == NoCard) continue;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        if (f.Grid[r][c] != next) continue;
        if (mode == 1) {
          f.GridHints[4][s] = f.GridHints[r][c] = 1;
        } else {
          Foundation(s) = next;
          f.Grid[r][c] = NoCard;
        }
        return 1;
      }
    }
    if (f.TablePile[0] == next) {
      if (mode == 1) {
        f.GridHints[4][s] = f.TablePileHints[0] = 1;
      } else {
        Foundation(s) = PopCard52(f.TablePile);
      }
      return 1;
    }
    if (f.HeldCard == next) {
      if (mode == 1) {
        f.GridHints[4][s] = f.GridHints[4][4] = 1;
      } else {
        Foundation(s) = next;
        f.HeldCard = NoCard;
      }
      return 1;
    }
  }
  if (mode == 1 || !StockHoldsCard()) return 0;
  CompactCards52(f.Deck);
  PlayStockCard();
  return 1;
}

void CarpetDealCard(int i) {
  if (i < 20) DrawCell(i / kCols, i % kCols);
  for (int s = 0; s < 4; ++s) DrawFoundation(s, i >= 20 + s);
  Form1->BackBufferDirty = 1;
}

void DrawCarpet() {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) DrawCell(r, c);
  for (int s = 0; s < 4; ++s) DrawFoundation(s, true);
  Form1->BackBufferDirty = 1;
}

void DrawCarpetTable() {
  RedrawTable();
  DrawStock52(410, 30, 0);
  DrawPileStackTopFace(490, 30, 0);
  DrawCarpet();
}

void DrawHeldCard(int x, int y) { DrawCard(Form1->HeldCard, x, y, 0, 0, 0); }

void SetUp(const SolitaireGame&) {
  TForm1& f = *Form1;
  for (int i = 0; i < 52; ++i)
    if (f.Deck[i] != NoCard && CardRank(f.Deck[i]) == RankAce) f.Deck[i] = NoCard;
  CompactCards52(f.Deck);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < kCols; ++c) {
      f.Grid[r][c] = NoCard;
      f.GridRaised[r][c] = f.GridHints[r][c] = 0;
    }
  }
  f.HeldCard = NoCard;
  for (int i = 0; i < 53; ++i) {
    f.TablePile[i] = NoCard;
    f.TablePileHints[i] = f.TablePileRaised[i] = 0;
  }
  DrawCarpetTable();
}

// The empty carpet shows until the deal lays it out.
void LayOut(const SolitaireGame&) {
  TForm1& f = *Form1;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) f.Grid[r][c] = PopCard52(f.Deck);
  for (int s = 0; s < 4; ++s) Foundation(s) = MakeCard(s, RankAce);
}

// The stock fills a gap or turns a card; else the waste card or a carpet
// card is lifted.
void Lift(int x, int y) {
  TForm1& f = *Form1;
  f.PickFlag = f.PickRow = f.PickIndex = 0;
  if (f.StockLayers >= 1 && PointInRect(x, y, f.StockRect)) {
    PlayStockCard();
    SolitaireMoved();
    return;
  }
  if (f.PileLayers > 0 && PointInRect(x, y, f.PileRect)) {
    f.HeldCard = PopCard52(f.TablePile);
    f.PickFlag = 1;
    f.PhaseStep = PlayHolding;
    return;
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      if (f.Grid[r][c] == NoCard) continue;
      if (!PointInRect(x, y, CellX(c), CellY(r), CellX(c) + 53, CellY(r) + 67)) continue;
      f.HeldCard = f.Grid[r][c];
      f.Grid[r][c] = NoCard;
      f.PickRow = r;
      f.PickIndex = c;
      f.PhaseStep = PlayHolding;
      return;
    }
  }
}

// Play begins on the whole table, drawn at once.
const SolitaireGame kCarpet{.HintX = 540, .HintY = 120, .DragGame = true,
                            .DrawTable = DrawCarpetTable, .DrawHeld = DrawHeldCard,
                            .DragClearsWasteMark = true,
                            .FindMove = CarpetFindMove, .EndTest = CarpetState, .SetUp = SetUp,
                            .LayOut = LayOut, .DealCount = 24, .DealCard = CarpetDealCard,
                            .DrawWhenDealt = true};

}  // namespace

int CarpetState() {
  if (StockHoldsCard()) return 1;
  if (AllKings()) return 2;
  TForm1& f = *Form1;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (FoundationFor(f.Grid[r][c]) >= 0) return 1;
  if (FoundationFor(f.HeldCard) >= 0 || FoundationFor(f.TablePile[0]) >= 0) return 1;
  return 0;
}

SOLITAIRE_VERBS(Carpet, kCarpet);

void CarpetMouseDown(int x, int y) { SolitaireDragDown(kCarpet, x, y, Lift); }

void CarpetMouseMove(int x, int y) {
  if (Form1->HeldCard == NoCard) return;
  SolitaireDragMove(kCarpet, x, y);
}

void CarpetMouseUp() {
  TForm1& f = *Form1;
  if (!SolitaireHolds(f.HeldCard)) return;
  int s = FoundationFor(f.HeldCard);
  if (s >= 0) {
    Foundation(s) = f.HeldCard;
  } else if (f.PickFlag == 1) {
    PushCard52(f.TablePile, f.HeldCard);
  } else {
    f.Grid[f.PickRow][f.PickIndex] = f.HeldCard;
  }
  f.HeldCard = NoCard;
  SolitaireMoved();
}

