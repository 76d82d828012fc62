// Same, game 85 (セイム): the 52 cards are dealt into four face-down stocks
// of 13. Each turn every seat turns its top card onto its own up-pile. When
// two up-piles show the same rank a seat may call the pair: a right call
// takes the other's whole up-pile as points, a false one costs the caller
// his top up-card and gives the other a point. The human calls by clicking
// a computer's up-pile within the reaction window, before the computers'
// delayed call; they call only once the window has passed. When the stocks
// are used up every seat adds the cards left on its up-pile; the highest
// tally wins, the human only when strictly above the three computers.
//
// Rows 0 to 3 are the stocks (slot 0 the top, face down), rows 4 to 7 the
// up-piles (slot 0 the card turned last, face up). RowRaised[4 + p][0]
// marks an up-pile in a call being shown. SeatFlags hold the pending call:
// caller, the seat called on, and 1 while it is pending. HandTallies are the
// points; the cards they were scored with lie out of the game in the
// scoring seat's AuxRows row, so that a tally is always the cards it holds
// there until the final count adds the up-pile.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/all_at_once.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/same.h"
#include "games/four_player/table_games.h"

namespace {

constexpr int Slots = 52;
constexpr int UpPileRow = 4;  // + seat
constexpr int Caller = 0, CalledOn = 1, Pending = 2;  // SeatFlags

int32_t* UpPile(int seat) { return F().CardRows[UpPileRow + seat]; }
int32_t* WonCards(int seat) { return F().AuxRows[seat]; }

// While dealing, the stocks fill as fans of backs from the deck.
void DrawTable() { DrawDealOrOwnTable(DrawSameTable); }

// Rows 5 to 7 and the cards scored are this game's own: the frame empties
// rows 0 to 4 only.
void EmptyOwnPlaces() {
  TForm1& f = F();
  for (int r = UpPileRow; r < UpPileRow + SeatCount; ++r) {
    std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
    std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), 1);
    std::fill(std::begin(f.RowRaised[r]), std::end(f.RowRaised[r]), 0);
  }
  for (int seat = 0; seat < SeatCount; ++seat)
    std::fill(std::begin(f.AuxRows[seat]), std::end(f.AuxRows[seat]), NoCard);
  for (int i = 0; i < 3; ++i) f.SeatFlags[i] = 0;
}

// A new match empties them too, so that its fresh deck is the only place a
// card lies; after a banner the finished deal stays on the table until the
// next deal.
void NewMatch(const FourPlayerGame&) { EmptyOwnPlaces(); }

void StartDeal() {
  std::fill(std::begin(F().RowFaceUp[HumanSeat]), std::end(F().RowFaceUp[HumanSeat]), 0);
  EmptyOwnPlaces();
}

const FourPlayerGame kGame = AllAtOnceGame(DrawTable, StartDeal, NewMatch);

void Redraw(int portraits = PortraitAtRest) {
  AllAtOnceRedraw(kGame, portraits, portraits, portraits);
}

bool AnyPair() {
  for (int a = 0; a < SeatCount; ++a)
    for (int b = a + 1; b < SeatCount; ++b)
      if (SameTopRanksEqual(a, b)) return true;
  return false;
}

void TurnCards() {
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode card = PopCard52(F().CardRows[seat]);
    if (card != NoCard) PushCard52(UpPile(seat), card);
  }
  // The human's reaction window: shorter when there is a pair to see.
  SetTickDelay(AnyPair() ? RandomRange(30, 60) : 90);
  PlaySoundEffect(SoundCard);
  Redraw();
  F().PhaseStep = StepComputerCall;
}

// The first pair from a random seat on, then from seat 0; a pair of two
// computers is called by either with even odds, a pair with the human by
// the computer (in auto-play by either).
void ComputerCall() {
  TForm1& f = F();
  SetTickDelay(3);
  const int start = RandomRange(0, 2);
  int caller = -1, other = -1;
  for (int pass = 0; pass < 2 && caller < 0; ++pass) {
    for (int i = pass == 0 ? start : 0; i <= 2 && caller < 0; ++i)
      for (int j = i + 1; j < SeatCount && caller < 0; ++j)
        if (SameTopRanksEqual(i, j)) caller = i, other = j;
  }
  if (caller >= 0 && !(other == HumanSeat && !AutoPlayOn()) && RandomRange(0, 1) == 1)
    std::swap(caller, other);
  if (caller >= 0) {
    f.RowRaised[UpPileRow + caller][0] = 1;
    f.RowRaised[UpPileRow + other][0] = 1;
    f.SeatFlags[Caller] = caller;
    f.SeatFlags[CalledOn] = other;
    f.SeatFlags[Pending] = 1;
  } else {
    f.SeatFlags[Caller] = f.SeatFlags[CalledOn] = f.SeatFlags[Pending] = 0;
  }
  Redraw(PortraitActing);
  if (caller < 0) {
    f.PhaseStep = StepNext;
    return;
  }
  // The drawing just made shows both piles raised.
  f.RowRaised[UpPileRow + caller][0] = 0;
  f.RowRaised[UpPileRow + other][0] = 0;
  f.PhaseStep = StepJudge;
}

void Judge() {
  TForm1& f = F();
  SetTickDelay(90);
  const int caller = f.SeatFlags[Caller], other = f.SeatFlags[CalledOn];
  const int y = 44 + 80 * caller;
  if (f.SeatFlags[Pending] == 1 && SameTopRanksEqual(caller, other)) {
    WriteCaption(240, y, 36, "セイム", Stand::UntilNextStep, CaptionYellow);
    SameTakePile(caller, other);
  } else if (f.SeatFlags[Pending] == 1) {
    WriteCaption(240, y, 36, "セイム エラー", Stand::UntilNextStep, CaptionRed);
    // The caller's top up-card leaves the game as the other's point.
    const CardCode card = PopCard52(UpPile(caller));
    if (card != NoCard) {
      AppendCard(WonCards(other), card);
      f.HandTallies[other] += 1;
    }
  }
  f.SeatFlags[Caller] = f.SeatFlags[CalledOn] = f.SeatFlags[Pending] = 0;
  f.PhaseStep = StepShowJudged;
}

// ---- the steps of a turn ----

void TurnEndStep() {
  bool stockEmpty = false;
  for (int seat = 0; seat < SeatCount; ++seat)
    stockEmpty = stockEmpty || CardsIn(F().CardRows[seat], Slots) == 0;
  AllAtOnceRoundStart(stockEmpty);
}

void WaitHumanStep() {
  if (AllAtOnceWait(kGame)) return;
  F().PhaseStep = StepTurnCards;
}

void ShowJudgedStep() {
  Redraw(PortraitActing);
  F().PhaseStep = StepNext;
}

void NextStep() {
  WriteCaption(240, 284, 36, "-- Next -->", Stand::UntilInput, CaptionYellow);
  F().PhaseStep = StepRoundStart;
}

constexpr FourPlayerStepFn kSteps[] = {TurnEndStep, WaitHumanStep,  TurnCards, ComputerCall,
                                       Judge,       ShowJudgedStep, NextStep};
static_assert(std::size(kSteps) == StepNext + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 30); }

// Every seat adds what is left on its up-pile; the first of the computers
// not below any other tally wins, the human only when above all three.
void EndStep() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) f.HandTallies[seat] += CardsIn(UpPile(seat), Slots);
  FourPlayerMatchEnd(kGame, f.HandTallies);
}

}  // namespace

int SameTopRanksEqual(int a, int b) {
  const CardCode ca = UpPile(a)[0], cb = UpPile(b)[0];
  return IsPlainCard(ca) && IsPlainCard(cb) && CardRank(ca) == CardRank(cb) ? 1 : 0;
}

void SameTakePile(int taker, int giver) {
  int32_t* pile = UpPile(giver);
  int taken = 0;
  for (int s = 0; s < Slots; ++s) {
    if (pile[s] == NoCard) continue;
    AppendCard(WonCards(taker), pile[s]);
    pile[s] = NoCard;
    ++taken;
  }
  F().HandTallies[taker] += taken;
}

void SameDrawPile(int x, int y, int size, int row) {
  TForm1& f = F();
  const int32_t* cards = f.CardRows[row];
  const int n = CardsIn(cards, Slots);
  f.RowCounts[row] = n;
  const int layers = n <= 3 ? n : n / 14 + 3;
  if (layers == 0) {
    DrawCard(MarkerCode, x, y, 0, size, 1);
    return;
  }
  const CardCode shown = f.RowFaceUp[row][0] == 1 ? cards[0] : BackCode;
  for (int j = 0; j < layers; ++j)
    DrawCard(shown, x - 2 * j, y - 2 * j, 0, size, f.RowRaised[row][0]);
}

void DrawSameTable() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    const int y = 20 + 80 * seat;
    SameDrawPile(110, y, 0, seat);
    SameDrawPile(180, y, 0, UpPileRow + seat);
  }
  DrawSeatNumbers(f.HandTallies);
  f.BackBufferDirty = 1;
}

void SameIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

// A click on a computer's up-pile within the reaction window calls that
// pile against the human's own, before the computers' call can run; a click
// anywhere turns the next cards when the table waits for it.
void SameMouseDown(int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Phase != PhasePlay) return;
  if (f.PhaseStep == StepComputerCall) {
    for (int seat = 0; seat < HumanSeat; ++seat) {
      if (!PointInRect(x, y, 180, 20 + 80 * seat, 233, 87 + 80 * seat)) continue;
      SetTickDelay(3);
      f.SeatFlags[Caller] = HumanSeat;
      f.SeatFlags[CalledOn] = seat;
      f.SeatFlags[Pending] = 1;
      f.RowRaised[UpPileRow + HumanSeat][0] = 1;
      f.RowRaised[UpPileRow + seat][0] = 1;
      Redraw(PortraitActing);
      f.RowRaised[UpPileRow + HumanSeat][0] = 0;
      f.RowRaised[UpPileRow + seat][0] = 0;
      f.PhaseStep = StepJudge;
      return;
    }
  }
  if (f.PhaseStep == StepWaitHuman) f.PhaseStep = StepTurnCards;
}
