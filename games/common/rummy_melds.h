// The rummy meld evaluator: the gin games (32 to 34) and the four-player
// rummies (68 and 69) judge and order a hand with it. A pure unit over the
// host: it keeps nothing between calls.
//
// Reads: player p's hand in CardRows row p, slots 0..n-1 (n at most 16),
// with RowRaised (non-zero: a card already melded, never grouped again and
// never deadwood) and RowFaceUp, which move along with the cards; the
// up-card in TablePile slot 0 (RummyShouldTakeDiscard only).
//
// Variant 0 runs the ace low only (A-2-3) and counts deadwood with the
// standard points: two to ten at face value, jack, queen and king 10, ace 1.
// Variant 1 also runs the ace high (Q-K-A), lets a seven that melds with
// nothing stand alone as a meld, and counts the seven 20, jack 11, queen 12,
// king 13, ace 1.
//
// Leaves behind, after RummyCountDeadwood(p, n, v) and after
// RummyArrangeMelds(p, n, v) (which ends with RummyCountDeadwood over the
// first n-1 cards, the discard lying in slot n-1), for every slot i of the
// counted cards, the row and these arrays in the same final order:
//   ScratchA[i]  the card, ScratchB[i] its RowRaised flag;
//   ScratchC[i]  its set value: 0 in no set, else the set's size + 1
//                (4 or 5: non-zero exactly for set members);
//   ScratchD[i]  its run value: 0 in no run, else the run's length - 1
//                (2 or more); 99 for a lone seven in variant 1;
//   ScratchE[i]  the number of its meld group, sets, runs and lone sevens
//                alike, numbered from 1 in the order the search found them;
//                0 for a card in no meld. Every group is one whole meld:
//                the cards with ScratchE 1 are the whole first meld;
//   ScratchF[i]  the number of its run group (0 for a set member or a
//                loose card).
// Slots from the count up to 15 hold ScratchA 99 and zeros elsewhere.
// A card is melded when its RowRaised is not 0, ScratchC is 3 or more, or
// ScratchD is 2 or more; the row holds the melded groups first (the group
// found last first) and the loose cards last in ascending ace-low value.
//
// The search tries a fixed list of greedy orders (sorted by suit and, in
// variant 1, by rank; sets before runs, runs before sets, runs of three,
// runs cut to their top three) and keeps the cheapest; it is not a search
// over all splits.
#pragma once

#include <cstdint>

#include "engine/cards.h"

// The deadwood points of a card by the variant's table (0 for no card).
int32_t RummyCardPoints(CardCode card, int variant);

// The deadwood of the first n cards of row p under the best order found;
// the row and the arrays are left as told above.
int32_t RummyCountDeadwood(int p, int n, int variant);

// For a hand of n cards of which one is to be thrown: puts the card to throw
// in slot n-1 (a loose card before a pair or a two-card sequence, the last
// of them in the winning order) and returns RummyCountDeadwood(p, n-1, v).
int32_t RummyArrangeMelds(int p, int n, int variant);

// 1 when the up-card (TablePile slot 0) is worth taking into a hand of n
// cards: it has a card of its rank or a neighbour of its suit in the hand,
// and with it the best arrangement keeps it in a meld. The hand, its flags
// and its order are left as they were (n at most 15); the working arrays
// hold the trial arrangement.
int32_t RummyShouldTakeDiscard(int p, int n, int variant);
