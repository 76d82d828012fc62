// What the two bidding games, Five Hundred and Napoleon, share: the bid menu
// drawn from the bid glyph sheet, the pass button, the captions of each
// seat's bid, the single bidding pass in seat order, the widow taken into the
// high bidder's hand, the discards the bidder marks, and the search of a
// trick for its highest special card.
//
// A bid is a number b: 0 a pass, 1 and up a level (b - 1) div 5 and a column
// (b - 1) mod 5, column 4 being no trump; a higher b is a higher bid. Cell
// b of the menu lies in row (b - 1) div 5 and column (b - 1) mod 5.
//
// The bidding runs through the play steps 6 to 15 of both games:
//   6       the announcement (the game's own captions); 120 ticks
//   7       seat 0 opens with its evaluated bid, which always stands
//   8 .. 12 the captions for 90 ticks, then seat 1, then seat 2, each bidding
//           only above the high bid (a seat that raises makes the earlier
//           bids passes); step 12 also asks the human
//   13      the human's bid or pass (BidMouseDown); in auto-play the
//           computer's rule bids for seat 3
//   14, 15  the captions once more, then the table; the high bidder is Turn
// and the widow and discards follow through steps 16 to 20:
//   16      the widow, left in Deck by the deal, into the bidder's hand
//   17      the message (the game's), 90 ticks
//   18      a computer bidder (or seat 3 in auto-play) marks its discards by
//           the game's rule; the human marks them by clicks (DiscardMouseDown)
//   19      the marks shown raised for 60 ticks
//   20      the marked cards leave the hand for DiscardRow, out of play for
//           the deal, and the hand closes up
// SeatStates[s] holds seat s's bid (-1 before it bids, 0 a pass or a bid
// beaten later), HandFlag the high bid and then the contract, Turn the high
// bidder.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "engine/host.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

// The discards of the deal: kept out of play in this row, never drawn.
constexpr int DiscardRow = 5;

// The play steps of the bidding and the discards, after the trick loop's
// steps 0 to 5 (trick_table.h).
enum BiddingStepName : int32_t {
  BidAnnounce = 6,
  BidOpening = 7,
  BidShowBeforeSeat1 = 8,
  BidSeat1 = 9,
  BidShowBeforeSeat2 = 10,
  BidSeat2 = 11,
  BidAskHuman = 12,
  BidHuman = 13,
  BidShowAll = 14,
  BidTableShown = 15,
  WidowTaken = 16,
  DiscardPrompt = 17,
  DiscardMarks = 18,
  DiscardsShown = 19,
  DiscardsAside = 20,
};

struct BidMenu {
  int rows;                  // levels of the menu
  int top;                   // y of its first row; the columns start at x 525
  int firstGlyphRow;         // glyph row of the first level
  int glyphColumn[5];        // glyph column of each menu column
  int32_t trumpOfColumn[5];  // the trump suit of each column (NoSuit for no trump)
};

// The table of both games: stock and hands while dealing, then the hands,
// the trick, the trump selector and the menu in the mode last set, which
// is reset to -1 since a game sets a mode for one drawing only.
void DrawBiddingTable(const BidMenu& menu);
// The menu's mode for the next table drawing (DrawBidMenu's modes).
void SetBidMenuMode(int mode);
// The standard redraw with the menu in `mode` and the portraits in the
// given rows.
void BiddingRedraw(const FourPlayerGame& table, int mode, int row0 = PortraitAtRest,
                   int row1 = PortraitAtRest, int row2 = PortraitAtRest);
void ClearDiscardRow();
// The reset of each deal: no discards, no bids, the trick face up, no lead,
// no trump, no contract.
void BiddingStartDeal();
// After the deal: the hands closed up, no trump or contract, the bidding
// begun at step 6, the menu's pass button plain at the next drawing.
void BiddingAfterDeal();

// The human's moves on his turn: his card (the trick loop's step) and, as
// the high bidder, his discards' marks, from the prompt on.
inline constexpr FourPlayerInput BiddingHumanSteps[] = {
    {PhasePlay, TrickSeatPlays, TrickHumanHoldsCards},
    {PhasePlay, DiscardPrompt},
    {PhasePlay, DiscardMarks}};

// The description of a bidding game: a trick game (TrickGame) of
// `handSize` cards to a seat, the widow left in the stock, the tricks
// counted beside the seats; the deal starts at seat 0.
constexpr FourPlayerGame BiddingTableGame(void (*removals)(), int handSize, void (*drawTable)(),
                                          void (*startMatch)(), void (*startDeal)(),
                                          void (*afterDeal)()) {
  FourPlayerGame g = TrickGame(SeatCount * handSize, removals, drawTable, startMatch, startDeal,
                               afterDeal, nullptr, 1, false);
  g.HumanMove = BiddingHumanSteps;
  return g;
}

// The trick loop of a bidding game: the deal ends with the last card, a
// card played redraws the table with the bid menu plain, and the trick
// stays in view for 90 ticks before the game's judge.
constexpr TrickTable BiddingTrickTable(const FourPlayerGame& g, int (*choose)(int seat),
                                       void (*judge)(), void (*otherStep)() = nullptr) {
  return {.table = &g,
          .DealOver = TrickNoCardsLeft,
          .ChooseCard = choose,
          .Played = [](int) { SetBidMenuMode(-1); },
          .JudgeDelay = 90,
          .Judge = judge,
          .OtherStep = otherStep};
}

// One 13 by 23 glyph of the bid glyph sheet at (x, y) of the back buffer:
// glyph (g, h) lies at (12 g, 22 h) on the sheet, its greyed twin 110 pixels
// lower.
void DrawBidMenuCell(int glyphRow, int glyphColumn, int x, int y, int greyed);
// The menu with every cell up to `bid` greyed (bid 0: none), and the pass
// button plain (mode 0), lit (mode 1) or not at all (any other mode). A bid
// other than 0 sets TrumpSuit to its column's trump first.
void DrawBidMenu(const BidMenu& menu, int bid, int mode);
// The cell under (x, y), tried in the order 1, 2, ...: its bid, or 0.
int BidMenuCellAt(const BidMenu& menu, int x, int y);
bool PassButtonAt(int x, int y);
int32_t BidTrump(const BidMenu& menu, int bid);

// What a bidding game tells the shared steps.
struct BiddingGame {
  const BidMenu* menu;
  // The captions indexed by bid, `captionCount` of them, written at
  // (captionX, 34 + 80 seat).
  const char* const* captions;
  int captionCount;
  int captionX;
  // Writes the announcement of step 6.
  void (*announce)();
  // The bid a seat's computer rule makes: 1 and up, never a pass.
  int (*evaluateBid)(int seat);
  // Marks the seat's discards by the game's rule.
  int (*chooseDiscards)(int seat);
  // The order in which further cards are discarded when the rule marks too
  // few: cards of a lower class first, then the lower rank, then the earlier
  // slot.
  int (*discardClass)(CardCode card);
  int handSize;   // cards of a hand after the deal
  int widowSize;  // the widow, and as many discards
  const char* discardPromptHuman;
  const char* discardPromptComputer;
  // The table, redrawn with the menu in a mode (BiddingRedraw).
  const FourPlayerGame* table;
  int discardMenuMode;  // the menu's mode while the human marks discards
  int markedDelay;      // the pause after the human's last mark
  int afterDiscards;    // the play step after step 20
};

// The captions of the four seats' SeatStates (-1 writes nothing), standing
// `until`.
void ShowBids(const BiddingGame& g, Stand until);
// Play steps 6 to 20; false for any other step.
bool BiddingStep(const BiddingGame& g);
// The human's bid (step 13) and discard marks (step 18); false when the
// click was not for them.
bool BiddingMouseDown(const BiddingGame& g, int x, int y);

// Marks (RowRaised) further cards of the seat's hand by g.discardClass until
// exactly `wanted` are marked; marks beyond `wanted` are taken off from the
// last slot down.
void CompleteDiscards(const BiddingGame& g, int seat, int wanted);
int MarkedCount(int seat);

