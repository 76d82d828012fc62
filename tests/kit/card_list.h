// Rows of cards for scripted tests. CardList("QH TS 2c") gives the queen of
// hearts, the ten of spades and the two of clubs, in that order; "--" stands
// for an empty slot (NoCard). Each name is read as Card() reads it
// (card_names.h), so a name that is no card fails the test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "kit/card_names.h"

inline std::vector<int> CardList(const std::string& names) {
  std::istringstream in(names);
  std::vector<int> out;
  for (std::string s; in >> s;) out.push_back(s == "--" ? NoCard : Card(s));
  return out;
}

// Lays `cards` into the first slots of a host pile and empties the rest of
// its first n slots.
inline void Fill(int32_t* pile, const std::vector<int>& cards, int n = 52) {
  std::fill(pile, pile + n, NoCard);
  std::copy(cards.begin(), cards.end(), pile);
}

// Four hands (or piles) of the given sizes, of the cards 0, 1, 2 ... in turn,
// seat 0's first; the count of cards they hold goes to `dealt`.
inline std::vector<std::vector<int>> HandsOfSizes(const int (&sizes)[4], int* dealt = nullptr) {
  std::vector<std::vector<int>> hands(4);
  int card = 0;
  for (int seat = 0; seat < 4; ++seat)
    for (int k = 0; k < sizes[seat]; ++k) hands[seat].push_back(card++);
  if (dealt) *dealt = card;
  return hands;
}
