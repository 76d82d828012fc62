// Bank, game 81 (銀行): seat 0 is the bank, seats 1 to 3 the punters. Money
// is the number cards, the twos to the tens: 1000 in spades and clubs, 2000
// in hearts and diamonds. The court cards and aces are the betting deck:
// each deal lays seven face-down positions and one bank card; the punters
// stake money cards on positions, then all eight are turned. A position of
// higher rank than the bank card pays its stakes one to one, one of equal
// rank returns them and a lower one loses them to the bank; suits never
// count. The match ends after a deal that leaves anyone, the bank included,
// without money; the richest wins.
//
// AuxRows rows 0 to 3 are the money cards of seats 0 to 3, rows 4 to 7
// their face-up flags, row 11 the human's selection. CardRows rows 0 to 6
// are the positions (slot 0 the position card, then the stakes in the order
// staked), row 7 slot 0 the bank card. StakeTable[q][p - 1] holds punter p's
// stake units (1000 each) on position q. Turn is the punter staking.
//
// The bank pays a 1000 with its first 1000 card and a 2000 with its first
// 2000 card, else as two 1000s. A 1000 it owes without holding a 1000 card
// is paid all the same, with a two of spades that costs the bank nothing:
// the money on the table grows by 1000, and two of spades may then lie on
// the table more than once, each played like any other card. A money row
// holds 52 cards; one pushed into a full row drops its last card.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/banking/bank.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/banking/banking.h"

namespace {

constexpr int Positions = 7;
constexpr int BankCardRow = 7;
constexpr int BankSeat = 0;
constexpr int MoneySlots = 52;
constexpr int FaceUpRow = 4;    // AuxRows row FaceUpRow + seat
constexpr int SelectedRow = 8;  // AuxRows row SelectedRow + seat
constexpr int HumanPunter = HumanSeat - 1;

int32_t* Money(int seat) { return F().AuxRows[seat]; }
int32_t* Selected() { return F().AuxRows[SelectedRow + HumanSeat]; }

bool IsMoneyCard(CardCode c) { return IsPlainCard(c) && CardRank(c) <= RankTen; }
bool IsHighCard(CardCode c) { return IsMoneyCard(c) && CardIsRed(c); }
bool IsLowCard(CardCode c) { return IsMoneyCard(c) && !CardIsRed(c); }
int Units(CardCode c) { return IsHighCard(c) ? 2 : 1; }

// The betting deck: the court cards and the aces.
void KeepBettingCards() {
  for (int32_t& c : F().Deck)
    if (!IsPlainCard(c) || CardRank(c) < RankJack) c = NoCard;
}

// The money rows keep gaps where stakes were taken; a payment closes the
// row up first, so that no card is pushed off its end and the human's
// cards stay on the table.
void GiveMoney(int seat, CardCode card) {
  CompactCards52(Money(seat));
  PushCard52(Money(seat), card);
}

// The first slot of the seat's money holding a card of the kind, or -1.
int FirstMoneySlot(int seat, bool (*kind)(CardCode)) {
  for (int s = 0; s < MoneySlots; ++s)
    if (kind(Money(seat)[s])) return s;
  return -1;
}

// Takes slot s of one seat's money and gives it to another.
void PassMoney(int from, int s, int to) {
  const CardCode card = Money(from)[s];
  Money(from)[s] = NoCard;
  GiveMoney(to, card);
}

void ClearChoices() {
  TForm1& f = F();
  std::fill(Selected(), Selected() + 53, 0);
  for (int q = 0; q < Positions; ++q) f.RowRaised[q][0] = 0;
}

void ClearStakes() {
  for (auto& row : F().StakeTable) std::fill(std::begin(row), std::end(row), 0);
}

// The opening money of every match: the bank 27000 in diamonds and clubs,
// each punter 9000 in three spades and three hearts.
void StartMatch() {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    std::fill(std::begin(f.AuxRows[seat]), std::end(f.AuxRows[seat]), NoCard);
    std::fill(std::begin(f.AuxRows[FaceUpRow + seat]), std::end(f.AuxRows[FaceUpRow + seat]), 1);
    std::fill(std::begin(f.AuxRows[SelectedRow + seat]),
              std::end(f.AuxRows[SelectedRow + seat]), 0);
  }
  for (int k = 0; k < 9; ++k) {
    f.AuxRows[BankSeat][k] = MakeCard(SuitDiamonds, RankTwo + k);
    f.AuxRows[BankSeat][9 + k] = MakeCard(SuitClubs, RankTwo + k);
  }
  for (int seat = 1; seat < SeatCount; ++seat) {
    for (int k = 0; k < 3; ++k) {
      const int rank = RankTwo + 3 * (seat - 1) + k;
      f.AuxRows[seat][k] = MakeCard(SuitSpades, rank);
      f.AuxRows[seat][3 + k] = MakeCard(SuitHearts, rank);
    }
  }
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
  ClearStakes();
}

// A fresh deck is made at every set-up: the rows the frame does not empty
// (positions 5 and 6 and the bank card) go with the old one.
void EmptyOwnRows() {
  TForm1& f = F();
  for (int r = PlayedRow + 1; r <= BankCardRow; ++r)
    std::fill(std::begin(f.CardRows[r]), std::end(f.CardRows[r]), NoCard);
}

void NewMatch(const FourPlayerGame&) { EmptyOwnRows(); }

// Every row of the table face up but the position cards and the bank card.
void StartDeal() {
  TForm1& f = F();
  EmptyOwnRows();
  for (int r = 0; r <= BankCardRow; ++r) {
    std::fill(std::begin(f.RowFaceUp[r]), std::end(f.RowFaceUp[r]), 1);
    std::fill(std::begin(f.RowRaised[r]), std::end(f.RowRaised[r]), 0);
    f.RowFaceUp[r][0] = 0;
  }
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
  ClearStakes();
  ClearChoices();
}

void DrawTable() {
  RedrawTable();
  if (FourPlayerDealing()) DrawStock52(530, 150, 0);
  BankDrawTable();
}

// One card a step: the seven positions, then the bank card, face down.
void DealStep(const FourPlayerGame& g) {
  TForm1& f = F();
  SetTickDelay(7);
  if (f.PhaseStep <= BankCardRow) {
    PlaySoundEffect(SoundCard);
    f.CardRows[f.PhaseStep][0] = PopCard52(f.Deck);
    FourPlayerRedraw(g, NoSeatStatus);
    f.PhaseStep += 1;
    if (f.PhaseStep > BankCardRow) SetTickDelay(30);
    return;
  }
  SetTickDelay(60);
  ClearStakes();
  f.Turn = 1;
  f.PhaseStep = StepCheck;
  f.Phase = PhasePlay;
  FourPlayerRedraw(g, NoSeatStatus);
}

// The human stakes on his turn.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepStake}};

const FourPlayerGame kGame = {
    .Removals = KeepBettingCards,
    .Deal = FourPlayerDeal::None,
    .StockX = 530,
    .StatusMode = NoSeatStatus,
    .Order = ComputerOrder::FirstOfTheBest,
    .DrawTable = DrawTable,
    .StartMatch = StartMatch,
    .StartDeal = StartDeal,
    .MatchSetUp = NewMatch,
    .DealStep = DealStep,
    .HumanMove = kHumanSteps,
};

void Redraw() { FourPlayerRedraw(kGame, NoSeatStatus); }

bool AnyoneBroke() {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (BankMoney(seat) == 0) return true;
  return false;
}

int ChosenPosition() {
  for (int q = 0; q < Positions; ++q)
    if (F().RowRaised[q][0] == 1) return q;
  return -1;
}

// The human's selected cards go onto the chosen position at once.
void HumanStake() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  const int q = ChosenPosition();
  bool any = false;
  for (int s = 0; s < MoneySlots; ++s) any = any || (Selected()[s] != 0 && Money(HumanSeat)[s] != NoCard);
  if (q < 0 || !any) {
    Redraw();
    f.PhaseStep = StepAfterStake;
    return;
  }
  for (int s = 0; s < MoneySlots; ++s) {
    const CardCode card = Money(HumanSeat)[s];
    if (Selected()[s] == 0 || card == NoCard) continue;
    f.StakeTable[q][HumanPunter] += Units(card);
    AppendCard(f.CardRows[q], card);
    Money(HumanSeat)[s] = NoCard;
  }
  // The step runs again, finds nothing chosen and hands the turn back; the
  // stake shows at once, and the turn marker off his seat.
  ClearChoices();
  Redraw();
}

int BankRank() { return CardRank(F().CardRows[BankCardRow][0]); }
int PositionRank(int q) { return CardRank(F().CardRows[q][0]); }

void ShowResult() {
  TForm1& f = F();
  for (int q = 0; q < Positions; ++q)
    if (PositionRank(q) >= BankRank())
      std::fill(f.RowRaised[q], f.RowRaised[q] + MoneySlots, 1);
}

// Every stake goes to the bank; then the bank pays the positions that did
// not lose: twice the stake where they won, the stake back where they tied.
void Settle() {
  TForm1& f = F();
  for (int q = 0; q < Positions; ++q) {
    for (int s = 1; s < MoneySlots; ++s) {
      if (f.CardRows[q][s] != NoCard) GiveMoney(BankSeat, f.CardRows[q][s]);
      f.CardRows[q][s] = NoCard;
      f.RowRaised[q][s] = 0;
    }
  }
  for (int q = 0; q < Positions; ++q) {
    if (PositionRank(q) < BankRank()) continue;
    const bool won = PositionRank(q) > BankRank();
    for (int p = 1; p < SeatCount; ++p) {
      int32_t& units = f.StakeTable[q][p - 1];
      if (won) units *= 2;
      while (units > 0) {
        if (units >= 2) {
          BankPayHighCard(p);
          units -= 2;
        } else {
          BankPayLowCard(p);
          units -= 1;
        }
      }
    }
  }
  ClearStakes();
}

void CheckStep() {
  TForm1& f = F();
  if (AnyoneBroke()) {
    f.Phase = PhaseResolve;
    f.PhaseStep = 0;
    return;
  }
  Redraw();
  f.PhaseStep = StepStake;
}

void StakeStep() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman(Redraw)) return;
  BankPlaceStake(f.Turn);
  f.PhaseStep = StepNextPunter;
}

void NextPunterStep() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  Redraw();
  f.Turn = (f.Turn + 1) & 3;
  f.PhaseStep = StepAfterStake;
}

void AfterStakeStep() {
  TForm1& f = F();
  Redraw();
  f.PhaseStep = f.Turn == BankSeat ? StepTurnUp : StepStake;
}

void TurnUpStep() {
  TForm1& f = F();
  SetTickDelay(60);
  for (int r = 0; r <= BankCardRow; ++r) f.RowFaceUp[r][0] = 1;
  PlaySoundEffect(SoundCard);
  Redraw();
  f.PhaseStep = StepShowResult;
}

void ShowResultStep() {
  SetTickDelay(120);
  ShowResult();
  Redraw();
  F().PhaseStep = StepSettle;
}

void SettleStep() {
  SetTickDelay(60);
  Settle();
  Redraw();
  FourPlayerDealOverOrMatchEnd(AnyoneBroke());
}

constexpr FourPlayerStepFn kSteps[] = {CheckStep,      StakeStep,  NextPunterStep,
                                       AfterStakeStep, HumanStake, TurnUpStep,
                                       ShowResultStep, SettleStep};
static_assert(std::size(kSteps) == StepSettle + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 15); }

// The richest wins; the bank takes every tie, the human none.
void EndStep() {
  TForm1& f = F();
  SetTickDelay(30);
  if (f.PhaseStep != 0) return;
  int32_t money[SeatCount];
  for (int seat = 0; seat < SeatCount; ++seat) money[seat] = BankMoney(seat);
  FourPlayerMatchOver(kGame, money);
}

}  // namespace

int32_t BankMoney(int seat) {
  int32_t sum = 0;
  for (int s = 0; s < MoneySlots; ++s) {
    const CardCode c = Money(seat)[s];
    if (IsMoneyCard(c)) sum += 1000 * Units(c);
  }
  return sum;
}

void BankDrawRow(int x, int y, int size, int row) {
  TForm1& f = F();
  const int32_t* cards = f.CardRows[row];
  const int n = CardsIn(cards, MoneySlots);
  f.RowCounts[row] = n;
  if (n == 0) DrawCard(MarkerCode, x, y, 0, size, 1);
  for (int s = 0; s < n; ++s) {
    DrawCard(f.RowFaceUp[row][s] == 1 ? cards[s] : BackCode, x, y, 0, size, f.RowRaised[row][s]);
    // The position card stands on top, the stakes hang below it.
    if (s == 0)
      y += 24;
    else
      y += n < 16 ? 12 : 168 / n;
  }
  f.RowRects[row] = size == 1 ? HitRect{x, y, x + 73, y + 104} : HitRect{x, y, x + 53, y + 67};
  f.BackBufferDirty = 1;
}

void BankDrawTable() {
  TForm1& f = F();
  BankDrawRow(110, 15, 0, BankCardRow);
  for (int q = 0; q < Positions; ++q) BankDrawRow(180 + 55 * q, 20, 0, q);
  for (int s = 0; s < 53; ++s) {
    const CardCode card = Money(HumanSeat)[s];
    if (card == NoCard) continue;
    DrawCard(f.AuxRows[FaceUpRow + HumanSeat][s] == 1 ? card : BackCode, 120 + 11 * s, 270, 0, 0,
             Selected()[s]);
  }
  for (int seat = 0; seat < SeatCount; ++seat)
    DrawNumber9(BankMoney(seat), -30, 70 + 80 * seat, 1, 0);
  DrawTurnMarker(f.Turn);
  f.BackBufferDirty = 1;
}

void BankPlaceStake(int p) {
  TForm1& f = F();
  if (p < 1 || p >= SeatCount) return;
  // In auto-play the computer stakes for the human: his own choices would
  // point at cards that the shuffle below moves.
  if (p == HumanSeat) ClearChoices();
  auto stakeOne = [&f, p] {
    int32_t* row = Money(p);
    if (CardsIn(row, MoneySlots) == 0) return;
    ShuffleCards53(row);
    CutCards53(row);
    CompactCards53(row);
    const CardCode card = PopCard52(row);
    const int q = RandomRange(0, Positions - 1);
    f.StakeTable[q][p - 1] += Units(card);
    AppendCard(f.CardRows[q], card);
  };
  stakeOne();
  if (RandomRange(0, 2) == 1) stakeOne();
  if (RandomRange(0, 7) == 1) stakeOne();
}

void BankPayLowCard(int p) {
  const int low = FirstMoneySlot(BankSeat, IsLowCard);
  if (low >= 0)
    PassMoney(BankSeat, low, p);
  else
    GiveMoney(p, MakeCard(SuitSpades, RankTwo));
}

void BankPayHighCard(int p) {
  const int high = FirstMoneySlot(BankSeat, IsHighCard);
  if (high >= 0) {
    PassMoney(BankSeat, high, p);
    return;
  }
  BankPayLowCard(p);
  BankPayLowCard(p);
}

void BankIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void BankMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  for (int q = 0; q < Positions; ++q) {
    if (PointInRect(x, y, 180 + 55 * q, 20, 233 + 55 * q, 87)) {
      for (int r = 0; r < Positions; ++r) f.RowRaised[r][0] = 0;
      f.RowRaised[q][0] = 1;
      f.PhaseStep = StepHumanStake;
      return;
    }
  }
  for (int s = MoneySlots - 1; s >= 0; --s) {
    if (Money(HumanSeat)[s] == NoCard) continue;
    if (PointInRect(x, y, 120 + 11 * s, 270, 173 + 11 * s, 337)) {
      Selected()[s] = Selected()[s] != 0 ? 0 : 1;
      f.PhaseStep = StepHumanStake;
      return;
    }
  }
  bool staked = false;
  for (int q = 0; q < Positions; ++q) staked = staked || f.StakeTable[q][HumanPunter] != 0;
  if (!staked) return;
  ClearChoices();
  f.Turn = BankSeat;
  f.PhaseStep = StepAfterStake;
}
