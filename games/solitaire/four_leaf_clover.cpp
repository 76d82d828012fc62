// Four Leaf Clover (game 6): the tens are out; the other 48 cards form one
// line whose first sixteen are shown four by four. Any cards of one suit
// adding up to exactly 15 go, and so do the jack, queen and king of a suit.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/line.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kShown = 16;
// Card values by rank index; the jack, queen and king (0) only go together.
constexpr int kCloverValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
constexpr int kJackQueenKing = 1 << RankJack | 1 << RankQueen | 1 << RankKing;

int Value(int slot) { return kCloverValue[CardRank(Form1->TablePile[slot])]; }
// The square, four by four.
void SquarePlace(int i, int& x, int& y) {
  x = 30 + 54 * (i % 4);
  y = 20 + 68 * (i / 4);
}

// The first move of the scan, as a bit pattern over the shown slots (bit i
// for slot i); 0 when there is none.
//
// The scan takes the same-suit set of number cards adding up to 15 with the
// smallest bit pattern. Walking all 2^16 patterns would cost a million steps
// per search, and the end test searches after every move; instead each suit
// enumerates only the subsets of its own number cards (at most nine of them
// among sixteen shown cards, so at most 512 subsets), and the smallest
// pattern over the four suits wins. Failing that, the first suit whose jack,
// queen and king are all shown.
unsigned Scan() {
  const int n = LineCount() < kShown ? LineCount() : kShown;
  unsigned best = 0;
  for (int s = 0; s < 4; ++s) {
    unsigned cards = 0;
    for (int i = 0; i < n; ++i)
      if (LineHolds(i) && CardSuit(Form1->TablePile[i]) == s && Value(i) != 0) cards |= 1u << i;
    for (unsigned sub = cards; sub != 0; sub = (sub - 1) & cards) {
      if (best != 0 && sub >= best) continue;
      int sum = 0;
      for (unsigned b = sub; b != 0; b &= b - 1) sum += Value(__builtin_ctz(b));
      if (sum == 15) best = sub;
    }
  }
  if (best != 0) return best;
  for (int s = 0; s < 4; ++s) {
    unsigned faces = 0;
    for (int i = 0; i < kShown; ++i) {
      int c = Form1->TablePile[i];
      if (c != NoCard && CardSuit(c) == s && CardRank(c) >= RankJack && CardRank(c) <= RankKing)
        faces |= 1u << i;
    }
    if (__builtin_popcount(faces) == 3) return faces;
  }
  return 0;
}

// Before the deal the square stays empty: the cards come out one by one.
void DrawCloverStock() { RedrawTable(), DrawLineStock(kShown); }
void DrawCloverTable() { DrawCloverStock(), DrawLine(kShown, SquarePlace); }
void DealCloverCard(int i) { DrawLineStock(kShown), DrawLineCard(i, SquarePlace); }

void ClearShownFlags(bool selection) { ClearLineFlags(kShown, selection); }

bool Selected(int i) { return LineHolds(i) && LineSelected(i) == 1; }

// The tens are out; the other cards keep the deck's order.
void LayOut(const SolitaireGame&) {
  RedrawTable();
  DrawStock52(410, 30, 0);
  LineFromDeck([](int card) { return CardRank(card) == RankTen; });
}

int FourLeafCloverSelectionSum() {
  int n = 0, zeros = 0, sum = 0, suit = -1, faces = 0;
  for (int i = 0; i < kShown; ++i) {
    if (!Selected(i)) continue;
    int c = Form1->TablePile[i];
    if (suit >= 0 && CardSuit(c) != suit) return 99;
    suit = CardSuit(c);
    ++n;
    if (Value(i) == 0) {
      ++zeros;
      faces |= 1 << CardRank(c);
    }
    sum += Value(i);
  }
  if (zeros == 0) return sum;
  if (zeros != n || zeros >= 4) return 99;
  if (zeros <= 2) return 0;
  return faces == kJackQueenKing ? 15 : 99;
}

void Decide(const SolitaireGame& g) {
  TForm1& f = *Form1;
  if (f.PhaseStep == ResolveDecide) {
    int n = 0, z = 0;
    for (int i = 0; i < kShown; ++i) {
      if (!Selected(i)) continue;
      ++n;
      if (Value(i) == 0) ++z;
    }
    if ((z == n && n == 3) || (z == 0 && n >= 1)) {
      f.PhaseStep = ResolveApply;
      return;
    }
    // Picture cards mixed with number cards, or more than three picture
    // cards, can never make a move.
    if ((z == n && n > 3) || (z != n && z != 0)) ClearShownFlags(true);
    SolitaireResolved();
    return;
  }
  f.MoveResult = FourLeafCloverSelectionSum();
  if (f.MoveResult == 15) {
    ClearShownFlags(false);
    SetTickDelay(20);
    for (int i = 0; i < kShown; ++i)
      if (Selected(i)) f.TablePile[i] = NoCard;
    SolitaireRedraw(g);
    CompactCards52(f.TablePile);
  }
  // A sum below 15 may still grow; 15 is done and 99 is no move.
  if (f.MoveResult > 14) ClearShownFlags(true);
  SolitaireResolved();
}

const SolitaireGame kClover{.HintX = 540, .HintY = 120, .DrawTable = DrawCloverTable,
                            .FindMove = FourLeafCloverFindMove, .EndTest = FourLeafCloverMoveExists,
                            .SetUp = LayOut, .DrawCounted = DrawCloverStock, .DealCount = kShown,
                            .DealCard = DealCloverCard, .Resolve = Decide};

}  // namespace

int FourLeafCloverMoveExists() {
  if (LineCount() == 0) return 2;
  return Scan() != 0 ? 1 : 0;
}

int FourLeafCloverFindMove(int mode) {
  if (LineCount() == 0) return 2;
  unsigned move = Scan();
  if (move == 0) return 0;
  for (int i = 0; i < kShown; ++i)
    if (move & (1u << i)) (mode == 1 ? Form1->TablePileHints : Form1->TablePileRaised)[i] = 1;
  return 1;
}

SOLITAIRE_VERBS(FourLeafClover, kClover);

void FourLeafCloverMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, kShown, LineHolds, LineSelected, SquarePlace);
}

