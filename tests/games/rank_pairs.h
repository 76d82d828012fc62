// For games that discard cards two of one rank at a time (Monte Carlo,
// Pirates' Gold): the cards missing from the table count as discarded when
// every rank misses an even number of them. A card lost on its own leaves
// its rank odd and stays missing, so the kit's each-card-once check sees it.
#pragma once

#include <array>
#include <vector>

inline void AddPairedDiscards(std::vector<int>& cards) {
  std::array<bool, 52> here{};
  for (int c : cards)
    if (c >= 0 && c < 52) here[c] = true;
  for (int rank = 0; rank < 13; ++rank) {
    int missing = 0;
    for (int s = 0; s < 4; ++s) missing += !here[13 * s + rank];
    if (missing % 2 != 0) continue;
    for (int s = 0; s < 4; ++s)
      if (!here[13 * s + rank]) cards.push_back(13 * s + rank);
  }
}
