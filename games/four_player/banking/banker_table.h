// What the banker games share (Black Jack, Baccarat, Kabu and Farmer):
// every seat plays its own hand against a banker the system deals for
// itself, or against the other seats, for chips.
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
// The end of a match is the frame's FourPlayerChipMatchEnd: the most chips
// win, and among computer seats with the most the lowest (FirstOfTheBest).
//
// Black Jack, Baccarat and Kabu play one deal alike, and describe their
// rules with a BankerRules for BankerPlay and BankerMouseDown. PhasePlay
// steps (BankerStep):
//   BankerBets ...          the computer seats' extra bets after their first
//                           card; the human's bet (the chip button adds a
//                           chip, Draw ends the betting, the last chip too)
//   BankerDealerCards ...   the banker's two cards, face down (or the banker
//                           takes every bet at once)
//   BankerSeatDecides ...   each seat in turn draws or stands; the human's
//                           second card turns up when his decision comes
//   BankerDecides ...       the banker shows its cards and draws or stands
//   BankerShowHands ...     the seats' cards shown, the settlement, the
//                           faces, and the next deal or the end of the match
// PhaseResolve is the end of the match.
#pragma once

#include <cstdint>

#include "games/four_player/chip_table.h"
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

// Black Jack's and Baccarat's start of a match (10 chips each) and of a
// deal (the hole card in slot 1, the ante 1), both with LeadSuit NoCard and
// PlayCounter 0, and TrumpSuit 0 at a deal.
void DealerGameStartMatch();
void DealerGameStartDeal();

// A deal's start: no button lit, every hand face up but its hole card in
// slot `holeSlot` (which the human sees of his own when `humanSeesHole`),
// and every seat's ante of `ante` chips (BankerAnte).
void BankerStartDeal(int holeSlot, int32_t ante, bool humanSeesHole);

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

// ---- the deal of Black Jack, Baccarat and Kabu ----

enum BankerStep : int32_t {
  BankerBets = 0,
  BankerHumanBet = 1,
  BankerDealerCards = 2,
  BankerDealerFirst = 3,
  BankerDealerSecond = 4,
  BankerSeatDecides = 5,
  BankerSeatDraws = 6,
  BankerNextSeat = 7,
  BankerDecides = 8,
  BankerDraws = 9,
  BankerShowHands = 10,
  BankerSettle = 11,
  BankerResults = 12,
  BankerDealEnd = 13,
  BankerChipAdded = 14,
  BankerBetFull = 15,
  BankerTakesAllShow = 16,
  BankerTakesAllPay = 17,
};

// The human bets, then draws or stands, on his turn.
inline constexpr FourPlayerInput BankerHumanSteps[] = {{PhasePlay, BankerHumanBet},
                                                       {PhasePlay, BankerSeatDecides}};

// The frame's description of their tables: eight cards dealt, two a seat,
// the chips shown with the bets, the computer seats by FirstOfTheBest; a
// deal whose ante leaves a seat outside 0 to `mostChips` ends the match.
constexpr FourPlayerGame BankerTable(void (*drawTable)(), void (*startMatch)(),
                                     void (*startDeal)(), int32_t mostChips,
                                     void (*removals)() = nullptr) {
  FourPlayerGame g = ChipTable(8, drawTable, startMatch, startDeal);
  g.Removals = removals;
  g.DealChipsMin = 0;
  g.DealChipsMax = mostChips;
  g.HumanMove = BankerHumanSteps;
  return g;
}

struct BankerRules {
  const FourPlayerGame* Table;
  // The human's bet may reach this many chips, the ante included; the last
  // chip ends the betting by itself.
  int32_t BetLimit = 5;
  // The buttons that show now (DealerButton... bits); the human's clicks
  // count only on buttons that show. Null: all three, always.
  int (*Buttons)() = nullptr;
  // The extra chips of a seat the computer plays, after its first card.
  void (*ComputerBet)(int seat);
  // 1 when a seat the computer plays stands, 0 when it draws.
  int (*SeatStands)(int seat);
  // 1 when the banker stands on its two cards, 0 when it draws.
  int (*BankerStands)();
  // The banker's two cards take every bet before any seat decides; null:
  // never.
  bool (*BankerTakesAll)() = nullptr;
  // The settlement: SeatStates are all lost; pays, writes the results onto
  // the window and sets SeatStates of the seats paid.
  void (*Settle)();
  // The banker takes every bet: writes its call.
  void (*TakeAll)() = nullptr;
  int SettleDelay = 90;  // ticks the settled table stands
  // The lit chip button, and the lit Draw button when the bet is full.
  int ButtonDelay = 10;
  int StepDelay = 15;  // the pause of a step that sets none of its own
  // After a card, the seat's turn goes on (it decides again); null: one
  // card at the most.
  bool (*SeatDrawsAgain)(int seat) = nullptr;
  // The banker draws until it stands; else one card at the most.
  bool BankerDrawsToStand = false;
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
