// Who may hold each card: the memory with which the computer seats of the
// asking games (Authors, game 66, and Go Fish, game 67) play.
//
// WorkArray2[c] is a set of seats, bit s = 1 << s, that may still hold card
// c: 15 after the deal, 0 once the card lies in a book. Every update only
// takes away a seat that the play has shown cannot hold the card, so the bit
// of a card's true holder is never lost: a card whose set is one seat other
// than the asker's own is known to lie with that seat.
#pragma once

#include "engine/cards.h"

constexpr int32_t MayHoldAnyone = 15;

constexpr int32_t SeatBit(int seat) { return 1 << seat; }

// Every card may lie with anyone.
void MayHoldReset();
int32_t MayHold(CardCode card);
// The card was handed (or, in Go Fish, drawn as the rank asked for) to
// `seat` in sight of everyone: only that seat holds it.
void MayHoldHandedTo(CardCode card, int seat);
// Authors: the asker named the card and the asked seat did not have it:
// neither of them holds it.
void MayHoldAskFailed(CardCode card, int asker, int asked);
// The seat's hand is empty: it holds nothing.
void MayHoldHandEmpty(int seat);
// The four cards of the rank lie in a book.
void MayHoldBook(int rank);
// The one seat other than `self` that holds the card, as far as the asks
// have shown; -1 when the set is not exactly one such seat.
int MayHoldKnownHolder(CardCode card, int self);
