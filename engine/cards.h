// The card vocabulary every game speaks: a card code is suit * 13 + rank
// index, the jokers are 52 and 53, and NoCard (99) marks an empty slot.
#pragma once

#include "engine/host.h"

enum CardSuitId : int32_t {
  SuitSpades = 0,
  SuitHearts = 1,
  SuitDiamonds = 2,
  SuitClubs = 3,
};

// Rank indices: the two is 0 and the ace 12.
enum CardRankId : int32_t {
  RankTwo = 0,
  RankThree = 1,
  RankFour = 2,
  RankFive = 3,
  RankSix = 4,
  RankSeven = 5,
  RankEight = 6,
  RankNine = 7,
  RankTen = 8,
  RankJack = 9,
  RankQueen = 10,
  RankKing = 11,
  RankAce = 12,
};

constexpr CardCode JokerCode = 52;
constexpr CardCode SecondJokerCode = 53;

constexpr CardCode MakeCard(int suit, int rank) { return suit * 13 + rank; }
constexpr int CardSuit(CardCode c) { return c / 13; }
constexpr int CardRank(CardCode c) { return c % 13; }
constexpr bool CardIsRed(CardCode c) { return c >= 13 && c <= 38; }
// A face of the 52-card deck (not a joker, back, marker or empty slot).
constexpr bool IsPlainCard(CardCode c) { return c >= 0 && c < 52; }
