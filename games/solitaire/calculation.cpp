// Calculation (18): four foundations started by the ace to the four of
// spades build by steps of one, two, three and four ranks, whatever the
// suits. The current card from the stock goes to a foundation or onto one of
// four waste piles, whose top cards may only go to a foundation.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/waste_piles.h"

namespace {

// The value foundation i wants next, or 0 when it is complete (or not dealt).
int Wanted(int i) {
  const int top = Form1->Foundations[i];
  if (top == NoCard || Form1->WorkArray1[i] >= 13) return 0;
  return (AceLowValue(top) + i) % 13 + 1;
}

bool Fits(int c, int i) { return AceLowValue(c) == Wanted(i); }

int WasteX(int p) { return 40 + 53 * p; }

bool OverWasteTop(int x, int y, int p) { return PointInRect(x, y, WasteX(p), 15, WasteX(p) + 53, 82); }

bool OverFoundation(int x, int y, int i) { return PointInRect(x, y, 365 + 53 * i, 30, 418 + 53 * i, 97); }

// The first empty waste pile, else any of the four alike.
int PileFor(int) {
  for (int p = 0; p < 4; ++p)
    if (Form1->CardRows[p][0] == NoCard) return p;
  return RandomRange(0, 3);
}

void DrawCalculationWastePiles() {
  for (int p = 0; p < 4; ++p) {
    const int x = WasteX(p);
    const int n = PileCount(Form1->CardRows[p]);
    if (n == 0) {
      DrawCard(MarkerCode, x, 15, 0, 0, 1);
      continue;
    }
    // The s oldest cards are stacked tighter so that long piles stay on the table.
    const int s = n < 17 ? 0 : (n - 15) / 4 + n - 16;
    const int open = n - s;
    for (int k = n - 1; k >= 0; --k) {
      const int y = k < open ? 15 + 20 * k : 15 + 20 * (open - 1) + 4 * (k - open + 1);
      const bool up = Form1->RowFaceUp[p][k] == 1;
      DrawCard(up ? Form1->CardRows[p][k] : BackCode, x, y, up ? Form1->RowHints[p][k] : 0, 0, 0);
    }
  }
  Form1->BackBufferDirty = 1;
}

void DrawCalculationNextRanks() {
  for (int i = 0; i < 4; ++i)
    if (Wanted(i) > 0) DrawRankCorner(Wanted(i), 366 + 53 * i, 12);
}

void DrawTable() {
  RedrawTable();
  DrawStockAndWaste();
  DrawCalculationWastePiles();
  DrawFoundationsAt365();
  DrawCalculationNextRanks();
}

void DrawFoundationsAndRanks() {
  DrawFoundationsAt365();
  DrawCalculationNextRanks();
}

extern const WastePilesGame kCalculation;
void SetUp(const SolitaireGame&) { WastePilesSetUp(kCalculation); }
void DealCard(int i) { WastePilesDealCard(kCalculation, i); }

const SolitaireGame kGame =
    WastePilesDescription(DrawTable, CalculationFindMove, CheckCalculationState, SetUp, DealCard);
const WastePilesGame kCalculation = {&kGame, {12, 0, 1, 2}, Fits, OverWasteTop, OverFoundation,
                                     PileFor, DrawFoundationsAndRanks};

}  // namespace

int CheckCalculationState() { return WastePilesState(kCalculation); }
int CalculationFindMove(int mode) { return WastePilesFindMove(kCalculation, mode); }

SOLITAIRE_VERBS(Calculation, kGame);
void CalculationMouseDown(int x, int y) { WastePilesMouseDown(kCalculation, x, y); }
void CalculationMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }
void CalculationMouseUp(int x, int y) { WastePilesMouseUp(kCalculation, x, y); }
