// Ten (game 5): the whole deck in one line, its first thirteen cards shown
// in a grid of five columns. Pairs to ten go, and so do the ten, jack, queen
// and king of one suit together; the line closes up behind them.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/line.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kShown = 13;
// Card values by rank index: tens and picture cards count 0 and never pair.
constexpr int kTenValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
constexpr int kTenToKing = 1 << RankTen | 1 << RankJack | 1 << RankQueen | 1 << RankKing;

int Value(int slot) { return kTenValue[CardRank(Form1->TablePile[slot])]; }

bool LineEmpty() { return LineCount() == 0; }

// The first move of the fixed scan: pairs to ten in slot order, then the
// first suit whose ten to king are all shown. Fills slots (99 after the
// move's cards); false when there is none.
bool Scan(int slots[4]) {
  for (int k = 0; k < 4; ++k) slots[k] = NoCard;
  for (int i = 0; i < kShown - 1; ++i) {
    for (int j = i + 1; j < kShown; ++j) {
      if (LineHolds(i) && LineHolds(j) && Value(i) + Value(j) == 10) {
        slots[0] = i;
        slots[1] = j;
        return true;
      }
    }
  }
  for (int s = 0; s < 4; ++s) {
    int found = 0;
    for (int i = 0; i < kShown; ++i) {
      int c = Form1->TablePile[i];
      if (c != NoCard && CardSuit(c) == s && CardRank(c) >= RankTen && CardRank(c) <= RankKing)
        slots[found++] = i;
    }
    if (found == 4) return true;
    for (int k = 0; k < 4; ++k) slots[k] = NoCard;
  }
  return false;
}

int TenMoveExists() {
  if (LineEmpty()) return 2;
  int slots[4];
  return Scan(slots) ? 1 : 0;
}

int TenSelectionValid(int slots[13]) {
  if (LineEmpty()) return 2;
  int n = 0;
  for (int i = 0; i < kShown; ++i) slots[i] = NoCard;
  for (int i = 0; i < kShown; ++i)
    if (LineHolds(i) && Form1->TablePileRaised[i] == 1) slots[n++] = i;
  if (n == 2) return Value(slots[0]) + Value(slots[1]) == 10 ? 1 : 0;
  if (n != 4) return 0;
  int suit = CardSuit(Form1->TablePile[slots[0]]);
  int ranks = 0;
  for (int k = 0; k < 4; ++k) {
    int c = Form1->TablePile[slots[k]];
    if (CardSuit(c) != suit || CardRank(c) < RankTen || CardRank(c) > RankKing) return 0;
    ranks |= 1 << CardRank(c);
  }
  return ranks == kTenToKing ? 1 : 0;
}

// Before the deal the grid stays empty: the cards come out one by one.
void DrawTenStock() { RedrawTable(), DrawLineStock(kShown); }
void DrawTenTable() { DrawTenStock(), DrawGrid(kShown); }
void DealTenCard(int i) { DrawLineStock(kShown), DrawGridCard(i); }

void ClearShownFlags(bool selection) { ClearLineFlags(kShown, selection); }

void LayOut(const SolitaireGame&) {
  RedrawTable();
  DrawStock52(410, 30, 0);
  LineFromDeck();
}

void Decide(const SolitaireGame& g) {
  TForm1& f = *Form1;
  if (f.PhaseStep == ResolveDecide) {
    int n = 0, v = 0;
    for (int i = 0; i < kShown; ++i) {
      if (!LineHolds(i) || f.TablePileRaised[i] != 1) continue;
      ++n;
      v += Value(i);
    }
    if ((n == 4 && v == 0) || (n == 2 && v != 0)) {
      f.PhaseStep = ResolveApply;
      return;
    }
    // One card, or up to three picture cards and tens, may still grow into
    // a move; anything else cannot.
    if ((n > 2 && v != 0) || n > 4) ClearShownFlags(true);
    SolitaireResolved();
    return;
  }
  ClearShownFlags(false);
  SetTickDelay(20);
  int slots[kShown];
  f.MoveResult = TenSelectionValid(slots);
  if (f.MoveResult == 1) {
    for (int k = 0; k < 4; ++k)
      if (slots[k] != NoCard) f.TablePile[slots[k]] = NoCard;
    SolitaireRedraw(g);
    CompactCards52(f.TablePile);
  }
  ClearShownFlags(true);
  SolitaireResolved();
}

const SolitaireGame kTen{.HintX = 540, .HintY = 120, .DrawTable = DrawTenTable,
                         .FindMove = TenFindMove, .EndTest = TenMoveExists, .SetUp = LayOut,
                         .DrawCounted = DrawTenStock, .DealCount = kShown, .DealCard = DealTenCard,
                         .Resolve = Decide};

}  // namespace

int TenFindMove(int mode) {
  if (LineEmpty()) return 2;
  int slots[4];
  if (!Scan(slots)) return 0;
  for (int k = 0; k < 4; ++k)
    if (slots[k] != NoCard) (mode == 1 ? Form1->TablePileHints : Form1->TablePileRaised)[slots[k]] = 1;
  return 1;
}

SOLITAIRE_VERBS(Ten, kTen);

void TenMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, kShown, LineHolds, LineSelected, GridPlace);
}

