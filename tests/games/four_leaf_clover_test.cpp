// Four Leaf Clover (game 6): same-suit sets adding up to 15, the picture
// trio, the selection rules and the speed of the search.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "games/solitaire/rules.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

// Checks the selection rules, the move finder and its speed on lines of cards set by the tests.
// Each test builds its own game, sets a line, then plays a selection or runs the finder and
// compares the hints, cards or win count left behind. The finder is held against a plain
// exhaustive search, which turns to picture trios only when no set makes 15. Both results are
// compared as bit masks, bit i standing for slot i.
class CloverGame : public TablePileHost {
 public:
  CloverGame() : TablePileHost(6, {30, 54, 4, 20, 68}) {}
};

TEST(FourLeafCloverTest, SelectionsAreJudgedByTheirRules) {
  // After the cards come the slots clicked, the slots taken and the slots still selected. Both
  // last lists empty means a refusal: 9 + 8 = 17 is dropped, while 2 + 4 = 6 stays selected.
  const std::vector<SelectionCase> cases = {
      {"nine and six of a suit", {"9S", "6S"}, {0, 1}, {0, 1}, {}},
      {"nine and six of two suits", {"9S", "6H"}, {0, 1}, {}, {}},
      {"two, four and nine of a suit", {"2S", "4S", "9S"}, {0, 1, 2}, {0, 1, 2}, {}},
      {"two and four wait", {"2S", "4S", "9S"}, {0, 1}, {}, {0, 1}},
      {"nine and eight pass 15", {"9S", "8S"}, {0, 1}, {}, {}},
      {"jack, queen and king of a suit", {"JD", "KD", "QD"}, {1, 0, 2}, {0, 1, 2}, {}},
      {"jack with a number card", {"JD", "5D"}, {0, 1}, {}, {}},
      {"two picture cards wait", {"JD", "QD"}, {0, 1}, {}, {0, 1}},
      {"picture cards of two suits", {"JD", "QD", "KC"}, {0, 1, 2}, {}, {}},
  };
  for (const SelectionCase& c : cases) {
    CloverGame h;
    // A spare move at slots 14 and 15 keeps the deal going.
    std::vector<int> line = Cards(c.head);
    // A two-card head needs all twelve pads to fill slots 0 to 13; with fewer, the 7D and 8D would
    // slip from their places.
    for (const char* pad : {"2C", "3H", "4C", "5H", "2H", "3C", "AH", "AC", "4H", "JC", "QH", "KH"})
      if (line.size() < 14 && std::find(line.begin(), line.end(), Card(pad)) == line.end())
        line.push_back(Card(pad));
    line.push_back(Card("7D"));
    line.push_back(Card("8D"));
    h.Check(c, line, 16);
  }
}

// The search as the rules state it: every bit pattern over the shown cards in
// increasing order, walked slot by slot.
unsigned ReferenceSearch(const std::vector<int>& line) {
  // Indexed by CardRank, from the two at 0 to the ace at 12; a zero marks a rank that can't be
  // part of a sum.
  static const int value[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
  const int n = std::min<int>(16, line.size());
  // Counting upwards settles ties: slots 0 and 3 (pattern 9) beat slots 2 and 3 (pattern 12).
  for (unsigned m = 0; m < (1u << n); ++m) {
    int sum = 0, suit = -1;
    unsigned taken = 0, bits = m;
    for (int i = 0; i < n && bits != 0 && sum < 15; ++i, bits >>= 1) {
      if (!(bits & 1)) continue;
      int c = line[i];
      if (value[CardRank(c)] == 0 || (suit >= 0 && CardSuit(c) != suit)) {
        sum = -1;
        break;
      }
      suit = CardSuit(c);
      sum += value[CardRank(c)];
      taken |= 1u << i;
    }
    if (sum == 15) return taken;
  }
  for (int s = 0; s < 4; ++s) {
    unsigned faces = 0;
    for (int i = 0; i < n; ++i)
      if (CardSuit(line[i]) == s && CardRank(line[i]) >= RankJack && CardRank(line[i]) <= RankKing)
        faces |= 1u << i;
    if (__builtin_popcount(faces) == 3) return faces;
  }
  return 0;
}

TEST(FourLeafCloverTest, FinderTakesTheSmallestPatternAsTheFullSearchWould) {
  CloverGame h;
  std::mt19937 rng(7);
  std::vector<int> deck;
  for (int c = 0; c < 52; ++c)
    if (CardRank(c) != RankTen) deck.push_back(c);
  for (int round = 0; round < 300; ++round) {
    std::shuffle(deck.begin(), deck.end(), rng);
    // Lengths run from 1 to the whole 48-card deck, so lines shorter and longer than the 16
    // searched slots both occur.
    std::vector<int> line(deck.begin(), deck.begin() + 1 + round % 48);
    h.SetLine(line);
    ASSERT_EQ(FourLeafCloverFindMove(1) == 1, ReferenceSearch(line) != 0);
    unsigned hinted = 0;
    for (int i = 0; i < 16; ++i)
      if (h.f().TablePileHints[i]) hinted |= 1u << i;
    ASSERT_EQ(hinted, ReferenceSearch(line)) << "round " << round;
  }
}

TEST(FourLeafCloverTest, ShortLineSearchesOnlyItsCardsAndTheLastMoveWins) {
  CloverGame h;
  // The spades hold a picture trio as well as 7 + 8, and the sum at slots 1 and 3 must be hinted
  // first.
  h.SetLine(Cards({"KS", "7S", "QS", "8S", "JS"}));
  EXPECT_EQ(FourLeafCloverFindMove(1), 1);
  EXPECT_EQ(h.Flagged(h.f().TablePileHints, 52), (std::vector<int>{1, 3}));
  h.SetLine(Cards({"KS", "QS", "JS"}));
  const int wins = h.f().SelectionWins;
  h.ClickSlot(0);
  h.ClickSlot(1);
  h.ClickSlot(2);
  EXPECT_TRUE(h.LineNow().empty());
  EXPECT_EQ(h.f().SelectionWins, wins + 1);
}

TEST(FourLeafCloverTest, SearchStaysFast) {
  // The hardest lines: sixteen number cards, as many of one suit as there
  // are, so that many subsets must be tried and none may add up to 15.
  CloverGame h;
  std::vector<int> line = Cards({"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "AS",
                                 "2H", "3H", "4H", "5H", "6H", "7H", "AH"});
  h.SetLine(line);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) FourLeafCloverMoveExists();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 100;
  RecordProperty("search_ms", std::to_string(ms));
  EXPECT_LT(ms, 2.0);
}

}  // namespace
