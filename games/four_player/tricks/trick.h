// The trick of the four-player trick games, and the human's card input they
// share.
//
// Row 4 is the trick: slot k holds the card seat k has played to it (NoCard
// while it has not), face up where the game has marked row 4 face up.
// LeadSuit is the suit of the card led, NoSuit until somebody leads. A trick
// runs from Turn (its leader) round the table, (Turn + 1) & 3, until four
// cards lie there; the seat that takes it leads the next one.
//
// A game's play steps use it like this (Hearts is the example):
//   leading or following    TrickPlayCard(seat, slot) for the computer's
//                           choice; HeartsMouseDown for the human's, which
//                           plays through the same routine;
//   after each card         TrickCardCount() < 4: Turn = TrickNextSeat();
//   four cards down         Turn = TrickWinner(trump); the game scores the
//                           cards of row 4 for Turn (its own rule);
//   gathered                TrickClear(): row 4 empty, LeadSuit NoSuit, and
//                           Turn, the taker, leads.
// The routine knows one rule only, following suit; trumps that must be
// played, broken hearts, a first-trick rule or a joker are the game's own.
// A hand keeps its gaps (a played card leaves NoCard in its slot): the game
// closes the hand up when it draws it (CompactCards52 on the row).
//
// HeartsMouseDown(x, y, passing) is the human's input of games 62 and 63,
// and of 86, 88 and 91 with passing 0: in PhasePlay step 1 on seat 3's turn
// (auto-play off) a click on a card of the hand plays it when
// TrickMayPlay allows (a refused card changes nothing, without a message),
// then PhaseStep 2: the game's idle step finishes the play (sound, redraw,
// next seat). With passing 1 it also takes the cards to pass: in PhasePlay
// step 7 a click toggles a card's RowRaised flag and two raised cards move
// on to step 8; in step 12 one raised card moves on to step 13. The game's
// idle step clears the raised flags before it asks.
#pragma once

#include <cstdint>

#include "engine/cards.h"

// LeadSuit while nobody has led; the trump of a trick without trumps.
constexpr int32_t NoSuit = 99;

// Cards of suit `suit` seat `seat` holds in slots 0 to 51 of its hand (all
// its cards: SeatCardsIn).
int HandSuitCount(int seat, int suit);

// The card in slot `slot` of seat's hand; NoCard for a slot outside 0 to 51.
CardCode TrickHandCard(int seat, int slot);

// The follow-suit rule: the card in slot `slot` of seat's hand may be played
// when nobody has led, when it is of the led suit, or when the hand holds no
// card of the led suit. An empty slot may never be played.
bool TrickMayPlay(int seat, int slot);

// Seat plays the card in slot `slot` of its hand into row 4 slot `seat`; the
// hand slot is left empty. A lead sets LeadSuit to the card's suit (a joker
// sets none).
void TrickPlayCard(int seat, int slot);

// The seat that played `card` into the trick, -1 for none.
int TrickSeatOf(CardCode card);
// The seat whose card in the trick comes first in `order`, or -1.
int FirstInTrick(const CardCode* order, int n);

// Cards lying in the trick.
int TrickCardCount();
// The cards still in the hands and the trick: none left ends the deal.
int TrickCardsLeft();
bool TrickNoCardsLeft();
// The seat after Turn.
int TrickNextSeat();

// The seat that takes the four cards of row 4: with a trump suit (0 to 3) the
// highest trump when one lies there, else the highest card of LeadSuit.
// Seats 0, 1 and 2 are tried in this order, each winning when its card beats
// the other three; seat 3 when none of them does.
int TrickWinner(int32_t trumpSuit = NoSuit);

// The trick gathered: row 4 empty (its face-up flags kept), LeadSuit NoSuit.
void TrickClear();

// The human's card (and, with passing 1, the cards to pass): see above.
void HeartsMouseDown(int x, int y, int passing);
