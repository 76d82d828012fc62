// Napoleon, game 93: the steps of its play after the bidding's, by name.
#pragma once

#include <cstdint>

// The play steps after the discards (bidding.h's steps 6 to 20).
enum NapoleonStep : int32_t {
  AdjutantNamed = 21,
  HandSortedAgain = 22,
};
