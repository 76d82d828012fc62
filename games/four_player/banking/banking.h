// The named functions of the banking games (Bank, Black Jack, Baccarat,
// Kabu, Farmer, Michigan) that their tables and the tests call: the hand
// counts, the computer's stand and bet decisions, the money and the
// drawers. The shared banker table of Baccarat and Kabu is banker_table.h,
// the dealer panel games/four_player/dealer_panel.h.
#pragma once

#include <cstdint>

// ---- Baccarat, game 83 (baccarat.cpp) ----

// The last digit of the first n cards' values.
int BaccaratPoints(const int32_t* cards, int n);
// Below 6 draws; 8 or 9 stands; 6 or 7 stands two times in three.
int BaccaratPlayerStands(int p);
// Below 7 draws; 8 or 9 stands; 7 stands two times in three.
int BaccaratDealerStands();
// A high first card raises now and then, by the seat's temperament; a
// first card near 0 or 9 more often; any card rarely. Only chips the seat
// holds are bet.
void BaccaratAddBets(int p);
// The dealer panel with the buttons of `mode` (1 to 4; else none).
void BaccaratDrawTable(int mode);

// ---- Bank, game 81 (bank.cpp) ----

// Row `row` as a hanging column at (x, y): the position card on top, the
// stakes below it; its count in RowCounts.
void BankDrawRow(int x, int y, int size, int row);
// The bank card, the positions, the human's money, every seat's money and
// the turn marker.
void BankDrawTable();
// One random card on a random position, a second one time in three and a
// third one time in eight.
void BankPlaceStake(int p);
// The bank pays seat p 1000: its first 1000 card, else a two of spades
// that the bank does not lose.
void BankPayLowCard(int p);
// The bank pays seat p 2000: its first 2000 card, else 1000 twice.
void BankPayHighCard(int p);
// The money a seat holds: 1000 for every unit of its money cards.
int32_t BankMoney(int seat);

// ---- Black Jack, game 72 (black_jack.cpp) ----

// The total of a hand: mode 0 every ace as one, else the highest total
// under 22 that its aces as one or eleven allow (or the lowest).
int BlackJackTotal(const int32_t* hand, int mode);
// What a winning hand pays: 5 for seven cards or more, 4 for six, 3 for
// five or three sevens, 2 for six-seven-eight, else 1.
int BlackJackBonus(const int32_t* hand);
// The computer stands at 17, one time in five at 16.
int ComputerStands(int s);
// The dealer stands on a soft 17.
int DealerStands();
// Up to four chips more on a good first card, now and then one on any card;
// never more chips than the seat holds.
void ComputerRaiseBet(int s);

// ---- Farmer, game 98 (farmer.cpp) ----

// The total of a hand's card values.
int FarmerHandTotal(const int32_t* row);
// Stands at 13 or more, one time in five only at 14 or more.
int FarmerComputerStands(int seat);
// Draw and Stand, without the dealer's cards: Farmer has no dealer.
void FarmerDrawPanel();

// ---- Kabu, game 97 (kabu.cpp) ----

// The last digit of the hand's values.
int KabuHandValue(const int32_t* row);
// A low first card raises by the seat's temperament, a four or an ace more
// often, any card now and then. Every chip bet is a chip the seat holds.
void KabuComputerBet(int s);
// シッピン stands; a pair draws now and then for 嵐; else by value.
int KabuPlayerStands(int s);
// The banker stands at seven or more, one time in five only at eight.
int KabuBankerStands();

// ---- Michigan, game 100 (michigan.cpp) ----

// The seat takes the extra hand: seat 0 always, another with the price to
// pay, unless it holds a boodle card with chips on it.
int MichiganTakesExtraHand(int seat);
// The computer's lead: the lowest card of an untouched suit (one whose
// boodle card with chips it holds first); the card led.
int MichiganComputerLead(int seat);
// Some seat holds the next card of the run.
int MichiganRunContinues();
// Some seat may open a new suit.
int MichiganCanOpenSuit();
// The seat lays down the next card of the run it holds; the card, or
// NoRunCard (99).
int MichiganPlayNextCard(int seat);
// 0 when the seat holds a card of an untouched suit, else 99.
int MichiganCanLead(int seat);
// The human may lead `card`: the lowest he holds of an untouched suit.
int MichiganIsLegalLead(int card);
// The next card of the run the seat holds, or NoRunCard (99).
int MichiganNextCardHeld(int seat);
// The boodle cards with their chips, the cards played, the human's hand.
void MichiganDrawTable();
