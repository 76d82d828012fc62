// Elevens (game 24) and Fifteens (game 25): a grid of nine cards refilled
// from the stock. Elevens removes pairs adding up to 11 and a jack, queen
// and king together; Fifteens plays without aces and removes pairs adding up
// to 15. After each removal the grid closes up in reading order.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/line.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kCells = 9;
constexpr int kElevensValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 1};
constexpr int kFifteensValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};

struct Rules {
  const int* values;
  int target;     // what a pair must add up to
  bool faceTrio;  // a jack, a queen and a king go together
};
constexpr Rules kElevens{kElevensValue, 11, true};
constexpr Rules kFifteens{kFifteensValue, 15, false};

int Value(const Rules& v, int cell) { return v.values[CardRank(Form1->TablePile[cell])]; }
// The grid, three by three.
void CellPlace(int i, int& x, int& y) {
  x = 30 + 54 * (i % 3);
  y = 20 + 68 * (i / 3);
}

bool DealEmpty() { return LineCount() == 0; }

// The first removable group of the fixed scan: pairs (i, j) in order, then
// the first jack, queen and king of the grid. Fills cells (99 after the
// group); false when there is none.
bool Scan(const Rules& v, int cells[3]) {
  cells[0] = cells[1] = cells[2] = NoCard;
  for (int i = 0; i < kCells - 1; ++i) {
    for (int j = i + 1; j < kCells; ++j) {
      if (LineHolds(i) && LineHolds(j) && Value(v, i) + Value(v, j) == v.target) {
        cells[0] = i;
        cells[1] = j;
        return true;
      }
    }
  }
  if (!v.faceTrio) return false;
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < kCells && cells[k] == NoCard; ++i)
      if (LineHolds(i) && CardRank(Form1->TablePile[i]) == RankJack + k) cells[k] = i;
    if (cells[k] == NoCard) return false;
  }
  return true;
}

int StateTest(const Rules& v) {
  if (DealEmpty()) return 2;
  int cells[3];
  return Scan(v, cells) ? 1 : 0;
}

int FindHint(const Rules& v, int mode) {
  if (DealEmpty()) return 2;
  int cells[3];
  if (!Scan(v, cells)) return 0;
  for (int c : cells)
    if (c != NoCard) (mode == 1 ? Form1->TablePileHints : Form1->TablePileRaised)[c] = 1;
  return 1;
}

// Whether the selected cells form a group the game accepts.
bool Accepted(const Rules& v, const int* cells, int n) {
  if (n == 2) return Value(v, cells[0]) + Value(v, cells[1]) == v.target;
  if (n != 3 || !v.faceTrio) return false;
  int ranks = 0;
  for (int k = 0; k < 3; ++k) ranks |= 1 << CardRank(Form1->TablePile[cells[k]]);
  return ranks == (1 << RankJack | 1 << RankQueen | 1 << RankKing);
}

int CheckElevensState() { return StateTest(kElevens); }
int CheckFifteensState() { return StateTest(kFifteens); }

// Before the deal the grid stays empty: the cards come out one by one.
void DrawElevensStock() { RedrawTable(), DrawLineStock(kCells); }
void DrawElevensTable() { DrawElevensStock(), DrawLine(kCells, CellPlace); }
void DealCell(int i) { DrawLineCard(i, CellPlace); }

void Decide(const SolitaireGame& g) {
  TForm1& f = *Form1;
  const Rules& v = g.Variant == 1 ? kFifteens : kElevens;
  int cells[kCells];
  int n = 0, sum = 0;
  for (int i = 0; i < kCells; ++i) {
    if (!LineHolds(i) || f.TablePileRaised[i] != 1) continue;
    cells[n++] = i;
    sum += Value(v, i);
  }
  if (f.PhaseStep == ResolveDecide) {
    // Elevens lets two picture cards wait for the third; a picture card
    // with a number card is tested as a pair (and never makes 11).
    bool test = v.faceTrio ? (n == 2 && sum != 0) || (n == 3 && sum == 0) : n == 2;
    bool keep = v.faceTrio ? n <= 1 || (n == 2 && sum == 0) : n <= 1;
    if (test) {
      f.PhaseStep = ResolveApply;
      return;
    }
    if (!keep) {
      for (int i = 0; i < kCells; ++i) f.TablePileRaised[i] = 0;
      for (int& h : f.TablePileHints) h = 0;
    }
    SolitaireResolved();
    return;
  }
  for (int& h : f.TablePileHints) h = 0;
  SetTickDelay(20);
  f.MoveResult = Accepted(v, cells, n) ? 1 : 0;
  if (f.MoveResult == 1) {
    for (int k = 0; k < n; ++k) f.TablePile[cells[k]] = NoCard;
    SolitaireRedraw(g);
    CompactCards52(f.TablePile);
  }
  for (int i = 0; i < kCells; ++i) f.TablePileRaised[i] = 0;
  SolitaireResolved();
}

void LayOut(const SolitaireGame&) {
  LineFromDeck();
  DrawElevensStock();
}

// Fifteens plays without the aces.
void LayOutWithoutAces(const SolitaireGame& g) {
  TForm1& f = *Form1;
  for (int i = 0; i < 52; ++i)
    if (f.Deck[i] != NoCard && CardRank(f.Deck[i]) == RankAce) f.Deck[i] = NoCard;
  CompactCards52(f.Deck);
  LayOut(g);
}

// The grid is dealt card by card; the player's table refreshes every 10
// ticks.
constexpr SolitaireGame Grid(int variant, int (*findMove)(int), int (*endTest)(),
                             SolitaireHook layOut) {
  return {.Variant = variant, .HintX = 540, .HintY = 120, .DrawTable = DrawElevensTable,
          .FindMove = findMove, .EndTest = endTest, .SetUp = layOut,
          .DrawCounted = DrawElevensStock, .DealCount = kCells, .DealCard = DealCell,
          .PlayTicks = 10, .Resolve = Decide};
}
const SolitaireGame kElevensGame = Grid(0, ElevensFindHint, CheckElevensState, LayOut);
const SolitaireGame kFifteensGame =
    Grid(1, FifteensFindHint, CheckFifteensState, LayOutWithoutAces);

}  // namespace

int ElevensFindHint(int mode) { return FindHint(kElevens, mode); }
int FifteensFindHint(int mode) { return FindHint(kFifteens, mode); }

SOLITAIRE_VERBS(Elevens, kElevensGame);
SOLITAIRE_VERBS(Fifteens, kFifteensGame);

void ElevensMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, kCells, LineHolds, LineSelected, CellPlace);
}

