// Monte Carlo (game 3): remove two touching cards of the same rank from a
// five-by-five grid; the rest close up in reading order and two stock cards
// fill the end. Removed cards leave the game.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int N = 5;

int CellX(int c) { return 30 + 54 * c; }
int CellY(int r) { return 20 + 68 * r; }

// The four neighbour directions, each with the cells it starts from.
struct Scan {
  int dr, dc;          // the neighbour of (r, c) is (r + dr, c + dc)
  int rowEnd, c0, c1;  // rows 0..rowEnd-1, columns c0..c1-1
};
constexpr Scan kHorizontal{0, 1, 5, 0, 4};
constexpr Scan kVertical{1, 0, 4, 0, 5};
constexpr Scan kDownLeft{1, -1, 4, 1, 5};
constexpr Scan kDownRight{1, 1, 4, 0, 4};
// The end test and the pair check look in this order ...
constexpr Scan kTestOrder[4] = {kHorizontal, kVertical, kDownLeft, kDownRight};
// ... the finder in this one.
constexpr Scan kFindOrder[4] = {kDownLeft, kDownRight, kHorizontal, kVertical};

bool SameRank(int a, int b) { return a != NoCard && b != NoCard && CardRank(a) == CardRank(b); }

// The first pair of the scans in order; with `selected` only among selected
// cells. Gives the two cells' (r, c).
bool FindPair(const Scan (&order)[4], bool selected, int& r1, int& c1, int& r2,
              int& c2) {
  const TForm1& f = F();
  for (const Scan& s : order) {
    for (int r = 0; r < s.rowEnd; ++r) {
      for (int c = s.c0; c < s.c1; ++c) {
        const int rr = r + s.dr, cc = c + s.dc;
        if (!SameRank(f.Grid[r][c], f.Grid[rr][cc])) continue;
        if (selected && (f.GridRaised[r][c] != 1 || f.GridRaised[rr][cc] != 1)) continue;
        r1 = r, c1 = c, r2 = rr, c2 = cc;
        return true;
      }
    }
  }
  return false;
}

void MonteCarloDealCard(int i) {
  const int r = i / N, c = i % N;
  if (F().Grid[r][c] != NoCard)
    DrawCard(F().Grid[r][c], CellX(c), CellY(r), F().GridHints[r][c], 0,
             F().GridRaised[r][c]);
  F().BackBufferDirty = 1;
}

void DrawMonteCarloGrid() {
  for (int i = 0; i < N * N; ++i) MonteCarloDealCard(i);
}

void DrawStock() { DrawStock52(410, 30, 0); }
void DrawBase() { RedrawTable(), DrawStock(); }
void DrawTable() { DrawBase(), DrawMonteCarloGrid(); }
void DealCard(int i) { MonteCarloDealCard(i), DrawStock(); }

void ClearFlags(bool hints) {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      F().GridRaised[r][c] = 0;
      if (hints) F().GridHints[r][c] = 0;
    }
}

void LayOut(const SolitaireGame&) {
  DrawBase();
  for (int i = 0; i < N * N; ++i) F().Grid[i / N][i % N] = PopCard52(F().Deck);
  ClearFlags(true);
}

int SelectedCount() {
  int n = 0;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      n += F().GridRaised[r][c] == 1 && F().Grid[r][c] != NoCard;
  return n;
}

int MonteCarloMoveExists() {
  int r1, c1, r2, c2;
  return FindPair(kTestOrder, false, r1, c1, r2, c2) ? 1 : 0;
}

int MonteCarloPairValid() {
  if (SelectedCount() != 2) return 0;
  int r1, c1, r2, c2;
  return FindPair(kTestOrder, true, r1, c1, r2, c2) ? 1 : 0;
}

int MonteCarloFindMove(int mode) {
  int r1, c1, r2, c2;
  if (!FindPair(kFindOrder, false, r1, c1, r2, c2)) return 0;
  auto& flags = mode == 1 ? F().GridHints : F().GridRaised;
  flags[r1][c1] = flags[r2][c2] = 1;
  return 1;
}

void MonteCarloCloseUp() {
  TForm1& f = F();
  int* line = f.Foundations;
  for (int i = 0; i < N * N; ++i) line[i] = NoCard;
  int n = 0;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (f.Grid[r][c] != NoCard) line[n++] = f.Grid[r][c];
  if (f.Deck[0] != NoCard) {
    line[n++] = PopCard52(f.Deck);
    line[n++] = PopCard52(f.Deck);
  }
  for (int i = 0; i < N * N; ++i) {
    f.Grid[i / N][i % N] = line[i];
    f.GridRaised[i / N][i % N] = 0;
  }
}

int EndTest() {
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c)
      if (F().Grid[r][c] != NoCard) return MonteCarloMoveExists();
  return 2;
}

// Resolve steps 1 and 2: two selected cards are checked after a pause,
// any other number goes on to the end test.
void Decide(const SolitaireGame& g) {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case ResolveDecide: {
      const int n = SelectedCount();
      if (n == 2) {
        f.PhaseStep = ResolveApply;
        return;
      }
      if (n >= 3) ClearFlags(false);
      break;
    }
    default:
      SetTickDelay(20);
      f.MoveResult = MonteCarloPairValid();
      if (f.MoveResult == 1) {
        for (int r = 0; r < N; ++r)
          for (int c = 0; c < N; ++c)
            if (f.GridRaised[r][c] == 1 && f.Grid[r][c] != NoCard) {
              f.Grid[r][c] = NoCard;
              f.GridRaised[r][c] = 0;
            }
        // The gaps show for the pause; the closed-up grid comes next step.
        SolitaireRedraw(g);
        MonteCarloCloseUp();
      }
      ClearFlags(true);
      break;
  }
  SolitaireResolved();
}

bool CellHolds(int i) { return F().Grid[i / N][i % N] != NoCard; }
int& CellSelected(int i) { return F().GridRaised[i / N][i % N]; }
void CellPlace(int i, int& x, int& y) { x = CellX(i % N), y = CellY(i / N); }

// The deal lays the grid out card by card, so the table drawn before it
// shows no cards.
const SolitaireGame kGame = {.HintX = 540, .HintY = 120, .DrawTable = DrawTable,
                             .FindMove = MonteCarloFindMove, .EndTest = EndTest,
                             .SetUp = LayOut, .DrawCounted = DrawBase, .DealCount = N * N,
                             .DealCard = DealCard, .Resolve = Decide};

}  // namespace

void MonteCarloMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, N * N, CellHolds, CellSelected, CellPlace);
}


SOLITAIRE_VERBS(MonteCarlo, kGame);
