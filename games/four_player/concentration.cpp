// Concentration, game 49 (神経衰弱): in turn each seat turns up two cards of
// the board; two of one rank are a pair, taken by the seat, which turns
// again; otherwise both are turned back and the turn passes. The computer
// seats remember every card that anyone has turned up and back, and use
// that memory perfectly.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/grid.h"
#include "games/four_player/memory_games.h"

namespace {

const int32_t* Memory() { return F().CardRows[MemoryRow]; }

bool SameRank(CardCode a, CardCode b) {
  return IsPlainCard(a) && IsPlainCard(b) && CardRank(a) == CardRank(b);
}

constexpr int (*kPicks[])() = {ConcentrationPickFirst, ConcentrationPickSecond};
constexpr MemoryRules kRules = {.SetSize = ConcentrationSetSize, .Picks = kPicks};

}  // namespace

int ConcentrationPickFirst() {
  const int32_t* mem = Memory();
  for (int i = 0; i < GridPlaces - 1; ++i) {
    if (mem[i] == NoCard) continue;
    for (int j = i + 1; j < GridPlaces; ++j) {
      if (SameRank(mem[i], mem[j])) {
        MemoryTurnUp(i, 0);
        return 1;
      }
    }
  }
  MemoryTurnUp(MemoryRandomPlace(false), 0);
  return 0;
}

int ConcentrationPickSecond() {
  const int32_t* mem = Memory();
  const CardCode first = F().CardRows[TurnedRow][0];
  for (int i = 0; i < GridPlaces; ++i) {
    if (mem[i] != NoCard && mem[i] != first && SameRank(mem[i], first)) {
      MemoryTurnUp(i, 1);
      return 1;
    }
  }
  MemoryTurnUp(MemoryRandomPlace(true), 1);
  return 0;
}

void ConcentrationIdle() {
  FourPlayerIdle(MemoryTable(kRules.SetSize), [] { MemoryPlayStep(kRules); }, MemoryEndOfMatch);
}

void ConcentrationMouseDown(int x, int y) { MemoryMouseDown(kRules, x, y); }
