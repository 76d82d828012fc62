// Cards by name in tests: Card("QH"), Card("Ts"), Cards({"AS", "2S"}), and
// the name of a card in a test's message, CardName(card). A name the parser
// refuses fails the test and gives NoCard.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cards.h"

// A card by its short name: a rank of "23456789TJQKA" (or "10") and a suit
// of "SHDC", either case ("QH", "Ts", "10d"), or "Joker" and "Joker2".
// Anything else is refused.
std::optional<CardCode> ParseCardName(std::string_view name);
// The short name of a card ("QH", "Joker"), the drawing codes by name and
// any other code as its number.
std::string CardName(CardCode c);

inline int Card(const std::string& name) {
  const std::optional<CardCode> card = ParseCardName(name);
  if (!card) {
    ADD_FAILURE() << "\"" << name << "\" names no card";
    return NoCard;
  }
  return *card;
}

inline std::vector<int> Cards(const std::vector<std::string>& names) {
  std::vector<int> out;
  for (const std::string& n : names) out.push_back(Card(n));
  return out;
}
