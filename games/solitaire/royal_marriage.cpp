// Royal Marriage (game 4) and Even (game 23): one line of cards, the first
// eleven shown in a row and the rest waiting behind them as a stock. Both
// games share the row, the mouse-down handler and the resolve steps; they
// differ in the line they build and in what makes two shown cards a move.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/line.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kEven = 1;  // the variant of Even (game 23)

constexpr int kShown = 11;  // slots 0..10 are the row
// Even's card values by rank index; the picture cards never take part.
constexpr int kEvenValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};

// The selected shown slots holding a card, in slot order; the first two go
// into pair. Returns how many there are.
int SelectedShown(int pair[2]) {
  int n = 0;
  for (int i = 0; i < kShown; ++i) {
    if (!LineHolds(i) || LineSelected(i) != 1) continue;
    if (n < 2) pair[n] = i;
    ++n;
  }
  return n;
}

void Mark(int slot, int mode) {
  (mode == 1 ? Form1->TablePileHints : Form1->TablePileRaised)[slot] = 1;
}

bool RoyalPair(int a, int b) {
  if (!LineHolds(a) || !LineHolds(b)) return false;
  int ca = Form1->TablePile[a], cb = Form1->TablePile[b];
  return CardRank(ca) == CardRank(cb) || CardSuit(ca) == CardSuit(cb);
}

bool EvenPair(int a) {
  if (!LineHolds(a) || !LineHolds(a + 1)) return false;
  int sum = kEvenValue[CardRank(Form1->TablePile[a])] + kEvenValue[CardRank(Form1->TablePile[a + 1])];
  return sum % 2 == 0;
}

// The first move of Royal Marriage's scan: pairs two apart, then three
// apart; the queen at the head joins only once the line is down to eleven.
bool RoyalScan(int& a, int& b) {
  int s = LineCount() >= 12 ? 1 : 0;
  for (int gap = 2; gap <= 3; ++gap) {
    for (a = s; a + gap < kShown; ++a) {
      b = a + gap;
      if (RoyalPair(a, b)) return true;
    }
  }
  return false;
}

bool EvenScan(int& a) {
  for (a = 0; a + 1 < kShown; ++a)
    if (EvenPair(a)) return true;
  return false;
}

int RoyalMarriageMoveExists() {
  if (LineCount() == 0) return 2;
  int a, b;
  return RoyalScan(a, b) ? 1 : 0;
}

int EvenMoveExists() {
  if (LineCount() == 0) return 2;
  int a;
  return EvenScan(a) ? 1 : 0;
}

int RoyalMarriageMoveValid(int pair[2]) {
  if (SelectedShown(pair) != 2) return 0;
  if (LineCount() >= 12 && pair[0] == 0) return 0;
  if (pair[1] != pair[0] + 2 && pair[1] != pair[0] + 3) return 0;
  return RoyalPair(pair[0], pair[1]) ? 1 : 0;
}

int EvenPairValid(int pair[2]) {
  if (SelectedShown(pair) != 2) return 0;
  if (pair[1] != pair[0] + 1) return 0;
  return EvenPair(pair[0]) ? 1 : 0;
}

// Two cards left ends both games: the king beside the queen, or the last
// even pair.
int LineEndTest(int (*moveExists)()) {
  if (LineCount() == 2) return 2;
  return moveExists() == 1 ? 1 : 0;
}
int RoyalMarriageEndTest() { return LineEndTest(RoyalMarriageMoveExists); }
int EvenEndTest() { return LineEndTest(EvenMoveExists); }

void DrawRowStock() { RedrawTable(), DrawLineStock(kShown); }
void DrawRowTable() { DrawRowStock(), DrawRow(); }
void DealRowCard(int i) { DrawLineStock(kShown), DrawRowCard(i); }

void DrawWaitingTable() { RedrawTable(), DrawStock52(410, 30, 0); }

// The queen of hearts heads the line and the king of hearts ends it.
void LayOutRoyal(const SolitaireGame&) { DrawWaitingTable(), QueenToKingLine(); }

// Even plays without the jacks, queens and kings.
void LayOutEven(const SolitaireGame&) {
  TForm1& f = *Form1;
  for (int i = 0; i < 52; ++i) {
    int r = CardRank(f.Deck[i]);
    if (f.Deck[i] != NoCard && r >= RankJack && r <= RankKing) f.Deck[i] = NoCard;
  }
  CompactCards52(f.Deck);
  DrawWaitingTable();
  LineFromDeck();
}

// Resolve steps 1 and 2 of both games; Royal Marriage takes the cards
// between the pair, Even the pair itself.
void Decide(const SolitaireGame& g) {
  TForm1& f = *Form1;
  const bool even = g.Variant == kEven;
  int pair[2] = {0, 0};
  if (f.PhaseStep == ResolveDecide) {
    int n = SelectedShown(pair);
    if (n == 2) {
      for (int i = 0; i < (even ? 52 : kShown); ++i) f.TablePileHints[i] = 0;
      f.PhaseStep = ResolveApply;
      return;
    }
    if (n >= 3)
      for (int i = 0; i < kShown; ++i) f.TablePileRaised[i] = f.TablePileHints[i] = 0;
    SolitaireResolved();
    return;
  }
  SetTickDelay(20);
  f.MoveResult = even ? EvenPairValid(pair) : RoyalMarriageMoveValid(pair);
  if (f.MoveResult == 1) {
    if (even) {
      f.TablePile[pair[0]] = f.TablePile[pair[1]] = NoCard;
    } else {
      for (int i = pair[0] + 1; i < pair[1]; ++i) f.TablePile[i] = NoCard;
    }
    f.TablePileRaised[pair[0]] = f.TablePileRaised[pair[1]] = 0;
    SolitaireRedraw(g);
    CompactCards52(f.TablePile);
  }
  f.TablePileRaised[pair[0]] = f.TablePileRaised[pair[1]] = 0;
  SolitaireResolved();
}

// The deal lays the row out card by card in front of the rest of the line.
constexpr SolitaireGame Line(int variant, int hintX, int hintY, int (*findMove)(int),
                             int (*endTest)(), SolitaireHook layOut) {
  return {.Variant = variant, .HintX = hintX, .HintY = hintY, .LowBanners = true,
          .DrawTable = DrawRowTable, .FindMove = findMove, .EndTest = endTest, .SetUp = layOut,
          .DrawCounted = DrawRowStock, .DealCount = kShown, .DealCard = DealRowCard,
          .Resolve = Decide};
}
const SolitaireGame kRoyalMarriage =
    Line(0, 540, 220, RoyalMarriageFindMove, RoyalMarriageEndTest, LayOutRoyal);
const SolitaireGame kEvenGame = Line(kEven, 380, 350, EvenFindMove, EvenEndTest, LayOutEven);

}  // namespace

int RoyalMarriageFindMove(int mode) {
  if (LineCount() == 0) return 2;
  int a, b;
  if (!RoyalScan(a, b)) return 0;
  Mark(a, mode);
  Mark(b, mode);
  return 1;
}

int EvenFindMove(int mode) {
  if (LineCount() == 0) return 2;
  int a;
  if (!EvenScan(a)) return 0;
  Mark(a, mode);
  Mark(a + 1, mode);
  return 1;
}

SOLITAIRE_VERBS(RoyalMarriage, kRoyalMarriage);
SOLITAIRE_VERBS(Even, kEvenGame);

// Neighbouring rectangles share one edge column, which belongs to the left
// card only (the hit test excludes the left edge).
void RoyalMarriageMouseDown(int x, int y) {
  SolitaireToggleAt(x, y, kShown, LineHolds, LineSelected, RowPlace);
}

