/*
 * Helpers for games whose centre cards can pass into a hand: picking a card at random, taking the
 * centre, laying out places and routing the human's click. Hands may have NoCard gaps, which the
 * searches skip and a take closes up.
 */
#include "games/four_player/pile_taking.h"

#include "engine/engine.h"
#include "games/common/form.h"

namespace {

constexpr int HandSlots = 52;

// The first card at slot `from` or above that `fits`; -1 when none.
template <typename Fits>
int FirstFrom(const int32_t* hand, int from, Fits fits) {
  for (int s = from; s < HandSlots; ++s)
    if (hand[s] != NoCard && fits(hand[s])) return s;
  return -1;
}

// Each try scans from a random slot to the end without wrapping: with cards at 0 and 10, a start
// at 4 finds 10 and a start at 20 finds none. The last scan from 0 misses nothing.
template <typename Fits>
int TriesThenFirst(const int32_t* hand, int tries, Fits fits) {
  for (int t = 0; t < tries; ++t) {
    const int s = FirstFrom(hand, RandomRange(0, HandSlots - 1), fits);
    if (s >= 0) return s;
  }
  return FirstFrom(hand, 0, fits);
}

}  // namespace

int ChooseCardOffSuit(const int32_t* hand, int suit) {
  auto any = [](int32_t) { return true; };
  if (FirstFrom(hand, 0, any) < 0) return -1;
  if (suit < 0) return TriesThenFirst(hand, 3, any);
  auto offSuit = [suit](int32_t c) { return CardSuit(c) != suit; };
  const int s = TriesThenFirst(hand, 3, offSuit);
  // Only cards of the suit are left, so one of them is chosen.
  return s >= 0 ? s : TriesThenFirst(hand, 1, any);
}

void TakeCentreIntoHand(int32_t* centre, int seat) {
  TForm1& f = *Form1;
  int32_t* hand = f.CardRows[seat];
  // The loop below stops at the first NoCard, so cards beyond a gap would be wiped by the final
  // clearing without being taken.
  CompactCards52(centre);
  CompactCards52(hand);
  for (int i = 0; i < HandSlots && centre[i] != NoCard; ++i) {
    PushCard52(hand, centre[i]);
    f.Scores[seat] += 1;
  }
  for (int i = 0; i < HandSlots; ++i) centre[i] = NoCard;
}

bool PileTakingHandEmpty(int seat) { return CardsIn(F().CardRows[seat], HandSlots) == 0; }

void PileTakingNextSeat(const FourPlayerGame& g) {
  SetTickDelay(1);
  FourPlayerRedraw(g, F().Turn);
  F().PhaseStep = 0;
}

std::array<TablePlace, 52> PlacesAlongRuns(TablePlace first, std::span<const PlaceRun> runs,
                                           int (*bend)(int k, int run, int dy)) {
  std::array<TablePlace, 52> at{};
  at[0] = first;
  size_t run = 0;
  // From (115, 32) a first run {4, 5, 22} puts place 1 at (120, 54) and place 4 at (135, 120). The
  // last run must reach 51, or `run` would pass the end of `runs`.
  for (int k = 1; k < HandSlots; ++k) {
    while (k > runs[run].last) ++run;
    const int dy = bend ? bend(k, static_cast<int>(run), runs[run].dy) : runs[run].dy;
    at[k] = {at[k - 1].x + runs[run].dx, at[k - 1].y + dy};
  }
  return at;
}

void PileTakingMouseDown(const FourPlayerGame& g, int x, int y, void (*fromCentre)(int x, int y),
                         void (*fromHand)(int slot)) {
  if (!FourPlayerHumanMayAct(g)) return;
  if (PileTakingHandEmpty(HumanSeat)) return fromCentre(x, y);
  const int s = HandSlotAt(HumanSeat, x, y);
  if (s < 0) return;
  SetTickDelay(15);
  fromHand(s);
}
