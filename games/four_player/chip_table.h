// The frame's description that the chip tables share (the draw-poker and
// stud tables, the banker games): the stock at (530, 200), each seat's chips
// shown with its bet, the computer seats by FirstOfTheBest. Each table adds
// what its rules say differs.
#pragma once

#include "games/four_player/four_player.h"

constexpr FourPlayerGame ChipTable(int dealSize, void (*drawTable)(), void (*startMatch)(),
                                   void (*startDeal)(), void (*afterDeal)() = nullptr) {
  return {.DealSize = dealSize,
          .StockX = 530,
          .StockY = 200,
          .StatusMode = 1,
          .Order = ComputerOrder::FirstOfTheBest,
          .DrawTable = drawTable,
          .StartMatch = startMatch,
          .StartDeal = startDeal,
          .AfterDeal = afterDeal};
}
