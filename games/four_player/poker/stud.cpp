// The stud protocol shared by games 78 to 80: the deal's ante, the betting
// turns between the cards, the showdown with its pot split, the end of a
// deal and of a match, the human's buttons, and the computer's raises.
#include "games/common/form.h"
#include "games/four_player/poker/stud.h"

#include <algorithm>
#include <initializer_list>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/four_player/entries.h"
#include "games/four_player/poker/poker_hand.h"
#include "games/four_player/poker_panel.h"

namespace {

constexpr int32_t EarlyCap = 5, LastCap = 20;
// Raises the human may make in a turn; the computer's stand in its decisions.
constexpr int32_t EarlyHumanRaises = 1, LastHumanRaises = 3;
constexpr int RowSlots = 53;

// The redraw needs only the table's drawers, which the three games share.
const FourPlayerGame kLook = {.StatusMode = 1,
                              .DrawStatus = DrawPokerChips,
                              .DrawTable = StudDrawTable};

int32_t SeatTextY(int seat) { return 80 * seat + 25; }

void ClearMuck() { std::fill(std::begin(F().AuxRows[StudMuckRow]), std::end(F().AuxRows[StudMuckRow]), NoCard); }

// Every stake goes to the pot.
void CollectStakes() {
  TForm1& f = F();
  for (int32_t& stake : f.HandTallies) {
    f.Jackpot += stake;
    stake = 0;
  }
}

int SeatsIn() {
  int n = 0;
  for (int32_t state : F().SeatStates) n += state != PokerDropped ? 1 : 0;
  return n;
}

int32_t EarlyClosed() { return SeatsIn() < 2 ? StudShowdown : StudNextCard; }
int32_t LastClosed() { return StudCallsBeforeShowdown; }

// The first actor of a turn, the buttons for him, and his round begins.
void OpenTurn(const PokerRound& round) {
  TForm1& f = F();
  f.ScratchA[PokerButtonExchange] = f.ScratchA[PokerButtonStand] = PokerButtonHidden;
  OfferBettingButtons();
  f.PhaseStep = round.First + (f.Turn == HumanSeat ? RoundPrompt : RoundDecide);
  PokerOpenHumanBet();
  StudRedraw();
}

// A turn begins: the stakes to the pot, nobody has raised and nobody has
// acted yet. The count of actions restarts with every turn, not only after
// a raise, or a turn after the first would close after one action.
void BeginTurn(const StudGame& g) {
  TForm1& f = F();
  CollectStakes();
  if (g.Visible) f.Turn = StudFirstToAct(g.Visible);
  f.HandFlag = 0;
  f.PlayCounter = 0;
}

void NextCard(const StudGame& g) {
  TForm1& f = F();
  SetTickDelay(60);
  WriteCallsAndDrops();
  int first = 0;
  while (first < SeatCount - 1 && f.SeatStates[first] == PokerDropped) ++first;
  const int n = StudCardCount(first, g.Cards);
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (f.SeatStates[seat] == PokerDropped) continue;
    f.SeatStates[seat] = PokerToAct;
    if (n < g.Cards) f.CardRows[seat][n] = PopCard52(f.Deck);
  }
  PokerHideButtons();
  f.PlayCounter = 0;
  f.PhaseStep = n + 1 >= g.Cards ? StudLastTurnStart : StudTurnStart;
}

// The pot to the best hand among the seats that called, split evenly
// between equal hands; the remainder of a split waits for the next deal.
void Showdown(const StudGame& g) {
  TForm1& f = F();
  SetTickDelay(60);
  CollectStakes();
  int32_t score[SeatCount];
  int32_t best = 0;
  int scored = 0, called = 0;
  for (int seat = 0; seat < SeatCount; ++seat) {
    score[seat] = f.SeatStates[seat] == PokerActed ? g.Score(seat) : 0;
    best = std::max(best, score[seat]);
    scored += score[seat] != 0 ? 1 : 0;
    called += f.SeatStates[seat] == PokerActed ? 1 : 0;
  }
  if (best > 0) PokerSplitPot(score, best);
  if (scored > 1) PokerShowHands();
  const bool shown = called > 1 || f.SeatStates[HumanSeat] == PokerActed;
  if (g.BestFiveOfSeven && shown) {
    // The five that make each full hand stand out of its row; the score
    // above left them in the seat's AuxRows row.
    for (int seat = 0; seat < SeatCount; ++seat) {
      if (f.SeatStates[seat] != PokerActed || StudCardCount(seat, g.Cards) != g.Cards) continue;
      const int32_t* five = f.AuxRows[seat];
      for (int s = 0; s < g.Cards; ++s)
        if (std::find(five, five + 5, f.CardRows[seat][s]) != five + 5) f.RowRaised[seat][s] = 1;
    }
  }
  auto row = [&](int seat) {
    return best > 0 && score[seat] == best ? PortraitWinner : PortraitBeaten;
  };
  FourPlayerRedraw(kLook, f.Turn, row(0), row(1), row(2));
  if (g.BestFiveOfSeven)
    for (int seat = 0; seat < SeatCount; ++seat)
      for (int s = 0; s < g.Cards; ++s) f.RowRaised[seat][s] = 0;
  f.PhaseStep = g.NamesHands ? StudHandNames : StudDealEnd;
}

// The hands shown are named; a seat that took the pot uncalled keeps its
// cards to itself, unless it is the human.
void NameHands(const StudGame& g) {
  TForm1& f = F();
  int called = 0;
  for (int32_t state : f.SeatStates) called += state == PokerActed ? 1 : 0;
  if (called > 1 || f.SeatStates[HumanSeat] == PokerActed) {
    SetTickDelay(60);
    for (int seat = 0; seat < SeatCount; ++seat) {
      if (f.SeatStates[seat] != PokerActed) continue;
      if (g.BestFiveOfSeven && StudCardCount(seat, g.Cards) != g.Cards) continue;
      DrawHandName(230, SeatTextY(seat), g.Score(seat));
    }
  }
  f.PhaseStep = StudDealEnd;
}

bool OutOfBand(const StudGame& g) { return !SeatChipsWithin(g.Table->DealChipsMin, g.MostChips); }

void DealEnd(const StudGame& g) {
  const bool over = OutOfBand(g);
  SetTickDelay(over ? 120 : 10);
  FourPlayerDealOverOrMatchEnd(over);
}

PokerRound Round(int32_t first, int32_t cap, int32_t raises, int32_t (*closed)(),
                 int (*decide)(int)) {
  return {.First = first,
          .Cap = cap,
          .RaiseLimit = raises,
          .BeforeDraw = false,
          .Closed = closed,
          .Decide = decide,
          .Redraw = StudRedraw,
          .Fold = StudFold};
}

}  // namespace

void StudDrawTable() {
  RedrawTable();
  DrawPokerPanel();
  DrawStock52(530, 200, 0);
  DrawFourHands();
}

void StudRedraw(int acting) { FourPlayerRedrawActing(kLook, F().Turn, acting); }

int StudCardCount(int seat, int n) { return CardsIn(F().CardRows[seat], n); }

int StudFirstToAct(int32_t (*value)(int seat)) {
  int first = 0;
  int32_t best = value(0);
  for (int seat = 1; seat < SeatCount; ++seat) {
    const int32_t v = value(seat);
    if (v > best) best = v, first = seat;
  }
  return first;
}

PokerRound StudEarlyRound(const StudGame& g) {
  return Round(StudEarlyFirst, EarlyCap, EarlyHumanRaises, EarlyClosed, g.EarlyBet);
}

PokerRound StudLastRound(const StudGame& g) {
  return Round(StudLastFirst, LastCap, LastHumanRaises, LastClosed, g.FinalBet);
}

void StudFold(int seat) {
  TForm1& f = F();
  for (int s = 0; s < RowSlots; ++s) {
    if (f.CardRows[seat][s] != NoCard) AppendCard(f.AuxRows[StudMuckRow], f.CardRows[seat][s]);
    f.CardRows[seat][s] = NoCard;
    f.RowRaised[seat][s] = 0;
  }
}

void StudAnte(const StudGame&) {
  PokerAnte(0);
  F().HandFlag = 0;
}

void StudStartMatch(const StudGame& g) {
  PotGameStartMatch(g.StartChips);
  PokerHideButtons();
  F().HandLimit = 0;
}

void StudStartDeal(const StudGame& g, std::initializer_list<int> holeSlots) {
  TForm1& f = F();
  for (int r = 0; r <= PlayedRow; ++r) {
    std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), 1);
    for (int s : holeSlots) f.RowFaceUp[r][s] = 0;
  }
  std::fill(std::begin(f.AuxRows[StudMuckRow]), std::end(f.AuxRows[StudMuckRow]), NoCard);
  StudAnte(g);
}

void StudAfterDeal() {
  for (int s = 0; s < 12; ++s) F().RowFaceUp[HumanSeat][s] = 1;
  F().PhaseStep = StudTurnStart;
}

void StudPlayStep(const StudGame& g) {
  TForm1& f = F();
  SetTickDelay(7);
  if (FamilyPokerBettingStep(StudEarlyRound(g), 0)) return;
  if (FamilyPokerBettingStep(StudLastRound(g), 0)) return;
  switch (f.PhaseStep) {
    case StudTurnStart:
      PlaySoundEffect(SoundCard);
      BeginTurn(g);
      f.PhaseStep = StudTurnShow;
      break;
    case StudTurnShow:
      SetTickDelay(60);
      OpenTurn(StudEarlyRound(g));
      break;
    case StudNextCard:
      NextCard(g);
      break;
    case StudLastTurnStart:
      SetTickDelay(60);
      PlaySoundEffect(SoundCard);
      BeginTurn(g);
      OpenTurn(StudLastRound(g));
      break;
    case StudCallsBeforeShowdown:
      SetTickDelay(60);
      WriteCallsAndDrops();
      f.PhaseStep = StudShowdown;
      break;
    case StudShowdown:
      Showdown(g);
      break;
    case StudHandNames:
      NameHands(g);
      break;
    case StudDealEnd:
      DealEnd(g);
      break;
    default:
      break;
  }
}

void StudNewMatch(const FourPlayerGame&) { ClearMuck(); }

bool StudBelowAnyOther(const StudGame& g, int seat, int32_t own) {
  for (int other = 0; other < SeatCount; ++other)
    if (other != seat && own < g.Visible(other)) return true;
  return false;
}

bool StudAboveEveryOther(const StudGame& g, int seat, int32_t own) {
  for (int other = 0; other < SeatCount; ++other)
    if (other != seat && own <= g.Visible(other)) return false;
  return true;
}

void StudIdle(const StudGame& g) {
  FourPlayerIdle(*g.Table, [&g] { StudPlayStep(g); }, [&g] { FourPlayerChipMatchEnd(*g.Table); });
}

namespace {

// A raise to a level drawn from the bet up to `cap` when there is room to
// reach it, a 1 is drawn from 0..k and fewer than `raises` raises were
// made in this turn; otherwise a call. 3 for a raise, 2 for a call (or a
// raise drawn as the bet itself).
int RaiseOrCall(int seat, int32_t cap, int32_t k, int32_t raises) {
  const TForm1& f = F();
  const int32_t high = PokerMaxBet(), mine = f.HandTallies[seat];
  if (cap - mine <= f.Scores[seat] && RandomRange(0, k) == 1 && f.HandFlag < raises) {
    const int32_t t = RandomRange(high, cap);
    PokerBetUpTo(seat, t);
    return t == high ? 2 : 3;
  }
  PokerCall(seat);
  return 2;
}

}  // namespace

int StudRaiseAttempt(int seat, int32_t k) { return RaiseOrCall(seat, EarlyCap, k, 1); }

int StudFinalRaiseOrCall(int seat) { return RaiseOrCall(seat, LastCap, 10, 4); }

int StudEarlyBet(const StudGame& g, int seat, bool (*strong)(int seat),
                 int (*answer)(int seat, int cards)) {
  return PokerDecide(
      seat, 0,
      [&](const PokerPurse& p) {
        const int32_t b = strong(seat) ? RandomRange(2, 5) : RandomRange(1, 5);
        PokerBet(seat, b <= p.Chips ? b : 1);
      },
      [&](const PokerPurse&) { return answer(seat, StudCardCount(seat, g.Cards)); });
}

int StudFinalBet(const StudGame& g, int seat, int32_t (*bigOpening)(int32_t own)) {
  PokerPurse p{};
  if (const int first = PokerFirstDecision(seat, p); first >= 0) return first;
  const int32_t own = g.Score(seat);
  if (p.High == 0) {
    const int32_t t = RandomRange(20, F().OpponentFaces[seat] + 50);
    if (t < p.Chips && StudAboveEveryOther(g, seat, own))
      PokerBet(seat, bigOpening(own));
    else
      StudSmallOpening(seat);
    return 2;
  }
  if (p.High - p.Mine > p.Chips || StudBelowAnyOther(g, seat, own)) return 1;
  return StudFinalRaiseOrCall(seat);
}

void StudSmallOpening(int seat) {
  PokerBet(seat, RandomRange(0, 3) == 1 && F().Scores[seat] > 1 ? 2 : 1);
}

void FiveCardStudMouseDown(int x, int y) {
  if (F().SeatStates[HumanSeat] == PokerDropped) return;
  // The rounds' decisions are not needed for the human's buttons.
  const StudGame any{};
  for (const PokerRound& round : {StudEarlyRound(any), StudLastRound(any)}) {
    if (PokerHumanMayBet(StudHumanMove, round)) {
      FamilyPokerBettingClick(x, y, round, 0);
      return;
    }
  }
}
