// Demon (19) and Canfield (20): a thirteen-card reserve, four tableau
// columns built down in alternating colours, and foundations that start at
// the rank of the first foundation card dealt and wrap from king to ace. The
// stock is dealt three at a time. Demon builds its foundations in suit,
// Canfield in alternating colours.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kReserve = 4;
constexpr int kHeldRow = 7;

struct Variant {
  int number;   // the description's Variant
  bool inSuit;  // Demon: foundations in suit; Canfield: alternating colours
};

const Variant kDemon = {0, true};
const Variant kCanfield = {1, false};

const Variant& CurrentVariant() { return Form1->GameNo == 20 ? kCanfield : kDemon; }

int& BaseRank() { return Form1->WorkArray1[0]; }
int& EndRank() { return Form1->WorkArray1[1]; }

int ColumnLength(int c) { return PileCount(Form1->CardRows[c]); }

// Long columns stack their first cards 4 pixels apart.
int ColumnY(int slot, int n) {
  const int s = n < 17 ? 0 : (n - 15) / 4 + n - 16;
  const int tight = slot < s ? slot : s;
  return 15 + 4 * tight + 20 * (slot - tight);
}

bool Complete(int i) {
  const int top = Form1->Foundations[i];
  return top != NoCard && CardRank(top) == EndRank();
}

// A foundation that holds its thirteen cards takes nothing more.
bool FoundationTakes(const Variant& v, int i, int x) {
  const int top = Form1->Foundations[i];
  if (x == NoCard) return false;
  if (top == NoCard) return x == MakeCard(i, BaseRank());
  if (Complete(i)) return false;
  if (v.inSuit) return CardSuit(x) == CardSuit(top) && CardRank(x) == WrappedRankAbove(CardRank(top));
  return CardRank(x) == WrappedRankAbove(CardRank(top)) && CardIsRed(x) != CardIsRed(top);
}

int FoundationFor(const Variant& v, int x) {
  for (int i = 0; i < 4; ++i)
    if (FoundationTakes(v, i, x)) return i;
  return -1;
}

bool TableauTakes(int t, int x) {
  return t != NoCard && x != NoCard && CardRank(x) == WrappedRankBelow(CardRank(t)) &&
         CardIsRed(x) != CardIsRed(t);
}

bool AllComplete() {
  for (int i = 0; i < 4; ++i)
    if (!Complete(i)) return false;
  return true;
}

int Waste() { return Form1->TablePile[0]; }
int ReserveTop() { return Form1->CardRows[kReserve][0]; }

void ShowLastCards() {
  for (int c = 0; c < 4; ++c) {
    const int n = ColumnLength(c);
    if (n > 0) Form1->RowFaceUp[c][n - 1] = 1;
  }
}

// ---- moves ----

enum MoveKind { NoMove, ColumnToFoundation, WasteToFoundation, ReserveToFoundation,
                ReserveToEmpty, RunToColumn, WasteToColumn, ReserveToColumn };
struct Move {
  MoveKind kind = NoMove;
  int from = 0, slot = 0, to = 0;
};

// Moving a card off a card just like the target gains nothing, unless that
// card can then go up.
bool Useful(const Variant& v, int d, int k, int t) {
  if (k == 0) return true;
  const int z = Form1->CardRows[d][k - 1];
  if (CardIsRed(z) != CardIsRed(t) || CardRank(z) != CardRank(t)) return true;
  return FoundationTakes(v, CardSuit(z), z);
}

Move FirstMove(const Variant& v) {
  TForm1& f = *Form1;
  for (int c = 0; c < 4; ++c) {
    const int n = ColumnLength(c);
    if (n == 0) continue;
    for (int i = 0; i < 4; ++i)
      if (FoundationTakes(v, i, f.CardRows[c][n - 1])) return {ColumnToFoundation, c, n - 1, i};
  }
  if (const int i = FoundationFor(v, Waste()); i >= 0) return {WasteToFoundation, 0, 0, i};
  if (const int i = FoundationFor(v, ReserveTop()); i >= 0) return {ReserveToFoundation, 0, 0, i};
  if (ReserveTop() != NoCard)
    for (int c = 0; c < 4; ++c)
      if (ColumnLength(c) == 0) return {ReserveToEmpty, kReserve, 0, c};
  for (int c = 0; c < 4; ++c) {
    const int nc = ColumnLength(c);
    if (nc == 0) continue;
    const int t = f.CardRows[c][nc - 1];
    for (int d = 0; d < 4; ++d) {
      if (d == c) continue;
      for (int k = 0; k < 52 && f.CardRows[d][k] != NoCard; ++k)
        if (f.RowFaceUp[d][k] == 1 && TableauTakes(t, f.CardRows[d][k]) && Useful(v, d, k, t))
          return {RunToColumn, d, k, c};
    }
    if (TableauTakes(t, Waste())) return {WasteToColumn, 0, 0, c};
    if (TableauTakes(t, ReserveTop())) return {ReserveToColumn, kReserve, 0, c};
  }
  return {};
}

void ShowReserveTop() {
  if (ReserveTop() != NoCard) Form1->RowFaceUp[kReserve][0] = 1;
}

// Appends a card to the end of column c, face up.
void AppendToColumn(int c, int card) {
  const int n = ColumnLength(c);
  Form1->CardRows[c][n] = card;
  Form1->RowFaceUp[c][n] = 1;
}

int PopReserve() {
  const int card = PopCard52(Form1->CardRows[kReserve]);
  ShowReserveTop();
  return card;
}

void MarkExposed(int c) {
  const int n = ColumnLength(c);
  if (n > 0) Form1->RowHints[c][n - 1] = 1;
}

void MarkMove(const Move& m) {
  TForm1& f = *Form1;
  switch (m.kind) {
    case ColumnToFoundation: f.RowHints[m.from][m.slot] = 1; f.FoundationHints[m.to] = 1; break;
    case WasteToFoundation: f.TablePileHints[0] = 1; f.FoundationHints[m.to] = 1; break;
    case ReserveToFoundation: f.RowHints[kReserve][0] = 1; f.FoundationHints[m.to] = 1; break;
    case ReserveToEmpty: f.RowHints[m.to][0] = 1; f.RowHints[kReserve][0] = 1; break;
    case RunToColumn:
      MarkExposed(m.to);
      for (int k = m.slot; k < 52 && f.CardRows[m.from][k] != NoCard; ++k) f.RowHints[m.from][k] = 1;
      break;
    case WasteToColumn: MarkExposed(m.to); f.TablePileHints[0] = 1; break;
    case ReserveToColumn: MarkExposed(m.to); f.RowHints[kReserve][0] = 1; break;
    case NoMove: break;
  }
}

void MakeMove(const Move& m) {
  TForm1& f = *Form1;
  switch (m.kind) {
    case ColumnToFoundation:
      f.Foundations[m.to] = f.CardRows[m.from][m.slot];
      f.CardRows[m.from][m.slot] = NoCard;
      f.RowFaceUp[m.from][m.slot] = 0;
      break;
    case WasteToFoundation: f.Foundations[m.to] = PopCard52(f.TablePile); break;
    case ReserveToFoundation: f.Foundations[m.to] = PopReserve(); break;
    case ReserveToEmpty:
    case ReserveToColumn: AppendToColumn(m.to, PopReserve()); break;
    case WasteToColumn: AppendToColumn(m.to, PopCard52(f.TablePile)); break;
    case RunToColumn:
      for (int k = m.slot; k < 52 && f.CardRows[m.from][k] != NoCard; ++k) {
        AppendToColumn(m.to, f.CardRows[m.from][k]);
        f.CardRows[m.from][k] = NoCard;
        f.RowFaceUp[m.from][k] = 0;
      }
      break;
    case NoMove: break;
  }
}

// ---- stock ----

void WasteToSpare() {
  for (int s = 2; s >= 0; --s)
    if (Form1->TablePile[s] != NoCard) PushCard52(Form1->SparePile, Form1->TablePile[s]);
  for (int s = 0; s < 3; ++s) Form1->TablePile[s] = NoCard;
}

// A redeal turns the covered waste back into the stock in its dealt order.
void Redeal() {
  TForm1& f = *Form1;
  --f.RedealsLeft;
  WasteToSpare();
  const int n = PileCount(f.SparePile);
  for (int j = 0; j < n; ++j) f.Deck[j] = f.SparePile[n - 1 - j];
  for (int j = 0; j < 52; ++j) f.SparePile[j] = NoCard;
}

void DealThree() {
  WasteToSpare();
  for (int i = 0; i < 3 && Form1->Deck[0] != NoCard; ++i)
    PushCard52(Form1->TablePile, PopCard52(Form1->Deck));
}

bool StockWasteSpareEmpty() {
  return Form1->Deck[0] == NoCard && Form1->TablePile[0] == NoCard && Form1->SparePile[0] == NoCard;
}

// ---- end test and finder ----

int State(const Variant& v) {
  if (AllComplete()) return 2;
  if (Form1->RedealsLeft > 0) return 1;
  ShowLastCards();
  if (FirstMove(v).kind != NoMove) {
    // A move found after the last redeal gives two redeals again.
    Form1->RedealsLeft = 2;
    return 1;
  }
  return Form1->Deck[0] != NoCard ? 1 : 0;
}

// The end test as the phases run it: with stock, waste and covered waste
// all used up there is nothing left to redeal.
int EndCheck(const Variant& v) {
  const int r = State(v);
  if (StockWasteSpareEmpty()) Form1->RedealsLeft = 0;
  return r;
}
int FindMove(const Variant& v, int mode) {
  TForm1& f = *Form1;
  if (AllComplete()) return 2;
  ShowLastCards();
  const Move m = FirstMove(v);
  if (m.kind != NoMove) {
    if (mode == 1) {
      MarkMove(m);
    } else {
      MakeMove(m);
    }
    return 1;
  }
  if (mode == 1) return 1;
  if (f.Deck[0] == NoCard) {
    if (f.RedealsLeft == 0) return 0;
    Redeal();
    if (f.Deck[0] == NoCard) return 0;
  }
  DealThree();
  return 1;
}

// ---- drawing ----

void DrawColumn(int c, bool marks) {
  const int x = 20 + 53 * c;
  const int n = ColumnLength(c);
  if (n == 0) {
    DrawCard(MarkerCode, x, 15, 0, 0, 1);
    return;
  }
  for (int k = 0; k < n; ++k) {
    const bool up = Form1->RowFaceUp[c][k] == 1;
    DrawCard(up ? Form1->CardRows[c][k] : BackCode, x, ColumnY(k, n),
             up && marks ? Form1->RowHints[c][k] : 0, 0, 0);
  }
}

// The held run hangs down from the pointer, 20 pixels apart.
void DrawHeld(int x, int y) {
  for (int i = 0; i < 52 && Form1->CardRows[kHeldRow][i] != NoCard; ++i)
    DrawCard(Form1->CardRows[kHeldRow][i], x, y + 20 * i, 0, 0, 0);
  Form1->BackBufferDirty = 1;
}

void DrawDemonTable() {
  for (int c = 0; c < 4; ++c) DrawColumn(c, true);
  DrawSquaredPile(270, 30, kReserve);
  Form1->BackBufferDirty = 1;
}

void DemonDealStep(int step) {
  if (step == 0) {
    SetTickDelay(15);
    DrawSquaredPile(270, 30, kReserve);
  } else if (step <= 4) {
    DrawColumn(step - 1, false);
  }
  Form1->BackBufferDirty = 1;
}

void DrawTable() {
  RedrawTable();
  DrawStockAndWaste();
  DrawDemonTable();
  DrawFoundationsAt365();
}

// ---- phases ----

void SetUp(const SolitaireGame&) {
  TForm1& f = *Form1;
  for (int r = 0; r < 8; ++r)
    for (int s = 0; s < 53; ++s) {
      f.CardRows[r][s] = NoCard;
      f.RowFaceUp[r][s] = f.RowRaised[r][s] = f.RowHints[r][s] = 0;
    }
  for (int i = 0; i < 4; ++i) f.Foundations[i] = NoCard;
  DrawTable();
}

// Thirteen cards in the reserve, the top one face up, one card a column,
// and the first foundation card, whose rank starts every foundation.
void LayOut(const SolitaireGame&) {
  TForm1& f = *Form1;
  for (int s = 0; s < 13; ++s) {
    f.CardRows[kReserve][s] = PopCard52(f.Deck);
    f.RowFaceUp[kReserve][s] = s == 0 ? 1 : 0;
  }
  for (int c = 0; c < 4; ++c) AppendToColumn(c, PopCard52(f.Deck));
  const int b = PopCard52(f.Deck);
  f.Foundations[CardSuit(b)] = b;
  BaseRank() = CardRank(b);
  EndRank() = WrappedRankBelow(BaseRank());
}

// The reserve, then the four columns, each with the card sound.
void DealCard(int step) {
  PlaySoundEffect(SoundCard);
  DemonDealStep(step);
}

// Resolve: the move shows (step 0, the frame's), then one pass per empty
// column the reserve can fill, each shown again with a card sound.
void Resolve(const SolitaireGame&) {
  TForm1& f = *Form1;
  f.PhaseStep = 0;
  f.Phase = PhaseCheckEnd;
  if (ReserveTop() == NoCard) return;
  for (int c = 0; c < 4; ++c)
    if (ColumnLength(c) == 0) {
      AppendToColumn(c, PopReserve());
      f.Phase = PhaseResolve;
      return;
    }
}

// The stock deals three cards (after a redeal when it is empty); else the
// waste card, the reserve's top card or a run of a column is lifted.
void Lift(int x, int y) {
  TForm1& f = *Form1;
  f.PickFlag = f.PickRow = f.PickIndex = 0;
  if ((f.StockLayers >= 1 || f.RedealsLeft != 0) && PointInRect(x, y, f.StockRect)) {
    if (f.Deck[0] == NoCard && f.RedealsLeft > 0) Redeal();
    DealThree();
    SolitaireMoved();
    return;
  }
  int* held = f.CardRows[kHeldRow];
  if (f.PileLayers > 0 && Waste() != NoCard && PointInRect(x, y, f.PileRect)) {
    held[0] = PopCard52(f.TablePile);
    f.PickFlag = 1;
    f.PickRow = f.PickIndex = -1;
  } else if (ReserveTop() != NoCard && PointInRect(x, y, f.RowRects[kReserve])) {
    held[0] = PopCard52(f.CardRows[kReserve]);
    f.RowFaceUp[kReserve][0] = 0;
    f.PickFlag = 1;
    f.PickRow = kReserve;
    f.PickIndex = 0;
  } else {
    for (int c = 0; c < 4 && held[0] == NoCard; ++c) {
      const int n = ColumnLength(c);
      for (int k = n - 1; k >= 0; --k) {
        if (f.RowFaceUp[c][k] != 1 ||
            !PointInRect(x, y, 20 + 53 * c, ColumnY(k, n), 73 + 53 * c, ColumnY(k, n) + 67))
          continue;
        for (int i = k; i < n; ++i) {
          held[i - k] = f.CardRows[c][i];
          f.RowFaceUp[kHeldRow][i - k] = 1;
          f.CardRows[c][i] = NoCard;
          f.RowFaceUp[c][i] = 0;
        }
        f.PickFlag = k == n - 1 ? 1 : 0;
        f.PickRow = c;
        f.PickIndex = k;
        break;
      }
    }
  }
  if (held[0] == NoCard) return;
  f.RowFaceUp[kHeldRow][0] = 1;
  f.PhaseStep = PlayHolding;
}

int DemonEnd() { return EndCheck(kDemon); }
int CanfieldEnd() { return EndCheck(kCanfield); }

// Play begins on the whole table, with no end test after the deal; the end
// test runs in the resolve for its side effects (cards turned up, redeals).
constexpr SolitaireGame Demon(int variant, int (*findMove)(int), int (*endTest)()) {
  return {.Variant = variant, .HintX = 380, .HintY = 350, .DragGame = true,
          .DrawTable = DrawTable, .DrawHeld = DrawHeld, .FindMove = findMove,
          .EndTest = endTest, .Redeals = 2, .SetUp = SetUp, .LayOut = LayOut,
          .DealCount = 5, .DealCard = DealCard, .DealPaced = false, .TestAfterDeal = false,
          .DrawWhenDealt = true, .ResolveRunsEndTest = true, .Resolve = Resolve};
}
const SolitaireGame kGames[2] = {Demon(kDemon.number, DemonFindMove, DemonEnd),
                                 Demon(kCanfield.number, CanfieldFindMove, CanfieldEnd)};

void MouseUp(const Variant& v, int x, int y) {
  TForm1& f = *Form1;
  const int held = f.CardRows[kHeldRow][0];
  if (!SolitaireHolds(held)) return;
  bool placed = false;
  if (f.PickFlag == 1) {
    const int i = FoundationFor(v, held);
    if (i >= 0) {
      f.Foundations[i] = held;
      placed = true;
    }
  }
  if (!placed) {
    for (int c = 0; c < 4; ++c) {
      const int n = ColumnLength(c);
      const int top = n == 0 ? 15 : ColumnY(n - 1, n);
      f.RowCounts[c] = n;
      f.RowRects[c] = HitRect{2 + 53 * c, top, 55 + 53 * c, top + 67};
    }
    for (int c = 0; c < 4 && !placed; ++c) {
      const int n = f.RowCounts[c];
      if (n == 0 || f.RowFaceUp[c][n - 1] != 1 || !PointInRect(x, y, f.RowRects[c])) continue;
      if (!TableauTakes(f.CardRows[c][n - 1], held)) continue;
      for (int i = 0; i < 52 && f.CardRows[kHeldRow][i] != NoCard; ++i)
        AppendToColumn(c, f.CardRows[kHeldRow][i]);
      placed = true;
    }
  }
  if (placed) {
    if (f.PickRow >= 0 && f.PickRow < 4 && f.PickIndex > 0) f.RowFaceUp[f.PickRow][f.PickIndex - 1] = 1;
    if (f.PickRow == kReserve) ShowReserveTop();
  } else if (f.PickRow == -1) {
    PushCard52(f.TablePile, held);
  } else if (f.PickRow == kReserve) {
    PushCard52(f.CardRows[kReserve], held);
    f.RowFaceUp[kReserve][0] = 1;
  } else {
    for (int i = 0; i < 52 && f.CardRows[kHeldRow][i] != NoCard; ++i) {
      f.CardRows[f.PickRow][f.PickIndex + i] = f.CardRows[kHeldRow][i];
      f.RowFaceUp[f.PickRow][f.PickIndex + i] = 1;
    }
  }
  for (int i = 0; i < 52; ++i) {
    f.CardRows[kHeldRow][i] = NoCard;
    f.RowFaceUp[kHeldRow][i] = 0;
  }
  SolitaireMoved();
}

}  // namespace

int CheckCanfieldState() { return State(kCanfield); }
int DemonFindMove(int mode) { return FindMove(kDemon, mode); }
int CanfieldFindMove(int mode) { return FindMove(kCanfield, mode); }

SOLITAIRE_VERBS(Demon, kGames[kDemon.number]);
SOLITAIRE_VERBS(Canfield, kGames[kCanfield.number]);

// Demon's mouse-down serves Canfield too.
void DemonMouseDown(int x, int y) {
  SolitaireDragDown(kGames[CurrentVariant().number], x, y, Lift);
}

void DemonMouseMove(int x, int y) {
  SolitaireDragMove(kGames[CurrentVariant().number], x, y);
}
void DemonMouseUp(int x, int y) { MouseUp(kDemon, x, y); }
void CanfieldMouseUp(int x, int y) { MouseUp(kCanfield, x, y); }
