// Speed (31): both sides play at once onto two centre piles, a card one
// rank above or below the top, from four open slots filled from their own
// stocks. The computer moves at the pace of its face; when neither side can
// move, play stops until the human starts it again. The first side out of
// cards wins.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/entries.h"
#include "games/two_player/rules.h"
#include "games/two_player/speed.h"
#include "games/two_player/two_player.h"

namespace {

constexpr int LowerPile = 2, UpperPile = 3;

// Ticks between the computer's moves, by RivalFace.
constexpr int ComputerPace[6] = {60, 50, 40, 30, 20, 10};

int* Stock(int side) { return F().CardRows[side]; }
int* Slots(int side) { return F().CardRows[4 + side]; }

// Two to king count 2 to 13, the ace 1: the king and the ace are not
// neighbours.
int RankValue(int card) { return CardRank(card) == RankAce ? 1 : CardRank(card) + 2; }

struct Target {
  int pile, step;  // step -1: one below the top, +1: one above
};
using Order = Target[4];
// The human's clicks try the upper pile first, the computer the lower one;
// in auto-play the two sides swap orders.
constexpr Order UpperFirst = {{UpperPile, -1}, {LowerPile, -1}, {UpperPile, 1}, {LowerPile, 1}};
constexpr Order LowerFirst = {{LowerPile, -1}, {UpperPile, -1}, {LowerPile, 1}, {UpperPile, 1}};

bool Fits(int card, Target t) {
  const int top = F().CardRows[t.pile][0];
  if (card == NoCard || top == NoCard) return false;
  const int v = RankValue(top);
  if (t.step < 0) return v > 1 && RankValue(card) == v - 1;
  return v < 13 && RankValue(card) == v + 1;
}

bool FitsAnyPile(int card) {
  for (int pile : {UpperPile, LowerPile})
    for (int step : {-1, 1})
      if (Fits(card, {pile, step})) return true;
  return false;
}

// Moves the card of slot `slot` to the first pile of `order` it fits.
bool PlaceFromSlot(int side, int slot, const Order& order) {
  int& card = Slots(side)[slot];
  for (const Target& t : order) {
    if (!Fits(card, t)) continue;
    PushCard52(F().CardRows[t.pile], card);
    card = NoCard;
    return true;
  }
  return false;
}

int FillSlots(int side) {
  int filled = 0;
  for (int i = 0; i < 4; ++i) {
    if (Slots(side)[i] != NoCard || Stock(side)[0] == NoCard) continue;
    Slots(side)[i] = PopCard52(Stock(side));
    ++filled;
  }
  return filled;
}

// The first slot card of `side` that fits, moved; else the empty slots
// filled from its stock. False when neither was possible.
bool MoveOrFill(int side, const Order& order) {
  for (int i = 0; i < 4; ++i)
    if (PlaceFromSlot(side, i, order)) return true;
  return FillSlots(side) > 0;
}

bool OutOfCards(int side) {
  if (Stock(side)[0] != NoCard) return false;
  for (int i = 0; i < 4; ++i)
    if (Slots(side)[i] != NoCard) return false;
  return true;
}

bool SlotFree(int side) {
  for (int i = 0; i < 4; ++i)
    if (Slots(side)[i] == NoCard) return true;
  return false;
}

// The card a side turns onto its pile when play starts: its stock's top,
// else the given slot's card, else its first card in a slot.
int TakeStartCard(int side, int slot) {
  if (slot >= 0) {
    const int c = Slots(side)[slot];
    Slots(side)[slot] = NoCard;
    return c;
  }
  if (Stock(side)[0] != NoCard) return PopCard52(Stock(side));
  for (int i = 0; i < 4; ++i)
    if (Slots(side)[i] != NoCard) return TakeStartCard(side, i);
  return NoCard;
}

void StartPlay(int humanSlot) {
  const int computerCard = TakeStartCard(SideComputer, -1);
  if (computerCard != NoCard) PushCard52(F().CardRows[UpperPile], computerCard);
  const int humanCard = TakeStartCard(SideHuman, humanSlot);
  if (humanCard != NoCard) PushCard52(F().CardRows[LowerPile], humanCard);
  F().PickFlag = 1;
}

// Play goes on while a slot card fits, or while a side can still fill a
// free slot from its stock.
bool Stalled() {
  for (int side : {SideComputer, SideHuman})
    for (int i = 0; i < 4; ++i)
      if (FitsAnyPile(Slots(side)[i])) return false;
  if (Stock(SideComputer)[0] != NoCard && SlotFree(SideComputer)) return false;
  if (Stock(SideHuman)[0] == NoCard) return true;
  return !SlotFree(SideHuman);
}

void Redraw(int row) {
  RedrawTable();
  DrawStock52(520, 290, 0);
  DrawBeatYourNeighbourTable(4, 4);
  DrawRival(PortraitTop, row);
}

void GoResolve() {
  SetTickDelay(0);
  TwoPlayerGoTo(PhaseResolve);
}

void DealStep() {
  TForm1& f = F();
  SetTickDelay(10);
  switch (f.PhaseStep) {
    case StepStocks: {
      // The black cards are the human's, the red ones the computer's.
      int n[2] = {0, 0};
      for (int k = 0; k < 52; ++k) {
        const int c = PopCard52(f.Deck);
        if (c == NoCard) continue;
        const int side = CardIsRed(c) ? SideComputer : SideHuman;
        Stock(side)[n[side]++] = c;
      }
      PlaySoundEffect(SoundCard);
      Redraw(FaceAtRest);
      break;
    }
    case StepSlots:
      for (int i = 0; i < 4; ++i)
        for (int side : {SideHuman, SideComputer}) Slots(side)[i] = PopCard52(Stock(side));
      PlaySoundEffect(SoundCard);
      Redraw(FaceAtRest);
      SetTickDelay(20);
      break;
    default:
      Redraw(FaceAtRest);
      TwoPlayerGoTo(PhasePlay);
      return;
  }
  f.PhaseStep += 1;
}

void PlayStep() {
  TForm1& f = F();
  if (f.PhaseStep == StepComputerMoves) {
    f.MoveResult = SpeedComputerMove();
    SetTickDelay(0);
    if (f.MoveResult == 1) GoResolve();
    else f.PhaseStep = StepHumanMoves;
    return;
  }
  Redraw(FaceActing);
  if (AutoPlayOn()) {
    SpeedAutoMove();
    TwoPlayerGoTo(PhaseResolve);
  } else if (f.PickFlag == 1) {
    SetTickDelay(ComputerPace[f.RivalFace]);
    f.PhaseStep = StepComputerMoves;
  }
}

void CheckEndStep() {
  TForm1& f = F();
  f.MoveResult = CheckSpeedState();
  if (f.MoveResult == RacePlayOn) {
    SetTickDelay(0);
    Redraw(FaceAtRest);
    TwoPlayerGoTo(PhasePlay, StepHumanMoves);
    return;
  }
  // The coin is counted before the table shows it.
  TwoPlayerMatchOver(f.MoveResult == RaceHumanWon);
  Redraw(f.MoveResult == RaceHumanWon ? FaceHumanWins : FaceRivalWins);
}

void LayOut() {
  F().PickFlag = 0;
  BeatYourNeighbourLayOut();
}

void ShowTable() { Redraw(FaceAtRest); }

void ResolveStep() {
  SetTickDelay(0);
  Redraw(FaceActing);
  PlaySoundEffect(SoundCard);
  TwoPlayerGoTo(PhaseCheckEnd);
}

constexpr TwoPlayerGame kGame = RaceGame({.LayOut = LayOut,
                                          .ShowTable = ShowTable,
                                          .Deal = DealStep,
                                          .Play = PlayStep,
                                          .Resolve = ResolveStep,
                                          .CheckEnd = CheckEndStep});

}  // namespace

int SpeedComputerMove() {
  if (F().PickFlag != 1) return 0;
  return MoveOrFill(SideComputer, LowerFirst) ? 1 : 0;
}

int SpeedAutoMove() {
  if (F().PickFlag != 1) {
    StartPlay(-1);
    return 1;
  }
  MoveOrFill(SideComputer, UpperFirst);
  MoveOrFill(SideHuman, LowerFirst);
  return 1;
}

int CheckSpeedState() {
  TForm1& f = F();
  if (OutOfCards(SideComputer)) return RaceComputerWon;
  if (OutOfCards(SideHuman)) return RaceHumanWon;
  if (f.PickFlag == 1 && Stalled()) {
    PlaySoundEffect(SoundCall);
    f.PickFlag = 0;
  }
  return RacePlayOn;
}

void SpeedIdle() { TwoPlayerIdle(kGame); }

void SpeedMouseDown(int x, int y) {
  TForm1& f = F();
  if (f.Phase != PhasePlay) return;
  const bool onStock = PointInRect(x, y, 200, 283, 253, 350);
  int slot = -1;
  for (int i = 0; i < 4; ++i)
    if (PointInRect(x, y, 170 + 53 * i, 190, 223 + 53 * i, 257) && Slots(SideHuman)[i] != NoCard)
      slot = i;
  if (f.PickFlag != 1) {
    // Stopped: the stock starts play again, or a slot card once the stock
    // is gone.
    const bool slotStarts = slot >= 0 && Stock(SideHuman)[0] == NoCard;
    if (!onStock && !slotStarts) return;
    PlaySoundEffect(SoundRestart);
    StartPlay(onStock ? -1 : slot);
    GoResolve();
    return;
  }
  if (slot >= 0 ? PlaceFromSlot(SideHuman, slot, UpperFirst) : onStock && FillSlots(SideHuman) > 0)
    GoResolve();
}
