// Beleaguered Castle (17), Streets and Alleys (28) and Fortress (29): rows of
// face-up cards beside a column of four foundations. A card is dragged with
// every card to its right; the three games differ in their deal, in what a
// row takes and, for Fortress, in its ten rows and its repetition limit.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

// The games of this file, as the variants of their descriptions.
enum Variant { kBeleaguered, kStreetsVariant, kFortressVariant };

struct Castle {
  Variant variant;
  bool fortress;  // ten rows, suit neighbours, repetition limit
  int rows;
};

const Castle kCastle = {kBeleaguered, false, 8};
const Castle kStreets = {kStreetsVariant, false, 8};
const Castle kFortress = {kFortressVariant, true, 10};

const Castle& CastleOf(int variant) {
  switch (variant) {
    case kStreetsVariant: return kStreets;
    case kFortressVariant: return kFortress;
    default: return kCastle;
  }
}

// The mouse-down and mouse-move handlers are shared, so they find their game
// by number.
const Castle& CurrentCastle() {
  switch (Form1->GameNo) {
    case 28: return kStreets;
    case 29: return kFortress;
    default: return kCastle;
  }
}

int RowStartX(const Castle& k, int r) {
  return r < k.rows / 2 ? 10 : 335;
}
int RowY(const Castle& k, int r) {
  return k.fortress ? 8 + 72 * (r % 5) : 20 + 80 * (r % 4);
}

int RowLength(int r) { return PileCount(Form1->CardRows[r]); }

// Long rows stack their first cards 4 pixels apart to keep clear of the
// foundation column.
int Squeeze(int n) {
  return n < 20 ? 0 : (n - 18) / 3 * 2 + n - 19;
}

int SlotX(const Castle& k, int r, int slot, int n) {
  const int s = Squeeze(n);
  const int tight = slot < s ? slot : s;
  return RowStartX(k, r) + 4 * tight + 11 * (slot - tight);
}

// Foundation i holds suit i: its ace, then the two, and up to the king.
bool FoundationTakes(int i, int c) {
  const int top = Form1->Foundations[i];
  if (c == NoCard || CardSuit(c) != i) return false;
  return top == NoCard ? CardRank(c) == RankAce : c == SuitCardAbove(top);
}

int FoundationFor(int c) {
  for (int i = 0; i < 4; ++i)
    if (FoundationTakes(i, c)) return i;
  return -1;
}

// Whether a run headed by `c` may lie on the uncovered card `t` of a row.
bool RowTakes(const Castle& k, int t, int c) {
  // Fortress builds in suit, up or down, without wrap.
  if (k.fortress) return c == SuitCardBelow(t) || c == SuitCardAbove(t);
  return CardRank(c) == WrappedRankBelow(CardRank(t));
}

bool AllKings() {
  for (int i = 0; i < 4; ++i) {
    const int top = Form1->Foundations[i];
    if (top == NoCard || CardRank(top) != RankKing) return false;
  }
  return true;
}

void ShowUncovered(const Castle& k) {
  for (int r = 0; r < k.rows; ++r) {
    const int n = RowLength(r);
    if (n > 0) Form1->RowFaceUp[r][n - 1] = 1;
  }
}

int FirstEmptyRow(const Castle& k) {
  for (int r = 0; r < k.rows; ++r)
    if (Form1->CardRows[r][0] == NoCard) return r;
  return -1;
}

// ---- moves ----

enum MoveKind { NoMove, ToFoundation, ToRow };
struct Move {
  MoveKind kind = NoMove;
  int from = 0, slot = 0, to = 0;  // row and slot of the moving card; target
};

Move FoundationMove(const Castle& k) {
  for (int r = 0; r < k.rows; ++r) {
    const int n = RowLength(r);
    if (n == 0) continue;
    for (int i = 0; i < 4; ++i)
      if (FoundationTakes(i, Form1->CardRows[r][n - 1])) return {ToFoundation, r, n - 1, i};
  }
  return {};
}

Move KingToEmptyRow(const Castle& k) {
  const int e = FirstEmptyRow(k);
  if (e < 0) return {};
  for (int r = 0; r < k.rows; ++r)
    for (int s = 1; s < 52 && Form1->CardRows[r][s] != NoCard; ++s)
      if (Form1->RowFaceUp[r][s] == 1 && CardRank(Form1->CardRows[r][s]) == RankKing)
        return {ToRow, r, s, e};
  return {};
}

// Row to row in the castle games: a card goes on the next rank up. A card
// that already lies on a card of the target's rank only moves when that
// frees the card below it for its foundation. A row headed by a king is
// never moved whole onto an ace: it would leave an empty row for the same
// king to come back to, for ever.
Move CastleRowMove(const Castle& k) {
  for (int c = 0; c < k.rows; ++c) {
    const int nc = RowLength(c);
    if (nc == 0) continue;
    const int t = Form1->CardRows[c][nc - 1];
    if (CardRank(t) == RankTwo) continue;
    for (int d = 0; d < k.rows; ++d) {
      if (d == c) continue;
      for (int s = 0; s < 52 && Form1->CardRows[d][s] != NoCard; ++s) {
        const int x = Form1->CardRows[d][s];
        if (Form1->RowFaceUp[d][s] != 1 || !RowTakes(k, t, x)) continue;
        if (s == 0) {
          if (CardRank(x) == RankKing) continue;
          return {ToRow, d, s, c};
        }
        const int p = Form1->CardRows[d][s - 1];
        if (CardRank(p) != CardRank(t) || FoundationFor(p) >= 0) return {ToRow, d, s, c};
      }
    }
  }
  return {};
}

// Fortress row to row: first a card onto the card just above it in its
// suit, then a card onto the card just below it. A king heading a row stays.
Move FortressRowMove(const Castle& k, bool below) {
  for (int c = 0; c < k.rows; ++c) {
    const int nc = RowLength(c);
    if (nc == 0) continue;
    const int t = Form1->CardRows[c][nc - 1];
    const int want = below ? SuitCardBelow(t) : SuitCardAbove(t);
    if (want == NoCard) continue;
    for (int d = 0; d < k.rows; ++d) {
      if (d == c) continue;
      for (int s = 0; s < 52 && Form1->CardRows[d][s] != NoCard; ++s) {
        if (Form1->RowFaceUp[d][s] != 1 || Form1->CardRows[d][s] != want) continue;
        if (s == 0 && CardRank(want) == RankKing) continue;
        return {ToRow, d, s, c};
      }
    }
  }
  return {};
}

// The moves of the finder in its fixed order; the end test of the castle
// games looks for the same ones.
Move FirstMove(const Castle& k) {
  ShowUncovered(k);
  Move m = FoundationMove(k);
  if (m.kind == NoMove) m = KingToEmptyRow(k);
  if (m.kind == NoMove && !k.fortress) m = CastleRowMove(k);
  if (m.kind == NoMove && k.fortress) m = FortressRowMove(k, true);
  if (m.kind == NoMove && k.fortress) m = FortressRowMove(k, false);
  return m;
}

// Fortress remembers the card last moved onto a row and how often in a row
// it has been moved again.
void CountRowMove(int grabbed) {
  if (grabbed == Form1->HandLimit) {
    ++Form1->PlayCounter;
  } else {
    Form1->PlayCounter = 0;
  }
  Form1->HandLimit = grabbed;
}

// Moves the cards from `slot` of row `from` to the end of row `to`, face up.
void MoveRun(int from, int slot, int to) {
  int n = RowLength(to);
  for (int s = slot; s < 52 && Form1->CardRows[from][s] != NoCard; ++s) {
    Form1->CardRows[to][n] = Form1->CardRows[from][s];
    Form1->RowFaceUp[to][n] = 1;
    ++n;
    Form1->CardRows[from][s] = NoCard;
    Form1->RowFaceUp[from][s] = 0;
  }
}

void MarkMove(const Castle& k, const Move& m) {
  if (m.kind == ToFoundation) {
    Form1->RowHints[m.from][m.slot] = 1;
    Form1->FoundationHints[m.to] = 1;
    return;
  }
  const int nt = RowLength(m.to);
  if (nt > 0) Form1->RowHints[m.to][nt - 1] = 1;
  for (int s = m.slot; s < 52 && Form1->CardRows[m.from][s] != NoCard; ++s)
    Form1->RowHints[m.from][s] = 1;
  (void)k;
}

void MakeMove(const Castle& k, const Move& m) {
  if (m.kind == ToFoundation) {
    Form1->Foundations[m.to] = Form1->CardRows[m.from][m.slot];
    Form1->CardRows[m.from][m.slot] = NoCard;
    Form1->RowFaceUp[m.from][m.slot] = 0;
    return;
  }
  const int x = Form1->CardRows[m.from][m.slot];
  if (k.fortress) {
    // A row headed by the card moving onto its suit's next rank up does not
    // add to a repetition; it is only remembered.
    const int nt = RowLength(m.to);
    const bool upFromRowStart =
        m.slot == 0 && nt > 0 && x == SuitCardAbove(Form1->CardRows[m.to][nt - 1]);
    if (upFromRowStart) {
      Form1->HandLimit = x;
    } else {
      CountRowMove(x);
    }
  }
  MoveRun(m.from, m.slot, m.to);
}

int FindMove(const Castle& k, int mode) {
  if (AllKings()) return 2;
  const Move m = FirstMove(k);
  if (m.kind == NoMove) return 0;
  if (mode == 1) {
    MarkMove(k, m);
  } else {
    MakeMove(k, m);
  }
  return 1;
}

// ---- drawing ----

void DealFortressCard(int step) {
  const int r = step < 51 ? step % 10 : 5;
  const int s = step < 51 ? step / 10 : 5;
  const Castle& k = kFortress;
  DrawCard(Form1->CardRows[r][s], RowStartX(k, r) + 11 * s, RowY(k, r), 0, 0, 0);
  PlaySoundEffect(SoundCard);
  SetTickDelay(7);
  Form1->BackBufferDirty = 1;
}

void DrawFortressRows() {
  const Castle& k = kFortress;
  for (int r = 0; r < k.rows; ++r) {
    const int n = RowLength(r);
    if (n == 0) {
      DrawCard(MarkerCode, RowStartX(k, r), RowY(k, r), 0, 0, 1);
      continue;
    }
    for (int s = 0; s < n; ++s) {
      const bool up = Form1->RowFaceUp[r][s] == 1;
      DrawCard(up ? Form1->CardRows[r][s] : BackCode, SlotX(k, r, s, n), RowY(k, r),
               up ? Form1->RowHints[r][s] : 0, 0, 0);
    }
  }
  Form1->BackBufferDirty = 1;
}

void DrawCastleTable() {
  RedrawTable();
  DrawCastleRows();
  DrawCastleFoundations();
}

void DrawFortressTable() {
  RedrawTable();
  DrawFortressRows();
  DrawCastleFoundations();
}

// The held cards fanned to the right, 20 pixels apart, from the place the
// frame gives (20 pixels up and left of the pointer).
void DrawHeldFan(int x, int y) {
  for (int i = 0; i < 52 && Form1->WorkArray1[i] != NoCard; ++i)
    DrawCard(Form1->WorkArray1[i], x + 20 * i, y, 0, 0, 0);
  Form1->BackBufferDirty = 1;
}

// ---- phases ----

void EmptyRows() {
  for (int r = 0; r < 10; ++r)
    for (int s = 0; s < 53; ++s) {
      Form1->CardRows[r][s] = NoCard;
      Form1->RowFaceUp[r][s] = 0;
      Form1->RowRaised[r][s] = 0;
      Form1->RowHints[r][s] = 0;
    }
  for (int i = 0; i < 25; ++i) {
    Form1->Foundations[i] = NoCard;
    Form1->FoundationHints[i] = 0;
  }
}

void DealPass(int rows, int slot, int first, int last) {
  for (int r = first; r <= last && r < rows; ++r) {
    Form1->CardRows[r][slot] = PopCard52(Form1->Deck);
    Form1->RowFaceUp[r][slot] = 1;
  }
}

void SetUp(const SolitaireGame& g) {
  const Castle& k = CastleOf(g.Variant);
  for (int i = 0; i < 52; ++i) {
    Form1->WorkArray1[i] = NoCard;
    Form1->WorkArray2[i] = 0;
  }
  if (k.variant == kBeleaguered) {
    for (int i = 0; i < 52; ++i)
      if (Form1->Deck[i] != NoCard && CardRank(Form1->Deck[i]) == RankAce) Form1->Deck[i] = NoCard;
    CompactCards52(Form1->Deck);
  }
  EmptyRows();
  Form1->PlayCounter = 0;
  Form1->HandLimit = NoCard;
  g.DrawTable();
  if (Form1->PhaseStep != StartRequested) DrawStock52(520, 290, 0);
}

// The rows are dealt face up, one card a row in turn; Beleaguered Castle's
// aces start the foundations.
void LayOut(const SolitaireGame& g) {
  const Castle& k = CastleOf(g.Variant);
  const int passes = k.fortress ? 5 : 6;
  for (int p = 0; p < passes; ++p) DealPass(k.rows, p, 0, k.rows - 1);
  if (k.fortress) {
    DealPass(k.rows, 5, 0, 0);
    DealPass(k.rows, 5, 5, 5);
  } else if (k.variant == kStreetsVariant) {
    DealPass(k.rows, 6, 0, 3);
  } else {
    for (int i = 0; i < 4; ++i) Form1->Foundations[i] = MakeCard(i, RankAce);
  }
}

// The end test of the castle games: a move of the finder left, or none.
int CastleState(const Castle& k) {
  if (AllKings()) return 2;
  return FirstMove(k).kind == NoMove ? 0 : 1;
}

int StreetsAndAlleysFindMove(int mode) { return FindMove(kStreets, mode); }
int CheckBeleagueredCastleState() { return CastleState(kCastle); }

constexpr SolitaireGame Rows(Variant variant, int hintX, int hintY, void (*drawTable)(),
                             int (*findMove)(int), int (*endTest)(), int dealCount,
                             void (*dealCard)(int)) {
  return {.Variant = variant, .HintX = hintX, .HintY = hintY, .LowBanners = true,
          .DragGame = true, .DrawTable = drawTable, .DrawHeld = DrawHeldFan,
          .FindMove = findMove, .EndTest = endTest, .SetUp = SetUp, .LayOut = LayOut,
          .DealCount = dealCount, .DealCard = dealCard};
}
const SolitaireGame kGames[3] = {
    Rows(kBeleaguered, 380, 350, DrawCastleTable, BeleagueredCastleFindMove,
         CheckBeleagueredCastleState, 48, DealCastleCard),
    Rows(kStreetsVariant, 380, 350, DrawCastleTable, StreetsAndAlleysFindMove,
         CheckStreetsAndAlleysState, 52, DealCastleCard),
    Rows(kFortressVariant, 300, 335, DrawFortressTable, FortressFindMove, CheckFortressState, 52,
         DealFortressCard),
};

// A card is lifted with every card to its right.
void Lift(int x, int y) {
  TForm1& f = *Form1;
  const Castle& k = CurrentCastle();
  f.PickFlag = f.PickRow = f.PickIndex = 0;
  for (int r = 0; r < k.rows; ++r) {
    const int n = RowLength(r);
    for (int s = n - 1; s >= 0; --s) {
      if (f.RowFaceUp[r][s] != 1) continue;
      const int cx = SlotX(k, r, s, n);
      if (!PointInRect(x, y, cx, RowY(k, r), cx + 53, RowY(k, r) + 67)) continue;
      f.PickFlag = s == n - 1 ? 1 : 0;
      for (int i = s; i < n; ++i) {
        f.WorkArray1[i - s] = f.CardRows[r][i];
        f.WorkArray2[i - s] = 1;
        f.CardRows[r][i] = NoCard;
        f.RowFaceUp[r][i] = 0;
      }
      f.PickRow = r;
      f.PickIndex = s;
      f.PhaseStep = PlayHolding;
      return;
    }
  }
}

// The mouse-down serves the three games.
void CastleMouseDown(int x, int y) {
  SolitaireDragDown(kGames[CurrentCastle().variant], x, y, Lift);
}

void ClearHeld() {
  for (int i = 0; i < 52; ++i) {
    Form1->WorkArray1[i] = NoCard;
    Form1->WorkArray2[i] = 0;
  }
}

// Puts the held run at the end of row `r`, face up.
void AppendHeld(int r) {
  int n = RowLength(r);
  for (int i = 0; i < 52 && Form1->WorkArray1[i] != NoCard; ++i, ++n) {
    Form1->CardRows[r][n] = Form1->WorkArray1[i];
    Form1->RowFaceUp[r][n] = 1;
  }
}

bool DropOnRow(const Castle& k, int x, int y) {
  TForm1& f = *Form1;
  const int grabbed = f.WorkArray1[0];
  for (int r = 0; r < k.rows; ++r) {
    const int n = RowLength(r);
    const int cx = n == 0 ? RowStartX(k, r) : SlotX(k, r, n - 1, n);
    f.RowCounts[r] = n;
    f.RowRects[r] = HitRect{cx, RowY(k, r), cx + 53, RowY(k, r) + 67};
  }
  for (int r = 0; r < k.rows; ++r) {
    // Releasing a run over its own row puts it back; that is no move.
    if (r == f.PickRow) continue;
    if (!PointInRect(x, y, f.RowRects[r])) continue;
    const int n = f.RowCounts[r];
    const bool takes = n == 0 ? CardRank(grabbed) == RankKing
                              : f.RowFaceUp[r][n - 1] == 1 && RowTakes(k, f.CardRows[r][n - 1], grabbed);
    if (!takes) continue;
    AppendHeld(r);
    if (k.fortress) CountRowMove(grabbed);
    return true;
  }
  return false;
}

void CastleMouseUp(const Castle& k, int x, int y) {
  TForm1& f = *Form1;
  if (!SolitaireHolds(f.WorkArray1[0])) return;
  bool placed = false;
  if (f.PickFlag == 1) {
    const int i = FoundationFor(f.WorkArray1[0]);
    if (i >= 0) {
      f.Foundations[i] = f.WorkArray1[0];
      placed = true;
    }
  }
  if (!placed) placed = DropOnRow(k, x, y);
  if (!placed) {
    for (int i = 0; i < 52 && f.WorkArray1[i] != NoCard; ++i) {
      f.CardRows[f.PickRow][f.PickIndex + i] = f.WorkArray1[i];
      f.RowFaceUp[f.PickRow][f.PickIndex + i] = 1;
    }
  } else if (f.PickIndex > 0) {
    f.RowFaceUp[f.PickRow][f.PickIndex - 1] = 1;
  }
  ClearHeld();
  SolitaireMoved();
}

}  // namespace

// ---- Beleaguered Castle ----

SOLITAIRE_VERBS(BeleagueredCastle, kGames[kBeleaguered]);
void BeleagueredCastleMouseDown(int x, int y) { CastleMouseDown(x, y); }
void BeleagueredCastleMouseMove(int x, int y) {
  SolitaireDragMove(kGames[CurrentCastle().variant], x, y);
}
void BeleagueredCastleMouseUp(int x, int y) { CastleMouseUp(kCastle, x, y); }
int BeleagueredCastleFindMove(int mode) { return FindMove(kCastle, mode); }

// ---- Streets and Alleys ----

SOLITAIRE_VERBS(StreetsAndAlleys, kGames[kStreetsVariant]);
void StreetsAndAlleysMouseUp(int x, int y) { CastleMouseUp(kStreets, x, y); }
int CheckStreetsAndAlleysState() { return CastleState(kStreets); }

// ---- Fortress ----

SOLITAIRE_VERBS(Fortress, kGames[kFortressVariant]);
void FortressMouseDown(int x, int y) { CastleMouseDown(x, y); }
void FortressMouseUp(int x, int y) { CastleMouseUp(kFortress, x, y); }

// Hints mark a move without making it, so only moves made count towards the
// repetition limit.
int FortressFindMove(int mode) { return FindMove(kFortress, mode); }

int CheckFortressState() {
  const Castle& k = kFortress;
  if (AllKings()) return 2;
  ShowUncovered(k);
  if (FoundationMove(k).kind != NoMove) return 1;
  if (Form1->PlayCounter >= 4) return 0;
  if (KingToEmptyRow(k).kind != NoMove) return 1;
  if (FortressRowMove(k, true).kind != NoMove || FortressRowMove(k, false).kind != NoMove) return 1;
  return 0;
}
