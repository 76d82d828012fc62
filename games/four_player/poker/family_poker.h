// The draw-poker table of games 74 to 77: five-card draw for three computer
// seats and the human, played for chips until a seat runs low or grows rich.
// One idle step, FamilyPokerIdle(variant), and one mouse-down handler,
// FamilyPokerMouseDown(x, y, variant), serve the four games; the variant
// (0 to 3 for games 74 to 77) is their only difference, and what differs
// stands in FamilyPokerVariantOf.
//
// Host fields, as the table uses them:
//   CardRows rows 0..3   the hands, slots 0..4; RowRaised marks a card to
//                        exchange; the computer hands stay face down until
//                        the showdown.
//   Deck                 the stock (52 cards), dealt from the front.
//   Scores[4]            each seat's chips.
//   HandTallies[4]       each seat's bet in this hand, the ante included.
//   Jackpot              the pot of the table: 0 at the start of a match,
//                        takes every bet at the showdown, pays the winners
//                        and keeps a split's remainder for the next hand.
//   HandLimit            the bet every seat must meet: 1 (the ante) at the
//                        deal, the highest bet once an opening round closes.
//   HandFlag             raises in the current betting round.
//   SeatStates[4]        0 still to act, 1 acted and stays in ("CALL"),
//                        2 dropped (its hand cleared, out of play).
//   PlayCounter          in the draw, seats that have drawn; in a betting
//                        round, turns since the last raise.
//   LeadSuit             the opener level (games 75, 76) or the low-poker
//                        flag (game 77); 0 in game 74. A match's end keeps it.
//   Turn                 the seat to act; a hand's winner acts first next.
//   ScratchA[0..4]       the panel buttons (poker_panel.h): exchange, stand
//                        pat, chip, call, drop; 0 shown, 1 lit, 2 hidden.
//
// PhasePlay steps (every step first waits 7 ticks):
//   27, 0..8   the draw, seat by seat from Turn: 0 offers, 26 prompts the
//              human, 1 chooses (the human's marks: 23), 2..5 exchange,
//              6..8 stand pat; after four seats, 9.
//   9          the round after the draw begins; its steps are 10..17 with
//              24 and 25 (PokerRound First = 10), and it closes at 18.
//   18         "CALL" / "DROP" once more, then the showdown.
//   20, 21     the showdown: the pot split, the hands turned up and named.
//   22         the end of the hand: the next start click deals again, or
//              the match is over (PhaseResolve: the end test, the banners).
//   100..130   the opener test and the opening round of games 75 to 77: the
//              same betting steps from First = 110.
// Above 130 nothing happens.
//
// Shared steps for the rest of the family:
//   FamilyPokerRedraw          the poker redraw, acting portrait optional.
//   FamilyPokerBettingStep     one step of a betting round, given a
//                              PokerRound (cap, raise limit, first step,
//                              which decision, where it closes).
//   FamilyPokerBettingClick    the human's chip, call and drop buttons in
//                              that round.
//   OfferBettingButtons        chip, call and drop for the seat to act.
//   PokerMaxBet, PokerBet, PokerBetUpTo, PokerCall
//                              chips moved from Scores to HandTallies.
//   PokerHandRules             what a hand is played for: the high hand
//                              (HighPokerRules) or, in game 77's low-poker
//                              hands, the low one (FamilyPokerRules picks).
#pragma once

#include <cstdint>

#include "games/four_player/four_player.h"

// ---- the variants ----

struct FamilyPokerVariant {
  int32_t StartChips;    // each seat's chips at the start of a match
  int32_t CapAfterDraw;  // the most a seat may stand to bet after the draw
  // A hand after which a seat holds fewer or more chips ends the match.
  int32_t FewestChips, MostChips;
  int32_t FirstStep;  // after the deal: the draw (27) or the opener test (100)
};

// Variant 0 to 3 (games 74 to 77); any other number reads as 0.
const FamilyPokerVariant& FamilyPokerVariantOf(int variant);
// The table's description for the four-player frame.
const FourPlayerGame& FamilyPokerTable(int variant);

// ---- PhasePlay steps ----

enum FamilyPokerStep : int32_t {
  StepDrawOffer = 0,
  StepDrawChoose = 1,
  StepExchangeTake = 2,
  StepExchangeClose = 3,
  StepExchangeRefill = 4,
  StepExchangeShown = 5,
  StepStandPat = 6,
  StepStandPatShown = 7,
  StepStandPatCall = 8,
  StepRoundAfterDraw = 9,
  StepAfterDrawCalls = 18,
  StepShowdown = 20,
  StepHandNames = 21,
  StepHandEnd = 22,
  StepCardMarked = 23,
  StepDrawPrompt = 26,
  StepFirstDraw = 27,
  StepOpenerTest = 100,
};

// The steps of a betting round, from its first step (10 after the draw, 110
// before it).
enum PokerRoundStep : int32_t {
  RoundDecide = 0,       // the seat to act decides; the human clicks
  RoundCallsAfter = 1,   // a pause, then as RoundCalls
  RoundNextSeat = 2,     // the turn passes; four without a raise close it
  RoundDrop = 3,
  RoundCall = 4,
  RoundRaise = 5,
  RoundRaiseCaption = 6,
  RoundCalls = 7,        // "CALL" / "DROP" by every seat that has acted
  RoundAfterChip = 14,   // after the human's chip click
  RoundPrompt = 15,      // "チップを賭けて下さい。" to the human
};

// ---- what a hand is played for ----

// The decisions return 0 (the seat has dropped already: nothing to do),
// 1 drop, 2 call or bet, 3 raise, and move the chips themselves.
struct PokerHandRules {
  int32_t (*Score)(int seat);
  // 0 stand pat, 1 exchange the cards it marked with RowRaised.
  int (*ChooseDiscards)(int seat, int32_t score);
  int (*DecideOpeningBet)(int seat, int32_t score);
  int (*DecideBetAfterDraw)(int seat, int32_t score, int variant);
  bool LowestWins;  // the showdown's best is the lowest nonzero score
};

// The high hand: EvaluatePokerHand and the three decisions below.
extern const PokerHandRules HighPokerRules;
// The rules of the hand now being played in `variant`.
const PokerHandRules& FamilyPokerRules(int variant);

// ---- the computer players ----

// Marks with RowRaised[p] the cards seat p exchanges, by the category of its
// score: 0 stand pat (straight, flush, full house, straight flush), 1
// exchange (at least one card marked).
int ChooseDiscards(int p, int32_t score);
// The opening round before the draw (cap 10, one raise).
int DecideOpeningBet(int p, int32_t score);
// The round after the draw; variant 0 caps at 10, the others at 20.
int DecideBetAfterDraw(int p, int32_t score, int variant);

// ---- chips ----

// The largest of HandLimit and the four bets.
int32_t PokerMaxBet();
// Seat p bets k more chips: its bet grows by k, its chips fall by k.
void PokerBet(int p, int32_t k);
// Seat p's bet becomes r (r at least its bet).
void PokerBetUpTo(int p, int32_t r);
// Seat p pays what it owes: PokerMaxBet() less its bet.
void PokerCall(int p);

// ---- the shared steps ----

// The poker redraw: the table, the panel, the stock at (530, 200), the four
// hands, DrawPokerChips(Turn, 1) and the portraits, computer seat `acting`
// (0 to 2) in row 1.
void FamilyPokerRedraw(int variant, int acting = -1);

// "CALL" or "DROP" at (320, 80 seat + 25) beside every seat whose state is 1
// or 2, straight onto the window.
void WriteCallsAndDrops();

// Chip, call and drop for the seat to act: for the human still in the hand,
// drop alone when his chips cannot meet the bet, else all three; for
// anyone else none.
void OfferBettingButtons();

struct PokerRound {
  int32_t First;       // its first step: 10 after the draw, 110 before it
  int32_t Cap;         // the most a seat may stand to bet
  int32_t RaiseLimit;  // raises in the round
  bool BeforeDraw;     // DecideOpeningBet, else DecideBetAfterDraw
  // The step after four turns in a row without a raise.
  int32_t (*Closed)();
  // The stud tables decide, redraw and take a dropped hand their own way;
  // null: the draw-poker table's (FamilyPokerRules, FamilyPokerRedraw, the
  // hand cleared).
  int (*Decide)(int seat) = nullptr;
  void (*Redraw)(int acting) = nullptr;
  void (*Fold)(int seat) = nullptr;
};

// The round after the draw of `variant`: from step 10, cap 10 (game 74) or
// 20, three raises, closing at step 18.
PokerRound FamilyPokerRoundAfterDraw(int variant);

// One step of `round` when PhaseStep is one of its steps; false otherwise.
bool FamilyPokerBettingStep(const PokerRound& round, int variant);
// The human's chip, call and drop buttons while `round` waits for him.
void FamilyPokerBettingClick(int x, int y, const PokerRound& round, int variant);
