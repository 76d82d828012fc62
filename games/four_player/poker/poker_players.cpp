// The computer seats of the draw-poker table (and the human's in auto-play):
// which cards to exchange and how to bet, from the seat's HandScore, its
// chips and its character. A higher OpponentFace widens the random range
// that must fall below the chips, so it bets big less often.
#include <algorithm>

#include "engine/cards.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/form.h"
#include "games/four_player/poker/family_poker.h"
#include "games/four_player/poker/poker_hand.h"

namespace {

// Score ranges of the categories.
constexpr int32_t PairFrom = 200;           // the lowest pair, no kicker
constexpr int32_t JacksFrom = 1100;         // a pair of jacks
constexpr int32_t TwoPairFrom = 20000;
constexpr int32_t ThreeFrom = 200000;
constexpr int32_t StraightFrom = 210000;
constexpr int32_t FourFrom = 610000;
constexpr int32_t StraightFlushFrom = 620000;

// The rank a score names in its hundreds (a pair, three or four of a kind).
int NamedRank(int32_t score) { return (score % 10000) / 100 - 2; }

int Face(int p) { return F().OpponentFaces[p]; }

void Mark(int p, int slot) { F().RowRaised[p][slot] = 1; }

// Marks every card of the five whose rank is not one of `keep`.
void MarkAllBut(int p, std::initializer_list<int> keep) {
  for (int s = 0; s < PokerHandSize; ++s) {
    const CardCode c = F().CardRows[p][s];
    if (IsPlainCard(c) && std::find(keep.begin(), keep.end(), CardRank(c)) == keep.end())
      Mark(p, s);
  }
}

// A no-pair hand: a card short of a straight at either end, a card short of
// a flush, or else the high cards kept.
void MarkNoPair(int p) {
  const CardCode* hand = F().CardRows[p];
  int ranks[PokerHandSize];
  for (int s = 0; s < PokerHandSize; ++s) ranks[s] = IsPlainCard(hand[s]) ? CardRank(hand[s]) : NoCard;
  std::sort(ranks, ranks + PokerHandSize);
  auto run = [&](int from) {
    for (int i = 1; i < 4; ++i)
      if (ranks[from + i] != ranks[from] + i) return false;
    return true;
  };
  for (int from : {0, 1}) {
    if (!run(from)) continue;
    for (int s = 0; s < PokerHandSize; ++s) {
      if (IsPlainCard(hand[s]) &&
          (CardRank(hand[s]) < ranks[from] || CardRank(hand[s]) > ranks[from] + 3)) {
        Mark(p, s);
        return;
      }
    }
    return;
  }
  int suits[4] = {};
  for (int s = 0; s < PokerHandSize; ++s)
    if (IsPlainCard(hand[s])) ++suits[CardSuit(hand[s])];
  for (int suit = 0; suit < 4; ++suit) {
    if (suits[suit] != 4) continue;
    for (int s = 0; s < PokerHandSize; ++s)
      if (IsPlainCard(hand[s]) && CardSuit(hand[s]) != suit) Mark(p, s);
    return;
  }
  for (int s = 0; s < PokerHandSize; ++s)
    if (IsPlainCard(hand[s]) && CardRank(hand[s]) < RankJack) Mark(p, s);
}

// The opening round's first bet, by the category of the hand.
PokerOpening HighOpening(int32_t score) {
  if (score < PairFrom) return {10, 50, 1, 4, 2};
  if (score < ThreeFrom) return {10, 30, 2, 6, 3};
  return {10, 30, 3, 9, 5};
}

}  // namespace

// The first bet of a round where nobody has bet above the base: a big bet
// when the random draw falls below the chips, else now and then `medium`,
// else one chip.
void PokerOpenBet(int p, const PokerOpening& o) {
  const int32_t chips = F().Scores[p];
  if (RandomRange(o.Lo, Face(p) + o.AboveFace) < chips)
    PokerBet(p, RandomRange(o.BigFrom, o.BigTo));
  else if (RandomRange(0, 3) == 1 && chips >= o.Medium)
    PokerBet(p, o.Medium);
  else
    PokerBet(p, 1);
}

// A strong hand facing a bet: a call when the cap is out of reach or the
// round has had its raises, else a bet up to a random level up to the cap.
int PokerRaiseOrCall(int p, int32_t cap, bool raisesDone) {
  const TForm1& f = F();
  const int32_t myBet = f.HandTallies[p], chips = f.Scores[p], maxBet = PokerMaxBet();
  if (cap - myBet > chips || raisesDone) {
    PokerCall(p);
    return PokerCallOrBet;
  }
  const int32_t r = RandomRange(maxBet, cap);
  PokerBetUpTo(p, r);
  return r == maxBet ? PokerCallOrBet : PokerRaise;
}

int PokerCalled(int p) {
  PokerCall(p);
  return PokerCallOrBet;
}

int PokerWeakCall(int p, int32_t maxBet, int32_t most) {
  if (RandomRange(0, 2) == 1 || maxBet > most) return PokerDrop;
  return PokerCalled(p);
}

int PokerFirstDecision(int seat, PokerPurse& purse) {
  const TForm1& f = F();
  if (f.SeatStates[seat] == PokerDropped) return PokerNothing;
  purse.Chips = f.Scores[seat];
  if (purse.Chips < 1) return PokerDrop;
  purse.High = PokerMaxBet();
  purse.Mine = f.HandTallies[seat];
  return -1;
}

int PokerDecide(int seat, int32_t base, const std::function<void(const PokerPurse&)>& open,
                const std::function<int(const PokerPurse&)>& answer) {
  PokerPurse purse{};
  if (const int first = PokerFirstDecision(seat, purse); first >= 0) return first;
  if (purse.High == base) {
    open(purse);
    return PokerCallOrBet;
  }
  if (purse.High - purse.Mine > purse.Chips) return PokerDrop;
  return answer(purse);
}

int ChooseDiscards(int p, int32_t score) {
  if (score < 100) {
    MarkNoPair(p);
    return 1;
  }
  if (score < TwoPairFrom) {
    MarkAllBut(p, {score / 100 - 2});
    return 1;
  }
  if (score < ThreeFrom) {
    MarkAllBut(p, {score / 10000 - 2, (score % 10000) / 100 - 2});
    return 1;
  }
  if (score < StraightFrom) {
    MarkAllBut(p, {NamedRank(score)});
    return 1;
  }
  if (score < FourFrom) return 0;
  if (score < StraightFlushFrom) {
    MarkAllBut(p, {NamedRank(score)});
    return 1;
  }
  return 0;
}

int DecideOpeningBet(int p, int32_t score) {
  return PokerDecide(
      p, F().HandLimit,
      [&](const PokerPurse&) { PokerOpenBet(p, HighOpening(score)); },
      [&](const PokerPurse& purse) {
        const int32_t maxBet = purse.High;
        if (score >= ThreeFrom) return PokerRaiseOrCall(p, 10, F().HandFlag >= 1);
        if (score < 10) return PokerWeakCall(p, maxBet, 5);
        if (RandomRange(0, 5) != 1 && maxBet <= 7) return PokerCalled(p);
        if (score >= TwoPairFrom) return PokerCalled(p);
        if (RandomRange(0, 5) == 1) return PokerDrop;
        return PokerCalled(p);
      });
}

int DecideBetAfterDraw(int p, int32_t score, int variant) {
  const bool family = variant == 0;
  return PokerDecide(
      p, F().HandLimit,
      [&](const PokerPurse& purse) {
        // Game 74 bets after the draw as before it; the others up to 20.
        const int32_t room = 20 - purse.High;
        if (family || score < PairFrom)
          PokerOpenBet(p, HighOpening(score));
        else
          PokerOpenBet(p, score < ThreeFrom ? PokerOpening{room, 30, 4, room, 3}
                                            : PokerOpening{room, 30, 7, room, 6});
      },
      [&](const PokerPurse& purse) {
        const int32_t maxBet = purse.High;
        if (score >= ThreeFrom) return PokerRaiseOrCall(p, family ? 10 : 20, F().HandFlag >= 3);
        if (score >= JacksFrom) {
          if (RandomRange(0, 3) != 1 && maxBet <= (family ? 5 : 10)) return PokerCalled(p);
          return score >= TwoPairFrom ? PokerCalled(p) : PokerDrop;
        }
        if (RandomRange(0, 2) == 1) return PokerDrop;
        return maxBet <= 3 ? PokerCalled(p) : PokerDrop;
      });
}

const PokerHandRules HighPokerRules = {
    .Score = EvaluatePokerHand,
    .ChooseDiscards = ChooseDiscards,
    .DecideOpeningBet = DecideOpeningBet,
    .DecideBetAfterDraw = DecideBetAfterDraw,
    .LowestWins = false,
};
