// Remaining Ten (game 26): the whole deck in four rows of thirteen, in
// reading order. Three cards next to each other adding up to 10, 20 or 30
// go and the rest close up; ten cards left win.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/line.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kCells = 52;
// Card values by rank index: picture cards count ten, the ace one.
constexpr int kValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 1};

int Value(int cell) { return kValue[CardRank(Form1->TablePile[cell])]; }
// Four rows of thirteen.
void CellPlace(int i, int& x, int& y) {
  x = 60 + 35 * (i % 13);
  y = 20 + 80 * (i / 13);
}

bool TripleAt(int i) {
  if (!LineHolds(i) || !LineHolds(i + 1) || !LineHolds(i + 2)) return false;
  return (Value(i) + Value(i + 1) + Value(i + 2)) % 10 == 0;
}

// The first cell starting a removable triple, or -1.
int Scan() {
  for (int i = 0; i + 2 < kCells; ++i)
    if (TripleAt(i)) return i;
  return -1;
}

void RemainingTenDealCard(int i) { DrawLineCard(i, CellPlace); }

int CheckRemainingTenState() { return Scan() >= 0 ? 1 : 0; }

void DrawStockTable() {
  RedrawTable();
  DrawStock52(410, 30, 0);
}

void DrawRemainingTenTable() { RedrawTable(), DrawLine(kCells, CellPlace); }

int RemainingTenEndTest() { return LineCount() <= 10 ? 2 : CheckRemainingTenState(); }

// The queen of hearts heads the layout and the king of hearts ends it; the
// other fifty cards lie between them in stock order.
void LayOut(const SolitaireGame&) {
  QueenToKingLine();
  DrawStockTable();
}

void Decide(const SolitaireGame& g) {
  TForm1& f = *Form1;
  int cells[3] = {0, 0, 0};
  int n = 0;
  for (int i = 0; i < kCells; ++i) {
    if (!LineHolds(i) || f.TablePileRaised[i] != 1) continue;
    if (n < 3) cells[n] = i;
    ++n;
  }
  if (f.PhaseStep == ResolveDecide) {
    if (n == 3) {
      for (int& h : f.TablePileHints) h = 0;
      f.PhaseStep = ResolveApply;
      return;
    }
    if (n >= 4) {
      for (int& r : f.TablePileRaised) r = 0;
      for (int& h : f.TablePileHints) h = 0;
    }
    SolitaireResolved();
    return;
  }
  SetTickDelay(20);
  f.MoveResult = n == 3 && cells[1] == cells[0] + 1 && cells[2] == cells[0] + 2 && TripleAt(cells[0]) ? 1 : 0;
  if (f.MoveResult == 1) {
    for (int c : cells) f.TablePile[c] = NoCard;
    for (int c : cells) f.TablePileRaised[c] = f.TablePileHints[c] = 0;
    SolitaireRedraw(g);
    CompactCards52(f.TablePile);
  }
  for (int& r : f.TablePileRaised) r = 0;
  SolitaireResolved();
}

// The stock shows only while the game waits for its start: once the deal
// begins its cards come out onto a bare table, where all of them end up.
// The player's table refreshes every 10 ticks.
const SolitaireGame kRemainingTen{.HintX = 380, .HintY = 350, .LowBanners = true,
                                  .DrawTable = DrawRemainingTenTable,
                                  .FindMove = RemainingTenFindHint, .EndTest = RemainingTenEndTest,
                                  .SetUp = LayOut, .DrawCounted = RedrawTable, .DealCount = kCells,
                                  .DealCard = RemainingTenDealCard, .PlayTicks = 10,
                                  .Resolve = Decide};

}  // namespace

int RemainingTenFindHint(int mode) {
  int i = Scan();
  if (i < 0) return 0;
  for (int k = 0; k < 3; ++k) (mode == 1 ? Form1->TablePileHints : Form1->TablePileRaised)[i + k] = 1;
  return 1;
}

SOLITAIRE_VERBS(RemainingTen, kRemainingTen);

void RemainingTenMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, kCells, LineHolds, LineSelected, CellPlace);
}

