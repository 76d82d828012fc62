// The rummy table of games 68 and 69: meld area, flags, meld test, lay-off
// and the turn machine (see rummy.h).
#include "games/four_player/rummy/rummy.h"

#include <algorithm>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/common/rummy_melds.h"

namespace {

// Runs the play and resolve phases one small step per idle tick: each step does its work on the
// shared form F(), then names its successor in PhaseStep. The computer's decisions pass between
// steps through that form, ScratchC and ScratchE holding the chosen meld group by hand slot and
// MoveResult the kind of row for a lay-off, so the hand must not be re-sorted in between. The
// human's clicks enter through RummyMouseDown and set the same PhaseStep values. Cards leave a
// hand through MeldMarked, LayOff or DiscardSlot, and rows and hands are sorted to keep their
// cards packed at the front.
constexpr int MeldAreaSize = MeldRowCount * MeldRowSlots;
constexpr int MatchPoints = 100;

// The meld area's three tables lie one after another in RummyScratch; the
// four flag arrays in RummyScratch2.
static_assert(sizeof(TForm1::RummyScratch) / sizeof(int32_t) == 3 * MeldAreaSize);
// The accessors below find each array by offset alone, so a changed seat or row count must stop
// the build here rather than let one array run into the next.
static_assert(sizeof(TForm1::RummyScratch2) / sizeof(int32_t) == 4 * SeatCount);

bool AnyDeclared() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (RummyDeclared()[seat] != 0) return true;
  return false;
}

bool AnyHandEmpty() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (HandCount(seat) == 0) return true;
  return false;
}

// Two rows a seat give 8 rows in play, five give all 20, so loops bounded by this stay inside the
// meld area.
int RowsInPlay(const RummyGame& g) { return g.RowsPerSeat * SeatCount; }

void ClearMarks(int seat) {
  std::fill(std::begin(F().RowRaised[seat]), std::end(F().RowRaised[seat]), 0);
}

// Card, face and mark are parallel entries of one slot and must move together, or a mark would end
// up on another card.
void SwapSlots(int seat, int a, int b) {
  TForm1& f = F();
  std::swap(f.CardRows[seat][a], f.CardRows[seat][b]);
  std::swap(f.RowFaceUp[seat][a], f.RowFaceUp[seat][b]);
  std::swap(f.RowRaised[seat][a], f.RowRaised[seat][b]);
}

// The card the evaluator leaves last is thrown, or the one before it when
// the last was just taken from the pile.
void DiscardLast(int seat, int n) {
  const int32_t* hand = F().CardRows[seat];
  // Needs a packed hand, its cards in slots 0 to n-1. With n = 5 and the card in slot 4 just
  // taken, slot 3 is thrown; a single card goes even if it was just taken.
  if (n > 0) DiscardSlot(seat, hand[n - 1] == F().LeadSuit && n >= 2 ? n - 2 : n - 1);
  F().PhaseStep = RummyTurnOver;
}

// RummyMeldOrDiscard for a computer seat (and the human's in auto-play).
void ComputerMeldStep(const RummyGame& g) {
  TForm1& f = F();
  const int seat = f.Turn;
  int32_t* hand = f.CardRows[seat];
  ClearMarks(seat);
  // Packs the cards into slots 0 to n-1, which all the indexing with n below relies on.
  SortHand(seat);
  const int n = HandCount(seat);
  if (n == 1) {
    SetTickDelay(5);
    DiscardSlot(seat, 0);
    f.PhaseStep = RummyTurnOver;
    return;
  }
  // With two or three cards the evaluator is not asked: the seat lays one off if it can, otherwise
  // throws.
  if (n < 4) {
    if (ChooseLayOff(g, seat, n, g.LoneSevens)) return;
    // An empty hand has nothing to throw: the hand is over.
    if (n > 0) DiscardSlot(seat, hand[0] == f.LeadSuit ? 1 : 0);
    f.PhaseStep = RummyTurnOver;
    return;
  }
  // Comes after the sort because its results in the scratch arrays are read by hand slot, both
  // here and in ComputerMeld.
  const int d = RummyArrangeMelds(seat, n, g.Variant);
  // Size of the first meld group. A lone seven adds 8 instead of 1, so it passes the test for
  // three cards below and also fails Seven Bridge's "group < 7" condition for holding back.
  int group = 0;
  for (int i = 0; i < RummyHandSlots; ++i) {
    if (f.ScratchE[i] != 1) continue;
    // A seven standing alone is a whole meld, as good as a long one.
    group += g.LoneSevens && f.ScratchD[i] == 99 ? RummyHandSlots : 1;
  }
  if (d == 0 && n == RummyHandSlots) {
    PlaySoundEffect(SoundScore);
    RummyDiscarded()[seat] = 1;
    // The card just taken may not go back, so the one before it is thrown; the declared flag stays
    // off on this path and the hand is not ended by a declaration.
    if (hand[n - 1] == f.LeadSuit) {
      DiscardSlot(seat, n - 2);
    } else {
      DiscardSlot(seat, n - 1);
      RummyDeclared()[seat] = 1;
      g.Call(seat, g.DeclareText);
      SetTickDelay(90);
    }
    f.PhaseStep = RummyTurnOver;
    return;
  }
  // All of it melds but it is not a full hand: one group goes down, and the way through
  // RummyAfterMeld and RummyBackToMeld returns here to evaluate what is left.
  if (d == 0) {
    if (group < 3) {
      DiscardLast(seat, n);
    } else {
      SetTickDelay(5);
      f.PhaseStep = RummyFirstMeld;
    }
    return;
  }
  // HoldsBack is called without a null test, so each game must supply it; it is asked only about
  // groups of three or more.
  if (group >= 3 && !g.HoldsBack(seat, n, group)) {
    SetTickDelay(5);
    f.PhaseStep = RummyFirstMeld;
    return;
  }
  // Reached when the seat holds back and also when it has no group of three. A true result must
  // have set PhaseStep already, as nothing is set here.
  if (g.LaysOffWhileHolding && g.LaysOffWhileHolding(seat, n)) return;
  DiscardLast(seat, n);
}

// RummyFirstMeld: the first meld group the evaluator found goes down.
void ComputerMeld(const RummyGame& g) {
  TForm1& f = F();
  const int seat = f.Turn;
  const int row = FreeMeldRow(g, seat);
  // ScratchE was filled in an earlier step, so only marks that still lie on a real card are
  // counted.
  int marked = 0;
  for (int i = 0; i < RummyHandSlots; ++i)
    marked += f.ScratchE[i] == 1 && IsPlainCard(f.CardRows[seat][i]) ? 1 : 0;
  if (row < 0 || marked == 0) {
    // Every row of the seat is taken: it throws a card instead, and no row
    // is ever laid over.
    DiscardLast(seat, HandCount(seat));
    return;
  }
  // Stays set through the redraw in RummyAfterMeld, which then clears it.
  RummyMelded()[seat] = 1;
  SetTickDelay(90);
  PlaySoundEffect(SoundCall);
  g.Call(seat, "MELD");
  // MeldMarked takes every raised slot, so a leftover mark would carry a stray card into the meld.
  ClearMarks(seat);
  int32_t kind = 0;
  for (int i = 0; i < RummyHandSlots; ++i) {
    if (f.ScratchE[i] != 1 || !IsPlainCard(f.CardRows[seat][i])) continue;
    f.RowRaised[seat][i] = 1;
    // The first marked card decides for the whole group: a nonzero ScratchC means a set, zero a
    // run. ChooseLayOff zeroes ScratchC so that a lone seven goes down as a run.
    if (kind == 0) kind = f.ScratchC[i] != 0 ? MeldSet : MeldRun;
  }
  MeldMarked(seat, RummyHandSlots, row, kind, NoCard);
  f.PhaseStep = RummyAfterMeld;
}

// RummyLayOffLast: the card the computer chose (its last) goes onto its row.
void ComputerLayOff(const RummyGame& g) {
  TForm1& f = F();
  const int seat = f.Turn;
  const int n = HandCount(seat);
  if (n > 0) {
    int32_t* hand = f.CardRows[seat];
    // ChooseLayOff put the card in the last occupied slot; it is found again by walking down from
    // slot 7.
    int last = RummyHandSlots - 1;
    while (last > 0 && hand[last] == NoCard) --last;
    // Only the kind of row was remembered, not its number, so the row is looked up again. If none
    // fits, the card stays in the hand.
    const int row = FirstFit(g, hand[last], f.MoveResult == MeldRun ? MeldRun : MeldSet);
    if (row >= 0) {
      LayOff(row, hand[last]);
      hand[last] = NoCard;
      f.RowRaised[seat][last] = 0;
    }
  }
  // RummyAfterDraw branches on MoveResult, so no old row kind may be left in it.
  f.MoveResult = 0;
  f.PhaseStep = RummyAfterMeld;
}

void EndOfTurn(const RummyGame& g) {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  // After a declaration the cards keep the order they have instead of being sorted again.
  if (!AnyDeclared()) SortHand(f.Turn);
  RummyRedraw(g);
  // Cleared after the redraw, which still shows the discard flag, and before TurnEnd, which may
  // change Turn and so the seat this index means.
  RummyDiscarded()[f.Turn] = 0;
  g.TurnEnd();
}

void PlayStep(const RummyGame& g) {
  TForm1& f = F();
  // The default pace; a step that wants another delay sets it afterwards and so overrides this
  // one.
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case RummyCheckOver:
      // Seven Bridge reads zero here as "Chow not yet offered" when the human comes to draw.
      f.PlayCounter = 0;
      if (AnyHandEmpty() || AnyDeclared()) {
        f.Phase = PhaseResolve;
        f.PhaseStep = RummyScore;
      } else {
        f.PhaseStep = RummyDraw;
      }
      break;
    case RummyDraw:
      g.Draw();
      break;
    case RummyAfterDraw:
      PlaySoundEffect(SoundCard);
      RummyRedraw(g);
      // Draw leaves a row kind in MoveResult when the card taken is to be laid off at once; any
      // other value leads to the ordinary meld step.
      f.PhaseStep =
          f.MoveResult == MeldSet || f.MoveResult == MeldRun ? RummyLayOffLast : RummyMeldOrDiscard;
      break;
    case RummyMeldOrDiscard:
      if (FourPlayerComputerPlays(f.Turn)) {
        ComputerMeldStep(g);
      } else if (HandCount(HumanSeat) == 0) {
        f.PhaseStep = RummyTurnOver;  // a claim took his last cards: nothing to throw
      } else {
        // PhaseStep is left as it is, so the step repeats until a click in RummyMouseDown moves it
        // on.
        FourPlayerAwaitHuman();
        RummyRedraw(g);
      }
      break;
    case RummyTurnOver:
      EndOfTurn(g);
      break;
    case RummyNextTurn:
      RummyRedraw(g);
      f.PhaseStep = RummyCheckOver;
      break;
    case RummyLayOffLast:
      ComputerLayOff(g);
      break;
    case RummyAfterMeld:
      PlaySoundEffect(SoundCard);
      RummyRedraw(g);
      RummyMelded()[f.Turn] = 0;
      f.PhaseStep = RummyBackToMeld;
      break;
    case RummyFirstMeld:
      ComputerMeld(g);
      break;
    // Refuse also comes here, which is how the human gets back to his move after a rejected click.
    case RummyBackToMeld:
      RummyRedraw(g);
      f.PhaseStep = RummyMeldOrDiscard;
      break;
    default:
      if (g.OwnStep) g.OwnStep();
      break;
  }
}

// The winner takes the points of every hand that has not declared, twice
// over for a declaration.
void ScoreHand(const RummyGame& g) {
  TForm1& f = F();
  // A declaration is looked for before an empty hand, so it wins when both exist; within each
  // search the lowest seat is taken.
  int winner = -1;
  for (int seat = 0; seat < SeatCount && winner < 0; ++seat)
    if (RummyDeclared()[seat] != 0) winner = seat;
  for (int seat = 0; seat < SeatCount && winner < 0; ++seat)
    if (HandCount(seat) == 0) winner = seat;
  if (winner < 0) return;
  int32_t sum = 0;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (RummyDeclared()[seat] != 0) continue;
    for (int s = 0; s < RummyHandSlots; ++s)
      sum += RummyCardPoints(f.CardRows[seat][s], g.Variant);
  }
  // If the undeclared hands add up to 55 points, a winner who declared gets 110 and one who merely
  // emptied his hand 55.
  f.Scores[winner] += RummyDeclared()[winner] != 0 ? 2 * sum : sum;
  // Turn carries the winner to RummyShowHands, which reads it for the portraits.
  f.Turn = winner;
}

void ResolveStep(const RummyGame& g) {
  TForm1& f = F();
  SetTickDelay(30);
  switch (f.PhaseStep) {
    case RummyScore:
      // Scoring has a step of its own because it adds to Scores: run twice, it would count the
      // hand twice.
      ScoreHand(g);
      f.PhaseStep = RummyShowHands;
      break;
    case RummyShowHands: {
      for (int seat = 0; seat < HumanSeat; ++seat)
        for (int s = 0; s < RummyHandSlots; ++s) f.RowFaceUp[seat][s] = 1;
      SetTickDelay(60);
      const int w = f.Turn;
      // These are the three computer portraits; when the human wins, all of them show as beaten.
      auto row = [w](int seat) {
        return w != HumanSeat && seat == w ? PortraitWinner : PortraitBeaten;
      };
      FourPlayerRedraw(*g.Table, w, row(0), row(1), row(2));
      f.LeadSuit = NoCard;
      bool over = false;
      // Any seat can end the match: one on 96 that gains 8 stands at 104 and is over the limit of
      // 100.
      for (int32_t s : f.Scores) over = over || s >= MatchPoints;
      if (over)
        f.PhaseStep = RummyMatchOver;
      else
        FourPlayerDealOver(DealEndSound::Score, 60);
      break;
    }
    case RummyMatchOver:
      SetTickDelay(60);
      FourPlayerEndTest(*g.Table, f.Scores);
      break;
    default:
      break;
  }
}

// ---- the human's RummyMeldOrDiscard ----

// A refused click: the message stands until his next one.
void Refuse(const RummyGame& g, int x, const char* text, int points = 18) {
  WriteCaption(x, g.MessageY, points, text, Stand::UntilInput);
  SetTickDelay(60);
  // The selection is not cleared, so he can correct it instead of marking his cards again.
  F().PhaseStep = RummyBackToMeld;
}

void HumanDiscard(const RummyGame& g, int selected, int slot, int n) {
  TForm1& f = F();
  // Must come before the hand is indexed, since slot is -1 when nothing is selected.
  if (selected != 1) {
    Refuse(g, 120, "不要カードを１枚選択して下さい。");
    return;
  }
  // His last card always goes, even the one just taken: otherwise a hand
  // left with it alone could do nothing at all.
  if (f.CardRows[HumanSeat][slot] == f.LeadSuit && n > 1) {
    Refuse(g, 120, "捨て札はすぐに捨てられません。");
    return;
  }
  SetTickDelay(1);
  ClearMarks(HumanSeat);
  DiscardSlot(HumanSeat, slot);
  // The declare button only set the flag; the claim is tested here, once the eighth card has gone.
  if (RummyDeclared()[HumanSeat] != 0) {
    SortHand(HumanSeat);
    // The sort packs the seven remaining cards to the front, so exactly those are counted. With
    // any deadwood the flag is withdrawn and the turn ends like an ordinary one.
    if (RummyCountDeadwood(HumanSeat, RummyHandSlots - 1, g.Variant) == 0) {
      PlaySoundEffect(SoundScore);
      WriteCaption(180, 330, 48, "RUMMY", Stand::UntilNextStep);
      SetTickDelay(90);
    } else {
      RummyDeclared()[HumanSeat] = 0;
    }
  }
  f.PhaseStep = RummyTurnOver;
}

void HumanMeld(const RummyGame& g, int selected, int n) {
  TForm1& f = F();
  // One card must remain to be thrown: three cards all selected are refused even when they form a
  // meld.
  if (selected == n) {
    Refuse(g, 70, "捨て札を１枚残しておいて下さい。");
    return;
  }
  if (selected < g.MeldMinimum) {
    Refuse(g, 70, g.TooFewText, g.TooFewPoints);
    return;
  }
  int32_t candidate[RummyHandSlots];
  int k = 0;
  for (int s = 0; s < RummyHandSlots; ++s)
    if (f.RowRaised[HumanSeat][s] != 0 && IsPlainCard(f.CardRows[HumanSeat][s]))
      candidate[k++] = f.CardRows[HumanSeat][s];
  const int kind = RummyMeldKind(candidate, k, g.Variant);
  const int row = FreeMeldRow(g, HumanSeat);
  // A valid meld with no free row left is refused with this same message.
  if (kind == 0 || row < 0) {
    Refuse(g, 70, "役になっていません。");
    return;
  }
  RummyMelded()[HumanSeat] = 1;
  // Laying a meld withdraws a declaration made earlier in the turn.
  RummyDeclared()[HumanSeat] = 0;
  SetTickDelay(90);
  PlaySoundEffect(SoundCall);
  g.Call(HumanSeat, "MELD");
  MeldMarked(HumanSeat, RummyHandSlots, row, kind, NoCard);
  f.MoveResult = 0;
  f.PhaseStep = RummyAfterMeld;
}

// A click on a meld row with one card selected: true when a row was hit.
bool HumanLayOff(const RummyGame& g, int x, int y, int slot) {
  TForm1& f = F();
  // Rows are drawn in rising order and may overlap, so the search runs downwards to hit the one on
  // top first.
  for (int row = RowsInPlay(g) - 1; row >= 0; --row) {
    const int c = MeldRowCards(row);
    if (c == 0) continue;
    int left = 0, top = 0;
    g.RowOrigin(row, left, top);
    // Each card shows 11 pixels and the last its full 53: three cards make a row 75 wide and 67
    // high.
    if (!PointInRect(x, y, left, top, left + 11 * (c - 1) + 53, top + 67)) continue;
    const CardCode card = f.CardRows[HumanSeat][slot];
    ClearMarks(HumanSeat);
    // Tested first because LayOff does not check the fit. A card that does not fit loses its mark,
    // and the click still counts as used.
    if (FitsRow(g, row, card)) {
      LayOff(row, card);
      f.CardRows[HumanSeat][slot] = NoCard;
      f.MoveResult = 0;
      SetTickDelay(1);
      f.PhaseStep = RummyAfterMeld;
    } else {
      RummyRedraw(g);
    }
    return true;
  }
  return false;
}

}  // namespace

// ---- the meld area and the flags ----

int32_t* MeldRow(int row) { return F().RummyScratch + row * MeldRowSlots; }
// Each table takes 20 * 13 = 260 entries: row 3 has its cards at 39, its face flags at 299 and its
// kinds at 559.
int32_t* MeldRowFaceUp(int row) { return F().RummyScratch + MeldAreaSize + row * MeldRowSlots; }
int32_t* MeldRowKinds(int row) {
  return F().RummyScratch + 2 * MeldAreaSize + row * MeldRowSlots;
}

void ClearMeldArea() {
  for (int row = 0; row < MeldRowCount; ++row) {
    std::fill(MeldRow(row), MeldRow(row) + MeldRowSlots, NoCard);
    std::fill(MeldRowFaceUp(row), MeldRowFaceUp(row) + MeldRowSlots, 1);
    std::fill(MeldRowKinds(row), MeldRowKinds(row) + MeldRowSlots, 0);
  }
}

int MeldRowCards(int row) { return CardsIn(MeldRow(row), MeldRowSlots); }

int32_t* RummyDiscarded() { return F().RummyScratch2; }
int32_t* RummyMelded() { return F().RummyScratch2 + SeatCount; }
int32_t* RummyDeclared() { return F().RummyScratch2 + 2 * SeatCount; }
int32_t* RummyPassed() { return F().RummyScratch2 + 3 * SeatCount; }

void ClearRummyFlags() {
  std::fill(std::begin(F().RummyScratch2), std::end(F().RummyScratch2), 0);
}

// ---- the meld test ----

int RummyMeldKind(const int32_t* cards, int n, int variant) {
  // Variant 0 leaves here with fewer than three cards, so the one- and two-card cases below
  // concern sevens in the other variant only.
  if (n <= 0 || n > MeldRowSlots || (variant == 0 && n < 3)) return 0;
  // The sorts always look at two slots: the ones past n hold no card.
  int32_t c[MeldRowSlots], a[MeldRowSlots] = {}, b[MeldRowSlots] = {};
  std::fill(std::begin(c), std::end(c), NoCard);
  for (int i = 0; i < n; ++i) {
    if (!IsPlainCard(cards[i])) return 0;
    c[i] = cards[i];
  }
  SortCardsBySuit(c, a, b, n);
  auto isSeven = [](CardCode x) { return CardRank(x) == RankSeven; };
  if (n == 1) return isSeven(c[0]) ? MeldRun : 0;
  // 6-7 and 7-8 of one suit pass; two sevens do not, as their values are equal.
  if (n == 2) {
    if ((isSeven(c[0]) || isSeven(c[1])) && CardSuit(c[1]) == CardSuit(c[0]) &&
        AceLowValue(c[1]) == AceLowValue(c[0]) + 1)
      return MeldRun;
    return 0;
  }
  // A set has at most four cards; five or more can only be a run.
  bool oneRank = n <= 4;
  for (int i = 1; i < n; ++i) oneRank = oneRank && CardRank(c[i]) == CardRank(c[0]);
  if (oneRank) return MeldSet;
  // Expects the cards already in rising order: each must stand i above the first, as in 4-5-6.
  auto runOf = [&](int (*value)(CardCode)) {
    for (int i = 1; i < n; ++i)
      if (CardSuit(c[i]) != CardSuit(c[0]) || value(c[i]) != value(c[0]) + i) return false;
    return true;
  };
  if (runOf(AceLowValue)) return MeldRun;
  // Q-K-A fails with the ace low; the second sort puts the ace behind the king and the values then
  // rise by one. K-A-2 fails both ways.
  if (variant == 1) {
    SortCardsByRank(c, a, b, n);
    if (runOf(AceHighValue)) return MeldRun;
  }
  return 0;
}

void InsertFront(int32_t* cards, int32_t card, int n) {
  if (n <= 0) return;
  // Runs from the top down so that each card is copied before its slot is overwritten: 4 put
  // before 5-6 gives 4-5-6.
  for (int i = n - 1; i > 0; --i) cards[i] = cards[i - 1];
  cards[0] = card;
}

// ---- pieces of the turn ----

// The first hand card (in hand order) that a row takes: it goes to the last
// slot and step 6 lays it off. With lone sevens, a seven met first is laid
// down as a meld of its own instead (step 8).
bool ChooseLayOff(const RummyGame& g, int seat, int n, bool loneSevens) {
  TForm1& f = F();
  const int32_t* hand = f.CardRows[seat];
  for (int i = 0; i < n; ++i) {
    // Without a free row the seven is tried as a lay-off like any other card.
    if (loneSevens && CardRank(hand[i]) == RankSeven && FreeMeldRow(g, seat) >= 0) {
      // Wipes the evaluator's earlier result, or ComputerMeld would lay those cards along with the
      // seven.
      std::fill(std::begin(f.ScratchC), std::end(f.ScratchC), 0);
      std::fill(std::begin(f.ScratchE), std::end(f.ScratchE), 0);
      f.ScratchE[i] = 1;
      SetTickDelay(5);
      f.PhaseStep = RummyFirstMeld;
      return true;
    }
    // For each card a run is tried before a set, and an earlier card that fits either comes before
    // any later one.
    for (int32_t kind : {MeldRun, MeldSet}) {
      if (FirstFit(g, hand[i], kind) < 0) continue;
      // ComputerLayOff takes whatever lies last, so n must be the true count of a packed hand.
      SwapSlots(seat, i, n - 1);
      f.MoveResult = kind;
      f.PhaseStep = RummyLayOffLast;
      return true;
    }
  }
  return false;
}


void RummyStartMatch() {
  TForm1& f = F();
  ClearRummyFlags();
  f.LeadSuit = NoCard;
  f.TrumpSuit = 0;
  f.PlayCounter = 0;
  f.RedealsLeft = 0;
  f.MoveResult = 0;
  // A new match comes with a fresh deck; after a banner the cards of the
  // last hand stay where they lie until the next deal.
  if (f.Phase == PhaseSetUp) ClearMeldArea();
}

void RummyStartDeal() {
  ClearRummyFlags();
  ClearMeldArea();
  F().LeadSuit = NoCard;
  F().MoveResult = 0;
}

void RummySortDealtHands() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat)
    SortCardsBySuit(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], 52);
}

int HandCount(int seat, int slots) { return CardsIn(F().CardRows[seat], slots); }

int FreeMeldRow(const RummyGame& g, int seat) {
  for (int k = 0; k < g.RowsPerSeat; ++k) {
    const int row = g.RowsPerSeat * seat + k;
    // Slot 0 speaks for the whole row, because rows are sorted after every change. With five rows
    // a seat, seat 2 looks at rows 10 to 14.
    if (MeldRow(row)[0] == NoCard) return row;
  }
  return -1;
}

bool FitsRow(const RummyGame& g, int row, CardCode card) {
  const int c = MeldRowCards(row);
  // An empty row cannot be started by a lay-off, and a full one has no room; this also guarantees
  // space for the extra card in the copy below.
  if (!IsPlainCard(card) || c == 0 || c >= MeldRowSlots) return false;
  const int32_t* cards = MeldRow(row);
  if (MeldRowKinds(row)[0] == MeldSet) return CardRank(cards[0]) == CardRank(card);
  if (MeldRowKinds(row)[0] != MeldRun) return false;
  // The card must make the run longer; a card next to an ace at the wrong
  // end (a two on Q-K-A) would wrap it round.
  int32_t longer[MeldRowSlots];
  std::copy(cards, cards + c, longer);
  longer[c] = card;
  // The whole run is tested again with the new card: an 8 fits 5-6-7, a 9 does not. In variant 1 a
  // lone seven takes its neighbours this way.
  return RummyMeldKind(longer, c + 1, g.Variant) == MeldRun;
}

int FirstFit(const RummyGame& g, CardCode card, int32_t kind) {
  for (int row = 0; row < RowsInPlay(g); ++row)
    if (MeldRowKinds(row)[0] == kind && FitsRow(g, row, card)) return row;
  return -1;
}

void LayOff(int row, CardCode card) {
  if (MeldRow(row)[MeldRowSlots - 1] != NoCard) return;  // a full row drops nothing
  // A row has one kind throughout, so the new card takes over that of slot 0.
  const int32_t kind = MeldRowKinds(row)[0];
  InsertFront(MeldRow(row), card, MeldRowSlots);
  InsertFront(MeldRowKinds(row), kind, MeldRowSlots);
  InsertFront(MeldRowFaceUp(row), 1, MeldRowSlots);
  // The three arrays are shifted alike and sorted together, which keeps each kind and face flag
  // with its card.
  SortCardsBySuit(MeldRow(row), MeldRowFaceUp(row), MeldRowKinds(row), MeldRowSlots);
}

void MeldMarked(int seat, int slots, int row, int32_t kind, CardCode extra) {
  TForm1& f = F();
  int32_t* cards = MeldRow(row);
  int at = MeldRowCards(row);
  auto put = [&](CardCode card) {
    // On a full row the card is not taken and stays in the hand, though its mark is cleared.
    if (at >= MeldRowSlots) return false;
    cards[at] = card;
    MeldRowFaceUp(row)[at] = 1;
    MeldRowKinds(row)[at] = kind;
    ++at;
    return true;
  };
  for (int s = 0; s < slots; ++s) {
    if (f.RowRaised[seat][s] == 0) continue;
    f.RowRaised[seat][s] = 0;
    if (IsPlainCard(f.CardRows[seat][s]) && put(f.CardRows[seat][s]))
      f.CardRows[seat][s] = NoCard;
  }
  if (IsPlainCard(extra)) put(extra);
  // Packs and orders the row, which FreeMeldRow and FitsRow depend on.
  SortCardsBySuit(cards, MeldRowFaceUp(row), MeldRowKinds(row), MeldRowSlots);
}

void DiscardSlot(int seat, int s) {
  TForm1& f = F();
  // A bad slot or an empty one changes nothing, neither pile nor flag; the callers end the turn
  // all the same.
  if (s < 0 || s >= RummyHandSlots || !IsPlainCard(f.CardRows[seat][s])) return;
  PushCard52(f.TablePile, f.CardRows[seat][s]);
  f.CardRows[seat][s] = NoCard;
  f.RowRaised[seat][s] = 0;
  // The thrown card is now the one a later seat may take but not throw straight back. Tests
  // against the old LeadSuit therefore have to come before this call.
  f.LeadSuit = f.TablePile[0];
  RummyDiscarded()[seat] = 1;
}

namespace {
// The discards below the top card, shuffled, become the stock.
void RefillStock() {
  TForm1& f = F();
  // With a single discard there is nothing below the top, so the stock stays empty.
  if (f.TablePile[1] == NoCard) return;
  // The old stock is overwritten, so it must be empty by now. A pile of 20 gives 19 cards to the
  // stock and keeps its top.
  for (int s = 1; s < 52; ++s) {
    f.Deck[s] = f.TablePile[s];
    f.TablePile[s] = NoCard;
  }
  f.Deck[0] = NoCard;
  ShuffleDeck52();
  CutDeck52();
  // Comes last because the shuffle and cut work on the whole deck, empty slots included, and the
  // stock must start at slot 0.
  CompactCards52(f.Deck);
}
}  // namespace

void DrawFromStock(int seat, int slot) {
  TForm1& f = F();
  // Catches a stock that could not be refilled after the previous draw because too few discards
  // lay there.
  if (f.Deck[0] == NoCard) RefillStock();
  const CardCode card = PopCard52(f.Deck);
  // The slot is overwritten, so the caller must name a free one; when no card is to be had it
  // stays unchanged.
  if (IsPlainCard(card)) f.CardRows[seat][slot] = card;
  // Refilled at once, so the next draw and the picture of the stock find cards again.
  if (f.Deck[0] == NoCard) RefillStock();
}

void SortHand(int seat) {
  TForm1& f = F();
  SortCardsBySuit(f.CardRows[seat], f.RowFaceUp[seat], f.RowRaised[seat], RummyHandSlots);
}

// ---- the turn machine ----

bool RummyDrawTable(const RummyGame& g) {
  TForm1& f = F();
  RedrawTable();
  DrawFourHands();
  // The rising order puts later rows on top, and HumanLayOff searches in the opposite order to
  // match.
  for (int row = 0; row < g.RowsPerSeat * SeatCount; ++row) {
    int x = 0, y = 0;
    g.RowOrigin(row, x, y);
    for (int j = 0; j < MeldRowSlots; ++j)
      if (MeldRow(row)[j] != NoCard) DrawCard(MeldRow(row)[j], x + 11 * j, y, 0, 0, 0);
  }
  DrawStock52(g.Table->StockX, g.Table->StockY, 0);
  DrawPileStackTopFace(g.Table->StockX, g.Table->StockY + 90, 0);
  const bool buttons = !FourPlayerDealing();
  if (buttons) {
    DrawButton(LabelPlay, RummyDiscarded()[HumanSeat], g.DiscardButton.Left, g.DiscardButton.Top);
    DrawButton(LabelMeld, RummyMelded()[HumanSeat], g.MeldButton.Left, g.MeldButton.Top);
    DrawButton(g.DeclareLabel, RummyDeclared()[HumanSeat], g.DeclareButton.Left,
               g.DeclareButton.Top);
  }
  f.BackBufferDirty = 1;
  return buttons;
}

void RummyRedraw(const RummyGame& g) {
  const int turn = F().Turn;
  // Only seats 0 to 2 are shown acting; for the human the plain redraw is used.
  if (turn >= 0 && turn < HumanSeat)
    FourPlayerRedrawActing(*g.Table, turn, turn);
  else
    FourPlayerRedraw(*g.Table, turn);
}

bool RummyHumanHoldsCards() { return HandCount(HumanSeat) != 0; }

void RummyIdle(const RummyGame& g) {
  FourPlayerIdle(*g.Table, [&g] { PlayStep(g); }, [&g] { ResolveStep(g); });
}

void RummyMouseDown(const RummyGame& g, int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Phase != PhasePlay) return;
  // Tried before the test of whose turn it is, since a game may take an answer out of turn, as
  // Seven Bridge does for a Pung.
  if (g.OwnClick && g.OwnClick(x, y)) return;
  if (!FourPlayerHumanMayAct(*g.Table) || f.PhaseStep != RummyMeldOrDiscard) return;
  const int n = HandCount(HumanSeat);
  int selected = 0, slot = -1;
  for (int s = 0; s < RummyHandSlots; ++s) {
    if (f.RowRaised[HumanSeat][s] == 0 || !IsPlainCard(f.CardRows[HumanSeat][s])) continue;
    ++selected;
    // Ends as the last selected slot, so it identifies the card only when exactly one is selected.
    slot = s;
  }
  auto in = [x, y](const HitRect& r) { return PointInRect(x, y, r) != 0; };
  if (in(g.DiscardButton)) {
    HumanDiscard(g, selected, slot, n);
    return;
  }
  if (in(g.MeldButton)) {
    HumanMeld(g, selected, n);
    return;
  }
  if (in(g.DeclareButton)) {
    // He declares with all eight cards still in hand; this only raises the flag, and his following
    // discard settles it.
    if (n == RummyHandSlots) {
      RummyDeclared()[HumanSeat] = 1;
      SetTickDelay(1);
      RummyRedraw(g);
    }
    return;
  }
  // At least two cards are needed so that one is left to throw. The rows are tried before the
  // hand, and a click that hits none falls through to selecting a card.
  if (selected == 1 && n >= 2 && n <= g.LayOffHandMax && HumanLayOff(g, x, y, slot)) return;
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0 || s >= RummyHandSlots) return;
  f.RowRaised[HumanSeat][s] = f.RowRaised[HumanSeat][s] != 0 ? 0 : 1;
  RummyRedraw(g);
}
