// Gaps (game 8): four rows of thirteen with the aces taken out; a card goes
// into the gap after its predecessor of the same suit, a two into a gap in
// the first column. When every gap is dead the layout is re-shuffled, up to
// three times, and dealt again in a phase of its own.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kRaised = 8;  // AuxRows 8..11: selection flags of layout row r
constexpr int kHints = 12;  // AuxRows 12..15: hint flags
constexpr int kReShuffles = 3;
// The deal and the re-deal: steps 0 to 51 one place each, then pauses of 20
// ticks, four after the deal and six after a re-shuffle; at the last one
// the layout opens.
constexpr int DealSteps = 52;
constexpr int OpenAfterDeal = DealSteps + 3;
constexpr int OpenAfterReDeal = DealSteps + 5;

int& Slot(int r, int c) { return F().AuxRows[r][c]; }
bool IsGap(int r, int c) { return Slot(r, c) == NoCard; }
int SlotX(int c) { return 20 + 41 * c; }
int SlotY(int r) { return 30 + 80 * r; }

bool IsDead(int r, int c) {
  if (c == 0 || !IsGap(r, c)) return false;
  return IsGap(r, c - 1) || CardRank(Slot(r, c - 1)) == RankKing;
}

int DeadGaps() {
  int n = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c < 13; ++c) n += IsDead(r, c) ? 1 : 0;
  return n;
}

void GapsDealCard(int i) {
  const int r = i / 13, c = i % 13;
  if (!IsGap(r, c)) DrawCard(Slot(r, c), SlotX(c), SlotY(r), 0, 0, F().AuxRows[kRaised + r][c]);
  F().BackBufferDirty = 1;
}

void DrawGaps() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 13; ++c)
      if (!IsGap(r, c))
        DrawCard(Slot(r, c), SlotX(c), SlotY(r), F().AuxRows[kHints + r][c], 0,
                 F().AuxRows[kRaised + r][c]);
  F().BackBufferDirty = 1;
}

void DrawGapsTable() {
  RedrawTable();
  DrawGaps();
}

void DrawHeldCard(int x, int y) { DrawCard(F().HeldCard, x, y, 0, 0, 0); }

int GapsState() {
  int inPlace = 0;
  for (int r = 0; r < 4; ++r) {
    if (IsGap(r, 0)) continue;
    const int suit = CardSuit(Slot(r, 0));
    for (int c = 0; c < 12; ++c)
      if (!IsGap(r, c) && CardSuit(Slot(r, c)) == suit && CardRank(Slot(r, c)) == RankTwo + c)
        ++inPlace;
  }
  if (inPlace == 48) return 2;
  return DeadGaps() == 4 ? 0 : 1;
}

// Where the card is in the layout: row * 13 + column, or -1.
int FindCard(int card, int fromColumn) {
  for (int r = 0; r < 4; ++r)
    for (int c = fromColumn; c < 13; ++c)
      if (Slot(r, c) == card) return r * 13 + c;
  return -1;
}

void MoveOrMark(int from, int r, int c, int mode) {
  if (mode == 1) {
    F().AuxRows[kHints + from / 13][from % 13] = 1;
  } else {
    Slot(r, c) = Slot(from / 13, from % 13);
    Slot(from / 13, from % 13) = NoCard;
  }
}

int GapsFindMove(int mode) {
  int ranked = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 12; ++c)
      if (!IsGap(r, c) && CardRank(Slot(r, c)) == RankTwo + c) ++ranked;
  if (ranked == 48) return 2;
  if (DeadGaps() == 4) return 0;
  for (int r = 0; r < 4; ++r) {
    if (!IsGap(r, 0)) continue;
    for (int i = 0; i < 52; ++i) {
      const int rr = i / 13, cc = i % 13;
      if (cc == 0 || IsGap(rr, cc) || CardRank(Slot(rr, cc)) != RankTwo) continue;
      MoveOrMark(i, r, 0, mode);
      return 1;
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c < 13; ++c) {
      if (!IsGap(r, c) || IsGap(r, c - 1) || CardRank(Slot(r, c - 1)) == RankKing) continue;
      const int from = FindCard(SuitCardAbove(Slot(r, c - 1)), 0);
      if (from < 0) continue;
      MoveOrMark(from, r, c, mode);
      return 1;
    }
  return 0;
}

void RemoveAces() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 13; ++c)
      if (!IsGap(r, c) && CardRank(Slot(r, c)) == RankAce) Slot(r, c) = NoCard;
}

void ClearFlags() {
  for (int r = kRaised; r < kHints + 4; ++r)
    for (int c = 0; c < 53; ++c) F().AuxRows[r][c] = 0;
}

void SetUp(const SolitaireGame&) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 13; ++c) Slot(r, c) = NoCard;
  ClearFlags();
  F().HeldCard = NoCard;
  RedrawTable();
  DrawStock52(410, 30, 0);
}

// The layout is still empty when the deal is counted, so the counted deal
// shows only the table.
void LayOut(const SolitaireGame&) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 13; ++c) Slot(r, c) = PopCard52(F().Deck);
}

// The deal, the end check and the re-deal are the game's own.
void Deal(const SolitaireGame&);
void CheckEnd(const SolitaireGame&);
void ReDeal(const SolitaireGame&);
const SolitaireGame kGame{.HintX = 380, .HintY = 350, .LowBanners = true, .DragGame = true,
                          .DrawTable = DrawGapsTable, .DrawHeld = DrawHeldCard,
                          .FindMove = GapsFindMove, .EndTest = GapsState, .Redeals = kReShuffles,
                          .SetUp = SetUp, .LayOut = LayOut, .AutoPlayRedraws = false,
                          .OwnDeal = Deal, .OwnCheckEnd = CheckEnd, .OwnPhase = ReDeal};

// The aces out, the layout shown, and the end test decides how play goes on.
void OpenLayout() {
  TForm1& f = F();
  f.Dragging = 0;
  RemoveAces();
  RedrawTable();
  DrawGaps();
  PlaySoundEffect(SoundCard);
  f.MoveResult = GapsState();
  f.PhaseStep = 0;
  if (f.MoveResult == 0) {
    f.Phase = PhaseCheckEnd;
    f.PhaseStep = CheckStuck;
  } else {
    SolitaireSettle(f.MoveResult);
  }
}

// The pauses after a deal, up to `lastStep`, where the layout opens.
void PauseThenOpen(int lastStep) {
  SetTickDelay(20);
  if (F().PhaseStep >= lastStep)
    OpenLayout();
  else
    F().PhaseStep += 1;
}

void Deal(const SolitaireGame&) {
  TForm1& f = F();
  if (f.PhaseStep >= DealSteps) return PauseThenOpen(OpenAfterDeal);
  if (f.PhaseStep == 0) RedrawTable();
  GapsDealCard(f.PhaseStep);
  f.PhaseStep += 1;
  PlaySoundEffect(SoundCard);
  SetTickDelay(7);
}

void ReDeal(const SolitaireGame&) {
  TForm1& f = F();
  if (f.PhaseStep >= DealSteps) return PauseThenOpen(OpenAfterReDeal);
  const int r = f.PhaseStep / 13, c = f.PhaseStep % 13;
  if (IsGap(r, c)) {
    Slot(r, c) = PopCard52(f.Deck);
    PlaySoundEffect(SoundCard);
    DrawGaps();
  }
  SetTickDelay(7);
  f.PhaseStep += 1;
}

// Gathers every card but the run from the two at the start of each row,
// adds the aces and shuffles them for the re-deal.
void ReShuffle() {
  TForm1& f = F();
  SetTickDelay(120);
  StandWindowText(190, 337, 24, 0xFFFF00, "Re-Shuffle !!", Stand::UntilNextStep);
  for (int i = 0; i < 53; ++i) f.Deck[i] = NoCard;
  int n = 0;
  for (int r = 0; r < 4; ++r) {
    int keep = 0;
    if (!IsGap(r, 0) && CardRank(Slot(r, 0)) == RankTwo)
      while (keep < 13 && Slot(r, keep) == Slot(r, 0) + keep) ++keep;
    for (int c = keep; c < 13; ++c) {
      f.Deck[n++] = Slot(r, c);
      Slot(r, c) = NoCard;
    }
  }
  CompactCards52(f.Deck);
  for (int s = 0; s < 4; ++s) f.Deck[48 + s] = MakeCard(s, RankAce);
  ShuffleDeck52();
  CutDeck52();
  CompactCards52(f.Deck);
  f.RedealsLeft -= 1;
  f.PhaseStep = CheckReShuffled;
}

void CheckEnd(const SolitaireGame&) {
  TForm1& f = F();
  switch (f.PhaseStep) {
    case CheckTest:
      f.MoveResult = GapsState();
      if (f.MoveResult == 0) {
        f.PhaseStep = CheckStuck;
      } else {
        SolitaireCheckEnd(kGame);
      }
      break;
    case CheckStuck:
      if (f.RedealsLeft < 1) {
        SolitaireSettle(0);
      } else {
        ReShuffle();
      }
      break;
    default:
      SetTickDelay(60);
      RedrawTable();
      DrawGaps();
      f.PhaseStep = 0;
      f.Phase = PhaseGame8;
      break;
  }
}

}  // namespace

SOLITAIRE_VERBS(Gaps, kGame);

void GapsMouseDown(int x, int y) {
  TForm1& f = F();
  if (f.Phase != PhasePlay || f.PhaseStep != PlayFree) return;
  f.PickRow = f.PickIndex = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 13; ++c) {
      if (IsGap(r, c) || !PointInRect(x, y, SlotX(c), SlotY(r), SlotX(c) + 53, SlotY(r) + 67))
        continue;
      f.HeldCard = Slot(r, c);
      Slot(r, c) = NoCard;
      f.PickRow = r;
      f.PickIndex = c;
      f.PhaseStep = PlayHolding;
      SolitaireDragStart(kGame, x, y);
      return;
    }
}

void GapsMouseMove(int x, int y) { SolitaireDragMove(kGame, x, y); }

void GapsMouseUp(int x, int y) {
  TForm1& f = F();
  if (!SolitaireHolds(f.HeldCard)) return;
  const int held = f.HeldCard;
  int target = -1;
  if (CardRank(held) == RankTwo)
    for (int r = 0; r < 4 && target < 0; ++r)
      if (IsGap(r, 0) && PointInRect(x, y, SlotX(0), SlotY(r), SlotX(0) + 53, SlotY(r) + 67))
        target = r * 13;
  // Wherever it is released, the card goes into the first gap that takes it.
  for (int i = 0; i < 52 && target < 0; ++i) {
    const int r = i / 13, c = i % 13;
    if (!IsGap(r, c)) continue;
    const bool takes = c == 0 ? CardRank(held) == RankTwo
                              : !IsGap(r, c - 1) && SuitCardAbove(Slot(r, c - 1)) == held;
    if (takes) target = i;
  }
  if (target < 0) target = f.PickRow * 13 + f.PickIndex;
  Slot(target / 13, target % 13) = held;
  f.HeldCard = NoCard;
  SolitaireMoved();
}

