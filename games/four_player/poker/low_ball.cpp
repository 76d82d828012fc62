// Low ball (game 77): a hand that all four seats pass in the opener test is
// played with the same cards for the lowest hand. The ace is the lowest
// card, straights and flushes do not count, and the lowest LowScore takes
// the pot. Here are the computer seats' choices in such a hand; the table
// switches to them through LowPokerRules while LeadSuit, the low-poker flag,
// is 1.
#include "engine/cards.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/four_player/poker/family_poker.h"
#include "games/four_player/poker/poker_hand.h"

namespace {

// LowScore ranges of the categories (they share the high hand's bounds).
constexpr int32_t PairFrom = 100;
constexpr int32_t TwoPairFrom = 20000;
constexpr int32_t ThreeFrom = 200000;
constexpr int32_t FullHouseBelow = 610000;
constexpr int32_t FourBelow = 620000;

int Face(int p) { return F().OpponentFaces[p]; }

// A weak low hand's first bet.
constexpr PokerOpening WeakOpening{10, 50, 1, 3, 2};

// The low value a score names in its hundreds (a pair's partner in two
// pair, three or four of a kind, the three of a full house).
int NamedValue(int32_t score) { return (score % 10000) / 100; }

class Marker {
 public:
  explicit Marker(int p) : hand_(F().CardRows[p]), marks_(F().RowRaised[p]) {}
  // The first unmarked card, in slot order, of low value v.
  void First(int v) {
    for (int s = 0; s < PokerHandSize; ++s) {
      if (IsPlainCard(hand_[s]) && marks_[s] != 1 && AceLowValue(hand_[s]) == v) {
        marks_[s] = 1;
        return;
      }
    }
  }
  // Every card of low value above t; whether there was one.
  bool Above(int t) {
    bool any = false;
    for (int s = 0; s < PokerHandSize; ++s) {
      if (IsPlainCard(hand_[s]) && AceLowValue(hand_[s]) > t) {
        marks_[s] = 1;
        any = true;
      }
    }
    return any;
  }

 private:
  const int32_t* hand_;
  int32_t* marks_;
};

int LowBetAfterDraw(int p, int32_t score, int) { return DecideLowBetAfterDraw(p, score); }

}  // namespace

int ChooseLowDiscards(int p, int32_t score) {
  const int t = Face(p) <= 3 ? RandomRange(9, 11) : RandomRange(8, 10);
  Marker mark(p);
  if (score < PairFrom) return mark.Above(t) ? 1 : 0;
  if (score < TwoPairFrom) {
    mark.First(score / 100);
    mark.Above(t);
  } else if (score < ThreeFrom) {
    mark.First(score / 10000);
    mark.First(NamedValue(score));
    mark.Above(t);
  } else if (score < ThreeFrom + 10000) {
    for (int i = 0; i < 2; ++i) mark.First(NamedValue(score));
  } else if (score < FullHouseBelow) {
    mark.First(score % 100);
    for (int i = 0; i < 2; ++i) mark.First(NamedValue(score));
  } else if (score < FourBelow) {
    for (int i = 0; i < 3; ++i) mark.First(NamedValue(score));
  } else {
    return 0;  // no low hand scores this high
  }
  return 1;
}

int DecideLowOpeningBet(int p, int32_t score) {
  return PokerDecide(
      p, F().HandLimit,
      [&](const PokerPurse&) {
        PokerOpenBet(p, score <= 10    ? PokerOpening{10, 30, 1, 9, 5}
                        : score <= 900 ? PokerOpening{10, 30, 1, 4, 3}
                                       : WeakOpening);
      },
      [&](const PokerPurse& purse) {
        const int32_t maxBet = purse.High;
        if (score <= 9) return PokerRaiseOrCall(p, 10, F().HandFlag >= 1);
        if (score > 10000) return PokerWeakCall(p, maxBet, 5);
        if (RandomRange(0, 3) == 1) return score > 1000 ? PokerDrop : PokerCalled(p);
        return maxBet > 7 && score > 1000 ? PokerDrop : PokerCalled(p);
      });
}

int DecideLowBetAfterDraw(int p, int32_t score) {
  return PokerDecide(
      p, F().HandLimit,
      [&](const PokerPurse& purse) {
        const int32_t room = 20 - purse.High;
        PokerOpenBet(p, score <= 10    ? PokerOpening{room, 30, 3, room, 6}
                        : score <= 100 ? PokerOpening{room, 30, 2, room, 3}
                                       : WeakOpening);
      },
      [&](const PokerPurse& purse) {
        const int32_t maxBet = purse.High;
        if (score <= 10) return PokerRaiseOrCall(p, 20, F().HandFlag >= 3);
        if (score > 200) return PokerWeakCall(p, maxBet, 5);
        if (RandomRange(0, 3) == 1) return score >= 14 ? PokerDrop : PokerCalled(p);
        return maxBet > 10 && score >= 14 ? PokerDrop : PokerCalled(p);
      });
}

const PokerHandRules LowPokerRules = {
    .Score = EvaluateLowHand,
    .ChooseDiscards = ChooseLowDiscards,
    .DecideOpeningBet = DecideLowOpeningBet,
    .DecideBetAfterDraw = LowBetAfterDraw,
    .LowestWins = true,
};
