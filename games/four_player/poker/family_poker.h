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
//   100..102   the opener test of games 75 to 77, one seat a tick from Turn:
//              the first seat whose hand meets the opener level opens (the
//              human is asked); the others pass.
//   129, 130   a hand all four pass: the antes stay in the pot (129, then
//              22), or in game 77 the same cards are played low (130).
//   109        the opening round begins; its steps are 110..117 with 124 and
//              125 (PokerRound First = 110); it closes at 118 (on to the
//              draw) or, with one seat left, at the showdown.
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
//                              hands, the low one (LowPokerRules);
//                              FamilyPokerRules picks.
//   OpenerRequirement          the least HandScore that opens at a level.
//   FamilyPokerOpenerStep      the opener test, a hand nobody opens and the
//                              opening round (poker_opener.cpp).
#pragma once

#include <cstdint>
#include <functional>

#include "games/four_player/chip_table.h"
#include "games/four_player/four_player.h"
#include "games/four_player/poker_panel.h"

// ---- a hand ----

constexpr int PokerHandSize = 5;  // a draw-poker hand, slots 0 to 4
// SeatStates in a hand: still to act; acted and in (called, or passed the
// opener test); dropped, out of play.
constexpr int32_t PokerToAct = 0;
constexpr int32_t PokerActed = 1;
constexpr int32_t PokerDropped = 2;
// What a computer seat's decision returns.
constexpr int PokerNothing = 0;  // the seat has dropped already
constexpr int PokerDrop = 1;
constexpr int PokerCallOrBet = 2;
constexpr int PokerRaise = 3;

// ---- the variants ----

// What becomes of a hand that all four seats pass in the opener test.
enum class UnopenedHand {
  NoOpenerTest,  // game 74: there is no opener test, the draw follows the deal
  AntesStay,     // 75: the antes stay in the pot, the next click deals again
  LevelClimbs,   // 76: as 75, and the opener level climbs; "Next Pot" shows it
  PlayedLow,     // 77: the same cards are played for the lowest hand
};

struct FamilyPokerVariant {
  int32_t StartChips;    // each seat's chips at the start of a match
  int32_t CapAfterDraw;  // the most a seat may stand to bet after the draw
  // A hand after which a seat holds fewer or more chips ends the match.
  int32_t FewestChips, MostChips;
  int32_t FirstStep;  // after the deal: the draw (27) or the opener test (100)
  UnopenedHand Unopened;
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
  StepOpenerPause = 101,
  StepOpenerSeat = 102,
  StepOpeningRound = 109,
  StepOpeningClosed = 118,
  StepAllPassed = 129,
  StepLowPoker = 130,
};

// The first steps of the draw-poker table's betting rounds (PokerRound
// First): after the draw, and the opening round before it.
constexpr int32_t FamilyPokerAfterDrawFirst = 10;
constexpr int32_t FamilyPokerOpeningFirst = 110;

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
// The low hand of game 77 (low_ball.cpp): EvaluateLowHand and the low
// decisions; the lowest score takes the pot.
extern const PokerHandRules LowPokerRules;
// The rules of the hand now being played in `variant`: the low hand in game
// 77 while LeadSuit, its low-poker flag, is 1.
const PokerHandRules& FamilyPokerRules(int variant);

// ---- the opener ----

constexpr int OpenerLevels = 77;
// The least HandScore that may open at opener level 0 to 76: a pair of
// jacks, queens, kings, aces (0 to 3), any two pair (4), two pair with the
// higher pair threes ... aces (5 to 16), three twos ... aces (17 to 29),
// straights five-high ... ace-high (30 to 39), any flush (40), full houses
// (41 to 53), fours (54 to 66), straight flushes five-high ... king-high (67
// to 75), the royal straight flush (76). A level outside 0 to 76 reads as
// the nearest.
int32_t OpenerRequirement(int level);

// ---- the computer players ----

// Marks with RowRaised[p] the cards seat p exchanges, by the category of its
// score: 0 stand pat (straight, flush, full house, straight flush), 1
// exchange (at least one card marked).
int ChooseDiscards(int p, int32_t score);
// The opening round before the draw (cap 10, one raise).
int DecideOpeningBet(int p, int32_t score);
// The round after the draw; variant 0 caps at 10, the others at 20.
int DecideBetAfterDraw(int p, int32_t score, int variant);

// The low hand's (low_ball.cpp), from seat p's LowScore. The discards: a
// threshold T drawn by the seat's face (9 to 11 up to face 3, else 8 to
// 10); every card of low value above T goes, and a pair, two pair, three or
// four of a kind is broken up. 0 stand pat (a no-pair hand with nothing
// above T), else 1.
int ChooseLowDiscards(int p, int32_t score);
// The opening round of a low-poker hand (cap 10, one raise).
int DecideLowOpeningBet(int p, int32_t score);
// The round after its draw (cap 20, three raises).
int DecideLowBetAfterDraw(int p, int32_t score);

// The shared moves of the decisions. The first bet of a round, where nobody
// has bet above the base: `BigFrom` to `BigTo` chips when a draw from `Lo`
// to the seat's face plus `AboveFace` falls below the chips, else now and
// then `Medium` (if the seat has as many), else one chip.
struct PokerOpening {
  int32_t Lo, AboveFace, BigFrom, BigTo, Medium;
};
void PokerOpenBet(int p, const PokerOpening& o);
// A strong hand facing a bet: a call when the cap is out of the seat's reach
// or the round has had its raises, else a bet up to a random level between
// the highest bet and the cap: 2 (a call) when that is the highest bet, else
// 3 (a raise).
int PokerRaiseOrCall(int p, int32_t cap, bool raisesDone);
// Pays what the seat owes and returns 2.
int PokerCalled(int p);
// One time in three, or when the bet is above `most`, a drop (1); else a
// call (2).
int PokerWeakCall(int p, int32_t maxBet, int32_t most);

// What a computer seat bets with: its chips, the bet to meet and what it has
// put in (HandTallies).
struct PokerPurse {
  int32_t Chips;
  int32_t High;
  int32_t Mine;
};
// The start of every computer decision: 0 (nothing) for a dropped seat, 1
// (drop) for one without chips; otherwise -1, the game decides, with
// `purse` filled.
int PokerFirstDecision(int seat, PokerPurse& purse);
// A whole decision around the game's own choices: PokerFirstDecision; while
// nobody has bet above `base`, `open` bets and the seat calls (2); a seat
// that cannot meet the bet drops (1); else `answer` decides.
int PokerDecide(int seat, int32_t base, const std::function<void(const PokerPurse&)>& open,
                const std::function<int(const PokerPurse&)>& answer);

// ---- chips ----

// The largest of HandLimit and the four bets.
int32_t PokerMaxBet();
// Seat p bets k more chips: its bet grows by k, its chips fall by k.
void PokerBet(int p, int32_t k);
// Seat p's bet becomes r (r at least its bet).
void PokerBetUpTo(int p, int32_t r);
// Seat p pays what it owes: PokerMaxBet() less its bet.
void PokerCall(int p);
// Every panel button hidden (ScratchA, poker_panel.h).
void PokerHideButtons();
// A deal's antes: the buttons hidden, a 60-tick pause, no turn taken yet
// (PlayCounter 0), `handLimit` the bet to meet, every seat 1 chip in and
// still to act (SeatStates 0), and the chip sound.
void PokerAnte(int32_t handLimit);
// The showdown's pot (Jackpot) to the seats whose score[seat] is `best`,
// split evenly; the remainder of a split waits in the pot for the next
// deal. Turn becomes the highest winning seat.
void PokerSplitPot(const int32_t* score, int32_t best);
// The showdown turns every seat's first twelve cards face up, with the card
// sound.
void PokerShowHands();

// ---- the shared steps ----

// The poker redraw: the table, the panel, the stock at (530, 200), the four
// hands, DrawPokerChips(Turn, 1) and the portraits, computer seat `acting`
// (0 to 2) in row 1.
void FamilyPokerRedraw(int variant, int acting = -1);

// "CALL" or "DROP" at (320, 80 seat + 25) beside every seat whose state is 1
// or 2, straight onto the window, standing `until`.
void WriteCallsAndDrops(Stand until = Stand::UntilNextStep);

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
// The opening round of games 75 to 77: from step 110, cap 10, one raise,
// closing at step 118 (the draw follows), or at the showdown (20) when
// fewer than two seats are still in.
PokerRound FamilyPokerOpeningRound();

// One step of the opener test, of a hand nobody opens or of the opening
// round (steps 100 to 130) of the table `g` in `variant`; false when
// PhaseStep is none of them.
bool FamilyPokerOpenerStep(const FourPlayerGame& g, int variant);

// One step of `round` when PhaseStep is one of its steps; false otherwise.
bool FamilyPokerBettingStep(const PokerRound& round, int variant);
// The human's chip, call and drop buttons while `round` waits for him.
void FamilyPokerBettingClick(int x, int y, const PokerRound& round, int variant);
// The human's moves at a poker table are open while he is still in the hand.
bool PokerHumanInHand();
// The draw-poker table's moves of the human on his turn: his discards'
// marks, and his bet in the round after the draw and in the opening round,
// each from its prompt to his decision.
inline constexpr FourPlayerInput FamilyPokerHumanMove[] = {
    {PhasePlay, StepDrawChoose, PokerHumanInHand},
    {PhasePlay, FamilyPokerAfterDrawFirst + RoundPrompt, PokerHumanInHand},
    {PhasePlay, FamilyPokerAfterDrawFirst + RoundDecide, PokerHumanInHand},
    {PhasePlay, FamilyPokerOpeningFirst + RoundPrompt, PokerHumanInHand},
    {PhasePlay, FamilyPokerOpeningFirst + RoundDecide, PokerHumanInHand}};
// Whether `round` takes the human's betting click now, at a table whose
// human moves are `move`: his turn is open from the redraw that shows his
// buttons and the turn marker, through the prompt, to his decision.
bool PokerHumanMayBet(FourPlayerHumanMove move, const PokerRound& round);
// Called as a betting round's step becomes its prompt or decision, before
// the redraw: when the seat to act is the human's and he is still in, his
// turn is open from here (FourPlayerAwaitHuman), and the redraw shows the
// turn marker at his seat.
void PokerOpenHumanBet();

// The frame's description of a poker table (the draw-poker and the stud
// tables): `dealSize` cards dealt from Turn, the chips and the pot beside
// the seats, the computer seats by FirstOfTheBest; a deal whose ante
// leaves a seat below `fewestChips` ends the match.
constexpr FourPlayerGame PokerTable(int dealSize, int32_t fewestChips, void (*drawTable)(),
                                    void (*startMatch)(), void (*startDeal)(),
                                    void (*afterDeal)(), FourPlayerHook matchSetUp,
                                    FourPlayerHumanMove humanMove,
                                    FourPlayerHook nextDeal = nullptr, int variant = 0) {
  FourPlayerGame g = ChipTable(dealSize, drawTable, startMatch, startDeal, afterDeal);
  g.HumanMove = humanMove;
  g.Variant = variant;
  g.Deal = FourPlayerDeal::FromTurn;
  g.DrawStatus = DrawPokerChips;
  g.KeepsTurn = true;
  g.MatchSetUp = matchSetUp;
  g.NextDeal = nextDeal;
  g.DealChipsMin = fewestChips;
  return g;
}
