// The poker and low-ball scores of a seat's five slots and the names of the
// scores. Reads SeatStates and CardRows; writes only the window's picture
// (DrawHandName).
#include "games/four_player/poker/poker_hand.h"

#include "engine/cards.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "games/common/match.h"

namespace {

// What five slots hold, by rank and by suit. Empty slots and codes that are
// no card of the deck are left out, so they can never pose as a rank or a
// suit.
struct HandCounts {
  int cards = 0;
  int rank[13] = {};
  int suit[4] = {};
};

HandCounts CountHand(const CardCode* slots) {
  HandCounts h;
  for (int i = 0; i < 5; ++i) {
    if (!IsPlainCard(slots[i])) continue;
    ++h.cards;
    ++h.rank[CardRank(slots[i])];
    ++h.suit[CardSuit(slots[i])];
  }
  return h;
}

// The highest (lowest) rank index held exactly `count` times, other than
// `except`; -1 when there is none.
int HighestWith(const HandCounts& h, int count, int except = -1) {
  for (int r = RankAce; r >= RankTwo; --r)
    if (r != except && h.rank[r] == count) return r;
  return -1;
}

int LowestWith(const HandCounts& h, int count, int except = -1) {
  for (int r = RankTwo; r <= RankAce; ++r)
    if (r != except && h.rank[r] == count) return r;
  return -1;
}

bool IsFlush(const HandCounts& h) {
  for (int n : h.suit)
    if (n == 5) return true;
  return false;
}

// The rank of the top card of five cards in sequence, the five for the ace
// to five; -1 when the five cards are no straight.
int StraightTop(const HandCounts& h) {
  if (h.cards != 5) return -1;
  int low = -1, high = -1;
  for (int r = RankTwo; r <= RankAce; ++r) {
    if (h.rank[r] > 1) return -1;
    if (h.rank[r] == 1) {
      if (low < 0) low = r;
      high = r;
    }
  }
  if (high - low == 4) return high;
  const bool wheel = h.rank[RankAce] && h.rank[RankTwo] && h.rank[RankThree] &&
                     h.rank[RankFour] && h.rank[RankFive];
  return wheel ? RankFive : -1;
}

int32_t ScoreHigh(const HandCounts& h) {
  if (h.cards == 0) return 0;
  const bool flush = IsFlush(h);
  const int top = StraightTop(h);
  if (flush && top == RankAce) return HandScoreRoyalFlush;
  if (flush && top >= 0) return 620200 + 100 * top;
  if (const int four = HighestWith(h, 4); four >= 0) return 610200 + 100 * four;
  const int three = LowestWith(h, 3), pair = LowestWith(h, 2);
  if (three >= 0 && pair >= 0) return 600202 + 100 * three + pair;
  if (flush) {
    // The five ranks as the digits of a number in base 14, lowest first.
    int32_t score = 82742, weight = 1;
    for (int r = RankTwo; r <= RankAce; ++r)
      if (h.rank[r]) score += weight * r, weight *= 14;
    return score;
  }
  if (top >= 0) return 210200 + 100 * top;
  if (three >= 0) return 200200 + 100 * three;
  // Kickers: only the highest single card counts.
  const int kicker = HighestWith(h, 1);
  const int32_t kick = kicker >= 0 ? 202 + kicker : 200;
  const int high = HighestWith(h, 2);
  if (const int low = LowestWith(h, 2, high); high >= 0 && low >= 0)
    return 10000 * (high + 2) + 100 * low + kick;
  if (pair >= 0) return 100 * pair + kick;
  return kicker + 2;
}

// The ace-low value of a rank: a rank is the code of its card of the first
// suit, so AceLowValue reads it as it reads a card.
int LowValue(int rank) { return AceLowValue(rank); }

// The highest low value among the ranks held exactly `count` times; 0 for
// none.
int HighestLowValue(const HandCounts& h, int count) {
  int best = 0;
  for (int r = RankTwo; r <= RankAce; ++r)
    if (h.rank[r] == count && LowValue(r) > best) best = LowValue(r);
  return best;
}

int32_t ScoreLow(const HandCounts& h) {
  if (h.cards == 0) return 0;
  if (const int four = HighestWith(h, 4); four >= 0) return 610000 + 100 * LowValue(four);
  const int three = LowestWith(h, 3), pair = LowestWith(h, 2);
  if (three >= 0 && pair >= 0) return 600000 + 100 * LowValue(three) + LowValue(pair);
  if (three >= 0) return 200000 + 100 * LowValue(three);
  // The pair of the higher rank index leads, so aces lead every two pair.
  const int high = HighestWith(h, 2);
  if (const int low = LowestWith(h, 2, high); high >= 0 && low >= 0)
    return 10000 * LowValue(high) + 100 * LowValue(low) + HighestLowValue(h, 1);
  if (pair >= 0) return 100 * LowValue(pair) + HighestLowValue(h, 1);
  return HighestLowValue(h, 1);
}

// The five slots of seat p's row; null for anything but a seat.
const CardCode* SeatSlots(int p) {
  return p >= 0 && p <= 3 ? Form1->CardRows[p] : nullptr;
}

constexpr const char* RankLabels[15] = {" * ", " A ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ",
                                        " 8 ", " 9 ", "10 ", " J ", " Q ", " K ", " A "};

std::string Label(int32_t i) { return RankLabels[ClampRankLabel(i)]; }

}  // namespace

int32_t EvaluatePokerHand(int p) {
  const CardCode* slots = SeatSlots(p);
  if (!slots || Form1->SeatStates[p] == 2) return 0;
  return ScoreHigh(CountHand(slots));
}

int32_t EvaluateLowHand(int p) {
  const CardCode* slots = SeatSlots(p);
  return slots ? ScoreLow(CountHand(slots)) : 0;
}

int ClampRankLabel(int i) { return i < 0 ? 0 : i > 14 ? 14 : i; }

std::string HandNameText(int32_t score) {
  const int32_t upper = (score / 10000) % 100, middle = (score / 100) % 100, lower = score % 100;
  if (score < 100) return Label(lower) + "No Pair";
  if (score < 20000) return Label(middle) + "One Pair";
  if (score < 200000) return Label(upper) + Label(middle) + "Two Pair";
  if (score < 210000) return Label(middle) + "Three Card";
  if (score < 240000) return Label(middle) + "Straight";
  // A flush is named by its score, digits and word run together.
  if (score < 600000) return std::to_string(score) + "Flash";
  if (score < 610000) return Label(middle) + Label(lower) + "Fullhouse";
  if (score < 620000) return Label(middle) + "Four Card";
  if (score < HandScoreRoyalFlush) return Label(middle) + "Straight Flash";
  if (score == HandScoreRoyalFlush) return "Royal Straight Flash";
  return "";
}

void DrawHandName(int x, int y, int32_t score, int pointSize, uint32_t rgb) {
  const std::string text = HandNameText(score);
  if (!text.empty()) WriteCaption(x, y, pointSize, text, Stand::UntilNextStep, rgb);
}
