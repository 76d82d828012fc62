// The meld engine of American Pinochle (game 38): a finder that tests one
// meld type for one side, an applier that marks what the finder finds, the
// computer's choice of a meld and the recount of a side's meld total. Jass
// (game 43) has its own finder and does not use these. A pure unit over
// the host: it keeps nothing between calls.
//
// Meld types (card slots, value):
//   0 queen, queen, king, king of the given suit            20
//   1 queen, queen, king, king of trumps                     40
//   2 queen of spades twice, jack of diamonds twice          40
//   3 the jack of each suit                                  40
//   4 the queen of each suit                                 60
//   5 the king of each suit                                  80
//   6 the ace of each suit                                  100
//   7 ten, jack, queen, king and ace of trumps              150
//
// Search modes: the places a search may take cards from, in this order.
//   0 side p's hand (CardRows row p, slots 0..11)       the computer's keep marks
//   1 the trick (row 4, slots 0 and 1), then the hand    the computer's meld choice
//   2 the trick, the hand, then side p's meld pile       the human's meld check;
//     (row 2 + p, slots 0..51)                           a trump run under 150 points
//   3 the meld pile only                                 the rescoring
//
// Reads: the cards and RowRaised flags of those places (a raised card is
// never used), TablePile slot 0 (its suit is trumps), SparePile[code] (how
// many copies of that card have been seen: a missing card can still come
// only while it has not been seen, or seen once for types 3 to 7) and, in
// the chooser, Scores[p].
// Leaves: RowRaised 1 on the cards the applier (and so the chooser and the
// scorer) took, in the row they lie in; Scores[p] from the scorer. The marks
// of the scorer are left for the caller to clear. CardRows row 5 is the
// search's scratch (a taken flag per scanned slot) and is left empty (99).
#pragma once

#include <cstdint>

constexpr int PinochleMeldTypes = 8;
constexpr int PinochleModeHand = 0;
constexpr int PinochleModeTrickAndHand = 1;
constexpr int PinochleModeAll = 2;
constexpr int PinochleModePile = 3;

// 2 when every slot of the meld is filled, 1 when exactly one is empty and
// its card can still come, 0 otherwise. The suit counts only for type 0.
int32_t PinochleFindMeld(int p, int mode, int type, int suit);

// The same search; every card that fills a slot is raised, also when the
// meld is not complete. Returns what PinochleFindMeld would.
int32_t PinochleApplyMeld(int p, int mode, int type, int suit);

// Raises the cards of the meld side p should lay and returns 1; 0 when it
// has no complete meld. A trump run that may use the meld pile comes first
// while Scores[p] is below 150; then types 7 down to 1 and the four suits of
// type 0, from the trick and the hand.
int32_t PinochleChooseMeld(int p);

// Recounts Scores[p] from side p's meld pile: types 7 down to 1, then type 0
// in each suit, each complete meld found adding its value once, its cards
// raised so that no card counts twice. A meld one card short counts nothing.
void PinochleScoreMelds(int p);
