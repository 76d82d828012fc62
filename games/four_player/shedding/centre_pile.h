// The centre pile of the climbing and counting games (Daihinmin, game 65,
// and Twenty-Nine, game 60): every seat plays onto one pile in the middle of
// the table, passes are shown by a PASS label beside each hand, and the pile
// is cleared away when a round of it is over.
//
//   TablePile            the pile, cards in playing order (TablePileRaised
//                        marks the latest play where a game shows it).
//   SeatFlags[s]         1 once seat s has passed on the current pile: the
//                        lit state of its label.
//   CardRows[ClearedRow] the cards of the piles already cleared away in this
//                        deal, kept so that every card of the deck stays
//                        somewhere; never drawn. The frame's new deck leaves
//                        this row alone: a game empties it with its deal.
#pragma once

#include "engine/cards.h"

struct FourPlayerGame;

constexpr int ClearedRow = 5;

// The play steps the centre-pile games share; each game numbers its own
// between them.
enum CentrePileStep : int32_t {
  CentrePileCheck = 0,   // the game's test: a pile or the deal over?
  CentrePileChoose = 1,  // the seat to move chooses (the human: by the mouse)
  CentrePileRedraw = 4,  // the table redrawn for the next seat, then the check
};
// The turn passes to the next seat still in the round (skip: a seat out of
// it); the table is redrawn at the next step.
void CentrePilePassTurn(bool (*skip)(int seat));

// A deal's start: no seat passed, the played row face up, nothing cleared
// away yet, the pile face up and nothing raised, no suit led and TrumpSuit
// 0. The pile itself is not emptied: its cards went to ClearedRow with the
// last clear.
void CentrePileStartDeal();
// A new match (MatchSetUp) takes a fresh deck: the cards cleared away in an
// interrupted one go.
void CentrePileMatchSetUp(const FourPlayerGame&);

// Pile card i face up at (430 + 11 (i mod 7), 50 + 25 (i div 7)), raised
// where TablePileRaised is set. Returns the number of cards drawn.
int DrawCentrePile();
// The PASS label of each seat at x (330 by default): y 60, 140, 220 for
// seats 0 to 2 and humanY for the human (where his label is also his pass
// button), lit by SeatFlags.
void DrawPassLabels(int humanY, int x = 330);
// The pile's cards to the end of ClearedRow; the pile empty, face up and
// not raised.
void ClearCentrePile();
// Rows 0 to 3 hold no card at all in slots 0 to 52 of `seat`.
bool SeatHandEmpty(int seat);
// The seat after `seat`, and on past a seat for which skip holds, at most
// three times more: the next seat still in the round, or `seat` itself when
// every other seat is out of it.
int NextSeatInRound(int seat, bool (*skip)(int seat));
