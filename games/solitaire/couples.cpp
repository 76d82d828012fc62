// Couples (game 10): a grid of four rows by thirteen columns, filled column
// by column. Two neighbouring cards of one rank (in any of the eight
// directions) go and the grid closes up; the stock adds four cards at a time.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kRows = 4, kCols = 13;
// Grid slot (r, c) in AuxRows row r, its selection flag in row 8 + r and its
// hint mark in row 12 + r.
int& Card(int r, int c) { return Form1->AuxRows[r][c]; }
int& Selected(int r, int c) { return Form1->AuxRows[8 + r][c]; }
int& Hint(int r, int c) { return Form1->AuxRows[12 + r][c]; }
int PlaceX(int c) { return 30 + 28 * c; }
int PlaceY(int r) { return 40 + 68 * r; }

// The four directions of the scan, in order: across, down, down-left,
// down-right, each with the range of first slots it starts from.
struct Direction {
  int dr, dc, rows, firstCol, lastCol;
};
constexpr Direction kDirections[4] = {
    {0, 1, 4, 0, 11}, {1, 0, 3, 0, 12}, {1, -1, 3, 1, 12}, {1, 1, 3, 0, 11}};

// The first neighbour pair of one rank in scan order; with selectedOnly
// both cards must also be selected.
bool Scan(bool selectedOnly, int& r1, int& c1, int& r2, int& c2) {
  for (const Direction& d : kDirections) {
    for (r1 = 0; r1 < d.rows; ++r1) {
      for (c1 = d.firstCol; c1 <= d.lastCol; ++c1) {
        r2 = r1 + d.dr;
        c2 = c1 + d.dc;
        int a = Card(r1, c1), b = Card(r2, c2);
        if (a == NoCard || b == NoCard || CardRank(a) != CardRank(b)) continue;
        if (selectedOnly && (Selected(r1, c1) != 1 || Selected(r2, c2) != 1)) continue;
        return true;
      }
    }
  }
  return false;
}

bool StockHoldsCard() { return Form1->Deck[0] != NoCard; }

bool GridEmpty() {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (Card(r, c) != NoCard) return false;
  return true;
}

void ClearSelection() {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) Selected(r, c) = 0;
}

void ClearHints() {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) Hint(r, c) = 0;
}

// Collects the grid column by column without gaps into WorkArray1, adds
// `extra` stock cards after them and lays the list back from slot (0, 0).
void Relay(int extra) {
  TForm1& f = *Form1;
  int n = 0;
  for (int i = 0; i < 53; ++i) f.WorkArray1[i] = NoCard;
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r)
      if (Card(r, c) != NoCard) f.WorkArray1[n++] = Card(r, c);
  for (int k = 0; k < extra && n < 52; ++k) f.WorkArray1[n++] = PopCard52(f.Deck);
  for (int i = 0; i < kRows * kCols; ++i) Card(i % kRows, i / kRows) = f.WorkArray1[i];
  ClearSelection();
}

void PlayStock() { Relay(4); }

void CouplesDealCard(int i) {
  int r = i % kRows, c = i / kRows;
  if (Card(r, c) != NoCard) DrawCard(Card(r, c), PlaceX(c), PlaceY(r), 0, 0, Selected(r, c));
  Form1->BackBufferDirty = 1;
}

void DrawCouplesGrid() {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (Card(r, c) != NoCard) DrawCard(Card(r, c), PlaceX(c), PlaceY(r), Hint(r, c), 0, Selected(r, c));
  Form1->BackBufferDirty = 1;
}

int CouplesMoveExists() {
  int r1, c1, r2, c2;
  return StockHoldsCard() || Scan(false, r1, c1, r2, c2) ? 1 : 0;
}

int SelectedCount() {
  int n = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (Card(r, c) != NoCard && Selected(r, c) == 1) ++n;
  return n;
}

int CouplesPairValid() {
  int r1, c1, r2, c2;
  return SelectedCount() == 2 && Scan(true, r1, c1, r2, c2) ? 1 : 0;
}

void CouplesCloseUp() { Relay(0); }

void DrawCouplesStock() {
  RedrawTable();
  DrawStock52(410, 30, 0);
}

void DrawCouplesTable() {
  DrawCouplesStock();
  DrawCouplesGrid();
}

void DealCouplesCard(int i) {
  DrawStock52(410, 30, 0);
  CouplesDealCard(i);
}

int CouplesEndTest() {
  if (GridEmpty() && !StockHoldsCard()) return 2;
  return CouplesMoveExists();
}

void Decide(const SolitaireGame& g) {
  TForm1& f = *Form1;
  if (f.PhaseStep == ResolveDecide) {
    int n = SelectedCount();
    if (n == 2) {
      f.PhaseStep = ResolveApply;
      return;
    }
    if (n >= 3) {
      ClearSelection();
      ClearHints();
    }
    SolitaireResolved();
    return;
  }
  ClearHints();
  SetTickDelay(20);
  f.MoveResult = CouplesPairValid();
  int r1, c1, r2, c2;
  if (f.MoveResult == 1 && Scan(true, r1, c1, r2, c2)) {
    Card(r1, c1) = Card(r2, c2) = NoCard;
    Selected(r1, c1) = Selected(r2, c2) = 0;
    SolitaireRedraw(g);
    CouplesCloseUp();
  }
  ClearSelection();
  SolitaireResolved();
}

void LayOut(const SolitaireGame&) {
  TForm1& f = *Form1;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 53; ++c) f.AuxRows[r][c] = r < kRows ? NoCard : 0;
  for (int i = 0; i < 8; ++i) Card(i / 2, i % 2) = PopCard52(f.Deck);
  DrawCouplesStock();
}

// Places in row order, so that of two overlapping cards of a row the one
// with the higher column, which lies on top, comes first.
bool TakesSlot(int i) { return Card(i / kCols, i % kCols) != NoCard; }
int& SelectedSlot(int i) { return Selected(i / kCols, i % kCols); }
void SlotPlace(int i, int& x, int& y) {
  x = PlaceX(i % kCols);
  y = PlaceY(i / kCols);
}

// The deal lays out the first two columns.
const SolitaireGame kCouples{.HintX = 540, .HintY = 120, .DrawTable = DrawCouplesTable,
                             .FindMove = CouplesFindMove, .EndTest = CouplesEndTest,
                             .SetUp = LayOut, .DrawCounted = DrawCouplesStock, .DealCount = 8,
                             .DealCard = DealCouplesCard, .Resolve = Decide};

}  // namespace

int CouplesFindMove(int mode) {
  int r1, c1, r2, c2;
  if (Scan(false, r1, c1, r2, c2)) {
    int& (*mark)(int, int) = mode == 1 ? Hint : Selected;
    mark(r1, c1) = mark(r2, c2) = 1;
    return 1;
  }
  if (mode != 0 || !StockHoldsCard()) return 0;
  PlayStock();
  return 1;
}

SOLITAIRE_VERBS(Couples, kCouples);

void CouplesMouseDown(int x, int y) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay) return;
  if (StockHoldsCard() && PointInRect(x, y, f.StockRect)) {
    PlayStock();
    SolitaireMoved();
    return;
  }
  SolitaireToggleAt(x, y, kRows * kCols, TakesSlot, SelectedSlot, SlotPlace);
}

