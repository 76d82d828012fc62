/*
 * Keeps a seat mask per card in WorkArray2: failed asks, empty hands and books clear bits, a
 * hand-over replaces the mask, and the lookup names a seat once a single bit is left.
 */
#include "games/four_player/may_hold.h"

#include "engine/host.h"

namespace {

int32_t* Masks() { return Form1->WorkArray2; }

}  // namespace

void MayHoldReset() {
  for (CardCode c = 0; c < JokerCode; ++c) Masks()[c] = MayHoldAnyone;
}

int32_t MayHold(CardCode card) { return IsPlainCard(card) ? Masks()[card] : 0; }

void MayHoldHandedTo(CardCode card, int seat) {
  if (IsPlainCard(card)) Masks()[card] = SeatBit(seat);
}

void MayHoldAskFailed(CardCode card, int asker, int asked) {
  if (IsPlainCard(card)) Masks()[card] &= ~(SeatBit(asker) | SeatBit(asked));
}

void MayHoldHandEmpty(int seat) {
  for (CardCode c = 0; c < JokerCode; ++c) Masks()[c] &= ~SeatBit(seat);
}

void MayHoldBook(int rank) {
  for (int suit = 0; suit < 4; ++suit) Masks()[MakeCard(suit, rank)] = 0;
}

int MayHoldKnownHolder(CardCode card, int self) {
  // With `self` 0, mask 4 gives seat 2, while mask 6 (seats 1 and 2) or 0 equals no single seat's
  // bit and gives -1.
  const int32_t m = MayHold(card);
  for (int seat = 0; seat < 4; ++seat)
    if (seat != self && m == SeatBit(seat)) return seat;
  return -1;
}
