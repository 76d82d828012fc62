// Two-Ten-Jack (ツー・テン・ジャック, game 90): Face Cards' pack, deals and
// first trick (joker_tricks.h) with points for the cards taken: the two,
// ten and jack of trumps 10 each, its queen, king and ace 5, the tens to
// aces of the plain suits 1, and penalties for the high spades (the ace
// -15, the two, ten and jack -10, the queen and king -5). The joker takes
// only a trick it leads; an all-trump or all-spade trick goes to its two.
// A seat that alone took spade penalties in a deal has its deal points
// reversed and the others' cancelled.
//
// HandTallies hold the deal points beside each seat (DrawFourScores),
// SeatStates the spade penalties of the deal.
#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/entries.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/joker_tricks.h"
#include "games/four_player/tricks/rules.h"
#include "games/four_player/tricks/trick.h"
#include "games/four_player/tricks/trick_table.h"

namespace {

int TwoTenJackChooseCard(int seat);

void DrawStatus(int seat, int mode) {
  DrawSeatStatus(seat, mode);
  DrawFourScores();
}

void StartDeal() {
  JokerTrickStartDeal();
  for (int32_t& s : F().SeatStates) s = 0;
}

void StartMatch() {
  JokerTrickStartMatch();
  for (int32_t& s : F().SeatStates) s = 0;
}

const FourPlayerGame kGame = JokerTrickGame(DrawStatus, StartMatch, StartDeal);

void Score(int taker) {
  TForm1& f = F();
  for (int seat = 0; seat < SeatCount; ++seat) {
    const CardCode c = f.CardRows[PlayedRow][seat];
    const int points = TwoTenJackCardPoints(c);
    f.Scores[taker] += points;
    f.HandTallies[taker] += points;
    if (IsSpade(c)) f.SeatStates[taker] += points;
  }
}

const TrickTable kTrick =
    JokerTrickTable<kGame, TwoTenJackChooseCard, TwoTenJackTrickWinner, Score>();

bool IsAceOfSpades(CardCode c) { return c == AceOfSpades; }
bool IsPlainTwo(CardCode c) { return IsPlainCard(c) && CardRank(c) == RankTwo; }

// Every card of the trick, face up or down, passes `fits`.
bool WholeTrick(bool (*fits)(CardCode)) {
  for (int seat = 0; seat < SeatCount; ++seat)
    if (!fits(F().CardRows[PlayedRow][seat])) return false;
  return true;
}

void ResolveStep() {
  if (F().PhaseStep == 0) TwoTenJackReversePenalties();
  JokerTrickResolve(kGame);
}

}  // namespace

int TwoTenJackCardPoints(CardCode c) {
  if (!IsPlainCard(c)) return 0;
  const int rank = CardRank(c);
  if (IsSpade(c)) {
    switch (rank) {
      case RankAce:
        return -15;
      case RankTwo:
      case RankTen:
      case RankJack:
        return -10;
      case RankQueen:
      case RankKing:
        return -5;
      default:
        return 0;
    }
  }
  if (IsTrump(c)) {
    if (rank == RankTwo || rank == RankTen || rank == RankJack) return 10;
    return rank >= RankQueen ? 5 : 0;
  }
  return rank >= RankTen ? 1 : 0;
}

int TwoTenJackTrickWinner() {
  const int led = JokerLeadRules();
  if (led >= 0) return led;
  int seat = -1;
  if (WholeTrick([](CardCode c) { return c == JokerCode || IsTrump(c); }) ||
      WholeTrick([](CardCode c) { return c == JokerCode || IsSpade(c); }))
    seat = JokerFirstFaceUp(IsPlainTwo);
  if (seat < 0) seat = JokerFirstFaceUp(IsAceOfSpades);
  if (seat < 0) seat = JokerHighestFaceUp(F().TrumpSuit);
  if (seat < 0) seat = JokerHighestFaceUp(F().LeadSuit);
  return seat >= 0 ? seat : HumanSeat;
}

void TwoTenJackReversePenalties() {
  TForm1& f = F();
  int penalised = 0, alone = -1;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (f.SeatStates[seat] < 0) {
      ++penalised;
      alone = seat;
    }
  }
  if (penalised != 1) return;
  for (int seat = 0; seat < SeatCount; ++seat) {
    if (seat == alone) {
      f.Scores[seat] -= 2 * f.HandTallies[seat];
      f.HandTallies[seat] = -f.HandTallies[seat];
    } else {
      f.Scores[seat] -= f.HandTallies[seat];
      f.HandTallies[seat] = 0;
    }
  }
}

namespace {

// The joker and the low spades lead first, then the highest card but a
// spade (a trump before the others of its rank), then the highest.
int Lead(int seat) {
  int slot = JokerSlotOf(seat, JokerCode);
  for (int rank = RankNine; slot < 0 && rank >= RankThree; --rank)
    slot = JokerSlotOf(seat, MakeCard(SuitSpades, rank));
  for (int rank = RankAce; slot < 0 && rank >= RankTwo; --rank) {
    slot = TrickSlotOfRank(seat, rank, IsTrump);
    if (slot < 0) slot = TrickSlotOfRank(seat, rank, [](CardCode c) { return !IsSpade(c); });
  }
  return slot >= 0 ? slot : TrickHighestTrumpFirst(seat, IsTrump);
}

// Its spades cost points: they go first.
int TwoTenJackChooseCard(int seat) { return JokerTrickChooseCard(seat, Lead, true); }

}  // namespace

void TwoTenJackIdle() { FourPlayerIdle(kGame, [] { TrickTableStep(kTrick); }, ResolveStep); }
