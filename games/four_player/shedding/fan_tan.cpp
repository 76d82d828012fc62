// Fan Tan, game 52 (ファンタン): Sevens played for chips. Nothing is laid out
// after the deal: a seven may be laid at any time and opens its row. A seat
// with no card to lay must pass and pay a chip into the pot. When a seat has
// laid all its cards, or one has run out of chips, the seat with the fewest
// cards collects a chip per card from every other seat, and the pot. Deals
// follow one another until a seat has 40 chips or none; the most chips win.
//
// HandTallies are the chips (20 each at a new match), SidePot the pot.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/shedding/sevens_family.h"

namespace {

constexpr FourPlayerGame kGame = SevensChipTable(SevensStartDeal);

bool IsSeven(CardCode c) { return IsPlainCard(c) && CardRank(c) == RankSeven; }

bool Playable(CardCode c) { return IsSeven(c) || SevensRowNeighbourFilled(c); }

void AfterMove();

constexpr SevensGame kFanTan = SevensChipGame(&kGame, Playable, FanTanChooseCard, AfterMove);

void AfterMove() {
  if (SevensChipDealOver())
    SevensChipSettle(kGame);
  else
    SevensFamilyNextSeat(kFanTan);
}

}  // namespace

int FanTanChooseCard(int seat) { return SevensChipChooseCard(kFanTan, seat, Playable); }

void FanTanIdle() { SevensChipIdle(kFanTan); }

void FanTanMouseDown(int x, int y) { SevensFamilyMouseDown(kFanTan, x, y); }
