// Pig's Tail, game 56 (プタのしっぽ): the 52 cards lie face down in a spiral
// round the centre pile, with no deal. In turn each seat lays a card on the
// pile: a hand card while it holds any, else a card of the spiral. A card of
// the suit of the pile's top takes the whole pile into the player's hand.
// When the spiral is used up the fewest cards in hand win; one deal is one
// match.
//
// Row 4 is the spiral (face down), rows 0 to 3 the hands (row 3 face up),
// TablePile the centre pile (face up, slot 0 its top), Deck slot 0 the card
// on its way to the pile. Scores count the cards in each hand.
#include <algorithm>
#include <array>
#include <iterator>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/pigs_tail.h"
#include "games/four_player/pile_taking.h"
#include "games/four_player/table_games.h"

namespace {

constexpr int SpiralRow = PlayedRow;
constexpr int Slots = 52;
constexpr int FromHand = 100;  // a PigsTailChooseCard result at or above: a hand slot
constexpr int NoMove = NoCard;

// Each spiral card lies at an offset from the one before it: runs of equal
// steps wind it once round the centre pile, card 0 outermost and on top.
constexpr PlaceRun kSpiralRuns[] = {{4, 5, 22},    {14, 11, 5},  {24, 11, -3},
                                    {29, 11, -5},  {32, 5, -23}, {38, -11, -5},
                                    {43, -11, 3},  {48, -11, 5}, {51, -11, 17}};
const std::array<TablePlace, Slots> kSpiral = PlacesAlongRuns({115, 32}, kSpiralRuns);

bool SpiralEmpty() { return CardsIn(F().CardRows[SpiralRow], Slots) == 0; }

void DrawTable() {
  RedrawTable();
  DrawPigsTailSpiral();
}

// The fresh deck before the spiral is laid.
void StartDeal() {
  TForm1& f = F();
  std::fill(std::begin(f.Scores), std::end(f.Scores), 0);
  std::fill(std::begin(f.TablePileFaceUp), std::end(f.TablePileFaceUp), 1);
}

// The spiral, laid in one step: the deck's card k becomes spiral card k.
void LaySpiral() {
  TForm1& f = F();
  SetTickDelay(15);
  PlaySoundEffect(SoundCard);
  for (int k = 0; k < Slots; ++k) {
    f.CardRows[SpiralRow][k] = f.Deck[k];
    f.RowFaceUp[SpiralRow][k] = 0;
    f.RowRaised[SpiralRow][k] = 0;
    f.Deck[k] = NoCard;
  }
}

// The human lays a card (or takes one from the spiral) at StepChoose on his
// turn.
constexpr FourPlayerInput kHumanSteps[] = {{PhasePlay, StepChoose}};

const FourPlayerGame kGame = {
    .Deal = FourPlayerDeal::None,
    .HigherBetter = false,
    .Order = ComputerOrder::FirstOfTheBest,
    .DrawTable = DrawTable,
    .StartDeal = StartDeal,
    .AfterDeal = LaySpiral,
    .HumanMove = kHumanSteps,
};

void Redraw() { FourPlayerRedraw(kGame, F().Turn); }

// The card at `place` (a hand slot or a spiral slot) goes on its way to the
// pile, shown raised for a moment first.
void TakeCardToPlay(int row, int slot) {
  TForm1& f = F();
  f.RowRaised[row][slot] = 1;
  Redraw();
  f.RowRaised[row][slot] = 0;
  f.Deck[0] = f.CardRows[row][slot];
  f.CardRows[row][slot] = NoCard;
  if (row != SpiralRow) f.Scores[row] -= 1;
  f.PhaseStep = StepShowCard;
}

// The played card goes on the pile; on the top's suit it takes the pile.
void LayCard() {
  TForm1& f = F();
  PlaySoundEffect(SoundCard);
  const CardCode card = f.Deck[0];
  if (card != NoCard) {
    const CardCode top = f.TablePile[0];
    PushCard52(f.TablePile, card);
    f.Deck[0] = NoCard;
    if (top != NoCard && CardSuit(top) == CardSuit(card)) TakeCentreIntoHand(f.TablePile, f.Turn);
  }
  Redraw();
  f.Turn = (f.Turn + 1) & 3;
  f.PhaseStep = StepNextSeat;
}

// ---- the steps of a turn ----

void SpiralLeftStep() { FourPlayerResolveOr(SpiralEmpty(), StepChoose); }

void ChooseStep() {
  TForm1& f = F();
  if (FourPlayerWaitForHuman(kGame, 0)) return;
  f.MoveResult = PigsTailChooseCard(f.Turn);
  if (f.MoveResult >= FromHand)
    TakeCardToPlay(f.Turn, f.MoveResult - FromHand);
  else if (f.MoveResult != NoMove)
    TakeCardToPlay(SpiralRow, f.MoveResult);
  f.PhaseStep = StepShowCard;
}

void ShowCardStep() {
  PlaySoundEffect(SoundCard);
  Redraw();
  F().PhaseStep = StepLay;
}

void NextSeatStep() { PileTakingNextSeat(kGame); }

constexpr FourPlayerStepFn kSteps[] = {SpiralLeftStep, ChooseStep, ShowCardStep, LayCard,
                                       NextSeatStep};
static_assert(std::size(kSteps) == StepNextSeat + 1);

void PlayStep() { FourPlayerRunStep(kSteps, 15); }

// The spiral is used up: the fewest cards in hand win.
void EndStep() { FourPlayerMatchEnd(kGame, F().Scores, 1); }

}  // namespace

int PigsTailChooseCard(int seat) {
  TForm1& f = F();
  if (!PileTakingHandEmpty(seat)) {
    const int suit = f.TablePile[0] != NoCard ? CardSuit(f.TablePile[0]) : -1;
    return FromHand + ChooseCardOffSuit(f.CardRows[seat], suit);
  }
  const int s = ChooseCardOffSuit(f.CardRows[SpiralRow], -1);
  return s >= 0 ? s : NoMove;
}

void DrawPigsTailSpiral() {
  TForm1& f = F();
  for (int k = Slots - 1; k >= 0; --k) {
    const CardCode card = f.CardRows[SpiralRow][k];
    if (card == NoCard) continue;
    DrawCard(f.RowFaceUp[SpiralRow][k] == 1 ? card : BackCode, kSpiral[k].x, kSpiral[k].y, 0, 0,
             f.RowRaised[SpiralRow][k]);
  }
  DrawHandRow(HumanSeat, HumanSeat, Slots);
  DrawPileStackFaceOrBack(520, 120, 0);
  DrawNumber2(f.PileLayers, 510, 90, 0, 0);
  // Before the spiral is laid the deck is still the stock.
  if (f.Phase == PhasePlay || f.Phase == PhaseResolve) {
    if (f.Deck[0] != NoCard) DrawCard(f.Deck[0], 530, 150, 0, 0, 0);
  } else {
    DrawStock52(520, 150, 0);
  }
  f.BackBufferDirty = 1;
}

void PigsTailIdle() { FourPlayerIdle(kGame, PlayStep, EndStep); }

void PigsTailMouseDown(int x, int y) {
  auto fromSpiral = [](int x, int y) {
    for (int k = 0; k < Slots; ++k) {
      if (F().CardRows[SpiralRow][k] == NoCard) continue;
      const TablePlace p = kSpiral[k];
      if (!PointInRect(x, y, p.x, p.y, p.x + 53, p.y + 67)) continue;
      SetTickDelay(15);
      TakeCardToPlay(SpiralRow, k);
      return;
    }
  };
  PileTakingMouseDown(kGame, x, y, fromSpiral,
                      [](int slot) { TakeCardToPlay(HumanSeat, slot); });
}
