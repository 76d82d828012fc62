// Last One (ラストワン, game 95) and Dobon (ドボン, game 96): one shedding game
// with two calls. Four cards each (Dobon five), the rest the stock; a card
// may be laid on the discard pile when it has the current suit or the rank
// of the top card, and an eight always. Special cards: a two makes the next
// seat lay a two or draw the twos owed (two cards each), a three makes the
// seat before draw three, an eight names the suit, a jack skips a seat and a
// queen turns the direction. A seat that cannot or will not lay draws one
// card and passes. The deal ends when a hand is empty or every seat has
// passed (or drawn owed twos) since the last card was laid; the cards left
// in hand cost their penalties, and the human wins when his loss is the
// smallest.
//
// The call is the variant (SheddingCall): Last One's seat laying his second
// to last card calls "last one" and one who forgot is shown Miss!! and draws
// a card; Dobon's seat whose hand adds up to the top card lays it all down
// and ends the deal.
//
// Deck is the stock, TablePile the discard pile (slot 0 on top), LeadSuit
// the suit to follow (99 while an eight waits for its suit), HandFlag the
// direction (+1 or -1), TrumpSuit the cards owed for twos, SeatStates the
// seats' calls, SeatFlags their passes since the last card laid, Scores the
// penalties of the deal. A refused click is answered on the window
// (refusal.h).
#pragma once

#include "engine/cards.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/shedding.h"

// What tells the two games apart: the call and its steps.
struct SheddingCall {
  const FourPlayerGame* Table = nullptr;  // the game's description (its deal, its drawer)
  // A seat that draws (passing, owed twos, a three's penalty) loses its
  // call: the last-one call, which must be made again.
  bool DrawTakesCallBack = false;
  // The computer's turn (and the human's in auto-play): 1 lay the raised
  // card, 2 draw the twos owed, 3 the call's own steps, 0 pass.
  int (*ChooseMove)(int seat) = nullptr;
  // The human's click at his turn, before PASS and his cards are tried:
  // true when the call took it.
  bool (*HumanCall)(int x, int y) = nullptr;
  // Play steps 11 and on: what follows the call (or a missed call).
  void (*CallStep)() = nullptr;
};

// Play steps.
constexpr int SheddingStepEndTest = 0;
constexpr int SheddingStepTurn = 1;
constexpr int SheddingStepCall = 11;

// The steps of PhasePlay both games number alike.
enum LastOneStep : int32_t {
  StepEndTest = SheddingStepEndTest,
  StepTurn = SheddingStepTurn,
  StepLay = 2,
  StepEffect = 3,
  StepNextSeat = 4,
  StepNameSuit = 5,
  StepPass = 6,
  StepOwedTwos = 7,
  StepThreePenaltyFirst = 8,  // to 10: a card each
  StepThreePenaltyLast = 10,
  StepStarter = 99,
};

// The frame's pieces of both games.
void SheddingCallDrawTable(int callLabel);
void SheddingCallStartMatch();
void SheddingCallStartDeal();
void SheddingCallAfterDeal();
// The scores down the left and the direction marker at `turn`'s seat: the
// turn icon while play runs +1, the reversed one after a queen.
void DrawScoresAndTurn(int turn);
inline void DrawScoresAndTurnStatus(int turn, int) { DrawScoresAndTurn(turn); }

// The direction marker's icon: IconTurn while play runs +1, else
// IconTurnReverse.
int SheddingCallTurnIcon();

// The call button (LAST ONE, DOBON) beside the hands.
constexpr HitRect SheddingCallButton{430, 280, 490, 295};
// The human lays, draws, passes or calls on his turn, and names a suit
// after his eight.
inline constexpr FourPlayerInput SheddingCallHumanSteps[] = {{PhasePlay, StepTurn},
                                                             {PhasePlay, StepNameSuit}};
// The table of either game, which differ in the deal and the call's label
// (the table drawer).
constexpr FourPlayerGame SheddingCallTable(int dealSize, void (*drawTable)()) {
  return {.DealSize = dealSize,
          .StockX = 530,
          .StockY = 180,
          .DrawStatus = DrawScoresAndTurnStatus,
          .Order = ComputerOrder::FirstOfTheBest,
          .DrawTable = drawTable,
          .StartMatch = SheddingCallStartMatch,
          .StartDeal = SheddingCallStartDeal,
          .AfterDeal = SheddingCallAfterDeal,
          .HumanMove = SheddingCallHumanSteps,
          .TurnIcon = SheddingCallTurnIcon};
}

void SheddingCallIdle(const SheddingCall& v);
void SheddingCallMouseDown(const SheddingCall& v, int x, int y);

// ---- shared by the calls ----

// The top card is a two and twos are owed: only a two may be laid.
bool SheddingTwosOwed();
bool SheddingCardLegal(CardCode c);
// One card from the stock (the pile under its top card turned into a new
// stock when it has run out) onto the front of the seat's hand.
void SheddingDrawCard(int seat);
// The seat after `seat` in the direction of play.
int SheddingNextSeat(int seat);
// The redraw with `acting` (a computer seat) in portrait row 1.
void SheddingRedraw(const SheddingCall& v, int acting);
// The computer's search once the call and the owed twos are settled: cards
// that match the suit or the rank, with its temperament choosing which
// first, then any eight. 1 with the card raised, 0 to pass.
int SheddingSearchCard(int seat);

// The computer players of the two games (tests call them directly).
int LastOneChooseMove(int seat);
int DobonChooseMove(int seat);
// Dobon's declaration: two cards or more whose values (the ace 1, the king
// 13) add up to the value of the top card.
bool DobonMayDeclare(int seat);
