// Fifty-One, game 58 (５１): 53 cards, five to each seat and five face up on
// the table. In turn every seat exchanges one of its cards for a table card,
// or all five for all five; once every seat has had a turn, a seat may also
// clear the table (NEXT: five fresh cards, then it must exchange) and call
// STOP, after which each other seat has one more turn. A hand is worth its
// best suit's points less the other three suits' (FiftyOneHandValue); one of
// 51 or more ends the game at once. The best hand wins; one deal is a match.
//
// Rows 0 to 3 slots 0 to 4 are the hands (row 3 face up, the others face
// down until the end), row 4 slots 0 to 4 the table cards; RowRaised marks
// the cards of an exchange. TablePile holds the cleared table cards, from
// which the stock is formed again. SidePot is 1 once every seat has had its
// first turn; TrumpSuit is the STOP countdown (0: none called); HandFlag the
// human's STOP button.
#include <algorithm>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/centre_row.h"
#include "games/four_player/four_player.h"
#include "games/common/match.h"
#include "games/four_player/fifty_one.h"
#include "games/four_player/table_games.h"

namespace {

constexpr int HandSize = 5;
constexpr int TableRow = PlayedRow;
constexpr int EndValue = 51;
constexpr int JokerPoints = 11;
constexpr int StopCountdown = 4;

constexpr int TableX[HandSize] = {455, 440, 455, 520, 520};
constexpr int TableY[HandSize] = {40, 120, 200, 20, 220};
constexpr int HandX0 = 110, HandDX = 54, HumanHandY = 270;

int HandY(int seat) { return seat == HumanSeat ? HumanHandY : 20 + 80 * seat; }

// Card points: two to ten at face value, the court cards 10, the ace 11.
int Points(CardCode c) {
  const int rank = CardRank(c);
  if (rank == RankAce) return 11;
  return rank >= RankTen ? 10 : rank + 2;
}

bool IsTenPoints(CardCode c) { return IsPlainCard(c) && Points(c) == 10; }

// The best suit of five cards: the first whose sum is not below any other.
int BestSuit(const int32_t* cards) {
  int sums[4] = {};
  for (int s = 0; s < HandSize; ++s)
    if (IsPlainCard(cards[s])) sums[CardSuit(cards[s])] += Points(cards[s]);
  return static_cast<int>(std::max_element(sums, sums + 4) - sums);
}

// A card's worth to a hand whose best suit is `best`.
int Worth(CardCode c, int best) {
  if (c == JokerCode) return JokerPoints;
  if (!IsPlainCard(c)) return -100;
  return CardSuit(c) == best ? Points(c) : -Points(c);
}

bool HumanWaits() { return !FourPlayerComputerPlays(F().Turn); }

void DelayForHuman() {
  if (F().Turn == HumanSeat) SetTickDelay(40);
}

void ClearRaised(int row) {
  std::fill(std::begin(F().RowRaised[row]), std::end(F().RowRaised[row]), 0);
}

int FirstRaised(int row) {
  for (int s = 0; s < HandSize; ++s)
    if (F().RowRaised[row][s]) return s;
  return -1;
}

// ---- drawing ----

void DrawFiftyOneTable() {
  TForm1& f = F();
  auto draw = [&](int row, int s, int x, int y) {
    const CardCode c = f.CardRows[row][s];
    if (c == NoCard) return;
    DrawCard(f.RowFaceUp[row][s] == 1 ? c : BackCode, x, y, 0, 0, f.RowRaised[row][s]);
  };
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < HandSize; ++s) draw(seat, s, HandX0 + HandDX * s, HandY(seat));
  for (int t = 0; t < HandSize; ++t) draw(TableRow, t, TableX[t], TableY[t]);
  f.BackBufferDirty = 1;
}

// NEXT, exchange-all and STOP exist once every seat has had a turn.
void DrawButtons(int exchangeAllState = 0) {
  const TForm1& f = F();
  if (f.SidePot == 1)
    DrawCentreRow(CentreShows::Stock53, LabelExchangeAll, exchangeAllState, LabelStop, f.HandFlag);
  else
    DrawCentreRow(CentreShows::Stock53, NoButton, 0, NoButton, 0);
}

void DrawTable() {
  RedrawTable();
  DrawButtons();
  DrawFiftyOneTable();
  DrawTurnMarker(F().Turn);
}

void Redraw(int acting = -1) {
  DrawTable();
  DrawActingPortraits(acting);
}

// ---- the game's description for the match frame ----

void ResetFields() {
  TForm1& f = F();
  f.SidePot = 0;
  f.LeadSuit = NoCard;
  f.PlayCounter = 0;
  f.RedealsLeft = 1;
  f.TrumpSuit = 0;
  f.HandFlag = 0;
}

void StartDeal() {
  ResetFields();
  std::fill(std::begin(F().RowFaceUp[TableRow]), std::end(F().RowFaceUp[TableRow]), 1);
}

// Five cards face up on the table.
void AfterDeal() {
  PlaySoundEffect(SoundCard);
  for (int t = 0; t < HandSize; ++t) F().CardRows[TableRow][t] = PopCard53(F().Deck);
}

// The human chooses his exchange at Choose, and again after his NEXT.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}, {PhasePlay, StepAfterNext}};

const FourPlayerGame kGame = {
    .DeckSize = 53,
    .DealSize = 20,
    .StockX = 530,
    .KeepsSidePot = true,
    .DrawTable = DrawTable,
    .StartMatch = ResetFields,
    .StartDeal = StartDeal,
    .AfterDeal = AfterDeal,
    .HumanMove = kHumanSteps,
};

// ---- the sub-steps of a turn ----

void Choose() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman([] { Redraw(); })) return;
  Redraw();
  f.MoveResult = FiftyOneChooseExchange(f.Turn, f.SidePot == 1);
  static constexpr int next[3] = {StepExchangeOne, StepExchangeAll, StepNext};
  f.PhaseStep = next[std::clamp(f.MoveResult, 0, 2)];
}

void ExchangeOne() {
  TForm1& f = F();
  Redraw();
  const int h = FirstRaised(f.Turn), t = FirstRaised(TableRow);
  ClearRaised(f.Turn);
  ClearRaised(TableRow);
  if (h < 0 || t < 0) {  // nothing chosen: the seat chooses again
    f.PhaseStep = StepChoose;
    return;
  }
  std::swap(f.CardRows[f.Turn][h], f.CardRows[TableRow][t]);
  f.PhaseStep = StepAfterExchange;
}

void ExchangeAll() {
  TForm1& f = F();
  for (int s = 0; s < HandSize; ++s) f.RowRaised[f.Turn][s] = f.RowRaised[TableRow][s] = 1;
  DrawTable();
  DrawButtons(1);
  DrawActingPortraits(-1);
  ClearRaised(f.Turn);
  ClearRaised(TableRow);
  for (int s = 0; s < HandSize; ++s) std::swap(f.CardRows[f.Turn][s], f.CardRows[TableRow][s]);
  f.PhaseStep = StepAfterExchange;
}

// The stock runs out only after many clearings: the cleared cards become
// the stock again.
CardCode DrawFromStock() {
  TForm1& f = F();
  if (f.Deck[0] == NoCard) {
    std::copy(std::begin(f.TablePile), std::end(f.TablePile), std::begin(f.Deck));
    std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
    ShuffleDeck53();
    CutDeck53();
    CompactCards53(f.Deck);
  }
  return PopCard53(f.Deck);
}

void Next() {
  TForm1& f = F();
  WriteCaption(230, 338, 48, "NEXT", Stand::UntilNextStep);
  DelayForHuman();
  for (int t = 0; t < HandSize; ++t) {
    if (f.CardRows[TableRow][t] != NoCard) PushCard53(f.TablePile, f.CardRows[TableRow][t]);
    f.CardRows[TableRow][t] = NoCard;
  }
  for (int t = 0; t < HandSize; ++t) PushCard53(f.CardRows[TableRow], DrawFromStock());
  ClearRaised(f.Turn);
  ClearRaised(TableRow);
  f.PhaseStep = HumanWaits() ? StepHumanAfterNext : StepAfterNext;
}

void PassTurn() {
  TForm1& f = F();
  f.Turn = (f.Turn + 1) & 3;
  if (f.Turn == 0) f.SidePot = 1;
}

void EndHand() {
  F().Phase = PhaseResolve;
  F().PhaseStep = 0;
}

void AfterExchange() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  DrawButtons();
  const int value = FiftyOneHandValue(f.CardRows[f.Turn]);
  if (f.TrumpSuit == 0) {
    if (value >= EndValue) return EndHand();
    bool stop;
    if (FourPlayerComputerPlays(f.Turn))
      stop = f.SidePot == 1 && FiftyOneDecideStop(f.Turn) == 1;
    else
      stop = f.HandFlag == 1;
    f.PhaseStep = stop ? StepStop : StepTurnStart;
  } else {
    f.TrumpSuit -= 1;
    if (f.TrumpSuit < 2) return EndHand();
    f.PhaseStep = StepTurnStart;
  }
  PassTurn();
}

void AfterNext() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman([] { Redraw(); })) return;
  PlaySoundEffect(SoundCard);
  DrawButtons();
  DrawActingPortraits(f.Turn);
  f.MoveResult = FiftyOneChooseExchange(f.Turn, 0);
  f.PhaseStep = f.MoveResult == 0 ? StepExchangeOne : StepExchangeAll;
}

void Stop() {
  TForm1& f = F();
  SetTickDelay(30);
  f.TrumpSuit = StopCountdown;
  PlaySoundEffect(SoundScore);
  WriteCaption(239, 338, 48, "STOP", Stand::UntilNextStep);
  DelayForHuman();
  f.PhaseStep = StepTurnStart;
}

void TurnStart() {
  Redraw();
  F().PhaseStep = StepChoose;
}

void HumanAfterNext() {
  PlaySoundEffect(SoundCard);
  Redraw();
  F().PhaseStep = StepAfterNext;
}

constexpr FourPlayerStepFn kSteps[] = {TurnStart, Choose,    ExchangeOne, ExchangeAll,   Next,
                                       AfterExchange, AfterNext, Stop,  HumanAfterNext};
static_assert(std::size(kSteps) == StepHumanAfterNext + 1);

void TurnStep() { FourPlayerRunStep(kSteps, 20); }

// The hands shown; the first seat whose value no other beats wins, the
// human only when strictly best.
void HandEnd() {
  TForm1& f = F();
  SetTickDelay(15);
  int values[SeatCount];
  for (int seat = 0; seat < SeatCount; ++seat) values[seat] = FiftyOneHandValue(f.CardRows[seat]);
  int winner = HumanSeat;
  for (int seat = 0; seat < HumanSeat && winner == HumanSeat; ++seat)
    if (std::all_of(values, values + SeatCount, [&](int v) { return values[seat] >= v; }))
      winner = seat;
  for (int seat = 0; seat < HumanSeat; ++seat)
    std::fill(f.RowFaceUp[seat], f.RowFaceUp[seat] + HandSize, 1);
  f.Turn = winner;
  DrawTable();
  for (int seat = 0; seat < HumanSeat; ++seat)
    std::fill(f.RowFaceUp[seat], f.RowFaceUp[seat] + HandSize, 0);
  FourPlayerMatchWonBy(winner, MatchResultPortraits(winner, PortraitBeaten));
}

}  // namespace

int FiftyOneHandValue(const int32_t* cards) {
  int sums[4] = {};
  bool ace[4] = {}, joker = false;
  for (int s = 0; s < HandSize; ++s) {
    const CardCode c = cards[s];
    if (c == JokerCode) joker = true;
    if (!IsPlainCard(c)) continue;
    sums[CardSuit(c)] += Points(c);
    if (CardRank(c) == RankAce) ace[CardSuit(c)] = true;
  }
  const int best = BestSuit(cards);
  int value = 2 * sums[best] - (sums[0] + sums[1] + sums[2] + sums[3]);
  if (joker) value += ace[best] ? 10 : JokerPoints;
  return value;
}

int FiftyOneChooseExchange(int seat, int mayPass) {
  TForm1& f = F();
  const int32_t* hand = f.CardRows[seat];
  const int32_t* table = f.CardRows[TableRow];
  ClearRaised(seat);
  ClearRaised(TableRow);
  const int best = BestSuit(hand);
  const bool tableJoker = std::find(table, table + HandSize, JokerCode) != table + HandSize;
  // The table card worth taking: the joker, else an ace of the best suit,
  // else a ten-point card of it.
  int take = tableJoker ? static_cast<int>(std::find(table, table + HandSize, JokerCode) - table) : -1;
  for (int t = 0; t < HandSize && take < 0; ++t)
    if (IsPlainCard(table[t]) && CardSuit(table[t]) == best && CardRank(table[t]) == RankAce) take = t;
  for (int t = 0; t < HandSize && take < 0; ++t)
    if (IsTenPoints(table[t]) && CardSuit(table[t]) == best) take = t;

  if (RandomRange(0, seat + 5) == 2 && take < 0 && mayPass) return 2;
  const int tableValue = FiftyOneHandValue(table) + (tableJoker ? JokerPoints : 0);
  if (f.SidePot == 1 && tableValue > FiftyOneHandValue(hand)) return 1;
  if (take < 0 && mayPass) return 2;

  int give = 0;
  for (int s = 1; s < HandSize; ++s)
    if (Worth(hand[s], best) < Worth(hand[give], best)) give = s;
  f.RowRaised[seat][give] = 1;
  if (take < 0) {
    take = 0;
    for (int t = 1; t < HandSize; ++t)
      if (Worth(table[t], best) > Worth(table[take], best)) take = t;
  }
  f.RowRaised[TableRow][take] = 1;
  return 0;
}

int FiftyOneDecideStop(int seat) {
  static constexpr int Threshold[6] = {35, 38, 40, 43, 47, 50};
  const TForm1& f = F();
  if (RandomRange(0, 3 * seat + 20) != 2) return 0;
  const int face = std::clamp(f.OpponentFaces[seat], 0, 5);
  return FiftyOneHandValue(f.CardRows[seat]) > Threshold[face] ? 1 : 0;
}

void FiftyOneIdle() { FourPlayerIdle(kGame, TurnStep, HandEnd); }

void FiftyOneMouseDown(int x, int y) {
  TForm1& f = F();
  if (!FourPlayerHumanMayAct(kGame)) return;
  if (f.PhaseStep == StepChoose && f.SidePot == 1 && PointInRect(x, y, f.StockRect)) {
    SetTickDelay(10);
    f.PhaseStep = StepNext;
    // NEXT is written over a table that shows the marker off his seat.
    Redraw();
    return;
  }
  if (f.SidePot == 1 && LeftButtonHit(x, y)) {
    SetTickDelay(20);
    DrawButtons(1);
    f.PhaseStep = StepExchangeAll;
    return;
  }
  if (f.SidePot == 1 && RightButtonHit(x, y)) {
    f.HandFlag ^= 1;
    SetTickDelay(1);
    Redraw();
    return;
  }
  for (int j = 0; j < HandSize; ++j) {
    const int left = HandX0 + HandDX * j;
    if (PointInRect(x, y, left, HumanHandY, left + 53, HumanHandY + 67)) {
      ClearRaised(HumanSeat);
      f.RowRaised[HumanSeat][j] = 1;
      SetTickDelay(1);
      Redraw();
      break;
    }
  }
  for (int t = 0; t < HandSize; ++t) {
    if (PointInRect(x, y, TableX[t], TableY[t], TableX[t] + 53, TableY[t] + 67)) {
      ClearRaised(TableRow);
      f.RowRaised[TableRow][t] = 1;
      SetTickDelay(1);
      Redraw();
      break;
    }
  }
  if (FirstRaised(HumanSeat) >= 0 && FirstRaised(TableRow) >= 0) {
    SetTickDelay(10);
    f.PhaseStep = StepExchangeOne;
  }
}
