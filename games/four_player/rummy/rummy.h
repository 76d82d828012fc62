// What Basic Rummy (game 68) and Seven Bridge (game 69) share: the meld
// area on the table, the per-seat rummy flags, the meld test, the lay-off,
// and one turn machine into which each game plugs its own steps.
//
// Rows 0 to 3 of CardRows are the hands (8 slots used: seven cards and a
// drawn one; row 3 face up, RowRaised row 3 the human's selection). The
// stock is Deck, the discard pile TablePile (slot 0 the top). LeadSuit holds
// the top discard as it was when the turn began: a hand card equal to it was
// just taken from the pile and may not be thrown back in the same turn.
//
// The meld area (MeldRow, MeldRowFaceUp, MeldRowKinds) is 20 rows of 13
// slots kept in the host's RummyScratch; every row holds one meld, sorted by
// suit, each slot's kind telling whether it was laid as a set or a run.
// Basic Rummy gives each seat two rows (2p, 2p+1), Seven Bridge five (5p to
// 5p+4). The four flag arrays are in RummyScratch2.
//
// The turn machine, PhasePlay's PhaseStep:
//   0  the hand is over when a hand is empty or a seat has declared
//   1  the draw (the game's Draw)
//   2  after the draw: a computer that took the discard to lay it off goes
//      to 6, every other seat to 3
//   3  the meld-and-discard step: the computer decides (the evaluator of the
//      two-player rummies), the human clicks
//   4  the end of a turn (the game's TurnEnd passes the turn or asks for
//      claims)
//   5  a redraw, then 0
//   6  a computer lays its last card off    7, 9  after a meld or lay-off,
//   8  a computer lays its first meld group down  back to 3
//   10 and up: the game's own steps (Seven Bridge's claims)
// PhaseResolve 0 scores the hand, 1 shows it and waits for the next deal or
// goes to 2, the end of the match.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "engine/host.h"
#include "games/four_player/four_player.h"

// The turn machine's PhasePlay steps, as above.
enum RummyStep : int32_t {
  RummyCheckOver = 0,
  RummyDraw = 1,
  RummyAfterDraw = 2,
  RummyMeldOrDiscard = 3,
  RummyTurnOver = 4,
  RummyNextTurn = 5,
  RummyLayOffLast = 6,
  RummyAfterMeld = 7,
  RummyFirstMeld = 8,
  RummyBackToMeld = 9,
  RummyOwnSteps = 10,
};
// PhaseResolve's steps.
enum RummyResolveStep : int32_t {
  RummyScore = 0,
  RummyShowHands = 1,
  RummyMatchOver = 2,
};

constexpr int MeldRowCount = 20;
constexpr int MeldRowSlots = 13;
constexpr int32_t MeldSet = 2;
constexpr int32_t MeldRun = 3;
constexpr int RummyHandSlots = 8;

// The meld area's three parallel tables, one row at a time.
int32_t* MeldRow(int row);
int32_t* MeldRowFaceUp(int row);
int32_t* MeldRowKinds(int row);
// Every row empty (face up, kind 0).
void ClearMeldArea();
int MeldRowCards(int row);

// The per-seat flags (4 entries each): the human's discard, MELD, RUMMY
// (CLOSE) and PASS buttons light from seat 3's entry.
int32_t* RummyDiscarded();
int32_t* RummyMelded();
int32_t* RummyDeclared();
int32_t* RummyPassed();
void ClearRummyFlags();

// Whether the n cards (any order; the list is not changed) form a meld: 0
// no, MeldSet or MeldRun. Variant 0 (Basic Rummy) wants three or more cards
// and runs the ace low only; variant 1 (Seven Bridge) also takes a lone
// seven, a seven with the next card of its suit, and ace-high runs (Q-K-A).
// A slot without a card is never part of a meld.
int RummyMeldKind(const int32_t* cards, int n, int variant);
// Slots 0 to n-2 move one place up (the last slot's content is dropped) and
// the card goes into slot 0.
void InsertFront(int32_t* cards, int32_t card, int n);

// What a game plugs into the turn machine.
struct RummyGame {
  const FourPlayerGame* Table = nullptr;
  int Variant = 0;      // of the evaluator and RummyMeldKind
  int RowsPerSeat = 2;  // seat p owns rows RowsPerSeat*p onwards
  // Where row r's first card is drawn; later cards 11 pixels to the right.
  void (*RowOrigin)(int row, int& x, int& y) = nullptr;
  // The human's MELD needs this many selected cards (and one kept back).
  int MeldMinimum = 3;
  const char* TooFewText = "";
  // Its size: the longest message must end before the buttons.
  int TooFewPoints = 18;
  // A lay-off needs this many cards in the hand at most.
  int LayOffHandMax = 5;
  // Buttons: discard, MELD, RUMMY or CLOSE.
  HitRect DiscardButton, MeldButton, DeclareButton;
  int MessageY = 341;
  // The computer's declaration ("RUMMY", "CLOSE") and its MELD, written by
  // the game's call style for `seat`.
  const char* DeclareText = "RUMMY";
  int DeclareLabel = LabelRummy;  // the declare button's picture
  void (*Call)(int seat, const char* text) = nullptr;
  // Step 1 for every seat (the human's click comes through the mouse-down).
  void (*Draw)() = nullptr;
  // The tail of step 4, once the hand is sorted and the discard flag off.
  void (*TurnEnd)() = nullptr;
  // Steps 10 and up.
  void (*OwnStep)() = nullptr;
  // The game's own clicks, tried before the shared ones of step 3; true when
  // the click was the game's.
  bool (*OwnClick)(int x, int y) = nullptr;
  // A computer seat's hand of n >= 4 cards that does not all meld, with
  // `group` cards in its first meld group (three or more): true to hold
  // back (keep the melds in hand) this turn.
  bool (*HoldsBack)(int seat, int n, int group) = nullptr;
  // A seat holding back may choose a lay-off instead of the discard (true:
  // it has, and set PhaseStep 6). Null: it discards.
  bool (*LaysOffWhileHolding)(int seat, int n) = nullptr;
  // Seven Bridge: a seven melds alone.
  bool LoneSevens = false;
};

// The FourPlayerGame hooks both games share: a match and a deal start with
// the flags cleared, and the dealt hands are sorted by suit.
void RummyStartMatch();
void RummyStartDeal();
void RummySortDealtHands();

// The human's meld or discard (step 3) is taken while he holds a card: a
// claim may have taken his last, and then his turn ends without it.
bool RummyHumanHoldsCards();
inline constexpr FourPlayerInput RummyMeldOrDiscardInput{PhasePlay, RummyMeldOrDiscard,
                                                         RummyHumanHoldsCards};

// The frame's description of a rummy table: seven cards a seat, the stock
// at (530, stockY), the hooks above (`startDeal` in place of
// RummyStartDeal where the game keeps more fields), the human's moves on
// his turn (his draw, RummyMeldOrDiscardInput and the game's own).
constexpr FourPlayerGame RummyTable(int stockY, void (*drawTable)(), FourPlayerHumanMove humanMove,
                                    void (*startDeal)() = RummyStartDeal) {
  return {.DealSize = 28,
          .StockX = 530,
          .StockY = stockY,
          .DrawTable = drawTable,
          .StartMatch = RummyStartMatch,
          .StartDeal = startDeal,
          .AfterDeal = RummySortDealtHands,
          .HumanMove = humanMove};
}

// ---- the turn machine ----

// The idle step for games 68 and 69: PhasePlay and PhaseResolve here, the
// other phases through the match frame.
void RummyIdle(const RummyGame& g);
// Step 3's clicks of the human (discard, MELD, declare, lay-off, hand).
void RummyMouseDown(const RummyGame& g, int x, int y);

// The table of a rummy game (its FourPlayerGame's DrawTable): the hands,
// the meld rows from the game's RowOrigin, the stock at the table's place
// and the pile 90 pixels below it, and once the deal is over the human's
// discard, MELD and declare buttons. True when the buttons show.
bool RummyDrawTable(const RummyGame& g);

// The standard redraw of a rummy table: hands, meld rows, stock and pile
// drawn by the game's table, the status and the portraits; the seat whose
// turn it is shown acting.
void RummyRedraw(const RummyGame& g);

// Pieces the games' own steps use.
int HandCount(int seat, int slots = RummyHandSlots);
// The seat's first meld row that is empty; -1 when all its rows hold cards.
int FreeMeldRow(const RummyGame& g, int seat);
// Whether `card` may be laid off onto row r: a set of its rank, or a run it
// extends to a longer run (never from king over ace to two).
bool FitsRow(const RummyGame& g, int row, CardCode card);
// The first row (0 up) taking the card as a run (kind MeldRun) or as a set.
int FirstFit(const RummyGame& g, CardCode card, int32_t kind);
// Lays `card` off onto row r (InsertFront, sorted); the caller empties the
// hand slot.
void LayOff(int row, CardCode card);
// The cards (slots 0 to `slots`-1 of hand row `seat`) whose RowRaised is set
// go into meld row `row` with the given kind, then `extra` (a card popped
// from the pile, or NoCard); the row is sorted. Marks are cleared.
void MeldMarked(int seat, int slots, int row, int32_t kind, CardCode extra);
// The first hand card of seat's n (in hand order) that a meld row takes goes
// to the last slot for step 6 (MoveResult the row's kind). With loneSevens a
// seven met first is laid down alone instead (step 8). False: none.
bool ChooseLayOff(const RummyGame& g, int seat, int n, bool loneSevens);
// The seat throws hand slot s onto the pile.
void DiscardSlot(int seat, int s);
// A draw from the stock into hand slot `slot`: when that leaves the stock
// empty, the discards below the top become the stock. An empty stock gives
// nothing.
void DrawFromStock(int seat, int slot);
// The hand sorted by suit over its first 8 slots, holes last.
void SortHand(int seat);

// Seven Bridge's claims on the discard: whether the first n cards of `hand`
// hold a pung (two of the discard's rank) or a chow (two cards making a run
// with it); 1 with those cards marked in `marks`, else 0 with `marks` clear.
int SevenBridgeCanPung(int32_t* hand, int32_t* marks, int n, CardCode discard);
int SevenBridgeCanChow(int32_t* hand, int32_t* marks, int n, CardCode discard);
