// The phase machine of Last One and Dobon; the calls are in last_one.cpp and
// dobon.cpp.
#include "games/four_player/shedding/last_one_family.h"

#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/four_player/poker_panel.h"
#include "games/four_player/shedding/refusal.h"
#include "games/four_player/shedding/shedding.h"

namespace {

constexpr int HandSlots = 52;
constexpr int LabelX = 430;
constexpr HitRect PassButton{430, 300, 490, 315};
constexpr int RefusalY = 340;
constexpr int RefusalTicks = 60;

void Refuse(SheddingRefusal r) { RefuseClick(r, RefusalY, RefusalTicks); }

// What a card left in hand costs at the end of the deal.
constexpr int32_t LastOnePenaltyValues[13] = {10, 10, 1, 1, 1, 1, 50, 1, 1, 10, 10, 1, 1};

bool IsRank(CardCode c, int rank) { return IsPlainCard(c) && CardRank(c) == rank; }
CardCode TopCard() { return F().TablePile[0]; }

// The computer's scans: the rank-sorted hand from its last slot down.
bool IsPlain(CardCode c) {
  return !IsRank(c, RankTwo) && !IsRank(c, RankThree) && !IsRank(c, RankEight);
}
bool OfLeadSuit(CardCode c) { return CardSuit(c) == F().LeadSuit; }
bool OfTopRank(CardCode c) { return IsPlainCard(TopCard()) && CardRank(c) == CardRank(TopCard()); }
bool PlainOfSuit(CardCode c) { return IsPlain(c) && OfLeadSuit(c); }
bool PlainOfRank(CardCode c) { return IsPlain(c) && OfTopRank(c); }
bool NotEightOfSuit(CardCode c) { return !IsRank(c, RankEight) && OfLeadSuit(c); }
bool NotEightOfRank(CardCode c) { return !IsRank(c, RankEight) && OfTopRank(c); }
bool IsEight(CardCode c) { return IsRank(c, RankEight); }
bool IsSpecial(CardCode c) {
  return !IsPlain(c) || IsRank(c, RankJack) || IsRank(c, RankQueen);
}

bool AllPassed() {
  const int32_t* flags = F().SeatFlags;
  return std::all_of(flags, flags + SeatCount, [](int32_t p) { return p == 1; });
}

bool AnyHandEmpty() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (SeatCardsIn(seat) == 0) return true;
  return false;
}

bool HoldsLegalCard(int seat) {
  const int32_t* hand = F().CardRows[seat];
  return std::any_of(hand, hand + HandSlots, SheddingCardLegal);
}

// Lays the first raised card of the seat's hand with its effect on the owed
// twos and the suit; false when none is raised.
bool LayRaisedCard(int seat) {
  const CardCode c = LayRaisedOnDiscard(seat);
  if (IsRank(c, RankTwo)) F().TrumpSuit += 2;
  return c != NoCard;
}

int PreviousSeat() { return ((F().Turn - F().HandFlag) % SeatCount + SeatCount) % SeatCount; }

// The starter: cards turned up from the stock until one is not special.
void StarterStep(const SheddingCall& v, int seat) {
  TForm1& f = F();
  SetTickDelay(20);
  if (PileCount(f.Deck) > 0) {
    PlaySoundEffect(SoundCard);
    PushCard52(f.TablePile, PopCard52(f.Deck));
  }
  // A special card stays buried under the next one turned up.
  if (!IsSpecial(TopCard()) || PileCount(f.Deck) == 0) {
    if (IsPlainCard(TopCard())) f.LeadSuit = CardSuit(TopCard());
    f.PhaseStep = StepEndTest;
  }
  FourPlayerRedraw(*v.Table, seat);
}

void EndTestStep(const SheddingCall&, int) { FourPlayerResolveOr(AllPassed() || AnyHandEmpty(), StepTurn); }

// The seat's move: a card (1), the owed twos drawn (2), a call (3), else a
// pass.
void TurnStep(const SheddingCall& v, int seat) {
  TForm1& f = F();
  if (!ComputerChose(*v.Table, v.ChooseMove)) return;
  switch (f.MoveResult) {
    case 1:
      f.PhaseStep = StepLay;
      break;
    case 2:
      if (v.DrawTakesCallBack) f.SeatStates[seat] = 0;
      f.PhaseStep = StepOwedTwos;
      break;
    case 3:
      f.PhaseStep = SheddingStepCall;
      break;
    default:
      if (v.DrawTakesCallBack) f.SeatStates[seat] = 0;
      f.PhaseStep = StepPass;
      break;
  }
}

void LayStep(const SheddingCall& v, int seat) {
  TForm1& f = F();
  // A seat laying a card under its standing last-one call.
  if (v.DrawTakesCallBack && f.SeatStates[seat] == 1) PlaySoundEffect(SoundScore);
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  SheddingRedraw(v, seat);
  f.PhaseStep = LayRaisedCard(seat) ? StepEffect : StepPass;
}

// The card laid: an eight names a suit, a three makes the seat before draw
// three, a queen turns the direction of play.
void EffectStep(const SheddingCall& v, int seat) {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  SheddingRedraw(v, seat);
  if (IsEight(TopCard())) {
    if (SeatCardsIn(seat) == 0) {
      SetTickDelay(1);
      f.PhaseStep = StepNextSeat;
    } else {
      f.PhaseStep = StepNameSuit;
    }
  } else if (IsRank(TopCard(), RankThree)) {
    SetTickDelay(40);
    f.PhaseStep = StepThreePenaltyFirst;
  } else {
    if (IsRank(TopCard(), RankQueen)) f.HandFlag = -f.HandFlag;
    f.PhaseStep = StepNextSeat;
  }
}

// A jack skips the seat after.
void NextSeatStep(const SheddingCall& v, int seat) {
  TForm1& f = F();
  CompactCards52(f.CardRows[seat]);
  f.Turn = SheddingNextSeat(seat);
  if (IsRank(TopCard(), RankJack)) f.Turn = SheddingNextSeat(f.Turn);
  SheddingRedraw(v, seat);
  f.PhaseStep = StepEndTest;
}

void NameSuitStep(const SheddingCall& v, int seat) {
  if (FourPlayerWaitForHuman(*v.Table)) return;
  // None is named when the eight was the seat's last card.
  if (NameSuitOfHighestCard(seat)) SheddingRedraw(v, seat);
  F().PhaseStep = StepNextSeat;
}

void PassStep(const SheddingCall& v, int seat) {
  TForm1& f = F();
  SheddingDrawCard(seat);
  f.SeatFlags[seat] = 1;
  f.Turn = SheddingNextSeat(seat);
  SheddingRedraw(v, seat);
  f.PhaseStep = StepEndTest;
}

// One card a step, however many twos were stacked.
void OwedTwosStep(const SheddingCall& v, int seat) {
  TForm1& f = F();
  SheddingDrawCard(seat);
  f.SeatFlags[seat] = 1;
  f.TrumpSuit = std::max(f.TrumpSuit - 1, 0);
  if (f.TrumpSuit == 0) {
    f.Turn = SheddingNextSeat(seat);
    f.PhaseStep = StepEndTest;
  }
  SheddingRedraw(v, seat);
}

// The three's penalty: the seat before draws one card a step.
void ThreePenaltyStep(const SheddingCall& v, int) {
  TForm1& f = F();
  const int previous = PreviousSeat();
  if (f.PhaseStep == StepThreePenaltyFirst && v.DrawTakesCallBack) f.SeatStates[previous] = 0;
  SheddingDrawCard(previous);
  SheddingRedraw(v, previous);
  f.PhaseStep = f.PhaseStep == StepThreePenaltyLast ? StepNextSeat : f.PhaseStep + 1;
}

// Steps StepEndTest to StepThreePenaltyLast, by number.
using TurnStepOf = void (*)(const SheddingCall& v, int seat);
constexpr TurnStepOf kTurnSteps[] = {
    EndTestStep,       // StepEndTest
    TurnStep,          // StepTurn
    LayStep,           // StepLay
    EffectStep,        // StepEffect
    NextSeatStep,      // StepNextSeat
    NameSuitStep,      // StepNameSuit
    PassStep,          // StepPass
    OwedTwosStep,      // StepOwedTwos
    ThreePenaltyStep,  // StepThreePenaltyFirst to StepThreePenaltyLast
    ThreePenaltyStep,
    ThreePenaltyStep,
};
static_assert(std::size(kTurnSteps) == StepThreePenaltyLast + 1);

void PlayStepOf(const SheddingCall& v) {
  TForm1& f = F();
  SetTickDelay(15);
  if (f.PhaseStep == StepStarter)
    StarterStep(v, f.Turn);
  else if (f.PhaseStep >= StepEndTest && f.PhaseStep <= StepThreePenaltyLast)
    kTurnSteps[f.PhaseStep](v, f.Turn);
  else if (f.PhaseStep >= SheddingStepCall)
    v.CallStep();
}

// The end of the deal: every hand shown and charged.
void Charge(const SheddingCall& v) {
  TForm1& f = F();
  SetTickDelay(15);
  for (int r = 0; r <= PlayedRow; ++r)
    std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), 1);
  ChargeHandPenalties(LastOnePenaltyValues);
  FourPlayerRedraw(*v.Table, f.Turn);
  f.PhaseStep = SettleEndTestStep;
}

}  // namespace

// ---- the table ----

void SheddingCallDrawTable(int callLabel) {
  TForm1& f = F();
  RedrawTable();
  DrawStock52(530, 180, 0);
  // The deal shows the stock and the hands only.
  if (f.Phase != PhaseDeal) DrawPileStackTopFace(530, 90, 0);
  DrawFourHands();
  if (f.Phase == PhaseDeal) return;
  for (int seat = 0; seat < SeatCount; ++seat) {
    DrawButton(LabelPass, f.SeatFlags[seat] == 1 ? 1 : 0, LabelX, 60 + 80 * seat);
    DrawButtonLabel(callLabel, f.SeatStates[seat] == 1 ? 1 : 0, LabelX, 40 + 80 * seat);
  }
  DrawSuitSelector(f.LeadSuit);
}

int SheddingCallTurnIcon() { return F().HandFlag == 1 ? IconTurn : IconTurnReverse; }

void DrawScoresAndTurn(int turn) {
  TForm1& f = F();
  static constexpr int ScoreY[SeatCount] = {70, 150, 230, 320};
  for (int seat = 0; seat < SeatCount; ++seat) DrawNumber9(f.Scores[seat], -30, ScoreY[seat], 1, 0);
  DrawTurnMarker(turn, SheddingCallTurnIcon());
  f.BackBufferDirty = 1;
}

void SheddingCallStartMatch() {
  TForm1& f = F();
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  std::fill(std::begin(f.SeatStates), std::end(f.SeatStates), 0);
  f.LeadSuit = NoSuitYet;
  f.RedealsLeft = 0;
  f.TrumpSuit = 0;
  f.HandFlag = 1;
}

void SheddingCallStartDeal() {
  TForm1& f = F();
  SheddingCallStartMatch();
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  EmptyTablePile();
}

// The starter is turned up before the first turn.
void SheddingCallAfterDeal() { F().PhaseStep = StepStarter; }

// ---- shared by the calls ----

bool SheddingTwosOwed() { return IsRank(TopCard(), RankTwo) && F().TrumpSuit > 0; }

bool SheddingCardLegal(CardCode c) {
  if (!IsPlainCard(c)) return false;
  if (SheddingTwosOwed()) return IsRank(c, RankTwo);
  return IsEight(c) || OfLeadSuit(c) || OfTopRank(c);
}

void SheddingDrawCard(int seat) {
  TForm1& f = F();
  if (PileCount(f.Deck) == 0) {
    // The pile under its top card becomes the stock.
    for (int s = 1; s < 53; ++s) {
      if (f.TablePile[s] == NoCard) continue;
      AppendCard(f.Deck, f.TablePile[s]);
      f.TablePile[s] = NoCard;
    }
    CompactCards52(f.Deck);
    ShuffleDeck52();
    CutDeck52();
    CompactCards52(f.Deck);
  }
  if (PileCount(f.Deck) == 0) return;
  PushCard52(f.CardRows[seat], PopCard52(f.Deck));
  CompactCards52(f.CardRows[seat]);
  PlaySoundEffect(SoundCard);
}

int SheddingNextSeat(int seat) {
  return ((seat + F().HandFlag) % SeatCount + SeatCount) % SeatCount;
}

void SheddingRedraw(const SheddingCall& v, int acting) {
  FourPlayerRedrawActing(*v.Table, F().Turn, acting);
}

int SheddingSearchCard(int seat) {
  const int face = F().OpponentFaces[seat];
  const bool rankFirst = RandomRange(0, face) >= 3;
  if (SheddingTakeCard(seat, rankFirst ? PlainOfRank : PlainOfSuit) ||
      SheddingTakeCard(seat, rankFirst ? PlainOfSuit : PlainOfRank))
    return 1;
  const bool suitFirst = RandomRange(0, face) < 3;
  if (SheddingTakeCard(seat, suitFirst ? NotEightOfSuit : NotEightOfRank) ||
      SheddingTakeCard(seat, suitFirst ? NotEightOfRank : NotEightOfSuit))
    return 1;
  return SheddingTakeCard(seat, IsEight) ? 1 : 0;
}

// ---- the verbs ----

void SheddingCallIdle(const SheddingCall& v) {
  FourPlayerIdle(
      *v.Table, [&v] { PlayStepOf(v); },
      [&v] { SettleThenEndTest(*v.Table, [&v] { Charge(v); }); });
}

void SheddingCallMouseDown(const SheddingCall& v, int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(*v.Table)) return;
  if (f.PhaseStep == StepNameSuit) {
    const int suit = SuitIconAt(x, y);
    if (suit < 0) {
      Refuse(ChooseASuit);
      return;
    }
    f.LeadSuit = suit;
    f.PhaseStep = StepNextSeat;
    SetTickDelay(30);
    PlaySoundEffect(SoundCall);
    FourPlayerRedraw(*v.Table, f.Turn);
    return;
  }
  if (v.HumanCall(x, y)) return;
  if (PointInRect(x, y, PassButton)) {
    if (HoldsLegalCard(HumanSeat)) {
      Refuse(CannotPass);
      return;
    }
    SetTickDelay(1);
    if (v.DrawTakesCallBack) f.SeatStates[HumanSeat] = 0;
    f.PhaseStep = SheddingTwosOwed() ? StepOwedTwos : StepPass;
    return;
  }
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0 || s >= HandSlots) return;
  if (!SheddingCardLegal(f.CardRows[HumanSeat][s])) {
    Refuse(CannotLay);
    return;
  }
  f.RowRaised[HumanSeat][s] = 1;
  SetTickDelay(1);
  f.PhaseStep = StepLay;
}
