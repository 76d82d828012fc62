// The steps and pieces the shedding games share across their families: the
// seat to move choosing, a match's play fields, taking a chosen card out of
// a hand or the whole table into one, the end test of a turn, the end of a
// match by Scores, and the discard pile of Eights, Last One and Dobon (its
// lay, the suit to name, the penalties).
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "engine/host.h"

struct FourPlayerGame;

// The suit to follow while an eight waits for its suit to be named (and in
// Eights before the first card).
constexpr int32_t NoSuitYet = 99;

// The first raised plain card of seat's hand among slots 0 to slots - 1,
// taken out: its slot empty and no longer raised. NoCard when none is.
CardCode TakeRaisedCard(int seat, int slots);

// The step in which the seat to move chooses: false while the human's
// move is awaited (FourPlayerWaitForHuman with g's redraw); else the
// computer's routine `choose` has decided for the seat, its result in
// MoveResult.
bool ComputerChose(const FourPlayerGame& g, int (*choose)(int seat));

// No suit led (`noSuit`, the game's mark for none), PlayCounter and
// RedealsLeft 0: where a match's play starts.
void ResetPlayFields(int32_t noSuit);

// The whole table onto the front of `hand`, card by card: the pile
// (TablePile, slots 0 to 51), then the cards laid this turn (row 4, slots 0
// to 3). Both are left empty.
void TakeWholeTable(int32_t* hand);


// The end of a match by Scores, after a 30-tick pause.
void ScoresEndTest(const FourPlayerGame& g);
// PhaseResolve of a game that settles a deal in one step: at
// SettleDealStep the game's `settle` (its own pause; it goes on to
// SettleEndTestStep, or hands the deal over), then ScoresEndTest.
enum SettleStep : int32_t { SettleDealStep = 0, SettleEndTestStep = 1 };
template <typename Settle>
void SettleThenEndTest(const FourPlayerGame& g, Settle settle) {
  if (Form1->PhaseStep == SettleDealStep)
    settle();
  else if (Form1->PhaseStep == SettleEndTestStep)
    ScoresEndTest(g);
}

// ---- the discard pile (Eights, Last One, Dobon) ----

// TablePile empty, face up, nothing raised.
void EmptyTablePile();
// The raised card of seat's hand (slots 0 to 51) onto the top of the
// discard pile: the suit to follow becomes its suit, or NoSuitYet for an
// eight. Returns the card, NoCard when none was raised.
CardCode LayRaisedOnDiscard(int seat);
// The highest-placed plain card of the (rank-sorted) hand for which wanted
// holds, raised: true when one was taken.
bool SheddingTakeCard(int seat, bool (*wanted)(CardCode c));
// The computer names the suit of its highest-placed card, with the call's
// sound and a 30-tick pause; a hand with no card left names nothing and
// pauses one tick. True when a suit was named.
bool NameSuitOfHighestCard(int seat);
// The suit of the selector's icon (DrawSuitSelector) under (x, y); -1 for
// none.
int SuitIconAt(int x, int y);
// At the end of a deal every card left in a hand costs its rank's value
// off its seat's Scores.
void ChargeHandPenalties(const int32_t (&values)[13]);
