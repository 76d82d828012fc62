// The building-down tableau that Klondike and Whitehead play and whose steps
// Yukon and Esu Appu share: counts and places of the columns, the
// foundations, the one search behind the finders and end tests, the marks
// and moves it finds, and the lift and drop of runs.
#include "games/solitaire/tableau.h"

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int CardW = 53;
constexpr int CardH = 67;

// Moves the cards from slot k of column `from` to the end of column `to`,
// face up.
void MoveRun(int from, int k, int to) {
  int n = TableauCount(to);
  for (int j = k; j < 52 && F().CardRows[from][j] != NoCard; ++j) {
    F().CardRows[to][n] = F().CardRows[from][j];
    F().RowFaceUp[to][n] = 1;
    ++n;
    F().CardRows[from][j] = NoCard;
    F().RowFaceUp[from][j] = 0;
  }
}

void AppendFaceUp(int to, int card) {
  const int n = TableauCount(to);
  F().CardRows[to][n] = card;
  F().RowFaceUp[to][n] = 1;
}

// Whether moving x (slot k of column d) onto t is worth making: it empties
// a column, leaves a card of another colour or rank than t behind, or frees
// that card for its foundation. The card left behind is judged by its value
// even while it lies face down, so the finder passes such a move over for
// the next one; `opens` also counts laying open a face-down card, which
// always changes the table (the last resort of FindFallbackMove).
bool UsefulMove(int d, int k, int t, bool opens) {
  if (k == 0) return true;
  if (opens && F().RowFaceUp[d][k - 1] != 1) return true;
  const int p = F().CardRows[d][k - 1];
  if (CardIsRed(p) != CardIsRed(t) || CardRank(p) != CardRank(t)) return true;
  return FoundationTakes(CardSuit(p), p);
}

int WasteTop() { return F().TablePile[0]; }

int FirstEmptyColumn(const TableauRules& r) {
  for (int c = 0; c < r.Columns; ++c)
    if (F().CardRows[c][0] == NoCard) return c;
  return -1;
}

// Column-to-column moves onto uncovered cards. The usual search never
// offers a card to a two and passes over moves that look pointless;
// `fallback` looks only for what that search leaves out and still changes
// the table: runs onto a two, and cards lying on a face-down card that
// matches the target.
TableauMove FindColumnMove(const TableauRules& r, int* stall, bool fallback) {
  for (int c = 0; c < r.Columns; ++c) {
    const int nc = TableauCount(c);
    if (nc == 0 || F().RowFaceUp[c][nc - 1] != 1) continue;
    const int t = F().CardRows[c][nc - 1];
    if (!fallback && CardRank(t) == RankTwo) continue;
    for (int d = 0; d < r.Columns; ++d) {
      if (d == c) continue;
      const int nd = TableauCount(d);
      for (int k = 0; k < nd; ++k) {
        if (F().RowFaceUp[d][k] != 1) continue;
        if (!TableauFits(r, F().CardRows[d][k], t)) continue;
        if (UsefulMove(d, k, t, fallback)) return {TableauMoveKind::ColumnToColumn, d, k, c};
        if (stall && !fallback && ++*stall < r.StallLimit) return {TableauMoveKind::Shift, d, k, c};
      }
    }
    if (r.Waste && !fallback && WasteTop() != NoCard && TableauFits(r, WasteTop(), t))
      return {TableauMoveKind::WasteToColumn, -1, -1, c};
  }
  return {};
}

}  // namespace

int TableauCount(int c) { return PileCount(F().CardRows[c]); }

int TableauSlotY(const TableauRules& r, int c, int k) {
  const int n = TableauCount(c);
  const int s = TableauSqueeze(n + (r.SqueezeExtra ? r.SqueezeExtra(c) : 0));
  const int below = k < s ? k : s;
  return r.ColumnTop(c) + 4 * below + 20 * (k - below);
}

bool FoundationTakes(int f, int card) {
  if (card < 0 || card > 51 || CardSuit(card) != f) return false;
  const int top = F().Foundations[f];
  return top == NoCard ? CardRank(card) == RankAce : card == SuitCardAbove(top);
}

int FoundationFor(int card) {
  for (int f = 0; f < 4; ++f)
    if (FoundationTakes(f, card)) return f;
  return -1;
}

bool AllKingsHome() {
  for (int f = 0; f < 4; ++f)
    if (F().Foundations[f] == NoCard || CardRank(F().Foundations[f]) != RankKing) return false;
  return true;
}

bool TableauFits(const TableauRules& r, int x, int t) {
  if (x < 0 || x > 51 || t < 0 || t > 51) return false;
  if (CardRank(x) != WrappedRankBelow(CardRank(t))) return false;
  return (CardIsRed(x) == CardIsRed(t)) == r.SameColour;
}

void TurnUpTops(const TableauRules& r) {
  for (int c = 0; c < r.Columns; ++c) {
    // While cards are held (a hint asked for during a drag) the card they
    // lay on stays as it is: only their drop may lay it open.
    if (F().Dragging == 1 && F().PhaseStep == PlayHolding && c == F().PickRow) continue;
    const int n = TableauCount(c);
    if (n > 0) F().RowFaceUp[c][n - 1] = 1;
  }
}

bool StockEmpty() { return CardsIn(F().Deck, 52) == 0; }

TableauMove FindTableauMove(const TableauRules& r, int* stall) {
  for (int c = 0; c < r.Columns; ++c) {
    const int n = TableauCount(c);
    if (n == 0) continue;
    const int f = FoundationFor(F().CardRows[c][n - 1]);
    if (f >= 0) return {TableauMoveKind::ColumnToFoundation, c, n - 1, f};
  }
  if (r.Waste && WasteTop() != NoCard) {
    const int f = FoundationFor(WasteTop());
    if (f >= 0) return {TableauMoveKind::WasteToFoundation, -1, -1, f};
  }
  const int e = FirstEmptyColumn(r);
  if (e >= 0) {
    for (int c = 0; c < r.Columns; ++c)
      for (int k = 1; k < TableauCount(c); ++k)
        if (F().RowFaceUp[c][k] == 1 && CardRank(F().CardRows[c][k]) == RankKing)
          return {TableauMoveKind::KingToEmpty, c, k, e};
    if (r.Waste && WasteTop() != NoCard && CardRank(WasteTop()) == RankKing)
      return {TableauMoveKind::WasteKingToEmpty, -1, -1, e};
  }
  return FindColumnMove(r, stall, false);
}

TableauMove FindFallbackMove(const TableauRules& r) { return FindColumnMove(r, nullptr, true); }

void MarkTableauMove(const TableauMove& m) {
  auto markRun = [](int c, int k) {
    for (int j = k; j < TableauCount(c); ++j) F().RowHints[c][j] = 1;
  };
  auto markTop = [](int c) { F().RowHints[c][TableauCount(c) - 1] = 1; };
  switch (m.Kind) {
    case TableauMoveKind::ColumnToFoundation:
      markRun(m.From, m.Slot);
      F().FoundationHints[m.To] = 1;
      break;
    case TableauMoveKind::WasteToFoundation:
      F().TablePileHints[0] = 1;
      F().FoundationHints[m.To] = 1;
      break;
    case TableauMoveKind::KingToEmpty:
      markRun(m.From, m.Slot);
      break;
    case TableauMoveKind::WasteKingToEmpty:
      F().TablePileHints[0] = 1;
      break;
    case TableauMoveKind::ColumnToColumn:
      markTop(m.To);
      markRun(m.From, m.Slot);
      break;
    case TableauMoveKind::WasteToColumn:
      F().TablePileHints[0] = 1;
      markTop(m.To);
      break;
    default:
      break;
  }
}

void MakeTableauMove(const TableauMove& m) {
  switch (m.Kind) {
    case TableauMoveKind::ColumnToFoundation:
      F().Foundations[m.To] = F().CardRows[m.From][m.Slot];
      F().CardRows[m.From][m.Slot] = NoCard;
      F().RowFaceUp[m.From][m.Slot] = 0;
      break;
    case TableauMoveKind::WasteToFoundation:
      F().Foundations[m.To] = PopCard52(F().TablePile);
      break;
    case TableauMoveKind::KingToEmpty:
    case TableauMoveKind::ColumnToColumn:
      MoveRun(m.From, m.Slot, m.To);
      break;
    case TableauMoveKind::WasteKingToEmpty:
    case TableauMoveKind::WasteToColumn:
      AppendFaceUp(m.To, PopCard52(F().TablePile));
      break;
    default:
      break;
  }
}

bool PlayTableauMove(const TableauRules& r, int mode, bool fallback) {
  TurnUpTops(r);
  TableauMove m = FindTableauMove(r, nullptr);
  if (m.Kind == TableauMoveKind::None && fallback) m = FindFallbackMove(r);
  if (m.Kind == TableauMoveKind::None) return false;
  mode == 1 ? MarkTableauMove(m) : MakeTableauMove(m);
  return true;
}

int TableauTableDecides(const TableauRules& r) {
  TurnUpTops(r);
  const TableauMove m = FindTableauMove(r, &F().LeadSuit);
  if (m.Kind == TableauMoveKind::Shift) return 1;
  if (m.Kind == TableauMoveKind::None && FindFallbackMove(r).Kind == TableauMoveKind::None) return 0;
  F().LeadSuit = 0;
  return 1;
}

bool LiftTableauRun(const TableauRules& r, int x, int y) {
  for (int c = 0; c < r.Columns; ++c) {
    const int n = TableauCount(c);
    const int cx = r.ColumnX(c);
    for (int k = n - 1; k >= 0; --k) {
      if (F().RowFaceUp[c][k] != 1) continue;
      const int cy = TableauSlotY(r, c, k);
      if (!PointInRect(x, y, cx, cy, cx + CardW, cy + CardH)) continue;
      for (int j = 0; j < 53; ++j) {
        F().CardRows[TableauHeldRow][j] = NoCard;
        F().RowFaceUp[TableauHeldRow][j] = 0;
      }
      F().PickFlag = k == n - 1 ? 1 : 0;
      F().PickRow = c;
      F().PickIndex = k;
      MoveRun(c, k, TableauHeldRow);
      F().PhaseStep = PlayHolding;
      return true;
    }
  }
  return false;
}

void DropTableauRun(const TableauRules& r, int x, int y) {
  TForm1& f = F();
  if (!SolitaireHolds(f.CardRows[TableauHeldRow][0])) return;
  const int held = f.CardRows[TableauHeldRow][0];
  bool placed = false;
  if (f.PickFlag == 1) {
    const int fd = FoundationFor(held);
    if (fd >= 0) {
      f.Foundations[fd] = held;
      f.CardRows[TableauHeldRow][0] = NoCard;
      f.RowFaceUp[TableauHeldRow][0] = 0;
      placed = true;
    }
  }
  if (!placed) {
    for (int c = 0; c < r.Columns; ++c) {
      const int n = TableauCount(c);
      const int left = r.ColumnX(c) - r.DropShift;
      const int top = n == 0 ? r.ColumnTop(c) : TableauSlotY(r, c, n - 1);
      f.RowCounts[c] = n;
      f.RowRects[c] = HitRect{left, top, left + CardW, top + CardH};
    }
    for (int c = 0; c < r.Columns && !placed; ++c) {
      if (!PointInRect(x, y, f.RowRects[c])) continue;
      const int n = f.RowCounts[c];
      const bool takes = n == 0 ? CardRank(held) == RankKing
                                : f.RowFaceUp[c][n - 1] == 1 &&
                                      TableauFits(r, held, f.CardRows[c][n - 1]);
      if (takes) {
        MoveRun(TableauHeldRow, 0, c);
        placed = true;
      }
    }
  }
  if (placed) {
    if (f.PickIndex > 0 && f.PickRow >= 0) f.RowFaceUp[f.PickRow][f.PickIndex - 1] = 1;
  } else if (f.PickRow < 0) {
    PushCard52(f.TablePile, held);
    f.CardRows[TableauHeldRow][0] = NoCard;
    f.RowFaceUp[TableauHeldRow][0] = 0;
  } else {
    // Back exactly where it was lifted from.
    int n = f.PickIndex;
    for (int j = 0; j < 52 && f.CardRows[TableauHeldRow][j] != NoCard; ++j, ++n) {
      f.CardRows[f.PickRow][n] = f.CardRows[TableauHeldRow][j];
      f.RowFaceUp[f.PickRow][n] = 1;
      f.CardRows[TableauHeldRow][j] = NoCard;
      f.RowFaceUp[TableauHeldRow][j] = 0;
    }
  }
  SolitaireMoved();
}

void DrawHeldRun(int x, int y) {
  for (int k = 0; k < 52 && F().CardRows[TableauHeldRow][k] != NoCard; ++k)
    DrawCard(F().CardRows[TableauHeldRow][k], x, y + 20 * k, 0, 0, 0);
}

void ClearTableau() {
  for (int row = 0; row <= TableauHeldRow; ++row)
    for (int k = 0; k < 53; ++k) {
      F().CardRows[row][k] = NoCard;
      F().RowFaceUp[row][k] = 0;
      F().RowRaised[row][k] = 0;
      F().RowHints[row][k] = 0;
    }
  for (int i = 0; i < 25; ++i) {
    F().Foundations[i] = NoCard;
    F().FoundationHints[i] = 0;
  }
}
