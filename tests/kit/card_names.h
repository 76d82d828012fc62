// Cards by name in tests: Card("QH"), Card("Ts"), Cards({"AS", "2S"}). A
// name the engine's parser refuses fails the test and gives NoCard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cards.h"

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
