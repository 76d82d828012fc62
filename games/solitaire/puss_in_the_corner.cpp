// Puss in the Corner (22): the four aces build up by colour in a square in
// the middle; the waste card may be laid on any of four corner piles, and
// the corner piles' top cards may only go up to the foundations.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/entries.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/solitaire.h"

int PussInTheCornerFindMove(int mode);
int PussInTheCornerState();
void DrawPussInTheCornerFoundations();
void DrawPussInTheCornerPiles();

namespace {

constexpr int kHeldRow = 7;

void DrawTable();
void DrawHeld(int x, int y);

const SolitaireGame kGame = {380, 350, false, true, DrawTable, PussInTheCornerFindMove,
                             PussInTheCornerState, nullptr, DrawHeld};

int FoundationX(int f) { return 150 + 53 * (f % 2); }
int FoundationY(int f) { return 120 + 67 * (f / 2); }
int PileX(int p) { return p % 2 == 0 ? 80 : 273; }
int PileY(int p) { return 90 + 127 * (p / 2); }

// A foundation takes the next rank up in the colour of its ace; a king ends it.
bool Fits(int c, int f) {
  const int t = Form1->Foundations[f];
  if (c == NoCard || t == NoCard || CardIsRed(c) != CardIsRed(t)) return false;
  if (CardRank(t) == 12) return CardRank(c) == 0;
  return CardRank(t) != 11 && CardRank(c) == CardRank(t) + 1;
}

int FitsAny(int c) {
  for (int f = 0; f < 4; ++f)
    if (Fits(c, f)) return f;
  return -1;
}

bool AllComplete() {
  for (int f = 0; f < 4; ++f)
    if (Form1->WorkArray1[f] != 13) return false;
  return true;
}

void ToFoundation(int c, int f) {
  Form1->Foundations[f] = c;
  ++Form1->WorkArray1[f];
}

// Every card laid on a corner pile shows its face.
void PushOnPile(int p, int c) {
  PushCard52(Form1->CardRows[p], c);
  for (int s = 52; s > 0; --s) Form1->RowFaceUp[p][s] = Form1->RowFaceUp[p][s - 1];
  Form1->RowFaceUp[p][0] = 1;
}

int Waste() { return Form1->TablePile[0]; }

void TurnStock() {
  PushCard52(Form1->TablePile, PopCard52(Form1->Deck));
}

// Where the auto player lays the waste card: on its own rank, kings and
// queens and jacks into the last corner, into an empty corner, on the
// nearest higher rank, on any higher rank, else by rank.
int PileFor(int w) {
  const int r = CardRank(w);
  auto top = [](int p) { return Form1->CardRows[p][0]; };
  for (int p = 0; p < 4; ++p)
    if (top(p) != NoCard && CardRank(top(p)) == r) return p;
  if (top(3) == NoCard && r >= 9) return 3;
  for (int p = 0; p < 3; ++p)
    if (top(p) == NoCard) return p;
  for (int d = 0; d <= 10 - r; ++d)
    for (int p = 0; p < 4; ++p)
      if (top(p) != NoCard && CardRank(top(p)) == r + d) return p;
  for (int p = 0; p < 4; ++p)
    if (top(p) != NoCard && CardRank(top(p)) > r) return p;
  return r / 3;
}

void DrawTable() {
  RedrawTable();
  DrawStock52(520, 290, 0);
  DrawPileStackTopFace(455, 290, 0);
  DrawPussInTheCornerPiles();
  DrawPussInTheCornerFoundations();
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
    if (f.Deck[i] == 12 || f.Deck[i] == 25 || f.Deck[i] == 38 || f.Deck[i] == 51) f.Deck[i] = NoCard;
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
  if (f.PhaseStep < 6) {
    if (f.PhaseStep < 4) {
      ToFoundation(13 * f.PhaseStep + 12, f.PhaseStep);
      PlaySoundEffect(SoundCard);
      DrawPussInTheCornerFoundations();
    }
    ++f.PhaseStep;
    SetTickDelay(7);
    return;
  }
  f.Dragging = 0;
  TurnStock();
  PlaySoundEffect(SoundCard);
  DrawTable();
  f.PhaseStep = 0;
  f.Phase = PhasePlay;
  SetTickDelay(7);
}

// Resolve: the marks go and the table shows the move; 15 ticks later an
// emptied waste is refilled from the stock.
void ResolveStep() {
  TForm1& f = *Form1;
  if (f.PhaseStep == 0) {
    SolitaireClearHints();
    f.Dragging = 0;
    DrawTable();
    SolitaireDrawHintButton(kGame, 0);
    f.PhaseStep = 1;
    SetTickDelay(15);
    return;
  }
  if (Waste() == NoCard && f.Deck[0] != NoCard) {
    TurnStock();
    PlaySoundEffect(SoundCard);
  }
  DrawTable();
  SolitaireDrawHintButton(kGame, 0);
  f.PhaseStep = 0;
  f.Phase = PhaseCheckEnd;
}

}  // namespace

void DrawPussInTheCornerFoundations() {
  for (int f = 0; f < 4; ++f) {
    const int top = Form1->Foundations[f];
    if (top != NoCard) {
      DrawCard(top, FoundationX(f), FoundationY(f), Form1->FoundationHints[f], 0, 0);
    } else {
      DrawCard(MarkerCode, FoundationX(f), FoundationY(f), 0, 0, 1);
    }
  }
  Form1->BackBufferDirty = 1;
}

void DrawPussInTheCornerPiles() {
  for (int p = 0; p < 4; ++p) DrawSquaredPile(PileX(p), PileY(p), p);
  Form1->BackBufferDirty = 1;
}

int PussInTheCornerState() {
  if (AllComplete()) return 2;
  if (Form1->Deck[0] != NoCard) return 1;
  for (int p = 0; p < 4; ++p)
    if (FitsAny(Form1->CardRows[p][0]) >= 0) return 1;
  return FitsAny(Waste()) >= 0 ? 1 : 0;
}

int PussInTheCornerFindMove(int mode) {
  TForm1& f = *Form1;
  if (AllComplete()) return 2;
  for (int fd = 0; fd < 4; ++fd)
    for (int p = 0; p < 4; ++p) {
      if (!Fits(f.CardRows[p][0], fd)) continue;
      if (mode == 1) {
        f.RowHints[p][0] = 1;
        f.FoundationHints[fd] = 1;
      } else {
        ToFoundation(PopCard52(f.CardRows[p]), fd);
      }
      return 1;
    }
  const int fd = FitsAny(Waste());
  if (fd >= 0) {
    if (mode == 1) {
      f.TablePileHints[0] = 1;
      f.FoundationHints[fd] = 1;
    } else {
      ToFoundation(PopCard52(f.TablePile), fd);
    }
    return 1;
  }
  if (Waste() == NoCard) {
    if (mode == 1 || f.Deck[0] == NoCard) return 0;
    TurnStock();
    return 1;
  }
  const int p = PileFor(Waste());
  if (mode == 1) {
    f.TablePileHints[0] = 1;
    if (f.CardRows[p][0] != NoCard) f.RowHints[p][0] = 1;
  } else {
    PushOnPile(p, PopCard52(f.TablePile));
  }
  return 1;
}

void PussInTheCornerIdle() {
  switch (Form1->Phase) {
    case PhaseSetUp: SetUp(); break;
    case PhaseDeal: DealStep(); break;
    case PhaseResolve: ResolveStep(); break;
    default: SolitaireStep(kGame); break;
  }
}

void PussInTheCornerMouseDown(int x, int y) {
  TForm1& f = *Form1;
  if (f.Phase != PhasePlay) return;
  if (f.PhaseStep == 0) {
    f.PickFlag = f.PickRow = f.PickIndex = 0;
    int card = NoCard;
    if (Waste() != NoCard && PointInRect(x, y, f.PileRect)) {
      f.PickFlag = 1;
      f.PickRow = NoCard;
      card = PopCard52(f.TablePile);
    } else {
      for (int p = 0; p < 4 && card == NoCard; ++p)
        if (f.CardRows[p][0] != NoCard && PointInRect(x, y, f.RowRects[p])) {
          card = PopCard52(f.CardRows[p]);
          f.PickRow = p;
        }
    }
    // A press beside every card lifts nothing and leaves the game waiting.
    if (card == NoCard) return;
    f.CardRows[kHeldRow][0] = card;
    f.RowFaceUp[kHeldRow][0] = 1;
    f.PhaseStep = 1;
  }
  if (f.PhaseStep == 1 && f.CardRows[kHeldRow][0] != NoCard) SolitaireDragStart(kGame, x, y);
}

void PussInTheCornerMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }

void PussInTheCornerMouseUp(int x, int y) {
  TForm1& f = *Form1;
  const int c = f.CardRows[kHeldRow][0];
  if (f.Phase != PhasePlay || f.PhaseStep != 1 || c == NoCard) return;
  bool placed = false;
  if (f.PickFlag == 1) {
    for (int p = 0; p < 4 && !placed; ++p)
      if (PointInRect(x, y, f.RowRects[p])) {
        PushOnPile(p, c);
        placed = true;
      }
  }
  for (int fd = 0; fd < 4 && !placed; ++fd)
    if (PointInRect(x, y, FoundationX(fd), FoundationY(fd), FoundationX(fd) + 53, FoundationY(fd) + 67) &&
        Fits(c, fd)) {
      PlaySoundEffect(SoundCard);
      ToFoundation(c, fd);
      placed = true;
    }
  if (!placed) {
    PlaySoundEffect(SoundCard);
    if (f.PickFlag == 1) {
      PushCard52(f.TablePile, c);
    } else {
      PushOnPile(f.PickRow, c);
    }
    f.RowFaceUp[kHeldRow][0] = 0;
  }
  f.CardRows[kHeldRow][0] = NoCard;
  f.PhaseStep = 0;
  f.Phase = PhaseResolve;
}

void PussInTheCornerHintButton(int x, int y) { SolitaireHintButton(kGame, x, y); }
void PussInTheCornerHint() { SolitaireMenuHint(kGame); }
