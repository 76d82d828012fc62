// Clock (game 13): thirteen face-down piles of four, twelve around a clock
// face and one in the centre. The one face-up card goes home to the pile of
// its rank, tucked under it, and that pile's top card turns up next. The
// fourth king coming home before the rest ends the game. There is no choice
// to make, so there is no hint.
#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/entries.h"
#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"

namespace {

constexpr int kPiles = 13, kSlots = 5;
constexpr int kCentre = 12;
constexpr int kPileX[kPiles] = {270, 340, 370, 340, 270, 200, 130, 60, 30, 60, 130, 200, 200};
constexpr int kPileY[kPiles] = {40, 70, 150, 230, 260, 280, 260, 230, 150, 70, 40, 20, 150};
// Slot states in GridRaised.
constexpr int kFaceDown = 0, kHome = 1, kCurrent = 2;

int& Card(int p, int s) { return Form1->Grid[p][s]; }
int& State(int p, int s) { return Form1->GridRaised[p][s]; }
int& Held() { return Form1->CardRows[0][0]; }
// Aces go to pile 0, twos to pile 1, ..., queens to pile 11, kings to the
// centre.
int PileOf(int card) { return AceLowOrder(card); }
int SlotX(int p, int s) { return kPileX[p] - 2 * (4 - s); }
int SlotY(int p, int s) { return kPileY[p] - 2 * (4 - s); }

void DrawSlot(int p, int s, int card) {
  if (card == NoCard) return;
  DrawCard(card, SlotX(p, s), SlotY(p, s), 0, 0, State(p, s) == kHome ? 1 : 0);
}

// The pile whose top card is the current one, or -1.
int CurrentPile() {
  for (int p = 0; p < kPiles; ++p)
    if (Card(p, 0) != NoCard && State(p, 0) == kCurrent) return p;
  return -1;
}

// Takes the top card off pile p; the rest move up one slot.
int TakeTop(int p) {
  int card = Card(p, 0);
  for (int s = 0; s < kSlots - 1; ++s) {
    Card(p, s) = Card(p, s + 1);
    State(p, s) = State(p, s + 1);
  }
  Card(p, kSlots - 1) = NoCard;
  State(p, kSlots - 1) = kFaceDown;
  return card;
}

// The card goes home under its own pile, whose top card turns up next.
void SendHome(int card) {
  int t = PileOf(card);
  if (Card(t, 0) != NoCard && State(t, 0) == kFaceDown) State(t, 0) = kCurrent;
  int s = Card(t, 3) != NoCard ? 4 : 3;
  Card(t, s) = card;
  State(t, s) = kHome;
}

void ClockDealCard(int i) {
  int p = i % kPiles, s = 3 - i / kPiles;
  DrawCard(BackCode, SlotX(p, s), SlotY(p, s), 0, 0, 0);
  Form1->BackBufferDirty = 1;
}

void DrawClock() {
  for (int p = 0; p < kPiles; ++p) {
    for (int s = kSlots - 1; s >= 0; --s) {
      if (Card(p, s) == NoCard) continue;
      if (State(p, s) == kFaceDown)
        DrawCard(BackCode, SlotX(p, s), SlotY(p, s), 0, 0, 0);
      else
        DrawSlot(p, s, Card(p, s));
    }
  }
  Form1->BackBufferDirty = 1;
}

int ClockAutoMove() {
  if (ClockState() == 2) return 2;
  int p = CurrentPile();
  if (p < 0) return 0;
  SendHome(TakeTop(p));
  return 1;
}

void DrawClockTable() {
  RedrawTable();
  DrawClock();
}

void DrawClockStock() {
  RedrawTable();
  DrawStock52(490, 30, 0);
}

void DealClockCard(int i) {
  DrawStock52(490, 30, 0);
  ClockDealCard(i);
}

void DrawHeldCard(int x, int y) { DrawCard(Held(), x, y, 0, 0, 0); }

void AutoMove() { Form1->MoveResult = ClockAutoMove(); }

void SetUp(const SolitaireGame&) {
  for (int p = 0; p < kPiles; ++p) {
    for (int s = 0; s < kSlots; ++s) {
      Card(p, s) = NoCard;
      State(p, s) = kFaceDown;
    }
  }
  Held() = NoCard;
  // Drawn while the stock is still full; the deal then empties it.
  DrawClockStock();
}

void LayOut(const SolitaireGame&) {
  for (int p = 0; p < kPiles; ++p)
    for (int s = 0; s < 4; ++s) Card(p, s) = PopCard52(Form1->Deck);
}

// The centre pile's top card turns up and play begins on the whole table.
void Dealt(const SolitaireGame&) {
  State(kCentre, 0) = kCurrent;
  Form1->MoveResult = ClockState();
  DrawClockTable();
}

// Only the current card may be lifted, from anywhere on its pile.
void Lift(int x, int y) {
  const int p = CurrentPile();
  if (p < 0) return;
  if (!PointInRect(x, y, kPileX[p] - 7, kPileY[p] - 7, kPileX[p] + 46, kPileY[p] + 60)) return;
  Held() = TakeTop(p);
  Form1->PhaseStep = PlayHolding;
}

const SolitaireGame kClock{.LowBanners = true, .DragGame = true, .DrawTable = DrawClockTable,
                           .DrawHeld = DrawHeldCard, .EndTest = ClockState, .AutoMove = AutoMove,
                           .SetUp = SetUp, .DrawCounted = DrawClockStock, .LayOut = LayOut,
                           .DealCount = 52, .DealCard = DealClockCard, .TestAfterDeal = false,
                           .Dealt = Dealt};

}  // namespace

int ClockState() {
  int home = 0, kingsHome = 0;
  for (int p = 0; p < kPiles; ++p) {
    for (int s = 0; s < kSlots; ++s) {
      int c = Card(p, s);
      if (c == NoCard || State(p, s) != kHome || PileOf(c) != p) continue;
      ++home;
      if (p == kCentre) ++kingsHome;
    }
  }
  if (home == 52) return 2;
  if (kingsHome == 4) return 0;
  return CurrentPile() >= 0 ? 1 : 0;
}

void ClockIdle() { SolitaireIdle(kClock); }

void ClockMouseDown(int x, int y) { SolitaireDragDown(kClock, x, y, Lift); }

void ClockMouseMove(int x, int y) {
  if (Held() == NoCard) return;
  SolitaireDragMove(kClock, x, y);
}

void ClockMouseUp() {
  if (!SolitaireHolds(Held())) return;
  SendHome(Held());
  Held() = NoCard;
  SolitaireMoved();
}
