// The four-player table and match frame: what games 46 to 100 share.
//
// Seats 0 to 2 are the computer players, drawn from the top down the left
// side; seat 3 is the human at the bottom. CardRows row k is seat k's hand,
// row 4 slot k the card seat k has put on the table; other rows are the
// games' own. Play passes from seat 0 down to the human: next = (Turn + 1) & 3.
//
// The verbs a four-player game provides, each named after its key:
//   <Key>Idle() or <Key>Idle(variant)
//                      one step: FourPlayerIdle(game, play, resolve). The
//                      game gives its own play (PhasePlay) and end of play
//                      (PhaseResolve); the frame runs every other phase,
//                      calling the hooks of the game's description where
//                      its rules add a step (MatchSetUp, NextDeal,
//                      DealStep, StartMatch, StartDeal, AfterDeal, the
//                      chips a deal needs). No game switches on the
//                      frame's phases itself, nor sets one: a deal ends
//                      by FourPlayerDealOver, a match by
//                      FourPlayerMatchWonBy (or a step built on it), and
//                      a drawer asks FourPlayerDealing.
//   <Key>MouseDown(x, y)
//                      the human's move: acts only when
//                      FourPlayerHumanMayAct(g) holds, at one of the steps
//                      the description names (HumanMove), records the move
//                      and advances PhaseStep; the idle step acts on it.
//   a table drawer (FourPlayerGame::DrawTable): RedrawTable and the game's
//                      own drawers (hands, stock, layout), never rules.
//   its computer player, which plays seats 0 to 2 and, in auto-play, seat 3
//                      (FourPlayerComputerPlays(seat)).
//   its end of a match: the measure it hands to FourPlayerEndTest, or
//                      the winner it finds itself (FourPlayerMatchWonBy).
// A game describes itself with one constant FourPlayerGame: deck, removals,
// deal shape, status mode, start values, which is better, the order of the
// computer seats, what it keeps for itself (SidePot, Turn, chips) and the
// steps that take the human's move on his turn.
//
// The match frame (FourPlayerStep):
//   PhaseSetUp, step 0     a new match: four distinct faces, a fresh deck,
//                          empty rows, Scores 0 (and the game's start
//                          values), the table with the portraits side by
//                          side at the top right, a game counted, then
//                          PhaseWaitStart; then the game's MatchSetUp.
//   PhaseWaitStart         the start click (the frame's) or, in auto-play,
//                          at once: PhaseSetUp step 1.
//   PhaseSetUp, step 1     the next deal (or the game's NextDeal):
//                          HandTallies 0, SidePot, a fresh deck, rows 0 to
//                          4 empty with row 3 face up, the game's own deal
//                          fields, Turn 0, then PhaseDeal; a seat whose
//                          chips leave DealChipsMin to DealChipsMax ends
//                          the match at once (PhaseResolve).
//   PhaseDeal              the deal shape (or the game's DealStep), one
//                          step per card (or per round of four); after the
//                          last, PhasePlay step 0.
//   PhaseWon, PhaseLost    the banner (a loss first plays the winner's
//                          voice); unless the level-1 tour has moved on to
//                          another game: new faces, scores reset, SidePot,
//                          a game counted, PhaseWaitStart for a new match.
// Shared steps a game calls from its own play:
//   FourPlayerRunStep      the play as one function per named step.
//   FourPlayerResolveOr    the test at the head of a round: over, or on.
//   FourPlayerWaitForHuman, FourPlayerWaitForClick
//                          the step that waits for the human's move (by
//                          turn, or all seats at once).
//   FourPlayerStandForHuman, FourPlayerOpenHumanWait
//                          the step that waits for his move out of turn,
//                          and the step that brings the game there.
//   FourPlayerMatchEnd     the end step of a game decided by one measure.
//   FourPlayerRedraw       the standard redraw (table, status, portraits).
//   FourPlayerHumanMayAct, FourPlayerComputerPlays
//                          whose move it is: the mouse-down gate, and the
//                          computer's routine for seat 3 in auto-play.
//   HandSlotAt             the card of a fanned hand under the pointer.
//   FourPlayerDealOver     the one end of a deal of a longer match: a
//                          pause and the score sound where the game's end
//                          of a deal is heard, then PhaseWaitStart: the
//                          next start click deals again.
//   FourPlayerDealOverOrMatchEnd
//                          the same, or the game's end test (PhaseResolve)
//                          where the deal has ended the match (chips).
//   FourPlayerMatchWonBy   the one end of a match, its winner known: a win
//                          credited or the rival's face kept, the table
//                          with the portraits of the result, PhaseWon or
//                          PhaseLost.
//   FourPlayerEndTest      the same with the winner by the game's measure.
//   FourPlayerDealing      the frame is setting up or dealing: drawers show
//                          the stock and the hands filling.
//   Short texts ("PASS", "DOUBT", prompts, refusals) onto the window's
//                          picture: WriteCaption, standing through the
//                          step's pause or until the player's input
//                          (match.h, shared with the two-player games).
// template_game.cpp shows the least a new game writes, with its kit row;
// baba_nuki.cpp is a small game of the collection.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/host.h"

#include "engine/cards.h"
#include "engine/engine.h"
#include "games/common/match.h"

// ---- the table routines ----

// The four hands: 27 cards to a line, 11 pixels apart, a second line 22
// pixels lower; seats 0 to 2 from (110, 7 + 80 k), the human from (110, 248).
// A card shows its face where RowFaceUp is 1, else its back, raised by
// RowRaised.
void DrawFourHands();
// Row `row`'s slots 0 to count - 1 drawn as seat `seat`'s hand is.
void DrawHandRow(int row, int seat, int count);
// The frame is setting up or dealing a deal: a game's drawer shows the
// stock and the hands filling from it rather than its table of play.
bool FourPlayerDealing();
// The table of a game that deals as usual but plays on a table of its own:
// while dealing, the stock at (530, 150) and the hands filling from it;
// afterwards `own`.
void DrawDealOrOwnTable(void (*own)());
// The four scores, the per-hand counters (mode 1 or 2), the pot (mode 2) and
// the turn icon at `seat` (none for a seat outside 0 to 3, nor at the
// human's seat unless FourPlayerHumanAwaited). Draws over the table only:
// callers redraw it first.
void DrawSeatStatus(int seat, int mode);
// The four seats' numbers (scores, tallies, pile sizes) in the scores'
// column beside the portraits, the human's at the bottom.
void DrawSeatNumbers(const int32_t* values);
// Row 4's card of each seat at (455, 17 + 80 k).
void DrawPlayedCards();
// Row 4's cards, seat 0 first, each put onto `pile` by `put` (AppendCard,
// PushCard52); row 4 is empty afterwards.
void GatherPlayedCards(int32_t* pile, void (*put)(int32_t*, CardCode));
// Stores `card` in the first empty slot of pile's slots 0 to 51; a full pile
// is left alone.
void AppendCard(int32_t* pile, CardCode card);
// Row `row` as a face-down squared pile at (x, y) (size 1: large cards);
// stores its card count in RowCounts and its top rectangle in RowRects.
void DrawSeatPile(int x, int y, int size, int row);

// Seat places.
constexpr int SeatCount = 4;
constexpr int HumanSeat = 3;
constexpr int PlayedRow = 4;
// Where slot s of seat k's hand lies (DrawFourHands).
int HandSlotX(int s);
int HandSlotY(int seat, int s);
// The slot of seat k's hand whose card is under (x, y), tried from slot 52
// down so that the card lying on top is taken; -1 when no card is hit.
int HandSlotAt(int seat, int x, int y);
// The slots of a row of CardRows.
constexpr int HandRowSlots = 53;
// The cards in seat `seat`'s hand, row `seat` of CardRows, gaps or not
// (CardsIn): among its first 52 slots, a whole deck; a game with the joker
// counts the whole row, one with shorter hands its own slots.
int SeatCardsIn(int seat, int slots = 52);

// Portrait expression rows.
constexpr int PortraitAtRest = 0;
constexpr int PortraitActing = 1;
constexpr int PortraitWinner = 2;
constexpr int PortraitBeaten = 4;

// The turn icon `icon` (IconTurn, or a game's IconTurnReverse) alone at
// `seat`'s turn-icon place (80, 20 + 80 seat), for the games whose redraw
// shows no scores; a seat outside 0 to 3 draws none. Like DrawSeatStatus's
// icon, it shows at the human's seat only while FourPlayerHumanAwaited.
void DrawTurnMarker(int seat, int icon = IconTurn);

// The three computer portraits at their seat places, in the given rows.
void DrawSeatPortraits(int row0, int row1, int row2);
// Seat `acting` (0 to 2) in row 1, the others at rest; any other seat: all
// at rest.
void DrawActingPortraits(int acting);

// ---- the game's description ----

constexpr int NoSeatStatus = -1;

enum class FourPlayerDeal {
  // Card k to seat (k + first) mod 4, slot (k + first) div 4, one card a
  // step; first is 0, or Turn for a game that keeps Turn.
  OnePerSeat,
  // Card k to seat (k + Turn) mod 4, slot k div 4, one card a step: every
  // hand fills from slot 0 whichever seat is served first (the poker
  // tables, whose hands are slots 0 to 4; the game keeps Turn).
  FromTurn,
  // The Sevens family: 13 steps, each one card to slot PhaseStep of rows 1,
  // 2, 3 and 4 (seats 0 to 3), each seat's Scores counting its cards.
  FourPerStep,
  // The memory games: card k face down to place k of row 0.
  Board,
  // No deal: one step that goes straight to play.
  None,
};

// How the computer seats are compared for the loss when the human is not
// strictly best.
enum class ComputerOrder {
  // Seat 0 if strictly better than seats 1 and 2, else seat 1 if strictly
  // better than seats 0 and 2, else seat 2.
  EachAgainstBoth,
  // Seat 0 if strictly better than seats 1 and 2, else seat 1 if strictly
  // better than seat 2, else seat 2.
  OneAgainstTwo,
  // The first of seats 0, 1, 2 that no other seat beats: ties go to the
  // lower seat.
  FirstOfTheBest,
};

struct FourPlayerGame;
// A step of a game's own, given the game's description (whose Variant
// tells the games of one file apart).
using FourPlayerHook = void (*)(const FourPlayerGame& g);

// A step of a game at which the human's move is taken on his turn and,
// where the rules say more, whether it takes it now (null: always).
struct FourPlayerInput {
  int32_t phase, step;
  bool (*open)() = nullptr;
};
// The one rule of the human's move on his turn: the steps that take it.
// His mouse-down acts only where one holds (FourPlayerHumanMayAct), and the
// turn marker points at him from the first picture where one holds on
// (FourPlayerIdle).
using FourPlayerHumanMove = std::span<const FourPlayerInput>;

struct FourPlayerGame {
  // Which game of a file that holds several (the draw poker tables); the
  // hooks read it.
  int Variant = 0;
  int DeckSize = 52;  // 52 (InitTable ...) or 53 with the joker (InitDeckAndPiles ...)
  // The game's own removals from Deck, after the shuffle and cut and before
  // the deck is closed up (a removed card's slot becomes NoCard).
  void (*Removals)() = nullptr;
  FourPlayerDeal Deal = FourPlayerDeal::OnePerSeat;
  int DealSize = 0;  // steps of the deal; 0: one per card of the deck
  // The stock at the match set-up (and in the game's own drawer); x < 0: none.
  int StockX = 520, StockY = 150;
  // DrawSeatStatus: 0 scores, 1 and tallies, 2 and pot; NoSeatStatus for a
  // game whose table drawer shows its own counts and turn icon.
  int StatusMode = 0;
  // The seat status of the standard redraw, given (seat, StatusMode); null:
  // DrawSeatStatus. The poker tables add their pot (DrawPokerChips).
  void (*DrawStatus)(int seat, int mode) = nullptr;
  bool HigherBetter = true;
  ComputerOrder Order = ComputerOrder::EachAgainstBoth;
  // SidePot at every deal and after every banner.
  int32_t PotStart = 3;
  // The game sets SidePot itself (its StartMatch and StartDeal).
  bool KeepsSidePot = false;
  // The game sets Turn itself (its StartDeal) and the deal begins at Turn.
  bool KeepsTurn = false;
  // HandTallies hold something kept from deal to deal (chips).
  bool TalliesCarry = false;
  // RedrawTable and the game's own drawers, in their fixed order.
  void (*DrawTable)() = nullptr;
  // Start values (chips) at the match set-up and after every banner, once
  // Scores and HandTallies are 0.
  void (*StartMatch)() = nullptr;
  // The game's own fields at every deal, once rows 0 to 4 are empty.
  void (*StartDeal)() = nullptr;
  // The step after the last card: the frame has set PhasePlay step 0 and a
  // 60-tick pause; the game may sort, lay out, or choose another step.
  void (*AfterDeal)() = nullptr;

  // ---- the game's own steps inside the frame's phases (all optional) ----
  // A new match (not the one after a banner), after the frame's set-up:
  // the game's own places the frame does not empty lose the cards of an
  // interrupted match, or play opens elsewhere than at the start wait.
  FourPlayerHook MatchSetUp = nullptr;
  // The next deal's set-up in place of FourPlayerNextDeal (Indian Poker
  // keeps its deck from deal to deal).
  FourPlayerHook NextDeal = nullptr;
  // The deal in place of the frame's deal shape, one step a call; it sets
  // PhasePlay itself (Bank deals its positions).
  FourPlayerHook DealStep = nullptr;
  // The chip games: once the next deal's antes are paid, a seat whose
  // Scores lie outside DealChipsMin to DealChipsMax ends the match before
  // a card is dealt (PhaseResolve, step 0, the game's match end).
  int32_t DealChipsMin = INT32_MIN;
  int32_t DealChipsMax = INT32_MAX;

  // The human's move on his turn; none for a game whose seats all move at
  // once, or that asks him only out of turn.
  FourPlayerHumanMove HumanMove = {};
  // The turn marker's icon as the table shows it now (a game that shows the
  // direction of play turns it); null: IconTurn.
  int (*TurnIcon)() = nullptr;
};

// ---- the match frame ----

// The common phases: PhaseSetUp, PhaseWaitStart, PhaseDeal, PhaseWon and
// PhaseLost, with the game's own hooks. Any other phase does nothing here.
void FourPlayerStep(const FourPlayerGame& g);
// Before every step: a wait for the human the game has moved on from
// (another phase, step or turn) is forgotten, so that coming back to that
// step later awaits him only if the step says so again. True when his wait
// stands (FourPlayerHumanAwaited): the marker stands at his seat.
bool FourPlayerLeaveHumanWait();
// After every step: where the game now takes the human's move on his turn
// (FourPlayerHumanMayAct), it awaits him from this picture on: the wait is
// remembered and the turn marker drawn at his seat, over a table the step
// drew before it came there, or left as it was. `markerShown`: the marker
// stood at his seat before the step.
void FourPlayerShowHumanTurn(const FourPlayerGame& g, bool markerShown);
// The idle step of every game: `play` in PhasePlay, `resolve` in
// PhaseResolve, the frame's step in every other phase. `play` and
// `resolve` are functions or lambdas taking nothing.
template <typename Play, typename Resolve>
void FourPlayerIdle(const FourPlayerGame& g, Play play, Resolve resolve) {
  const bool markerShown = FourPlayerLeaveHumanWait();
  if (Form1->Phase == PhasePlay)
    play();
  else if (Form1->Phase == PhaseResolve)
    resolve();
  else
    FourPlayerStep(g);
  FourPlayerShowHumanTurn(g, markerShown);
}

void FourPlayerNewMatch(const FourPlayerGame& g);
void FourPlayerNextDeal(const FourPlayerGame& g);
void FourPlayerDealStep(const FourPlayerGame& g);
void FourPlayerBanner(const FourPlayerGame& g, bool won);

// Four distinct OpponentFaces, each drawn again until it differs from the
// ones before it.
void FourPlayerDrawFaces();
// Deck initialised, shuffled, cut, the game's removals, closed up.
void FourPlayerNewDeck(const FourPlayerGame& g);
// Rows 0 to 4: every slot NoCard, face down and not raised; row 3 face up.
void FourPlayerEmptyRows();

// The standard redraw: the game's table, its status (g.DrawStatus, else
// DrawSeatStatus unless NoSeatStatus) at (seat, g.StatusMode) and the three
// portraits in the given rows; the marker at FourPlayerMarkerSeat(seat).
void FourPlayerRedraw(const FourPlayerGame& g, int seat, int row0 = PortraitAtRest,
                      int row1 = PortraitAtRest, int row2 = PortraitAtRest);
// The same with seat `acting` (0 to 2) shown acting.
void FourPlayerRedrawActing(const FourPlayerGame& g, int seat, int acting);

// The human may act now: auto-play is off, it is seat 3's turn, and the
// game stands at one of the move's steps, open to it. His mouse-down's
// gate; the frame's marker reads the same.
bool FourPlayerHumanMayAct(FourPlayerHumanMove move);
bool FourPlayerHumanMayAct(const FourPlayerGame& g);

// A player reads the turn marker at their seat as "your move", so it shows
// there exactly while a click is taken, from the first picture that takes
// it: the frame awaits him after every step that leaves the game where his
// description takes his move on his turn (FourPlayerIdle), and a step that
// asks it out of turn, or its redraw before the frame's, calls
// FourPlayerAwaitHuman before it draws; the frame remembers that phase,
// step and turn (HumanWaitPhase, HumanWaitStep, HumanWaitTurn). While the
// game stands there, FourPlayerHumanAwaited holds and the standard redraw
// puts the turn marker at the human's seat, whatever Turn names
// (FourPlayerMarkerSeat).
// Anywhere else (the human's card on its way, a trick on show, a deal, the
// end of a match) the marker is drawn at no seat rather than at the
// human's. In auto-play the computer plays the human's seat and the marker
// shows there as at the others'.
void FourPlayerAwaitHuman();
bool FourPlayerHumanAwaited();
// The human's move is taken: the marker leaves his seat from the next
// redraw on, though the step that waited for it is still the game's.
void FourPlayerHumanMoved();
// Where the turn marker stands for a redraw that would put it at `seat`:
// at the human's seat while the game stands on his click, whoever the turn
// names (his move may be asked out of turn: a chip, a bid, cards to pass,
// the next card of a run), else at `seat`.
int FourPlayerMarkerSeat(int seat);
// The step that waits for the human's move out of turn (the step makes his
// move itself in auto-play): the wait is remembered and, the first time the
// game stands there, `redraw` draws the table with the marker at his seat.
template <typename Redraw>
void FourPlayerStandForHuman(Redraw redraw) {
  const bool standing = FourPlayerHumanAwaited();
  FourPlayerAwaitHuman();
  if (!standing) redraw();
}
// The step that brings the game to a step that stands for the human's move
// out of turn (FourPlayerStandForHuman), his move being taken from there
// on: his wait begins with this step's picture, `redraw` drawing the table
// with the marker at his seat. In auto-play, where the waiting step makes
// his move itself, nothing.
template <typename Redraw>
void FourPlayerOpenHumanWait(Redraw redraw) {
  if (!AutoPlayOn()) FourPlayerStandForHuman(redraw);
}
// The seat is played by the computer's routine: seats 0 to 2, and the
// human's seat in auto-play.
bool FourPlayerComputerPlays(int seat);
// The step of a game that waits for the human's move. When the computer
// plays the seat to move it returns false and the step goes on to that
// seat's choice. Otherwise the step waits: the marker shows
// (FourPlayerAwaitHuman), the step comes again after `delay` ticks (0 keeps
// the delay already set), `redraw` draws the table, and it returns true.
template <typename Redraw>
bool FourPlayerWaitForHuman(Redraw redraw, int delay = 10) {
  if (FourPlayerComputerPlays(Form1->Turn)) return false;
  FourPlayerAwaitHuman();
  if (delay > 0) SetTickDelay(delay);
  redraw();
  return true;
}
// The same with the standard redraw of `g`.
bool FourPlayerWaitForHuman(const FourPlayerGame& g, int delay = 10);
// The wait of a game whose seats all move at once, the human's move on a
// click whatever Turn holds: in auto-play it returns false and the step
// makes the human's move itself; otherwise the step comes again after
// `delay` ticks, `redraw` draws the table, and it returns true.
template <typename Redraw>
bool FourPlayerWaitForClick(Redraw redraw, int delay = 10) {
  if (AutoPlayOn()) return false;
  SetTickDelay(delay);
  redraw();
  return true;
}

// A game's play as one function per named step: a `delay`-tick pause, then
// steps[PhaseStep] (the list in the order of the game's step enum); a step
// outside the list does nothing.
using FourPlayerStepFn = void (*)();
void FourPlayerRunStep(std::span<const FourPlayerStepFn> steps, int delay);
// The test at the head of a round: the play is over (PhaseResolve, step 0)
// where `over` holds, else it goes on at step `next`.
void FourPlayerResolveOr(bool over, int next);

// ---- the end of a deal ----

// Whether a deal's end is heard: the score sound, or none (the game has
// made its own call, or its scores sound elsewhere).
enum class DealEndSound { Silent, Score };
// The one end of a deal of a longer match: a `delay`-tick pause (0 keeps
// the pause already set) and the sound, then PhaseWaitStart, step 0: the
// next start click deals again.
void FourPlayerDealOver(DealEndSound sound = DealEndSound::Silent, int delay = 0);
// The end of a deal that may end the match (the chip games): where
// `matchOver` holds, PhaseResolve, step 0, where the game's end test runs;
// else FourPlayerDealOver(sound, delay).
void FourPlayerDealOverOrMatchEnd(bool matchOver, DealEndSound sound = DealEndSound::Silent,
                                  int delay = 0);

// Every seat's Scores (its chips) lie within `low` to `high`.
bool SeatChipsWithin(int32_t low, int32_t high);

// The winner of a match by the seats' results (four values): the human only
// when strictly better than each computer seat, else a computer seat by the
// game's order.
int FourPlayerMatchWinner(const int32_t* results, bool higherBetter, ComputerOrder order);
// ---- the end of a match ----

// The rows of the three computer portraits, seats 0 to 2.
using PortraitRows = std::array<int, 3>;
// The portraits of a match won by `winner`: every computer beaten by the
// human; else the winner's in PortraitWinner and the others in `othersRow`.
PortraitRows MatchResultPortraits(int winner, int othersRow = PortraitAtRest);
// The one end of a match, once a game knows its winner (HumanSeat, or the
// computer seat whose face the loss shows): a human win is counted
// (SelectionWins, Coin), or the winner's face becomes RivalFace, whose
// voice opens the loss banner; g's standard redraw at `seat` with the
// portraits in `rows`; PhaseWon or PhaseLost, step 0, and the frame shows
// the banner.
void FourPlayerMatchWonBy(int winner, const PortraitRows& rows, const FourPlayerGame& g, int seat);
// The same on the table the game has just drawn: only the portraits, and a
// human win's count (CountHumanWin draws the bottom line again).
void FourPlayerMatchWonBy(int winner, const PortraitRows& rows);
// The end of a match decided by one measure: the winner by g's measure
// (FourPlayerMatchWinner), FourPlayerMatchWonBy with the standard redraw at
// Turn and MatchResultPortraits. Returns the winner.
int FourPlayerEndTest(const FourPlayerGame& g, const int32_t* results);
// The same with the turn icon moved to the winner first.
void FourPlayerMatchOver(const FourPlayerGame& g, const int32_t* results);
// The end step of a game whose one deal is the match: a `delay`-tick pause
// and FourPlayerMatchOver by `results`.
void FourPlayerMatchEnd(const FourPlayerGame& g, const int32_t* results, int delay = 30);
// PhaseResolve of the chip games: at step 0, FourPlayerEndTest by Scores
// after a 30-tick pause; a later step only waits 15 ticks.
void FourPlayerChipMatchEnd(const FourPlayerGame& g);

// The pot games (the stud tables and Reversi) keep their pot in Jackpot.
// At a match set-up and after each banner: every seat's Scores `start`, the
// pot 0, PlayCounter 0 and Turn 0; what the pot holds when the program ends
// is what the settings keep.
void PotGameStartMatch(int32_t start);
