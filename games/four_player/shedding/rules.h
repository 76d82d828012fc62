// The rules of the shedding games that other files and the tests call: the
// computer players' choices and the games' card values. A game's own steps
// stay in its file.
#pragma once

#include "engine/cards.h"

// Doubt.
int DoubtChooseCards(int seat);
int DoubtDecideCall(int seat);
int DoubtNumber(CardCode card);

// Eights.
int EightsChooseCard(int seat);
void EightsChooseSuit(int seat);

// Muggins: the computer's move for seat s.
void MugginsComputerMove(int s);

// Ninety-Nine.
int NinetyNineCardValue(CardCode c);
int NinetyNineTotal();
int NinetyNineChooseCard(int seat);

int PageOneChooseCard(int seat);
int RollingStoneChooseCard(int seat);

// Twenty-Nine.
int TwentyNineValue(CardCode card);
int TwentyNineChooseCard(int seat);
