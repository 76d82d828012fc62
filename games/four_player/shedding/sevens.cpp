// Sevens, game 51 (７並べ): the four sevens are laid out after the deal and
// open their rows; a card may be laid only next to a filled place of its
// suit's row. The human may pass whenever he likes, the computer only when
// it must; HandTallies count the passes, and a fourth pass ends the deal
// with that seat ranked last. The deal is the match: it ends as soon as a
// seat has laid all its cards, and the fewest cards left wins.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/shedding/sevens_family.h"

namespace {

// A seat that has passed this often is out of the running.
constexpr int32_t PassesAllowed = 3;
constexpr int32_t RankedLast = 99;

// The step after the deal: every seven goes to its place.
void LayOutSevens() {
  TForm1& f = F();
  SetTickDelay(90);
  PlaySoundEffect(SoundCard);
  for (int seat = 0; seat < SeatCount; ++seat)
    for (int s = 0; s < SevensHandSlots; ++s) {
      const CardCode c = f.CardRows[SevensHandRow(seat)][s];
      if (IsPlainCard(c) && CardRank(c) == RankSeven) SevensLayCard(seat, s);
    }
}

const FourPlayerGame kGame{
    .Deal = FourPlayerDeal::FourPerStep,
    .StatusMode = 1,
    .HigherBetter = false,
    .Order = ComputerOrder::OneAgainstTwo,
    .DrawTable = SevensDrawGameTable,
    .StartDeal = SevensStartDeal,
    .AfterDeal = LayOutSevens,
    .HumanMove = SevensHumanSteps,
};

void CountPass(int seat) { F().HandTallies[seat] += 1; }

void AfterMove();

const SevensGame kSevens{
    .Table = &kGame,
    .Playable = SevensRowNeighbourFilled,
    .Choose = SevensChooseCard,
    .Pass = CountPass,
    .AfterMove = AfterMove,
};

void AfterMove() {
  TForm1& f = F();
  bool over = false;
  for (int seat = 0; seat < SeatCount; ++seat)
    over = over || f.Scores[seat] == 0 || f.HandTallies[seat] > PassesAllowed;
  if (!over) {
    SevensFamilyNextSeat(kSevens);
    return;
  }
  f.PhaseStep = 0;
  f.Phase = PhaseResolve;
  SevensRedraw(kGame, 0, f.Turn);
}

void EndOfMatch() {
  TForm1& f = F();
  SetTickDelay(30);
  if (f.PhaseStep != 0) return;
  int32_t results[SeatCount];
  for (int seat = 0; seat < SeatCount; ++seat)
    results[seat] = f.HandTallies[seat] > PassesAllowed ? RankedLast : f.Scores[seat];
  FourPlayerEndTest(kGame, results);
}

}  // namespace

int SevensChooseCard(int seat) {
  const int s = SevensPickSlot(seat, SevensRowNeighbourFilled);
  if (s < 0) {
    CountPass(seat);
    return 0;
  }
  SevensLayCard(seat, s);
  return 1;
}

void SevensIdle() { FourPlayerIdle(kGame, [] { SevensFamilyPlayStep(kSevens); }, EndOfMatch); }

void SevensMouseDown(int x, int y) { SevensFamilyMouseDown(kSevens, x, y); }
