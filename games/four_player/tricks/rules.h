// The rules of the trick games that other files and the tests call: the
// computer players' choices and the judges of a trick. Each returns what its
// game's loop expects (trick_table.h, bidding.h); a game's own steps stay in
// its file.
#pragma once

#include <cstdint>

#include "engine/cards.h"

// Five Hundred (92).
int FiveHundredEvaluateBid(int seat);
int FiveHundredChooseDiscards(int seat);
int FiveHundredChooseCard(int seat);
int FiveHundredTrickWinner();

// Napoleon (93).
int NapoleonEvaluateBid(int seat);
int NapoleonChooseCard(int seat);
int NapoleonChooseDiscards(int seat);
int NapoleonTrickWinner();
void NapoleonNameAdjutant();

// Hearts (62) and Black Lady (63): `variant` 0 and 1. They play through the
// trick loop (trick_table.h); Black Lady passes cards first, in the steps
// after the loop's.
enum HeartsStep : int32_t {
  HeartsPassTwoPrompt = 6,
  HeartsPassTwoChoose = 7,  // the human's marks (HeartsMouseDown)
  HeartsPassTwoComputers = 8,
  HeartsPassTwoAside = 9,
  HeartsPassTwoTaken = 10,
  HeartsPassOnePrompt = 11,
  HeartsPassOneChoose = 12,
  HeartsPassOneComputers = 13,
  HeartsPassOneAside = 14,
  HeartsPassOneTaken = 15,
};
int HeartsChooseCard(int seat, int variant);
int HeartsChoosePass(int seat, int two);

// The joker trick games: Face Cards, Two-Ten-Jack and Seven Up.
int FaceCardsTrickWinner();
int TwoTenJackTrickWinner();
int TwoTenJackCardPoints(CardCode c);
void TwoTenJackReversePenalties();
int SevenUpComputerStands(int seat);
void SevenUpDiscard(int seat);
int SevenUpTrickWinner();

// Reversi.
int ReversiChooseCard(int seat);
int ReversiChooseDiscard(int seat);

// The plain trick games.
int WhistChooseCard(int seat);
int ConfirmationChooseBid(int seat);
