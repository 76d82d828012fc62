// The poker and low-ball scores: the categories and their kickers, partial
// hands with empty slots anywhere, every five-card hand of the deck against
// the known counts, and the names written for each range.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "engine/cards.h"
#include "engine/host.h"
#include "games/four_player/poker/poker_hand.h"
#include "kit/sheet_test.h"

namespace {

// "As Td 2c" style cards: rank 2..9, T, J, Q, K, A and suit s, h, d, c;
// "--" is an empty slot, "Jk" the joker.
CardCode Card(const std::string& t) {
  if (t == "--") return NoCard;
  if (t == "Jk") return JokerCode;
  const int rank = int(std::string("23456789TJQKA").find(t[0]));
  const int suit = int(std::string("shdc").find(t[1]));
  return MakeCard(suit, rank);
}

class PokerHandTest : public kit::SheetTest {
 protected:
  // Seat p holds the given cards from slot 0 on; the other slots are empty.
  void Hold(int p, const std::string& cards) {
    for (int i = 0; i < 53; ++i) f.CardRows[p][i] = NoCard;
    for (size_t i = 0, k = 0; i + 2 <= cards.size() && k < 53; i += 3, ++k)
      f.CardRows[p][k] = Card(cards.substr(i, 2));
  }
  int32_t High(const std::string& cards) {
    Hold(1, cards);
    return EvaluatePokerHand(1);
  }
  int32_t Low(const std::string& cards) {
    Hold(2, cards);
    return EvaluateLowHand(2);
  }
};

struct ScoreCase {
  const char* cards;
  int32_t score;
};

TEST_F(PokerHandTest, ScoresOfEveryCategory) {
  const ScoreCase cases[] = {
      {"2c 5d 9h Js 7c", 11},                           // jack high
      {"Ah Kh Qh Jh 9s", 14},                           // ace high, no flush
      {"As Ad Kc Qh Jd", 1413},                         // aces, king kicker
      {"As Ad Kc 3h 2d", 1413},                         // only the highest kicker counts
      {"2s 2d 3c 4h 5d", 205},                          // the lowest pair
      {"Ks Kd 5c 5h Jd", 10000 * 13 + 100 * 3 + 9 + 202},
      {"3s 3d 2c 2h Ad", 10000 * 3 + 100 * 0 + 12 + 202},  // the lowest two pair
      {"As Ad Kc Kh Qd", 10000 * 14 + 100 * 11 + 10 + 202},  // the highest
      {"Ts Td Tc 2h 9d", 201000},
      {"Ac 2d 3h 4s 5c", 210500},                       // ace to five, mixed suits
      {"2d 3h 4s 5c 6c", 210600},
      {"Tc Jd Qh Ks Ac", 211400},
      {"2h 3h 4h 5h 7h", 82742 + 0 + 14 * 1 + 196 * 2 + 2744 * 3 + 38416 * 5},
      {"9d Jd Qd Kd Ad", 82742 + 7 + 14 * 9 + 196 * 10 + 2744 * 11 + 38416 * 12},
      {"2c 2d 2h 3s 3c", 600202 + 0 + 1},
      {"Ks Kd Kh 5c 5d", 600202 + 1100 + 3},
      {"As Ad Ah Kc Kd", 600202 + 1200 + 11},
      {"7s 7d 7h 7c 2d", 610700},
      {"Ac Ad Ah As Kd", 611400},
      {"As 2s 3s 4s 5s", 620500},                       // ace to five, one suit
      {"2s 3s 4s 5s 6s", 620600},
      {"9c Tc Jc Qc Kc", 621300},
      {"Th Jh Qh Kh Ah", HandScoreRoyalFlush},          // not 621400
      {"Ad Kd Qd Jd Td", HandScoreRoyalFlush},          // slot order does not matter
  };
  for (const auto& c : cases) EXPECT_EQ(High(c.cards), c.score) << c.cards;
  // The boundaries between neighbouring categories.
  EXPECT_GT(High("2h 3h 4h 5h 7h"), High("Tc Jd Qh Ks Ac"));
  EXPECT_LT(High("9d Jd Qd Kd Ad"), High("2c 2d 2h 3s 3c"));
}

TEST_F(PokerHandTest, DroppedSeatsAndRowsThatAreNoSeat) {
  Hold(0, "Th Jh Qh Kh Ah");
  for (int state : {0, 1, 3}) {
    f.SeatStates[0] = state;
    EXPECT_EQ(EvaluatePokerHand(0), HandScoreRoyalFlush) << state;
  }
  f.SeatStates[0] = 2;
  EXPECT_EQ(EvaluatePokerHand(0), 0);
  // Low ball leaves the drop to the showdown.
  EXPECT_EQ(EvaluateLowHand(0), 13);
  f.SeatStates[0] = 0;
  Hold(4, "Th Jh Qh Kh Ah");
  for (int p : {-1, 4, 9, 10}) {
    EXPECT_EQ(EvaluatePokerHand(p), 0) << p;
    EXPECT_EQ(EvaluateLowHand(p), 0) << p;
  }
  // Only slots 0..4 are the hand.
  Hold(3, "2c 5d 9h Js 7c Ac Ad");
  EXPECT_EQ(EvaluatePokerHand(3), 11);
}

TEST_F(PokerHandTest, PartialHandsCountOnlyTheCardsHeld) {
  const ScoreCase cases[] = {
      {"-- -- -- -- --", 0},
      {"7c", 7},
      {"-- Ad", 14},
      {"9s 9d", 100 * 7 + 200},                  // a pair alone
      {"As Ad Kc 3h", 1413},                     // the higher other card is the kicker
      {"As 3h Ad Kc", 1413},
      {"Ks Kd 5c 5h", 10000 * 13 + 100 * 3 + 200},  // two pair, no fifth card
      {"5s 6d 7c 8h", 8},                        // four in a row is no straight
      {"2s 5s 8s Js", 11},                       // four of a suit is no flush
      {"Ts Td Tc", 201000},
      {"Ts Td Tc Th", 611000},
      // Empty slots anywhere, as the stud games blank a hole card.
      {"-- As Ad 3c --", 1403},
      {"-- Kh -- Ks 9c", 1309},
      {"Qs -- -- -- Qh", 1200},
      {"-- 5c 5d 5h 5s", 610500},
      {"-- Ks Kd 5c 5h", 130500},
      // 99 is no ten and no suit: tens stay a pair and four spades no flush.
      {"Ts Td -- -- --", 1000},
      {"Ts Td Tc -- Kh", 201000},
      {"-- Ts Js Qs Ks", 13},
      {"Jk Ac Ad 2s 3h", 1403},                  // the joker is no card here
  };
  for (const auto& c : cases) EXPECT_EQ(High(c.cards), c.score) << c.cards;
}

// Categories in order, by the independent look of the cards and by the range
// of names that a score falls in.
enum Category { HighCard, OnePair, TwoPair, Trips, Straight, Flush, FullHouse, Quads,
                StraightFlush, RoyalFlush, Categories };

Category ByCards(const int* codes) {
  int ranks[13] = {}, suits[4] = {};
  for (int i = 0; i < 5; ++i) ++ranks[codes[i] % 13], ++suits[codes[i] / 13];
  int distinct = 0, pairs = 0, trips = 0, quads = 0, low = 13, high = -1;
  for (int r = 0; r < 13; ++r) {
    if (!ranks[r]) continue;
    ++distinct, low = std::min(low, r), high = r;
    pairs += ranks[r] == 2, trips += ranks[r] == 3, quads += ranks[r] == 4;
  }
  const bool flush = *std::max_element(suits, suits + 4) == 5;
  const bool wheel = ranks[12] && ranks[0] && ranks[1] && ranks[2] && ranks[3];
  const bool straight = distinct == 5 && (high - low == 4 || wheel);
  if (straight && flush) return high == 12 && !wheel ? RoyalFlush : StraightFlush;
  if (quads) return Quads;
  if (trips && pairs) return FullHouse;
  if (flush) return Flush;
  if (straight) return Straight;
  if (trips) return Trips;
  if (pairs) return pairs == 2 ? TwoPair : OnePair;
  return HighCard;
}

Category ByScore(int32_t s) {
  static const int32_t below[] = {100, 20000, 200000, 210000, 240000, 600000, 610000, 620000,
                                  HandScoreRoyalFlush};
  for (int c = 0; c < 9; ++c)
    if (s < below[c]) return Category(c);
  return RoyalFlush;
}

// The same hand in low ball, where straights and flushes do not count.
Category LowCategory(Category c) {
  switch (c) {
    case Straight: case Flush: case StraightFlush: case RoyalFlush: return HighCard;
    default: return c;
  }
}

TEST_F(PokerHandTest, EveryFiveCardHand) {
  const long known[Categories] = {1302540, 1098240, 123552, 54912, 10200,
                                  5108,    3744,    624,    36,    4};
  long count[Categories] = {}, lowCount[Categories] = {};
  std::array<int32_t, Categories> lowest, highest, lowLowest, lowHighest;
  lowest.fill(INT_MAX), highest.fill(INT_MIN), lowLowest.fill(INT_MAX), lowHighest.fill(INT_MIN);
  long mismatches = 0;
  CardCode* row = f.CardRows[0];
  f.SeatStates[0] = 0;
  int c[5];
  for (c[0] = 0; c[0] < 48; ++c[0])
    for (c[1] = c[0] + 1; c[1] < 49; ++c[1])
      for (c[2] = c[1] + 1; c[2] < 50; ++c[2])
        for (c[3] = c[2] + 1; c[3] < 51; ++c[3])
          for (c[4] = c[3] + 1; c[4] < 52; ++c[4]) {
            for (int i = 0; i < 5; ++i) row[i] = c[i];
            const int32_t s = EvaluatePokerHand(0);
            const Category k = ByCards(c);
            if (ByScore(s) != k && ++mismatches < 5)
              ADD_FAILURE() << "cards " << c[0] << " " << c[1] << " " << c[2] << " " << c[3]
                            << " " << c[4] << " score " << s << " category " << k;
            ++count[k];
            lowest[k] = std::min(lowest[k], s), highest[k] = std::max(highest[k], s);
            const int32_t l = EvaluateLowHand(0);
            const Category lk = LowCategory(k);
            ++lowCount[lk];
            lowLowest[lk] = std::min(lowLowest[lk], l), lowHighest[lk] = std::max(lowHighest[lk], l);
          }
  EXPECT_EQ(mismatches, 0);
  for (int k = 0; k < Categories; ++k) EXPECT_EQ(count[k], known[k]) << "category " << k;
  for (int k = 1; k < Categories; ++k) EXPECT_GT(lowest[k], highest[k - 1]) << "category " << k;
  EXPECT_EQ(lowest[RoyalFlush], HandScoreRoyalFlush);
  EXPECT_EQ(highest[RoyalFlush], HandScoreRoyalFlush);
  // Low ball: every no-pair hand beats every pair, and so on up; never 0.
  const Category lowOrder[] = {HighCard, OnePair, TwoPair, Trips, FullHouse, Quads};
  EXPECT_EQ(lowCount[HighCard], known[HighCard] + known[Straight] + known[Flush] +
                                    known[StraightFlush] + known[RoyalFlush]);
  EXPECT_EQ(lowLowest[HighCard], 5);
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(lowCount[lowOrder[i]], known[lowOrder[i]]);
    EXPECT_GT(lowLowest[lowOrder[i]], lowHighest[lowOrder[i - 1]]) << "low category " << i;
  }
}

TEST_F(PokerHandTest, LowScores) {
  const ScoreCase cases[] = {
      {"As 2s 3s 4s 5s", 5},                         // the best low hand
      {"7c 5d 4h 3s 2c", 7},
      {"8c 4d 3h 2s Ac", 8},
      {"Kc Qd Jh Ts 9c", 13},                        // straights do not count
      {"As Ad 2c 3h 4d", 104},
      {"2s 2d 3c 4h 5d", 205},
      {"Ks Kd 2c 3h 4d", 1304},
      {"As Ad Kc Kh Qd", 10000 + 1300 + 12},         // aces lead as the higher index
      {"As Ad 2c 2h 3d", 10000 + 200 + 3},
      {"3s 3d 2c 2h Ad", 30000 + 200 + 1},
      {"Ks Kd Qc Qh Jd", 130000 + 1200 + 11},
      {"As Ad Ac 2h 3d", 200100},
      {"Ks Kd Kc 2h 3d", 201300},
      {"As Ad Ac 2h 2d", 600000 + 100 + 2},
      {"2s 2d 2c Ah Ad", 600000 + 200 + 1},
      {"As Ad Ac Ah 2d", 610100},
      {"Ks Kd Kc Kh 2d", 611300},
      {"-- -- -- -- --", 0},
      {"-- 9c -- 4d Ah", 9},                         // a partial hand: the cards held
  };
  for (const auto& c : cases) EXPECT_EQ(Low(c.cards), c.score) << c.cards;
}

TEST_F(PokerHandTest, NamesOfEveryRange) {
  struct Case {
    int32_t score;
    const char* text;
  } cases[] = {
      {14, " A No Pair"},
      {0, " * No Pair"},                 // a dropped seat
      {-7, " * No Pair"},
      {50, " A No Pair"},                // labels clamp at 14
      {5, " 5 No Pair"},                 // low ball: the ace-to-five
      {1413, " A One Pair"},
      {1000, "10 One Pair"},
      {104, " A One Pair"},              // low ball: aces from index 1
      {11312, " K One Pair"},            // low ball: aces and kings
      {10000 * 13 + 100 * 3 + 9 + 202, " K  5 Two Pair"},
      {201000, "10 Three Card"},
      {210500, " 5 Straight"},
      {211400, " A Straight"},
      {283460, "283460Flash"},
      {576011, "576011Flash"},
      {601305, " K  5 Fullhouse"},
      {611400, " A Four Card"},
      {620500, " 5 Straight Flash"},
      {621300, " K Straight Flash"},
      {HandScoreRoyalFlush, "Royal Straight Flash"},
      {HandScoreRoyalFlush + 1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HandNameText(c.score), c.text) << c.score;
  for (auto [in, out] : {std::pair{-3, 0}, {0, 0}, {7, 7}, {14, 14}, {15, 14}})
    EXPECT_EQ(ClampRankLabel(in), out) << in;
}

TEST_F(PokerHandTest, HandNameGoesOntoTheWindowOnly) {
  QImage& window = s.window;
  const auto count = [&](QRgb colour) {
    int n = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x)
        if (window.pixel(x, y) == colour) ++n;
    return n;
  };
  window.fill(0xFF007A3D);
  const QImage back = s.backBuffer.copy();
  f.BackBufferDirty = 0;
  DrawHandName(230, 25, 1413);
  EXPECT_TRUE(s.backBuffer == back);
  EXPECT_EQ(f.BackBufferDirty, 0);
  const int yellow = count(0xFFFFFF00);
  EXPECT_GT(yellow, 100);
  int outside = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x)
      if (window.pixel(x, y) != 0xFF007A3Du && (x < 230 || y < 25 || y > 25 + 40)) ++outside;
  EXPECT_EQ(outside, 0);

  window.fill(0xFF007A3D);
  DrawHandName(250, 335, 283460, 18, 0xFF0000);
  EXPECT_GT(count(0xFFFF0000), 50);
  EXPECT_EQ(count(0xFFFFFF00), 0);

  window.fill(0xFF007A3D);
  DrawHandName(230, 25, HandScoreRoyalFlush + 1);
  EXPECT_EQ(count(0xFF007A3D), 600 * 400);
}

}  // namespace
