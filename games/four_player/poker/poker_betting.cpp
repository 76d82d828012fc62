// The betting rounds of the draw-poker table: the steps of one round, the
// human's chip, call and drop buttons, and the chips moved by a bet.
//
// A round passes the turn seat by seat; it closes when four turns in a row
// have passed without a raise (a dropped seat's turn counts). A raise sends
// every seat still in back to "still to act".
#include <initializer_list>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/four_player/poker/family_poker.h"
#include "games/four_player/poker_panel.h"

namespace {

int32_t SeatTextY(int seat) { return 80 * seat + 25; }

bool HumanToAct() { return F().Turn == HumanSeat && F().SeatStates[HumanSeat] != PokerDropped; }

void Go(const PokerRound& round, int32_t step) { F().PhaseStep = round.First + step; }

void Redraw(const PokerRound& round, int variant, int acting = -1) {
  if (round.Redraw)
    round.Redraw(acting);
  else
    FamilyPokerRedraw(variant, acting);
}

// The seat to act decides; the human, unless auto-play plays him, waits for
// his buttons.
void Decide(const PokerRound& round, int variant) {
  TForm1& f = F();
  const int seat = f.Turn;
  if (!FourPlayerComputerPlays(seat) && f.SeatStates[seat] != PokerDropped) {
    // The table stands still, the calls of the others and the prompt with
    // it, until he clicks; the turn marker was drawn as his turn opened.
    FourPlayerAwaitHuman();
    SetTickDelay(10);
    return;
  }
  int choice;
  if (round.Decide) {
    choice = round.Decide(seat);
  } else {
    const PokerHandRules& rules = FamilyPokerRules(variant);
    const int32_t score = rules.Score(seat);
    choice = round.BeforeDraw ? rules.DecideOpeningBet(seat, score)
                              : rules.DecideBetAfterDraw(seat, score, variant);
  }
  int32_t* button = f.ScratchA;
  switch (choice) {
    case 1:
      if (seat == HumanSeat) button[PokerButtonDrop] = PokerButtonLit;
      Go(round, RoundDrop);
      break;
    case 2:
    case 3:
      PlaySoundEffect(SoundChip);
      if (seat == HumanSeat) button[PokerButtonCall] = PokerButtonLit;
      Go(round, choice == 2 ? RoundCall : RoundRaise);
      break;
    default:
      Go(round, RoundCalls);
      break;
  }
  // The chips the seat has just put in show before its call is written.
  Redraw(round, variant, seat);
}

void NextSeat(const PokerRound& round, int variant) {
  TForm1& f = F();
  SetTickDelay(10);
  f.Turn = (f.Turn + 1) & 3;
  OfferBettingButtons();
  f.PlayCounter += 1;
  if (f.PlayCounter >= 4) {
    f.PhaseStep = round.Closed();
    return;
  }
  if (f.Turn == HumanSeat) {
    // His buttons and the turn marker show, and his clicks are taken from
    // here; the prompt then writes the others' calls again.
    Go(round, RoundPrompt);
    PokerOpenHumanBet();
    if (HumanToAct()) Redraw(round, variant);
  } else {
    Go(round, RoundDecide);
  }
}

int32_t AfterDrawClosed() { return StepAfterDrawCalls; }

}  // namespace

void WriteCallsAndDrops(Stand until) {
  for (int seat = 0; seat < SeatCount; ++seat) {
    const int32_t state = F().SeatStates[seat];
    if (state == PokerActed) WriteCaption(320, SeatTextY(seat), 24, "CALL", until);
    if (state == PokerDropped) WriteCaption(320, SeatTextY(seat), 24, "DROP", until);
  }
}

int32_t PokerMaxBet() {
  const TForm1& f = F();
  int32_t m = f.HandLimit;
  for (int32_t bet : f.HandTallies) m = bet > m ? bet : m;
  return m;
}

void PokerBet(int p, int32_t k) {
  F().HandTallies[p] += k;
  F().Scores[p] -= k;
}

void PokerBetUpTo(int p, int32_t r) { PokerBet(p, r - F().HandTallies[p]); }

void PokerCall(int p) { PokerBetUpTo(p, PokerMaxBet()); }

void PokerSplitPot(const int32_t* score, int32_t best) {
  TForm1& f = F();
  int winners = 0;
  for (int seat = 0; seat < SeatCount; ++seat) winners += score[seat] == best ? 1 : 0;
  const int32_t share = f.Jackpot / winners;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (score[seat] != best) continue;
    f.Scores[seat] += share;
    f.Jackpot -= share;
    f.Turn = seat;
  }
}

void PokerShowHands() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < 12; ++s) f.RowFaceUp[seat][s] = 1;
  PlaySoundEffect(SoundCard);
}

void OfferBettingButtons() {
  TForm1& f = F();
  int32_t* button = f.ScratchA;
  const int32_t hidden = PokerButtonHidden;
  if (f.Turn == HumanSeat && f.SeatStates[HumanSeat] == PokerToAct) {
    const bool shortOfChips = f.Scores[HumanSeat] < PokerMaxBet() - f.HandTallies[HumanSeat];
    button[PokerButtonChip] = button[PokerButtonCall] = shortOfChips ? hidden : PokerButtonShown;
    button[PokerButtonDrop] = PokerButtonShown;
  } else {
    button[PokerButtonChip] = button[PokerButtonCall] = button[PokerButtonDrop] = hidden;
  }
}

PokerRound FamilyPokerRoundAfterDraw(int variant) {
  return {.First = FamilyPokerAfterDrawFirst,
          .Cap = FamilyPokerVariantOf(variant).CapAfterDraw,
          .RaiseLimit = 3,
          .BeforeDraw = false,
          .Closed = AfterDrawClosed};
}

bool FamilyPokerBettingStep(const PokerRound& round, int variant) {
  TForm1& f = F();
  const int32_t step = f.PhaseStep - round.First;
  switch (step) {
    case RoundDecide:
      Decide(round, variant);
      return true;
    case RoundDrop:
      SetTickDelay(10);
      f.SeatStates[f.Turn] = PokerDropped;
      if (round.Fold) {
        round.Fold(f.Turn);
      } else {
        for (int s = 0; s < PokerHandSize; ++s) {
          f.CardRows[f.Turn][s] = NoCard;
          f.RowRaised[f.Turn][s] = 0;
        }
      }
      // The hand leaves the table before "DROP" is written beside it.
      Redraw(round, variant, f.Turn);
      Go(round, RoundCallsAfter);
      return true;
    case RoundCall:
      SetTickDelay(10);
      f.SeatStates[f.Turn] = PokerActed;
      Go(round, RoundCallsAfter);
      return true;
    case RoundRaise:
      SetTickDelay(10);
      for (int32_t& state : f.SeatStates)
        if (state != PokerDropped) state = PokerToAct;
      f.PlayCounter = 0;
      f.HandFlag += 1;
      f.SeatStates[f.Turn] = PokerActed;
      Go(round, RoundRaiseCaption);
      return true;
    case RoundRaiseCaption:
      SetTickDelay(40);
      WriteCaption(220, SeatTextY(f.Turn), 24, "RAISE", Stand::UntilNextStep);
      Go(round, RoundCallsAfter);
      return true;
    case RoundCallsAfter:
    case RoundCalls:
      if (step == RoundCallsAfter) SetTickDelay(40);
      WriteCallsAndDrops();
      if (f.Turn == HumanSeat) SetTickDelay(60);
      Go(round, RoundNextSeat);
      return true;
    case RoundNextSeat:
      NextSeat(round, variant);
      return true;
    case RoundAfterChip:
      // The chip button as it now stands, after its lit moment.
      Go(round, RoundDecide);
      PokerOpenHumanBet();
      Redraw(round, variant);
      return true;
    case RoundPrompt:
      if (HumanToAct()) {
        // The others' calls and the prompt stand until he bets.
        WriteCallsAndDrops(Stand::UntilInput);
        WriteCaption(50, 335, 24, "チップを賭けて下さい。", Stand::UntilInput);
        SetTickDelay(60);
      }
      Go(round, RoundDecide);
      return true;
    default:
      return false;
  }
}

void PokerOpenHumanBet() {
  if (HumanToAct()) FourPlayerAwaitHuman();
}

bool PokerHumanInHand() { return F().SeatStates[HumanSeat] != PokerDropped; }

bool PokerHumanMayBet(FourPlayerHumanMove move, const PokerRound& round) {
  const int32_t step = F().PhaseStep;
  return FourPlayerHumanMayAct(move) &&
         (step == round.First + RoundDecide || step == round.First + RoundPrompt);
}

void FamilyPokerBettingClick(int x, int y, const PokerRound& round, int variant) {
  TForm1& f = F();
  int32_t* button = f.ScratchA;
  const int32_t maxBet = PokerMaxBet(), myBet = f.HandTallies[HumanSeat];
  const int32_t chips = f.Scores[HumanSeat], base = f.HandLimit;
  auto shown = [&](int b) { return button[b] < PokerButtonHidden; };

  if (shown(PokerButtonChip) && PointInRect(x, y, 430, 300, 460, 330)) {
    if (maxBet > myBet && chips >= maxBet - myBet)
      PokerCall(HumanSeat);
    else if (maxBet == myBet && myBet < round.Cap && chips >= 1 && f.HandFlag < round.RaiseLimit)
      PokerBet(HumanSeat, 1);
    else
      return;  // no chip moved: every button stays as it was, drop included
    PlaySoundEffect(SoundChip);
    button[PokerButtonChip] = PokerButtonLit;
    button[PokerButtonDrop] = PokerButtonHidden;
    SetTickDelay(10);
    // Each button's lit moment shows the turn marker off his seat: his
    // click is taken.
    Go(round, RoundAfterChip);
    Redraw(round, variant);
    const int32_t bet = f.HandTallies[HumanSeat];
    const bool spent = bet >= round.Cap || f.Scores[HumanSeat] < 1;
    const bool raisesDone = PokerMaxBet() == bet && f.HandFlag >= round.RaiseLimit;
    button[PokerButtonChip] = spent || raisesDone ? PokerButtonHidden : PokerButtonShown;
    return;
  }

  if (shown(PokerButtonCall) && PointInRect(x, y, 460, 315, 520, 330)) {
    int32_t next;
    if (maxBet == myBet && myBet > base) {
      // Chips already put in: a call when another seat holds the same bet
      // or nobody else has bet above the base, else a raise.
      int atMax = 0, atBase = 0;
      for (int seat = 0; seat < SeatCount; ++seat) {
        atMax += f.HandTallies[seat] == maxBet ? 1 : 0;
        atBase += f.HandTallies[seat] == base || f.SeatStates[seat] == PokerDropped ? 1 : 0;
      }
      next = atBase == 3 || atMax > 1 ? RoundCall : RoundRaise;
    } else if (maxBet != base) {
      if (chips < maxBet - myBet) return;  // he cannot pay: the turn stays open
      PokerCall(HumanSeat);
      PlaySoundEffect(SoundChip);
      next = RoundCall;
    } else {
      if (chips < 1) return;
      PokerBet(HumanSeat, 1);
      PlaySoundEffect(SoundChip);
      next = RoundCall;
    }
    button[PokerButtonCall] = PokerButtonLit;
    SetTickDelay(10);
    Go(round, next);
    Redraw(round, variant);
    return;
  }

  if (shown(PokerButtonDrop) && PointInRect(x, y, 520, 315, 580, 330)) {
    button[PokerButtonDrop] = PokerButtonLit;
    SetTickDelay(10);
    Go(round, RoundDrop);
    Redraw(round, variant);
  }
}

void PokerHideButtons() {
  for (int32_t& b : F().ScratchA) b = PokerButtonHidden;
}

void PokerAnte(int32_t handLimit) {
  TForm1& f = F();
  PokerHideButtons();
  SetTickDelay(60);
  f.PlayCounter = 0;
  f.HandLimit = handLimit;
  for (int seat = 0; seat < SeatCount; ++seat) {
    PokerBet(seat, 1);
    f.SeatStates[seat] = PokerToAct;
  }
  PlaySoundEffect(SoundChip);
}
