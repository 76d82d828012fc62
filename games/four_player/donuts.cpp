// Donuts, game 64 (ドーナツ): nobody is dealt a card. In turn a seat with
// an empty hand turns the stock's top card onto the ring; a seat holding
// cards must lay one of them there instead. Whoever makes the ring's last
// two cards one suit takes the whole ring into the hand. Once the stock is
// empty the fewest cards in hand win.
//
// Deck is the stock, rows 0 to 3 the hands (row 3 face up), row 4 the ring
// in the order it was laid, without gaps. Scores count the cards in each
// hand; MoveResult is the move of the seat to play.
#include <algorithm>
#include <array>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/donuts.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/pile_taking.h"
#include "games/four_player/table_games.h"

namespace {

constexpr int RingRow = PlayedRow;
constexpr int Slots = 52;
constexpr int TurnStock = 1;   // a move: the stock's top card onto the ring
constexpr int FromHand = 100;  // a move at or above: that hand slot
constexpr int NoMove = NoCard;
constexpr int StockX = 350, StockY = 90;

// The ring's places: from (264, 10) each slot moves on by its run's step,
// round the stock in the middle of the table.
constexpr PlaceRun kRingRuns[] = {{4, -16, 0},   {9, -11, 0},    {11, -11, 22},
                                  {14, 11, 22},  {19, 11, 5},    {39, 11, 0},
                                  {44, 11, -5},  {47, 11, -22},  {49, -11, -22},
                                  {51, -16, -11}};
// Slots 5 to 9 bend down ever more steeply.
const std::array<TablePlace, Slots> kRing = PlacesAlongRuns(
    {264, 10}, kRingRuns, [](int k, int run, int dy) { return run == 1 ? k - 2 : dy; });

bool StockEmpty() { return F().Deck[0] == NoCard; }

void DrawTable() {
  RedrawTable();
  DrawDonutsRing();
}

void StartDeal() {
  TForm1& f = F();
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  std::fill(std::begin(f.RowFaceUp[RingRow]), std::end(f.RowFaceUp[RingRow]), 1);
}

// No deal: a short pause on the empty table and play begins.
void AfterNoDeal() { SetTickDelay(15); }

// The human lays a card (or takes from the stock) at StepMove on his turn.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepMove}};

const FourPlayerGame kGame = {
    .Deal = FourPlayerDeal::None,
    .StockX = StockX,
    .StockY = StockY,
    .HigherBetter = false,
    .Order = ComputerOrder::FirstOfTheBest,
    .DrawTable = DrawTable,
    .StartDeal = StartDeal,
    .AfterDeal = AfterNoDeal,
    .HumanMove = kHumanSteps,
};

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

void StockCardToRing() {
  TForm1& f = F();
  const CardCode card = PopCard52(f.Deck);
  if (card != NoCard) AppendCard(f.CardRows[RingRow], card);
}

// The hand card goes to the ring, seen raised in the hand for a moment.
void HandCardToRing(int seat, int slot) {
  TForm1& f = F();
  f.RowRaised[seat][slot] = 1;
  Redraw();
  f.RowRaised[seat][slot] = 0;
  AppendCard(f.CardRows[RingRow], f.CardRows[seat][slot]);
  f.CardRows[seat][slot] = NoCard;
  f.Scores[seat] -= 1;
}

// Whether the ring's last two cards are of one suit.
bool RingCloses() {
  const int32_t* ring = F().CardRows[RingRow];
  const int n = PileCount(ring, Slots);
  return n >= 2 && CardSuit(ring[n - 1]) == CardSuit(ring[n - 2]);
}

// ---- the steps of a turn ----

void StockLeftStep() { FourPlayerResolveOr(StockEmpty(), StepMove); }

void MoveStep() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman(kGame)) return;
  f.MoveResult = DonutsChooseMove(f.Turn);
  if (f.MoveResult == TurnStock)
    StockCardToRing();
  else if (f.MoveResult >= FromHand)
    HandCardToRing(f.Turn, f.MoveResult - FromHand);
  f.PhaseStep = StepShowMove;
}

void ShowMoveStep() {
  PlaySoundEffect(SoundCard);
  FourPlayerRedrawActing(kGame, F().Turn, F().Turn);
  F().PhaseStep = StepRingTest;
}

void RingTestStep() {
  TForm1& f = F();
  if (!RingCloses()) {
    f.Turn = (f.Turn + 1) & 3;
    f.PhaseStep = StepNextSeat;
    return;
  }
  SetTickDelay(90);
  TakeCentreIntoHand(f.CardRows[RingRow], f.Turn);
  f.PhaseStep = StepRingTaken;
}

void RingTakenStep() {
  PlaySoundEffect(SoundCard);
  Redraw();
  F().Turn = (F().Turn + 1) & 3;
  F().PhaseStep = StepNextSeat;
}

void NextSeatStep() { PileTakingNextSeat(kGame); }

constexpr FourPlayerStepFn kSteps[] = {StockLeftStep, MoveStep,      ShowMoveStep,
                                       RingTestStep,  RingTakenStep, NextSeatStep};
static_assert(std::size(kSteps) == StepNextSeat + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 10); }

// The stock is used up: the fewest cards in hand win; the ring counts for
// nobody.
void EndStep() { FourPlayerMatchEnd(kGame, F().Scores); }

}  // namespace

int DonutsChooseMove(int seat) {
  TForm1& f = F();
  if (PileTakingHandEmpty(seat)) return TurnStock;
  const int32_t* ring = f.CardRows[RingRow];
  const int n = PileCount(ring, Slots);
  const int slot = ChooseCardOffSuit(f.CardRows[seat], n > 0 ? CardSuit(ring[n - 1]) : -1);
  return slot >= 0 ? FromHand + slot : NoMove;
}

void DrawDonutsStock(int x, int y, int size) {
  TForm1& f = F();
  const int count = CardsIn(f.Deck, Slots);
  f.StockLayers = count;
  const int layers = count < 4 ? count : count / 14 + 3;
  if (count == 0) DrawCard(MarkerCode, x, y, 0, size, 0);
  for (int j = 0; j < layers; ++j) DrawCard(BackCode, x - 2 * j, y - 2 * j, 0, size, 0);
  const int top = std::max(layers - 1, 0);
  const int left = x - 2 * top, up = y - 2 * top;
  f.StockRect = size == 1 ? HitRect{left, up, left + 73, up + 104}
                          : HitRect{left, up, left + 53, up + 67};
  f.BackBufferDirty = 1;
}

void DonutsRingPlace(int slot, int& x, int& y) {
  x = kRing[slot].x;
  y = kRing[slot].y;
}

void DrawDonutsRing() {
  TForm1& f = F();
  for (int i = 0; i < Slots; ++i) {
    const CardCode card = f.CardRows[RingRow][i];
    int x, y;
    DonutsRingPlace(i, x, y);
    if (card != NoCard) DrawCard(card, x, y, 0, 0, f.RowRaised[RingRow][i]);
  }
  DrawHandRow(HumanSeat, HumanSeat, Slots);
  DrawDonutsStock(StockX, StockY, 0);
  DrawNumber2(f.StockLayers, StockX, StockY - 30, 0, 0);
  f.BackBufferDirty = 1;
}

void DonutsIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void DonutsMouseDown(int x, int y) {
  auto fromStock = [](int x, int y) {
    if (!PointInRect(x, y, F().StockRect)) return;
    SetTickDelay(10);
    StockCardToRing();
    F().PhaseStep = StepShowMove;
  };
  auto fromHand = [](int slot) {
    HandCardToRing(HumanSeat, slot);
    F().PhaseStep = StepShowMove;
  };
  PileTakingMouseDown(kGame, x, y, fromStock, fromHand);
}
