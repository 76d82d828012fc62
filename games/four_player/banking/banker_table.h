// What the banker games share (Baccarat, Kabu and Farmer): every seat plays
// its own hand against a banker the system deals for itself, or against the
// other seats, for chips.
//
// Scores are the chips, HandTallies what each seat has put in (its bet, or
// its share of Farmer's pot), SeatFlags[0..2] the lit states of the dealer
// panel's Draw, Stand and chip buttons (dealer_panel.h), SeatStates the
// portrait row each seat shows once a deal is settled (2 paid or won, 4
// lost). TablePile is the banker's hand.
//
// The shared steps:
//   BankerDrawTable      the standard table: the dealer panel with the
//                        buttons the game shows now, the stock, the hands.
//   BankerAnte           every seat puts chips in.
//   BankerButtonAt       which button of the panel lies under a click.
//   BankerPress          a pressed button shows lit for one redraw.
//   BankerShowResults    the faces of the settlement (and the chip sound).
//   BankerMatchEnd       the end of a match: the most chips win, and among
//                        computer seats with the most the lowest.
//
// Baccarat and Kabu play one deal alike, and describe their rules with a
// BankerRules for BankerPlay and BankerMouseDown. PhasePlay steps:
//   0        the computer seats' extra bets after their first card
//   1        the human's bet: the chip button adds a chip (14), Draw ends the
//            betting; 15 when the bet has reached its limit
//   2 to 4   the banker's two cards, face down (16 when they take every bet)
//   5 to 7   each seat in turn draws a third card or stands; the human's
//            second card turns up when his decision comes
//   8, 9     the banker shows its cards and draws or stands
//   10, 11   the seats' cards shown and the settlement
//   12, 13   the faces, and the next deal or the end of the match
//   16, 17   the banker has taken every bet at once
// PhaseResolve is the end of the match.
#pragma once

#include <cstdint>

#include "games/four_player/four_player.h"

// SeatFlags: the buttons of the dealer panel.
constexpr int BankerFlagDraw = 0;
constexpr int BankerFlagStand = 1;
constexpr int BankerFlagChip = 2;

// SeatStates after the settlement: the portrait rows.
constexpr int32_t BankerSeatPaid = PortraitWinner;
constexpr int32_t BankerSeatLost = PortraitBeaten;

// RedrawTable, the dealer panel with `buttons` (DealerButton... bits), the
// stock at (530,200) and the four hands.
void BankerDrawTable(int buttons);

// A match's start: every seat holds `chips`, no button lit, seat 0 first.
void BankerStartMatch(int32_t chips);

// A deal's start: no button lit, and the first `slots` slots of every hand
// face up (the game then turns its hole cards down).
void BankerHandsFaceUp(int slots);

// Every seat moves `chips` from Scores to HandTallies.
void BankerAnte(int32_t chips);

// One chip of seat s from Scores to HandTallies, only when the seat holds
// one: no seat ever bets chips it does not have. True when it moved.
bool BankerBetChip(int s);

// The panel button under (x, y) among `buttons` (DealerButton... bits):
// BankerFlagDraw, BankerFlagStand or BankerFlagChip; -1 for none.
int BankerButtonAt(int x, int y, int buttons);

// Button `flag` lit, the pause, one redraw of g showing it, then back to
// normal.
void BankerPress(const FourPlayerGame& g, int flag, int delay);

// The chip sound when a seat was paid, and the redraw with each computer
// seat's portrait in the row of its SeatStates.
void BankerShowResults(const FourPlayerGame& g);

// PhaseResolve: the winner of the match by chips (the human only when
// strictly ahead of every computer seat; ties among the computers go to the
// lowest seat), counted, with its portraits; then the banner.
void BankerMatchEnd(const FourPlayerGame& g);

// ---- the deal of Baccarat and Kabu ----

struct BankerRules {
  const FourPlayerGame* Table;
  // The human's bet may reach this many chips, the ante included; the last
  // chip ends the betting by itself.
  int32_t BetLimit;
  // The buttons that show now (DealerButton... bits); the human's clicks
  // count only on buttons that show.
  int (*Buttons)();
  // The extra chips of a seat the computer plays, after its first card.
  void (*ComputerBet)(int seat);
  // 1 when a seat the computer plays stands, 0 when it draws.
  int (*SeatStands)(int seat);
  // 1 when the banker stands on its two cards, 0 when it draws.
  int (*BankerStands)();
  // The banker's two cards take every bet before any seat decides; null:
  // never.
  bool (*BankerTakesAll)();
  // The settlement: SeatStates are all lost; pays, writes the results onto
  // the window and sets SeatStates of the seats paid.
  void (*Settle)();
  // The banker takes every bet: writes its call.
  void (*TakeAll)();
  int SettleDelay;   // ticks the settled table stands
  int ChipDelay;     // the lit chip button
  int FullBetDelay;  // the lit Draw button when the bet is full
};

// One step of PhasePlay.
void BankerPlay(const BankerRules& r);
// The human's buttons: Draw and the chip button while he bets, Draw and
// Stand when his decision comes.
void BankerMouseDown(const BankerRules& r, int x, int y);
// The whole idle step: the frame, the deal's play, the end of the match. A
// match goes on while every seat holds 1 chip to the table's DealChipsMax;
// a deal whose ante leaves a seat outside 0 to DealChipsMax ends it
// instead.
void BankerIdle(const BankerRules& r);
