// The banker games' shared table, ante, buttons and match end, and the deal
// that Baccarat and Kabu play alike.
#include "games/common/form.h"
#include "games/four_player/banking/banker_table.h"

#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/four_player/dealer_panel.h"
#include "games/common/match.h"

namespace {

// Runs a deal as a state machine: BankerIdle gives the frame BankerPlay, which carries out the one
// step named by PhaseStep and leaves the next step there. Where the game's rules differ, the steps
// call the functions in BankerRules. A click enters through BankerMouseDown, which moves PhaseStep
// on from the two steps that wait for the human. Chips leave Scores for HandTallies at the ante
// and the bets, and stay there until the settlement pays them out or drops them. Turn must be 0
// before the first seat decides, and SeatStates must be filled before the results are shown.
constexpr int BankerSlots = 12;  // the banker's cards the panel shows
constexpr int BankerHandSlots = 12;

void Redraw(const BankerRules& r) { FourPlayerRedraw(*r.Table, F().Turn); }

bool AnySeatPaid() {
  const int32_t* states = F().SeatStates;
  return std::find(states, states + SeatCount, BankerSeatPaid) != states + SeatCount;
}

// The betting is over: Draw shows lit once and the seats' draws begin at
// seat 0.
void EndBetting(const BankerRules& r, int delay) {
  TForm1& f = F();
  // The flag is lit only for this redraw, but the picture keeps the lit button until
  // BankerDealerCards redraws the table. Turn changes after the redraw, so the picture still shows
  // the turn of the seat that bet last.
  f.SeatFlags[BankerFlagDraw] = 1;
  SetTickDelay(delay);
  Redraw(r);
  f.Turn = 0;
  f.SeatFlags[BankerFlagDraw] = 0;
  f.PhaseStep = BankerDealerCards;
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

void DealerGameStartMatch() {
  TForm1& f = F();
  BankerStartMatch(10);
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
}

void DealerGameStartDeal() {
  TForm1& f = F();
  BankerStartDeal(1, 1, false);
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
  f.TrumpSuit = 0;
}

void BankerStartDeal(int holeSlot, int32_t ante, bool humanSeesHole) {
  TForm1& f = F();
  std::fill(std::begin(f.SeatFlags), std::end(f.SeatFlags), 0);
  for (int s = 0; s < SeatCount; ++s) {
    std::fill(f.RowFaceUp[s], f.RowFaceUp[s] + BankerHandSlots, 1);
    if (s != HumanSeat || !humanSeesHole) f.RowFaceUp[s][holeSlot] = 0;
  }
  BankerAnte(ante);
}

void BankerAnte(int32_t chips) {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) {
    f.Scores[s] -= chips;
    // The ante is added to the tally, so the settlement of the deal before must have left it at 0.
    // With 10 chips and an ante of 1, a seat goes on with 9 in Scores and 1 in HandTallies.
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

// Returns an index into SeatFlags, not a DealerButton bit. A button missing from the mask is
// passed over even when the point lies on it.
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

namespace {

void ComputerBets(const BankerRules& r) {
  TForm1& f = F();
  bool raised = false;
  for (int s = 0; s < HumanSeat; ++s) {
    r.ComputerBet(s);
    // A tally above 1 means a raise over an ante of 1 chip; the sound then plays once, however
    // many seats raised.
    raised = raised || f.HandTallies[s] > 1;
  }
  if (raised) PlaySoundEffect(SoundChip);
  f.Turn = HumanSeat;
  SetTickDelay(60);
  Redraw(r);
  f.PhaseStep = BankerHumanBet;
}

// The human's bet waits for his clicks; in auto-play the computer bets
// for him.
void HumanBet(const BankerRules& r) {
  TForm1& f = F();
  if (FourPlayerWaitForHuman(*r.Table)) return;
  SetTickDelay(30);
  r.ComputerBet(HumanSeat);
  if (f.HandTallies[HumanSeat] > 1) PlaySoundEffect(SoundChip);
  EndBetting(r, 60);
}

void ChipAdded(const BankerRules& r) {
  SetTickDelay(5);
  Redraw(r);
  // With a limit of 5, a tally of 4 goes back to waiting and a tally of 5 ends the betting. A
  // human out of chips below the limit also goes back to waiting, and ends the betting with Draw.
  F().PhaseStep = F().HandTallies[HumanSeat] < r.BetLimit ? BankerHumanBet : BankerBetFull;
}

// A seat the computer plays draws or stands; the human decides by his
// buttons.
void SeatDecides(const BankerRules& r) {
  TForm1& f = F();
  // PhaseStep stays as it is while the human thinks, so this step runs again until a click changes
  // it.
  if (FourPlayerWaitForHuman(*r.Table)) return;
  f.PhaseStep = r.SeatStands(f.Turn) ? BankerNextSeat : BankerSeatDraws;
}

void SeatDraws(const BankerRules& r) {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  AppendCard(f.CardRows[f.Turn], PopCard52(f.Deck));
  FourPlayerRedrawActing(*r.Table, f.Turn, f.Turn);
  f.PhaseStep = r.SeatDrawsAgain && r.SeatDrawsAgain(f.Turn) ? BankerSeatDecides : BankerNextSeat;
}

// The next seat decides; after the last, the banker's cards turn up.
void NextSeat(const BankerRules& r) {
  TForm1& f = F();
  f.Turn += 1;
  if (f.Turn >= SeatCount) {
    // All the slots turn up, not just the two dealt, so a card the banker draws later lands face
    // up.
    std::fill(f.TablePileFaceUp, f.TablePileFaceUp + BankerSlots, 1);
    f.Turn = 0;
    f.PhaseStep = BankerDecides;
  } else {
    // Slot 1 is the hole card throughout this deal, as DealerGameStartDeal sets it.
    if (f.Turn == HumanSeat) f.RowFaceUp[HumanSeat][1] = 1;
    f.PhaseStep = BankerSeatDecides;
  }
  SetTickDelay(60);
  Redraw(r);
}

void BankerCardDrawn(const BankerRules& r) {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  AppendCard(f.TablePile, PopCard52(f.Deck));
  Redraw(r);
  // With BankerDrawsToStand the banker decides again after each card, so BankerStands must at some
  // point return nonzero for the deal to go on.
  f.PhaseStep = r.BankerDrawsToStand ? BankerDecides : BankerShowHands;
}

void ShowHands(const BankerRules& r) {
  // The human's hole card is left out because NextSeat has already turned it up.
  for (int s = 0; s < HumanSeat; ++s) F().RowFaceUp[s][1] = 1;
  Redraw(r);
  F().PhaseStep = BankerSettle;
}

void SettleBets(const BankerRules& r) {
  TForm1& f = F();
  // Every seat starts as lost, so Settle has to mark only the seats it pays; filling the states
  // after it would wipe those marks.
  std::fill(std::begin(f.SeatStates), std::end(f.SeatStates), BankerSeatLost);
  SetTickDelay(r.SettleDelay);
  r.Settle();
  f.PhaseStep = BankerResults;
}

// The next deal, or the end of the match when a seat holds no chips or
// more than the table's most.
void DealEnd(const BankerRules& r) {
  // The lower bound is 1, not the table's DealChipsMin of 0, since a seat needs a chip for the
  // next ante. With a most of 20, a seat at 20 plays on and one at 21 ends the match.
  FourPlayerDealOverOrMatchEnd(!SeatChipsWithin(1, r.Table->DealChipsMax));
}

// Every hand is shown, and every seat has lost.
void TakesAllShow(const BankerRules& r) {
  TForm1& f = F();
  for (int s = 0; s < SeatCount; ++s) f.RowFaceUp[s][1] = 1;
  std::fill(f.TablePileFaceUp, f.TablePileFaceUp + 4, 1);
  std::fill(std::begin(f.SeatStates), std::end(f.SeatStates), BankerSeatLost);
  FourPlayerRedraw(*r.Table, f.Turn, f.SeatStates[0], f.SeatStates[1], f.SeatStates[2]);
  f.PhaseStep = BankerTakesAllPay;
}

void TakesAllPay(const BankerRules& r) {
  TForm1& f = F();
  SetTickDelay(r.SettleDelay);
  // TakeAll is called without a null test, so rules that set BankerTakesAll must set it too.
  // Settle is skipped on this path, so the tallies are cleared here; the chips left Scores when
  // they were bet, and clearing the tallies completes the loss.
  r.TakeAll();
  std::fill(std::begin(f.HandTallies), std::end(f.HandTallies), 0);
  f.PhaseStep = BankerResults;
}

}  // namespace

void BankerPlay(const BankerRules& r) {
  TForm1& f = F();
  // Set before the switch so that a step can replace it with a pause of its own.
  SetTickDelay(r.StepDelay);
  switch (f.PhaseStep) {
    case BankerBets:
      ComputerBets(r);
      break;
    case BankerHumanBet:
      HumanBet(r);
      break;
    case BankerChipAdded:
      ChipAdded(r);
      break;
    case BankerBetFull:
      EndBetting(r, r.ButtonDelay);
      break;
    case BankerDealerCards:
      Redraw(r);
      f.PhaseStep = BankerDealerFirst;
      break;
    case BankerDealerFirst:
      DealBankerCard(r, 0);
      f.PhaseStep = BankerDealerSecond;
      break;
    case BankerDealerSecond:
      DealBankerCard(r, 1);
      // Asked only once both cards lie on the table; when it holds, no seat decides and the banker
      // draws nothing.
      f.PhaseStep = r.BankerTakesAll && r.BankerTakesAll() ? BankerTakesAllShow : BankerSeatDecides;
      break;
    case BankerSeatDecides:
      SeatDecides(r);
      break;
    case BankerSeatDraws:
      SeatDraws(r);
      break;
    case BankerNextSeat:
      NextSeat(r);
      break;
    case BankerDecides:
      f.PhaseStep = r.BankerStands() ? BankerShowHands : BankerDraws;
      break;
    case BankerDraws:
      BankerCardDrawn(r);
      break;
    case BankerShowHands:
      ShowHands(r);
      break;
    case BankerSettle:
      SettleBets(r);
      break;
    case BankerResults:
      BankerShowResults(*r.Table);
      f.PhaseStep = BankerDealEnd;
      break;
    case BankerDealEnd:
      DealEnd(r);
      break;
    case BankerTakesAllShow:
      TakesAllShow(r);
      break;
    case BankerTakesAllPay:
      TakesAllPay(r);
      break;
    default:
      break;
  }
}

void BankerMouseDown(const BankerRules& r, int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(*r.Table)) return;
  const int button = BankerButtonAt(x, y, r.Buttons ? r.Buttons() : DealerAllButtons);
  if (f.PhaseStep == BankerSeatDecides && button == BankerFlagStand) {
    BankerPress(*r.Table, BankerFlagStand, 20);
    f.PhaseStep = BankerNextSeat;
  } else if (f.PhaseStep == BankerSeatDecides && button == BankerFlagDraw) {
    BankerPress(*r.Table, BankerFlagDraw, 20);
    f.PhaseStep = BankerSeatDraws;
  } else if (f.PhaseStep == BankerHumanBet && button == BankerFlagDraw) {
    EndBetting(r, 20);
  } else if (f.PhaseStep == BankerHumanBet && button == BankerFlagChip) {
    // The limit is tested before the chip moves, so the bet cannot pass it. When no chip moves,
    // the button still lights, without the sound, and ChipAdded chooses the next step from the
    // unchanged tally.
    if (f.HandTallies[HumanSeat] < r.BetLimit && BankerBetChip(HumanSeat))
      PlaySoundEffect(SoundChip);
    BankerPress(*r.Table, BankerFlagChip, r.ButtonDelay);
    f.PhaseStep = BankerChipAdded;
  }
}

void BankerIdle(const BankerRules& r) {
  FourPlayerIdle(*r.Table, [&r] { BankerPlay(r); }, [&r] { FourPlayerChipMatchEnd(*r.Table); });
}
