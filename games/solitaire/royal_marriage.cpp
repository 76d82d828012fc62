// Royal Marriage (game 4) and Even (game 23): one line of cards, the first
// eleven shown in a row and the rest waiting behind them as a stock. Both
// games share the row, the mouse-down handler and the idle step; they differ
// in the line they build and in what makes a pair of shown cards a move.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/entries.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/solitaire.h"

int RoyalMarriageMoveExists();
int EvenMoveExists();
int RoyalMarriageMoveValid(int pair[2]);
int EvenPairValid(int pair[2]);
int RoyalMarriageFindMove(int mode);
int EvenFindMove(int mode);

namespace {

constexpr int kShown = 11;      // slots 0..10 are the row
constexpr int kQueenOfHearts = 23;
constexpr int kKingOfHearts = 24;
// Even's card values by rank index; the picture cards never take part.
constexpr int kEvenValue[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1};

int LineCount() {
  int n = 0;
  for (int i = 0; i < 52; ++i)
    if (Form1->TablePile[i] != NoCard) ++n;
  return n;
}

bool Holds(int slot) { return Form1->TablePile[slot] != NoCard; }

// The selected shown slots holding a card, in slot order; the first two go
// into pair. Returns how many there are.
int SelectedShown(int pair[2]) {
  int n = 0;
  for (int i = 0; i < kShown; ++i) {
    if (!Holds(i) || Form1->TablePileRaised[i] != 1) continue;
    if (n < 2) pair[n] = i;
    ++n;
  }
  return n;
}

void Mark(int slot, int mode) {
  (mode == 1 ? Form1->TablePileHints : Form1->TablePileRaised)[slot] = 1;
}

bool RoyalPair(int a, int b) {
  if (!Holds(a) || !Holds(b)) return false;
  int ca = Form1->TablePile[a], cb = Form1->TablePile[b];
  return CardRank(ca) == CardRank(cb) || CardSuit(ca) == CardSuit(cb);
}

bool EvenPair(int a) {
  if (!Holds(a) || !Holds(a + 1)) return false;
  int sum = kEvenValue[CardRank(Form1->TablePile[a])] +
            kEvenValue[CardRank(Form1->TablePile[a + 1])];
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

// Two cards left ends both games: the king beside the queen, or the last
// even pair.
int LineEndTest(int (*moveExists)()) {
  if (LineCount() == 2) return 2;
  return moveExists() == 1 ? 1 : 0;
}
int RoyalMarriageEndTest() { return LineEndTest(RoyalMarriageMoveExists); }
int EvenEndTest() { return LineEndTest(EvenMoveExists); }

void DrawLineTable() {
  RedrawTable();
  DrawPileStackFrom(410, 30, 0, kShown);
  DrawRow();
}

// Before the deal the row stays empty: the cards come out one by one.
void DrawLineStock() {
  RedrawTable();
  DrawPileStackFrom(410, 30, 0, kShown);
}

void DealLineCard(int i) {
  DrawPileStackFrom(410, 30, 0, kShown);
  DrawRowCard(i);
}

const SolitaireGame kRoyalMarriage{.HintX = 540,
                                   .HintY = 220,
                                   .LowBanners = true,
                                   .DrawTable = DrawLineTable,
                                   .FindMove = RoyalMarriageFindMove,
                                   .EndTest = RoyalMarriageEndTest};
const SolitaireGame kEven{.HintX = 380,
                          .HintY = 350,
                          .LowBanners = true,
                          .DrawTable = DrawLineTable,
                          .FindMove = EvenFindMove,
                          .EndTest = EvenEndTest};

// Even plays without the jacks, queens and kings.
void RemovePictureCards() {
  TForm1& f = *Form1;
  for (int i = 0; i < 52; ++i) {
    int r = CardRank(f.Deck[i]);
    if (f.Deck[i] != NoCard && r >= 9 && r <= 11) f.Deck[i] = NoCard;
  }
  CompactCards52(f.Deck);
}

void BuildLine(bool even) {
  TForm1& f = *Form1;
  for (int i = 0; i < 53; ++i) {
    f.TablePile[i] = NoCard;
    f.TablePileRaised[i] = 0;
    f.TablePileHints[i] = 0;
  }
  if (even) {
    for (int i = 0; i < 52; ++i) f.TablePile[i] = f.Deck[i];
    return;
  }
  f.TablePile[0] = kQueenOfHearts;
  f.TablePile[51] = kKingOfHearts;
  int slot = 1;
  for (int i = 0; i < 52 && slot <= 50; ++i) {
    int c = f.Deck[i];
    if (c == NoCard || c == kQueenOfHearts || c == kKingOfHearts) continue;
    f.TablePile[slot++] = c;
  }
}

void DrawWithButton(const SolitaireGame& g) {
  g.DrawTable();
  SolitaireDrawHintButton(g, 0);
}

void ResolveStep(const SolitaireGame& g, bool even) {
  TForm1& f = *Form1;
  int pair[2] = {0, 0};
  switch (f.PhaseStep) {
    case 0:
      DrawWithButton(g);
      PlaySoundEffect(SoundCard);
      f.PhaseStep = 1;
      return;
    case 1: {
      int n = SelectedShown(pair);
      if (n == 2) {
        for (int i = 0; i < (even ? 52 : kShown); ++i) f.TablePileHints[i] = 0;
        f.PhaseStep = 2;
        return;
      }
      if (n >= 3) {
        for (int i = 0; i < kShown; ++i) f.TablePileRaised[i] = f.TablePileHints[i] = 0;
      }
      break;
    }
    default: {
      SetTickDelay(20);
      f.MoveResult = even ? EvenPairValid(pair) : RoyalMarriageMoveValid(pair);
      if (f.MoveResult == 1) {
        // Royal Marriage takes the cards between the pair, Even the pair.
        if (even) {
          f.TablePile[pair[0]] = f.TablePile[pair[1]] = NoCard;
        } else {
          for (int i = pair[0] + 1; i < pair[1]; ++i) f.TablePile[i] = NoCard;
        }
        f.TablePileRaised[pair[0]] = f.TablePileRaised[pair[1]] = 0;
        DrawWithButton(g);
        CompactCards52(f.TablePile);
      }
      f.TablePileRaised[pair[0]] = f.TablePileRaised[pair[1]] = 0;
      break;
    }
  }
  f.PhaseStep = 0;
  f.Phase = PhaseCheckEnd;
}

void LineIdle(const SolitaireGame& g, bool even) {
  TForm1& f = *Form1;
  switch (f.Phase) {
    case PhaseSetUp: {
      SolitaireNewDeck();
      if (even) RemovePictureCards();
      RedrawTable();
      DrawStock52(410, 30, 0);
      BuildLine(even);
      f.RedealsLeft = 0;
      SolitaireGame setUp = g;
      setUp.DrawTable = DrawLineStock;
      SolitaireFinishSetUp(setUp);
      break;
    }
    case PhaseDeal:
      SolitaireDealStep(g, kShown, DealLineCard);
      break;
    case PhaseResolve:
      ResolveStep(g, even);
      break;
    case PhaseCheckEnd:
      DrawWithButton(g);
      SolitaireCheckEnd(g);
      break;
    default:
      SolitaireStep(g);
      break;
  }
}

}  // namespace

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

void RoyalMarriageIdle() { LineIdle(kRoyalMarriage, false); }
void EvenIdle() { LineIdle(kEven, true); }

void RoyalMarriageMouseDown(int x, int y) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay) return;
  for (int i = 0; i < kShown; ++i) {
    if (!Holds(i)) continue;
    if (!PointInRect(x, y, 8 + 53 * i, 120, 61 + 53 * i, 187)) continue;
    f.TablePileRaised[i] ^= 1;
    f.PhaseStep = 0;
    f.Phase = PhaseResolve;
  }
}

void RoyalMarriageHintButton(int x, int y) { SolitaireHintButton(kRoyalMarriage, x, y); }
void RoyalMarriageHint() { SolitaireMenuHint(kRoyalMarriage); }
void EvenHintButton(int x, int y) { SolitaireHintButton(kEven, x, y); }
void EvenHint() { SolitaireMenuHint(kEven); }
