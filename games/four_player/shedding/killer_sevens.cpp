// Killer Sevens, game 53 (殺しの７並べ): Fan Tan on a layout of two
// dimensions. A card may also be laid next to a filled place of the same
// column in the suit row above or below, and an empty place that becomes
// enclosed on every side is dead: nothing is ever laid there, and its card
// stays in its owner's hand to the settlement. A deal also ends when no
// seat holds a card whose place is alive. Chips, pot, passes, settlement
// and the end of the match are Fan Tan's.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/shedding/sevens_family.h"

namespace {

constexpr int LastColumn = GridColumns - 1;
constexpr int LastRowStart = GridPlaces - GridColumns;

// The dead places start alive at every deal.
void StartDeal() {
  SevensStartDeal();
  for (int32_t& dead : F().CardRows[KillerSevensDeadRow]) dead = 0;
}

constexpr FourPlayerGame kGame = SevensChipTable(StartDeal);

bool Dead(int place) { return F().CardRows[KillerSevensDeadRow][place] != 0; }

// Left, right, above, below: one of them holds a card.
bool NeighbourFilled(int p) {
  const int column = p % GridColumns;
  return (column != 0 && SevensPlaceFilled(p - 1)) ||
         (column != LastColumn && SevensPlaceFilled(p + 1)) ||
         (p >= GridColumns && SevensPlaceFilled(p - GridColumns)) ||
         (p < LastRowStart && SevensPlaceFilled(p + GridColumns));
}

bool Alive(CardCode c) {
  const int p = SevensPlace(c);
  return p != NoCard && !Dead(p);
}

bool Playable(CardCode c) {
  if (!Alive(c)) return false;
  return CardRank(c) == RankSeven || NeighbourFilled(SevensPlace(c));
}

void AfterMove();

constexpr SevensGame kKillerSevens =
    SevensChipGame(&kGame, Playable, KillerSevensChooseCard, AfterMove);

void AfterMove() {
  TForm1& f = F();
  KillerSevensRuleStep();
  int alive = 0;
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < SevensHandSlots; ++s) alive += Alive(f.CardRows[SevensHandRow(seat)][s]);
  if (SevensChipDealOver() || alive == 0)
    SevensChipSettle(kGame);
  else
    SevensFamilyNextSeat(kKillerSevens);
}

}  // namespace

void KillerSevensRuleStep() {
  TForm1& f = F();
  int32_t* dead = f.CardRows[KillerSevensDeadRow];
  for (int p = 0; p < GridPlaces; ++p) dead[p] = 0;
  // The end columns always have an open side.
  for (int p = 0; p < GridPlaces; ++p) {
    const int column = p % GridColumns;
    if (column == 0 || column == LastColumn || SevensPlaceFilled(p)) continue;
    const bool enclosed = SevensPlaceFilled(p - 1) && SevensPlaceFilled(p + 1) &&
                          (p < GridColumns || SevensPlaceFilled(p - GridColumns)) &&
                          (p >= LastRowStart || SevensPlaceFilled(p + GridColumns));
    dead[p] = enclosed ? 1 : 0;
  }
}

int KillerSevensChooseCard(int seat) { return SevensChipChooseCard(kKillerSevens, seat, Alive); }

void KillerSevensIdle() { SevensChipIdle(kKillerSevens); }

void KillerSevensMouseDown(int x, int y) { SevensFamilyMouseDown(kKillerSevens, x, y); }
