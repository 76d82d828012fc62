// Pyramid (game 1) and Pyramid2 (game 2): remove kings alone and pairs
// adding up to 13 (or 26, queen and ace) from the uncovered cards of a
// seven-row pyramid and the waste card. Pyramid2 shows covered cards face up.
//
// Layout slot i lies in row r at position k, i = r(r+1)/2 + k; it is covered
// by slots i + r + 1 and i + r + 2. The waste is TablePile slot 0, the
// discard pile SparePile (newest first), the stock Deck.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int Slots = 28;
constexpr int HintX = 540, HintY = 120;

int RowOf(int i) {
  int r = 0;
  while ((r + 1) * (r + 2) / 2 <= i) ++r;
  return r;
}
int SlotX(int i) {
  const int r = RowOf(i);
  return 210 - 30 * r + 60 * (i - r * (r + 1) / 2);
}
int SlotY(int i) { return 30 + 40 * RowOf(i); }

bool Covered(int i) {
  if (i >= 21) return false;
  const int r = RowOf(i);
  return F().Layout[i + r + 1] != NoCard || F().Layout[i + r + 2] != NoCard;
}

// Ace counts 14, king 13, two 2.
bool Pairs(int a, int b) {
  const int s = AceHighValue(a) + AceHighValue(b);
  return s == 13 || s == 26;
}

bool WasteHasCard() { return F().TablePile[0] != NoCard; }

void DrawPiles() {
  RedrawTable();
  DrawStock52(410, 30, 0);
  DrawPileTop(490, 30, 0);
}

void PyramidDealCard(int i, int variant) {
  const bool up = i >= 21 || variant == 1;
  DrawCard(up ? F().Layout[i] : BackCode, SlotX(i), SlotY(i), 0, 0, 0);
  F().BackBufferDirty = 1;
}

void DrawPyramid(int variant) {
  for (int i = 0; i < Slots; ++i) {
    const int card = F().Layout[i];
    if (card == NoCard) continue;
    const int shown = Covered(i) && variant == 0 ? BackCode : card;
    DrawCard(shown, SlotX(i), SlotY(i), F().LayoutHints[i], 0, F().LayoutRaised[i]);
  }
  F().BackBufferDirty = 1;
}

void DrawTable0() { DrawPiles(), DrawPyramid(0); }
void DrawTable1() { DrawPiles(), DrawPyramid(1); }
// The table is not cleared between the deal's steps: the pyramid builds up
// card by card from the apex.
void DealPiles() {
  DrawStock52(410, 30, 0);
  DrawPileTop(490, 30, 0);
}
void DealCard0(int i) { DealPiles(), PyramidDealCard(i, 0); }
void DealCard1(int i) { DealPiles(), PyramidDealCard(i, 1); }

void Discard(int card) { PushCard52(F().SparePile, card); }

void ClearPyramidFlags() {
  for (int i = 0; i < Slots; ++i) F().LayoutRaised[i] = F().LayoutHints[i] = 0;
}

void LayOut(const SolitaireGame&) {
  DrawPiles();
  for (int i = 0; i < Slots; ++i) F().Layout[i] = PopCard52(F().Deck);
  ClearPyramidFlags();
}

// Step 1 of the resolve: kings go alone, two selected cards adding up to 13
// or 26 go together; a lone card of another value stays selected.
void ResolveSelection() {
  TForm1& f = F();
  int n = f.TablePileRaised[0] == 1 ? 1 : 0;
  for (int i = 0; i < Slots; ++i) n += f.LayoutRaised[i] == 1;
  if (n >= 3) {
    ClearPyramidFlags();
    f.TablePileHints[0] = 0;
    return;
  }
  for (int i = 0; i < Slots; ++i) {
    if (f.LayoutRaised[i] == 1 && f.Layout[i] != NoCard && CardRank(f.Layout[i]) == RankKing) {
      Discard(f.Layout[i]);
      f.Layout[i] = NoCard;
      f.LayoutRaised[i] = 0;
      SetTickDelay(20);
    }
  }
  if (f.TablePileRaised[0] == 1 && WasteHasCard() && CardRank(f.TablePile[0]) == RankKing) {
    Discard(f.TablePile[0]);
    f.TablePile[0] = NoCard;
    f.TablePileRaised[0] = 0;
    SetTickDelay(20);
  }
  if (n != 2) return;
  int sum = 0;
  for (int i = 0; i < Slots; ++i)
    if (f.LayoutRaised[i] == 1 && f.Layout[i] != NoCard) sum += AceHighValue(f.Layout[i]);
  if (f.TablePileRaised[0] == 1 && WasteHasCard()) sum += AceHighValue(f.TablePile[0]);
  if (sum == 13 || sum == 26) {
    for (int i = 0; i < Slots; ++i) {
      if (f.LayoutRaised[i] == 1 && f.Layout[i] != NoCard) {
        Discard(f.Layout[i]);
        f.Layout[i] = NoCard;
      }
    }
    if (f.TablePileRaised[0] == 1 && WasteHasCard()) {
      Discard(f.TablePile[0]);
      f.TablePile[0] = NoCard;
    }
  }
  ClearPyramidFlags();
  f.TablePileRaised[0] = f.TablePileHints[0] = 0;
  SetTickDelay(20);
}

void Decide(const SolitaireGame&) {
  ResolveSelection();
  SolitaireResolved();
}

// The one scan: for each free slot in order, a king alone, else the first
// later free slot that pairs with it, else the waste card. Result: the
// slots of the move (second -1 for a king, 28 for the waste); false if none.
bool ScanMove(int& a, int& b) {
  const TForm1& f = F();
  for (int i = 0; i < Slots; ++i) {
    if (f.LayoutFree[i] != 1) continue;
    const int ci = f.Layout[i];
    if (CardRank(ci) == RankKing) {
      a = i, b = -1;
      return true;
    }
    for (int j = i + 1; j < Slots; ++j) {
      if (f.LayoutFree[j] == 1 && Pairs(ci, f.Layout[j])) {
        a = i, b = j;
        return true;
      }
    }
    if (f.TablePileFaceUp[0] == 1 && Pairs(ci, f.TablePile[0])) {
      a = i, b = Slots;
      return true;
    }
  }
  return false;
}

void PyramidTurnStock() {
  TForm1& f = F();
  if (f.Deck[0] == NoCard && f.RedealsLeft >= 1) {
    // The redeal gathers the discard pile, removed cards included, into a
    // new stock.
    f.RedealsLeft -= 1;
    if (WasteHasCard()) Discard(f.TablePile[0]);
    f.TablePile[0] = NoCard;
    for (int i = 0; i < 52; ++i) f.Deck[i] = f.SparePile[i];
    ShuffleDeck52();
    CutDeck52();
    CompactCards52(f.Deck);
    for (int& c : f.SparePile) c = NoCard;
  }
  if (WasteHasCard()) Discard(f.TablePile[0]);
  f.TablePile[0] = PopCard52(f.Deck);
  f.TablePileRaised[0] = 0;
}

bool FreeSlot(int i) { return F().LayoutFree[i] == 1; }
int& SlotSelected(int i) { return F().LayoutRaised[i]; }
void SlotPlace(int i, int& x, int& y) { x = SlotX(i), y = SlotY(i); }

int EndTest() {
  if (F().Layout[0] == NoCard) return 2;
  if (F().Deck[0] != NoCard || F().RedealsLeft != 0) return 1;
  UpdatePyramidFree();
  return PyramidMoveExists();
}

void AutoMove() {
  UpdatePyramidFree();
  F().MoveResult = PyramidFindMove(0);
  if (F().MoveResult == 0) PyramidTurnStock();
}

// The deal builds the pyramid on the table card by card, so the table drawn
// before it shows only the piles. No end test after the deal.
constexpr SolitaireGame Pyramid(void (*drawTable)(), void (*dealCard)(int)) {
  return {.HintX = HintX, .HintY = HintY, .DrawTable = drawTable,
          .FindMove = PyramidFindMove, .EndTest = EndTest, .RefreshFree = UpdatePyramidFree,
          .AutoMove = AutoMove, .Redeals = 1, .SetUp = LayOut, .DrawCounted = DrawPiles,
          .DealCount = Slots, .DealCard = dealCard, .TestAfterDeal = false, .Resolve = Decide};
}
const SolitaireGame kGame[2] = {Pyramid(DrawTable0, DealCard0), Pyramid(DrawTable1, DealCard1)};

}  // namespace

void UpdatePyramidFree() {
  for (int i = 0; i < Slots; ++i)
    F().LayoutFree[i] = F().Layout[i] != NoCard && !Covered(i) ? 1 : 0;
  F().TablePileFaceUp[0] = WasteHasCard() ? 1 : 0;
}

int PyramidMoveExists() {
  int a, b;
  return ScanMove(a, b) ? 1 : 0;
}

int PyramidFindMove(int mode) {
  TForm1& f = F();
  ClearPyramidFlags();
  f.TablePileRaised[0] = f.TablePileHints[0] = 0;
  int a, b;
  if (!ScanMove(a, b)) return 0;
  int* slotFlags = mode == 1 ? f.LayoutHints : f.LayoutRaised;
  int* wasteFlag = mode == 1 ? &f.TablePileHints[0] : &f.TablePileRaised[0];
  slotFlags[a] = 1;
  if (b == Slots)
    *wasteFlag = 1;
  else if (b >= 0)
    slotFlags[b] = 1;
  return 1;
}

void PyramidMouseDown(int x, int y) {
  TForm1& f = F();
  if (f.Phase != PhasePlay) return;
  if ((f.StockLayers >= 1 || f.RedealsLeft >= 1) && PointInRect(x, y, f.StockRect)) {
    PyramidTurnStock();
    f.TablePileHints[0] = 0;
    for (int& h : f.LayoutHints) h = 0;
  } else if (WasteHasCard() && PointInRect(x, y, f.PileRect)) {
    f.TablePileRaised[0] ^= 1;
  } else {
    // Free cards never overlap, so at most one is hit.
    UpdatePyramidFree();
    SolitaireToggleAt(x, y, Slots, FreeSlot, SlotSelected, SlotPlace);
    return;
  }
  SolitaireMoved();
}

void PyramidHintButton(int x, int y) { SolitaireHintButton(kGame[0], x, y); }
void PyramidHint() { SolitaireMenuHint(kGame[0]); }

void PyramidIdle(int variant) { SolitaireIdle(kGame[variant == 1 ? 1 : 0]); }
