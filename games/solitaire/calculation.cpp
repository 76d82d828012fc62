// Calculation (18): four foundations started by the ace to the four of
// spades build by steps of one, two, three and four ranks, whatever the
// suits. The current card from the stock goes to a foundation or onto one of
// four waste piles, whose top cards may only go to a foundation.
#include <QRect>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/entries.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/solitaire.h"

int CalculationFindMove(int mode);
int CheckCalculationState();
void DrawCalculationWastePiles();
void DrawCalculationNextRanks();
void DrawRankCorner(int value, int x, int y);

namespace {

constexpr int kHeldRow = 7;

void DrawTable();
void DrawHeld(int x, int y);

const SolitaireGame kGame = {380, 350, false, true, DrawTable, CalculationFindMove,
                             CheckCalculationState, nullptr, DrawHeld};

// Two to king count 2 to 13, the ace 1.
int Value(int c) { return CardRank(c) == 12 ? 1 : CardRank(c) + 2; }

// The value foundation i wants next, or 0 when it is complete (or not dealt).
int Wanted(int i) {
  const int top = Form1->Foundations[i];
  if (top == NoCard || Form1->WorkArray1[i] >= 13) return 0;
  return (Value(top) + i) % 13 + 1;
}

bool Fits(int c, int i) { return c != NoCard && Value(c) == Wanted(i); }

int FitsAny(int c) {
  for (int i = 0; i < 4; ++i)
    if (Fits(c, i)) return i;
  return -1;
}

bool AllComplete() {
  for (int i = 0; i < 4; ++i)
    if (Form1->WorkArray1[i] != 13) return false;
  return true;
}

void ToFoundation(int c, int i) {
  Form1->Foundations[i] = c;
  ++Form1->WorkArray1[i];
}

int WasteX(int p) { return 40 + 53 * p; }
bool InWasteTop(int x, int y, int p) { return PointInRect(x, y, WasteX(p), 15, WasteX(p) + 53, 82); }
bool InFoundation(int x, int y, int i) {
  return PointInRect(x, y, 365 + 53 * i, 30, 418 + 53 * i, 97);
}

// Waste piles grow at the front; every card on them shows its face.
void PushOnWaste(int p, int c) {
  PushCard52(Form1->CardRows[p], c);
  for (int s = 52; s > 0; --s) Form1->RowFaceUp[p][s] = Form1->RowFaceUp[p][s - 1];
  Form1->RowFaceUp[p][0] = 1;
}
int PopFromWaste(int p) {
  for (int s = 0; s < 52; ++s) Form1->RowFaceUp[p][s] = Form1->RowFaceUp[p][s + 1];
  Form1->RowFaceUp[p][52] = 0;
  return PopCard52(Form1->CardRows[p]);
}

int Current() { return Form1->TablePile[0]; }
void TurnStock() { PushCard52(Form1->TablePile, PopCard52(Form1->Deck)); }

void DrawTable() {
  RedrawTable();
  DrawStock52(520, 290, 0);
  DrawPileStackTopFace(455, 290, 0);
  DrawCalculationWastePiles();
  DrawFoundationsAt365();
  DrawCalculationNextRanks();
}

void DrawTableWithButton() {
  DrawTable();
  SolitaireDrawHintButton(kGame, 0);
}

void DrawHeld(int x, int y) {
  DrawCard(Form1->CardRows[kHeldRow][0], x, y, 0, 0, 0);
}

void SetUp() {
  TForm1& f = *Form1;
  InitTable();
  ShuffleDeck52();
  CutDeck52();
  for (int i = 0; i < 52; ++i)
    if (f.Deck[i] == 12 || (f.Deck[i] >= 0 && f.Deck[i] <= 2)) f.Deck[i] = NoCard;
  CompactCards52(f.Deck);
  for (int r = 0; r < 8; ++r)
    for (int s = 0; s < 52; ++s) {
      f.CardRows[r][s] = NoCard;
      f.RowFaceUp[r][s] = f.RowRaised[r][s] = f.RowHints[r][s] = 0;
    }
  for (int i = 0; i < 4; ++i) {
    f.Foundations[i] = NoCard;
    f.WorkArray1[i] = 0;
  }
  f.RedealsLeft = 0;
  DrawTable();
  SolitaireFinishSetUp(kGame);
}

void DealStep() {
  TForm1& f = *Form1;
  const int s = f.PhaseStep;
  if (s < 4) {
    ToFoundation(s == 0 ? 12 : s - 1, s);
    PlaySoundEffect(SoundCard);
    DrawFoundationsAt365();
    DrawCalculationNextRanks();
  }
  SetTickDelay(7);
  if (s < 6) {
    ++f.PhaseStep;
    return;
  }
  f.Dragging = 0;
  TurnStock();
  PlaySoundEffect(SoundCard);
  DrawTable();
  f.PhaseStep = 0;
  f.Phase = PhasePlay;
}

// Resolve: the marks go and the table shows the move; 15 ticks later an
// emptied current place takes the next stock card.
void ResolveStep() {
  TForm1& f = *Form1;
  if (f.PhaseStep == 0) {
    SolitaireClearHints();
    f.Dragging = 0;
    DrawTableWithButton();
    f.PhaseStep = 1;
    SetTickDelay(15);
    return;
  }
  if (Current() == NoCard && f.Deck[0] != NoCard) {
    TurnStock();
    PlaySoundEffect(SoundCard);
  }
  DrawTableWithButton();
  f.PhaseStep = 0;
  f.Phase = PhaseCheckEnd;
}

}  // namespace

int CheckCalculationState() {
  if (AllComplete()) return 2;
  if (Form1->Deck[0] != NoCard) return 1;
  for (int p = 0; p < 4; ++p)
    if (FitsAny(Form1->CardRows[p][0]) >= 0) return 1;
  return FitsAny(Current()) >= 0 ? 1 : 0;
}

int CalculationFindMove(int mode) {
  TForm1& f = *Form1;
  if (AllComplete()) return 2;
  for (int i = 0; i < 4; ++i)
    for (int p = 0; p < 4; ++p) {
      if (!Fits(f.CardRows[p][0], i)) continue;
      if (mode == 1) {
        f.RowHints[p][0] = 1;
        f.FoundationHints[i] = 1;
      } else {
        ToFoundation(PopFromWaste(p), i);
      }
      return 1;
    }
  const int i = FitsAny(Current());
  if (i >= 0) {
    if (mode == 1) {
      f.TablePileHints[0] = 1;
      f.FoundationHints[i] = 1;
    } else {
      ToFoundation(PopCard52(f.TablePile), i);
    }
    return 1;
  }
  if (Current() == NoCard) {
    if (mode == 1 || f.Deck[0] == NoCard) return 0;
    TurnStock();
    return 1;
  }
  int p = 0;
  while (p < 4 && f.CardRows[p][0] != NoCard) ++p;
  if (p == 4) p = RandomRange(0, 3);
  if (mode == 1) {
    f.TablePileHints[0] = 1;
    f.RowHints[p][0] = 1;
  } else {
    PushOnWaste(p, PopCard52(f.TablePile));
  }
  return 1;
}

void DrawCalculationWastePiles() {
  for (int p = 0; p < 4; ++p) {
    const int x = WasteX(p);
    int n = 0;
    while (n < 52 && Form1->CardRows[p][n] != NoCard) ++n;
    if (n == 0) {
      DrawCard(MarkerCode, x, 15, 0, 0, 1);
      continue;
    }
    const int s = n < 17 ? 0 : (n - 15) / 4 + n - 16;
    // The s oldest cards are stacked tighter so that long piles stay on the table.
    for (int k = n - 1; k >= 0; --k) {
      const int open = n - s;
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

// The rank corner of the large spade of that value, as a reminder of the
// rank a foundation wants.
void DrawRankCorner(int value, int x, int y) {
  if (value < 1 || value > 13) return;
  TForm1& f = *Form1;
  if (!f.TableBackBuffer || !f.LargeMaskSheet || !f.LargeFaceSheet) return;
  const int r = value == 1 ? 12 : value - 2;
  CopyRectMasked(*f.TableBackBuffer, QRect(x, y, 14, 17), *f.LargeMaskSheet, *f.LargeFaceSheet,
                 QRect(72 * (r % 7), 103 * (r / 7), 14, 17));
  f.BackBufferDirty = 1;
}

void CalculationIdle() {
  switch (Form1->Phase) {
    case PhaseSetUp: SetUp(); break;
    case PhaseDeal: DealStep(); break;
    case PhaseResolve: ResolveStep(); break;
    default: SolitaireStep(kGame); break;
  }
}

void CalculationMouseDown(int x, int y) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay) return;
  if (f.PhaseStep == 0) {
    f.PickFlag = f.PickRow = f.PickIndex = 0;
    int card = NoCard;
    if (Current() != NoCard && PointInRect(x, y, f.PileRect)) {
      card = PopCard52(f.TablePile);
      f.PickFlag = 1;
      f.PickRow = NoCard;
    } else {
      for (int p = 0; p < 4 && card == NoCard; ++p)
        if (f.CardRows[p][0] != NoCard && InWasteTop(x, y, p)) {
          card = PopFromWaste(p);
          f.PickRow = p;
        }
    }
    if (card == NoCard) return;
    f.CardRows[kHeldRow][0] = card;
    f.RowFaceUp[kHeldRow][0] = 1;
    f.PhaseStep = 1;
  }
  if (f.PhaseStep == 1 && f.CardRows[kHeldRow][0] != NoCard) SolitaireDragStart(kGame, x, y);
}

void CalculationMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }

void CalculationMouseUp(int x, int y) {
  TForm1& f = *Form1;
  const int c = f.CardRows[kHeldRow][0];
  if (f.Phase != PhasePlay || f.PhaseStep != 1 || c == NoCard) return;
  // Once a card is laid on a waste pile it is placed: nothing else may take
  // it, and it must not also go back to where it came from.
  bool placed = false;
  if (f.PickFlag == 1) {
    for (int p = 0; p < 4 && !placed; ++p)
      if (InWasteTop(x, y, p)) {
        PushOnWaste(p, c);
        placed = true;
      }
  }
  for (int i = 0; i < 4 && !placed; ++i)
    if (InFoundation(x, y, i) && Fits(c, i)) {
      PlaySoundEffect(SoundCard);
      ToFoundation(c, i);
      placed = true;
    }
  if (!placed) {
    PlaySoundEffect(SoundCard);
    if (f.PickFlag == 1) {
      PushCard52(f.TablePile, c);
    } else {
      PushOnWaste(f.PickRow, c);
    }
  }
  f.CardRows[kHeldRow][0] = NoCard;
  f.RowFaceUp[kHeldRow][0] = 0;
  f.PhaseStep = 0;
  f.Phase = PhaseResolve;
}

void CalculationHintButton(int x, int y) { SolitaireHintButton(kGame, x, y); }
void CalculationHint() { SolitaireMenuHint(kGame); }
