// Flower (game 9): thirteen cards laid out as a flower, a centre, four inner
// and eight outer petals. Pairs of one rank go, from the uncovered flower
// cards and the single waste card; removing the centre wins.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/solitaire.h"

namespace {

// Plays a pairing game whose state sits in arrays on Form1: Layout holds the flower, LayoutFree
// marks its uncovered cards, LayoutRaised the selection and LayoutHints the hints, while entry 0
// of the TablePile arrays does the same for the waste. Player clicks and the automatic move only
// raise cards; Decide then compares the raised pair and moves it to SparePile. LayoutFree is a
// cache, so UpdateFlowerFree has to run before Scan or a click on the flower reads it. The kFlower
// table hands these functions to the shared solitaire code.
constexpr int kSlots = 13;
constexpr int kPlaceX[kSlots] = {180, 135, 225, 135, 225, 90, 150, 210, 270, 90, 150, 210, 270};
constexpr int kPlaceY[kSlots] = {150, 110, 110, 190, 190, 100, 70, 70, 100, 200, 230, 230, 200};
// The slots covering slots 0 to 4: a card is covered while any of its row
// holds a card.
constexpr int kCover[5][4] = {{1, 2, 3, 4}, {5, 5, 6, 6}, {7, 7, 8, 8}, {9, 9, 10, 10}, {11, 11, 12, 12}};
constexpr int kWaste = -1;  // the waste as the second card of a pair

bool Holds(int slot) { return Form1->Layout[slot] != NoCard; }

// Slot 1, for example, stays covered until 5 and 6 are both empty; its row repeats them only to
// fill four entries. Slots above 4 have no row in kCover, hence the early return.
bool Covered(int slot) {
  if (slot > 4) return false;
  for (int k = 0; k < 4; ++k)
    if (Holds(kCover[slot][k])) return true;
  return false;
}

bool WasteHolds() { return Form1->TablePile[0] != NoCard; }
void Discard(int card) { PushCard52(Form1->SparePile, card); }

// The first pair of the fixed scan over the free slots: a second free slot of
// the same rank, else the waste card. Needs LayoutFree up to date.
bool Scan(int& a, int& b) {
  TForm1& f = *Form1;
  for (a = 0; a < kSlots; ++a) {
    if (f.LayoutFree[a] != 1) continue;
    int rank = CardRank(f.Layout[a]);
    // Starting at a + 1 meets each pair once. The waste is tried before a moves on, so slot 5 with
    // the waste is found ahead of slots 6 and 7.
    for (b = a + 1; b < kSlots; ++b)
      if (f.LayoutFree[b] == 1 && CardRank(f.Layout[b]) == rank) return true;
    if (f.TablePileFaceUp[0] == 1 && WasteHolds() && CardRank(f.TablePile[0]) == rank) {
      b = kWaste;
      return true;
    }
  }
  return false;
}

void ClearFlags() {
  TForm1& f = *Form1;
  for (int i = 0; i < kSlots; ++i) f.LayoutRaised[i] = f.LayoutHints[i] = 0;
  f.TablePileRaised[0] = f.TablePileHints[0] = 0;
}

void FlowerDealCard(int i) {
  DrawCard(i <= 4 ? BackCode : Form1->Layout[i], kPlaceX[i], kPlaceY[i], 0, 0, 0);
  Form1->BackBufferDirty = 1;
}

void DrawFlower() {
  TForm1& f = *Form1;
  // Ascending order paints covering cards after, and so on top of, the cards they overlap.
  for (int i = 0; i < kSlots; ++i) {
    if (!Holds(i)) continue;
    if (Covered(i))
      DrawCard(BackCode, kPlaceX[i], kPlaceY[i], 0, 0, f.LayoutRaised[i]);
    else
      DrawCard(f.Layout[i], kPlaceX[i], kPlaceY[i], f.LayoutHints[i], 0, f.LayoutRaised[i]);
  }
  f.BackBufferDirty = 1;
}

void UpdateFlowerFree() {
  TForm1& f = *Form1;
  for (int i = 0; i < kSlots; ++i) f.LayoutFree[i] = Holds(i) && !Covered(i) ? 1 : 0;
  f.TablePileFaceUp[0] = WasteHolds() ? 1 : 0;
}

int FlowerMoveExists() {
  int a, b;
  return Scan(a, b) ? 1 : 0;
}

int FlowerFindMove(int mode) {
  TForm1& f = *Form1;
  // This drops the player's own selection too, even when only a hint is wanted; otherwise an older
  // raised card would count towards the pair in Decide.
  ClearFlags();
  int a, b;
  if (!Scan(a, b)) return 0;
  int* flags = mode == 1 ? f.LayoutHints : f.LayoutRaised;
  flags[a] = 1;
  if (b == kWaste)
    (mode == 1 ? f.TablePileHints : f.TablePileRaised)[0] = 1;
  else
    flags[b] = 1;
  return 1;
}

void FlowerTurnStock() {
  TForm1& f = *Form1;
  if (WasteHolds()) Discard(f.TablePile[0]);
  f.TablePile[0] = PopCard52(f.Deck);
  // The flag belongs to the position, not the card, so a selection of the old waste card must not
  // pass to the new one.
  f.TablePileRaised[0] = 0;
}

void DrawStockAndWaste() {
  DrawStock52(410, 30, 0);
  DrawPileTop(490, 30, 0);
}

void DrawFlowerStock() {
  RedrawTable();
  DrawStockAndWaste();
}

void DrawFlowerTable() {
  DrawFlowerStock();
  DrawFlower();
}

void DealFlowerCard(int i) {
  DrawStockAndWaste();
  FlowerDealCard(i);
}

// Returns 2 for won, 1 for play on and 0 for stuck. The centre comes free only after both rings
// are gone, so an empty slot 0 means an empty flower. While stock remains no pair is searched for,
// as turning a card is still possible.
int FlowerEndTest() {
  if (!Holds(0)) return 2;
  if (Form1->Deck[0] != NoCard) return 1;
  UpdateFlowerFree();
  return FlowerMoveExists();
}

void FlowerAutoMove() {
  UpdateFlowerFree();
  Form1->MoveResult = FlowerFindMove(0);
  if (Form1->MoveResult == 0) FlowerTurnStock();
}

void Decide(const SolitaireGame&) {
  TForm1& f = *Form1;
  int picked[2] = {0, 0};
  // Counts every raised card, though only the first two slots are kept; a single one stays raised
  // to wait for its partner.
  int n = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (f.LayoutRaised[i] != 1) continue;
    if (n < 2) picked[n] = i;
    ++n;
  }
  bool wasteSelected = f.TablePileRaised[0] == 1;
  if (wasteSelected) ++n;
  if (n > 2) {
    for (int i = 0; i < kSlots; ++i) f.LayoutRaised[i] = f.LayoutHints[i] = 0;
  } else if (n == 2) {
    int a = picked[0];
    int b = wasteSelected ? kWaste : picked[1];
    int ca = f.Layout[a];
    int cb = b == kWaste ? f.TablePile[0] : f.Layout[b];
    if (ca != NoCard && cb != NoCard && CardRank(ca) == CardRank(cb)) {
      Discard(ca);
      f.Layout[a] = NoCard;
      Discard(cb);
      if (b == kWaste)
        f.TablePile[0] = NoCard;
      else
        f.Layout[b] = NoCard;
    }
    // Runs for unequal ranks as well, so a wrong pair is simply deselected.
    ClearFlags();
    SetTickDelay(20);
  }
  SolitaireResolved();
}

void LayOut(const SolitaireGame&) {
  TForm1& f = *Form1;
  for (int i = 0; i < 53; ++i) {
    f.TablePile[i] = f.SparePile[i] = NoCard;
    f.TablePileRaised[i] = f.TablePileHints[i] = 0;
  }
  for (int i = 0; i < kSlots; ++i) {
    // All slots are filled before any is shown, because FlowerDealCard reads Layout as the deal
    // reaches each card.
    f.Layout[i] = PopCard52(f.Deck);
    f.LayoutRaised[i] = f.LayoutHints[i] = 0;
  }
  DrawFlowerStock();
}

bool Free(int i) { return Form1->LayoutFree[i] == 1; }
// Gives out a reference so that the flag itself can be changed through it.
int& Selected(int i) { return Form1->LayoutRaised[i]; }
void Place(int i, int& x, int& y) {
  x = kPlaceX[i];
  y = kPlaceY[i];
}

// The deal lays the flower out card by card; no end test after it.
const SolitaireGame kFlower{.HintX = 540, .HintY = 120, .DrawTable = DrawFlowerTable,
                            .FindMove = FlowerFindMove, .EndTest = FlowerEndTest,
                            .RefreshFree = UpdateFlowerFree, .AutoMove = FlowerAutoMove,
                            .SetUp = LayOut, .DrawCounted = DrawFlowerStock, .DealCount = kSlots,
                            .DealCard = DealFlowerCard, .TestAfterDeal = false, .Resolve = Decide};

}  // namespace

SOLITAIRE_VERBS(Flower, kFlower);

void FlowerMouseDown(int x, int y) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay) return;
  if (f.StockLayers >= 1 && PointInRect(x, y, f.StockRect)) {
    FlowerTurnStock();
    SolitaireMoved();
    return;
  }
  if (WasteHolds() && PointInRect(x, y, f.PileRect)) {
    f.TablePileRaised[0] ^= 1;
    SolitaireMoved();
    return;
  }
  // Free reads the cached flags, which go stale whenever a pair leaves.
  UpdateFlowerFree();
  SolitaireToggleAt(x, y, kSlots, Free, Selected, Place);
}

