// Ultra Concentration, game 50 (ウルトラ神経衰弱): Concentration with sets of
// four. A seat turns up to four cards; the first that differs in rank from
// the first card ends the turn and all are turned back, four of one rank are
// taken and the seat turns again. The computer follows its memory only when
// the memory completes the set.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/grid.h"
#include "games/four_player/memory_games.h"

namespace {

constexpr int SetSize = UltraConcentrationSetSize;


// The memory's card for pick `n` (2 to 4): the places nobody has turned in
// this turn that remember a card of the first card's rank, when they are
// exactly the cards the set still lacks; the lowest of them. -1 otherwise.
int FromMemory(int n) {
  const TForm1& f = F();
  int found = 0, lowest = -1;
  for (int p = 0; p < GridPlaces; ++p) {
    const CardCode c = f.CardRows[MemoryRow][p];
    if (c == NoCard || MemoryTurnedUp(p) || !MemoryMatchesFirst(c)) continue;
    ++found;
    if (lowest < 0) lowest = p;
  }
  return found == SetSize - (n - 1) ? lowest : -1;
}

int Pick(int n) {
  const int p = FromMemory(n);
  MemoryTurnUp(p >= 0 ? p : MemoryRandomPlace(true), n - 1);
  return p >= 0 ? 1 : 0;
}

}  // namespace

int UltraConcentrationPick1() {
  const int32_t* mem = F().CardRows[MemoryRow];
  // Four remembered places of one rank: the lowest of them.
  for (int i = 0; i < GridPlaces; ++i) {
    if (mem[i] == NoCard) continue;
    int more = 0;
    for (int j = i + 1; j < GridPlaces; ++j)
      more += mem[j] != NoCard && CardRank(mem[j]) == CardRank(mem[i]) ? 1 : 0;
    if (more == SetSize - 1) {
      MemoryTurnUp(i, 0);
      return 1;
    }
  }
  MemoryTurnUp(MemoryRandomPlace(false), 0);
  return 0;
}

int UltraConcentrationPick2() { return Pick(2); }
int UltraConcentrationPick3() { return Pick(3); }
int UltraConcentrationPick4() { return Pick(4); }

constexpr int (*kPicks[SetSize])() = {UltraConcentrationPick1, UltraConcentrationPick2,
                                      UltraConcentrationPick3, UltraConcentrationPick4};
constexpr MemoryRules kRules = {.SetSize = SetSize, .Picks = kPicks};

void UltraConcentrationIdle() {
  FourPlayerIdle(MemoryTable(kRules.SetSize), [] { MemoryPlayStep(kRules); }, MemoryEndOfMatch);
}

// A card of the first card's rank asks for the next; any other ends the
// turn at once, as does the fourth.
void UltraConcentrationMouseDown(int x, int y) { MemoryMouseDown(kRules, x, y); }
