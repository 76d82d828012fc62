// The banker games' shared table, ante, buttons and match end, and the deal
// that Baccarat and Kabu play alike.
#include "games/four_player/banking/banker_table.h"

#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/four_player/banking/dealer_panel.h"
#include "games/common/match.h"

namespace {

TForm1& F() { return *Form1; }

constexpr int BankerSlots = 12;  // the banker's cards the panel shows

void Redraw(const BankerRules& r) { FourPlayerRedraw(*r.Table, F().Turn); }

bool AnySeatPaid() {
  const int32_t* states = F().SeatStates;
  return std::find(states, states + SeatCount, BankerSeatPaid) != states + SeatCount;
}

// The betting is over: Draw shows lit once and the seats' draws begin at
// seat 0.
void EndBetting(const BankerRules& r, int delay) {
  TForm1& f = F();
  f.SeatFlags[BankerFlagDraw] = 1;
  SetTickDelay(delay);
  Redraw(r);
  f.Turn = 0;
  f.SeatFlags[BankerFlagDraw] = 0;
  f.PhaseStep = 2;
}

void DealBankerCard(const BankerRules& r, int slot) {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  f.TablePile[slot] = PopCard52(f.Deck);
  f.TablePileFaceUp[slot] = 0;
  Redraw(r);
}

}  // namespace

void BankerDrawTable(int buttons) {
  RedrawTable();
  DrawDealerPanel(buttons);
  DrawStock52(530, 200, 0);
  DrawFourHands();
}

void BankerStartMatch(int32_t chips) {
  TForm1& f = F();
  std::fill(std::begin(f.Scores), std::end(f.Scores), chips);
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  f.RedealsLeft = 0;
  f.Turn = 0;
}

void BankerHandsFaceUp(int slots) {
  TForm1& f = F();
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  for (int s = 0; s < SeatCount; ++s) std::fill(f.RowFaceUp[s], f.RowFaceUp[s] + slots, 1);
}

void BankerAnte(int32_t chips) {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) {
    f.Scores[s] -= chips;
    f.HandTallies[s] += chips;
  }
}

bool BankerBetChip(int s) {
  TForm1& f = F();
  if (f.Scores[s] <= 0) return false;
  f.Scores[s] -= 1;
  f.HandTallies[s] += 1;
  return true;
}

int BankerButtonAt(int x, int y, int buttons) {
  if ((buttons & DealerButtonDraw) && PointInRect(x, y, 450, 315, 510, 330)) return BankerFlagDraw;
  if ((buttons & DealerButtonStand) && PointInRect(x, y, 520, 315, 580, 330))
    return BankerFlagStand;
  if ((buttons & DealerButtonChip) && PointInRect(x, y, 410, 300, 440, 330)) return BankerFlagChip;
  return -1;
}

void BankerPress(const FourPlayerGame& g, int flag, int delay) {
  TForm1& f = F();
  f.SeatFlags[flag] = 1;
  SetTickDelay(delay);
  FourPlayerRedraw(g, f.Turn);
  f.SeatFlags[flag] = 0;
}

void BankerShowResults(const FourPlayerGame& g) {
  TForm1& f = F();
  if (AnySeatPaid()) PlaySoundEffect(SoundChip);
  FourPlayerRedraw(g, f.Turn, f.SeatStates[0], f.SeatStates[1], f.SeatStates[2]);
}

void BankerMatchEnd(const FourPlayerGame& g) {
  SetTickDelay(15);
  if (F().PhaseStep != 0) return;
  SetTickDelay(30);
  FourPlayerEndTest(g, F().Scores);
}

void BankerPlay(const BankerRules& r) {
  TForm1& f = F();
  SetTickDelay(15);
  switch (f.PhaseStep) {
    case 0: {
      bool raised = false;
      for (int s = 0; s < HumanSeat; ++s) {
        r.ComputerBet(s);
        raised = raised || f.HandTallies[s] > 1;
      }
      if (raised) PlaySoundEffect(SoundChip);
      f.Turn = HumanSeat;
      SetTickDelay(60);
      Redraw(r);
      f.PhaseStep = 1;
      break;
    }
    case 1:
      if (!FourPlayerComputerPlays(HumanSeat)) {
        SetTickDelay(10);
        Redraw(r);
        break;
      }
      SetTickDelay(30);
      r.ComputerBet(HumanSeat);
      if (f.HandTallies[HumanSeat] > 1) PlaySoundEffect(SoundChip);
      EndBetting(r, 60);
      break;
    case 14:
      SetTickDelay(5);
      Redraw(r);
      f.PhaseStep = f.HandTallies[HumanSeat] < r.BetLimit ? 1 : 15;
      break;
    case 15:
      EndBetting(r, r.FullBetDelay);
      break;
    case 2:
      Redraw(r);
      f.PhaseStep = 3;
      break;
    case 3:
      DealBankerCard(r, 0);
      f.PhaseStep = 4;
      break;
    case 4:
      DealBankerCard(r, 1);
      f.PhaseStep = r.BankerTakesAll && r.BankerTakesAll() ? 16 : 5;
      break;
    case 5:
      if (!FourPlayerComputerPlays(f.Turn)) {
        SetTickDelay(10);
        Redraw(r);
        break;
      }
      f.PhaseStep = r.SeatStands(f.Turn) ? 7 : 6;
      break;
    case 6:
      PlaySoundEffect(SoundCard);
      AppendCard(f.CardRows[f.Turn], PopCard52(f.Deck));
      FourPlayerRedrawActing(*r.Table, f.Turn, f.Turn);
      f.PhaseStep = 7;
      break;
    case 7:
      f.Turn += 1;
      if (f.Turn >= SeatCount) {
        std::fill(f.TablePileFaceUp, f.TablePileFaceUp + BankerSlots, 1);
        f.Turn = 0;
        f.PhaseStep = 8;
      } else {
        if (f.Turn == HumanSeat) f.RowFaceUp[HumanSeat][1] = 1;
        f.PhaseStep = 5;
      }
      SetTickDelay(60);
      Redraw(r);
      break;
    case 8:
      f.PhaseStep = r.BankerStands() ? 10 : 9;
      break;
    case 9:
      PlaySoundEffect(SoundCard);
      AppendCard(f.TablePile, PopCard52(f.Deck));
      Redraw(r);
      f.PhaseStep = 10;
      break;
    case 10:
      for (int s = 0; s < HumanSeat; ++s) f.RowFaceUp[s][1] = 1;
      Redraw(r);
      f.PhaseStep = 11;
      break;
    case 11:
      std::fill(std::begin(f.SeatStates), std::end(f.SeatStates), BankerSeatLost);
      SetTickDelay(r.SettleDelay);
      r.Settle();
      f.PhaseStep = 12;
      break;
    case 12:
      BankerShowResults(*r.Table);
      f.PhaseStep = 13;
      break;
    case 13:
      f.PhaseStep = 0;
      f.Phase = SeatChipsWithin(1, r.Table->DealChipsMax) ? PhaseWaitStart : PhaseResolve;
      break;
    case 16:
      // Every hand is shown, and every seat has lost.
      for (int s = 0; s < SeatCount; ++s) f.RowFaceUp[s][1] = 1;
      std::fill(f.TablePileFaceUp, f.TablePileFaceUp + 4, 1);
      std::fill(std::begin(f.SeatStates), std::end(f.SeatStates), BankerSeatLost);
      FourPlayerRedraw(*r.Table, f.Turn, f.SeatStates[0], f.SeatStates[1], f.SeatStates[2]);
      f.PhaseStep = 17;
      break;
    case 17:
      SetTickDelay(r.SettleDelay);
      r.TakeAll();
      std::fill(std::begin(f.HandTallies), std::end(f.HandTallies), 0);
      f.PhaseStep = 12;
      break;
    default:
      break;
  }
}

void BankerMouseDown(const BankerRules& r, int x, int y) {
  TForm1& f = F();
  if (AutoPlayOn() || f.Turn != HumanSeat || f.Phase != PhasePlay) return;
  const int button = BankerButtonAt(x, y, r.Buttons());
  if (f.PhaseStep == 5 && button == BankerFlagStand) {
    BankerPress(*r.Table, BankerFlagStand, 20);
    f.PhaseStep = 7;
  } else if (f.PhaseStep == 5 && button == BankerFlagDraw) {
    BankerPress(*r.Table, BankerFlagDraw, 20);
    f.PhaseStep = 6;
  } else if (f.PhaseStep == 1 && button == BankerFlagDraw) {
    EndBetting(r, 20);
  } else if (f.PhaseStep == 1 && button == BankerFlagChip) {
    if (f.HandTallies[HumanSeat] < r.BetLimit && BankerBetChip(HumanSeat))
      PlaySoundEffect(SoundChip);
    BankerPress(*r.Table, BankerFlagChip, r.ChipDelay);
    f.PhaseStep = 14;
  }
}

void BankerIdle(const BankerRules& r) {
  FourPlayerIdle(*r.Table, [&r] { BankerPlay(r); }, [&r] { BankerMatchEnd(*r.Table); });
}
