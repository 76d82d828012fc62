// Royal Marriage (game 4) and Even (game 23): the line, the pair rules, the
// resolve steps and the end of the deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/host.h"
#include "kit/host_fixture.h"

int RoyalMarriageFindMove(int mode);
int EvenFindMove(int mode);

namespace {

int Code(const std::string& s) {
  static const std::string ranks = "23456789TJQKA", suits = "SHDC";
  return static_cast<int>(suits.find(s[1]) * 13 + ranks.find(s[0]));
}

// The named cards first, then unused cards in code order up to `total`.
std::vector<int> Line(const std::vector<std::string>& head, int total) {
  std::vector<int> line;
  for (const auto& s : head) line.push_back(Code(s));
  for (int c = 0; c < 52 && static_cast<int>(line.size()) < total; ++c)
    if (std::find(line.begin(), line.end(), c) == line.end()) line.push_back(c);
  return line;
}

class LineGame : public HeadlessHost {
 public:
  explicit LineGame(int game) : HeadlessHost(game) {}

  void SetLine(const std::vector<int>& line) {
    for (int i = 0; i < 53; ++i) {
      f().TablePile[i] = i < static_cast<int>(line.size()) ? line[i] : NoCard;
      f().TablePileRaised[i] = f().TablePileHints[i] = 0;
    }
    f().Phase = PhasePlay;
    f().PhaseStep = 0;
  }
  std::vector<int> LineNow() {
    std::vector<int> line;
    for (int i = 0; i < 52 && f().TablePile[i] != NoCard; ++i) line.push_back(f().TablePile[i]);
    return line;
  }
  void ClickSlot(int i) { Click(8 + 53 * i + 20, 150); }
  // Runs the resolve and end-test steps that follow a click.
  void Settle() {
    RunUntil([&] { return f().Phase != PhaseResolve && f().Phase != PhaseCheckEnd; });
  }
};

struct PairCase {
  const char* name;
  int game;
  std::vector<std::string> head;
  int total;
  std::vector<int> clicks;
  std::vector<int> removed;  // slots gone afterwards
};

TEST(RoyalMarriageAndEvenTest, PairsAreJudgedByTheirRules) {
  const std::vector<PairCase> cases = {
      {"queen joins no move while 12 cards remain", 4, {"QH", "5S", "7H"}, 20, {0, 2}, {}},
      {"queen joins once 11 cards remain", 4, {"QH", "5S", "7H"}, 11, {0, 2}, {1}},
      {"same suit two apart", 4, {"QH", "3C", "5S", "4D", "8S"}, 20, {2, 4}, {3}},
      {"same rank three apart", 4, {"QH", "5S", "2D", "9C", "5D"}, 20, {1, 4}, {2, 3}},
      {"same rank four apart", 4, {"QH", "5S", "2D", "9C", "3H", "5D"}, 20, {1, 5}, {}},
      {"neither rank nor suit", 4, {"QH", "5S", "2D", "9C"}, 20, {1, 3}, {}},
      {"neighbours are no royal move", 4, {"QH", "5S", "5D"}, 20, {1, 2}, {}},
      {"even: ace and three", 23, {"AS", "3D", "4C"}, 30, {0, 1}, {0, 1}},
      {"even: ace and two", 23, {"AS", "2D", "4C"}, 30, {0, 1}, {}},
      {"even: even pair not neighbours", 23, {"2S", "3D", "4C", "9H", "9D"}, 30, {0, 2}, {}},
      {"even: two tens", 23, {"5S", "TD", "TC"}, 30, {1, 2}, {1, 2}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineGame h(c.game);
    std::vector<int> line = Line(c.head, c.total);
    h.SetLine(line);
    for (int slot : c.clicks) {
      h.ClickSlot(slot);
      h.Settle();
    }
    std::vector<int> expected;
    for (int i = 0; i < static_cast<int>(line.size()); ++i)
      if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end()) expected.push_back(line[i]);
    EXPECT_EQ(h.LineNow(), expected);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(h.f().TablePileRaised[i], 0) << i;
  }
}

TEST(RoyalMarriageAndEvenTest, OneSelectionStaysAndThreeAreCleared) {
  LineGame h(4);
  h.SetLine(Line({"QH", "5S", "7H"}, 20));
  h.ClickSlot(3);
  h.Settle();
  EXPECT_EQ(h.f().TablePileRaised[3], 1);
  EXPECT_EQ(h.f().Phase, PhasePlay);
  // Three selected at once (as after a hint the player ignored) are dropped
  // together with the hint marks.
  h.f().TablePileRaised[5] = h.f().TablePileRaised[7] = 1;
  h.f().TablePileHints[1] = h.f().TablePileHints[4] = 1;
  h.f().Phase = PhaseResolve;
  h.Settle();
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(h.f().TablePileRaised[i], 0) << i;
    EXPECT_EQ(h.f().TablePileHints[i], 0) << i;
  }
  EXPECT_EQ(h.LineNow().size(), 20u);
}

TEST(RoyalMarriageAndEvenTest, RemovalClosesTheRowAndTheStockMovesUp) {
  LineGame h(4);
  std::vector<int> line = Line({"QH", "3C", "5S", "4D", "8S"}, 30);
  h.SetLine(line);
  h.ClickSlot(2);
  h.Settle();
  h.ClickSlot(4);
  h.Settle();
  // Slot 3 went: the row closes up and the first stock card (slot 11) shows
  // at the row's end, slot 10.
  EXPECT_EQ(h.f().TablePile[3], line[4]);
  EXPECT_EQ(h.f().TablePile[10], line[11]);
  EXPECT_EQ(h.LineNow().size(), 29u);
}

TEST(RoyalMarriageAndEvenTest, KingBesideQueenWins) {
  LineGame h(4);
  h.SetLine({Code("QH"), Code("5C"), Code("KH")});
  const int wins = h.f().SelectionWins;
  h.ClickSlot(0);
  h.Settle();
  h.ClickSlot(2);
  h.Settle();
  EXPECT_EQ(h.f().SelectionWins, wins + 1);
  EXPECT_EQ(h.LineNow(), (std::vector<int>{Code("QH"), Code("KH")}));
}

TEST(RoyalMarriageAndEvenTest, FindersScanInTheirOrder) {
  // Royal Marriage: pairs two apart come before pairs three apart, and the
  // queen is passed over while the line is long.
  {
  LineGame h(4);
  h.SetLine(Line({"QH", "3S", "7H", "5C", "3D", "9S", "JH", "2C", "TD", "4S", "6H"}, 20));
  EXPECT_EQ(RoyalMarriageFindMove(1), 1);
  std::vector<int> hinted;
  for (int i = 0; i < 11; ++i)
    if (h.f().TablePileHints[i]) hinted.push_back(i);
  EXPECT_EQ(hinted, (std::vector<int>{1, 4}));  // 3S and 3D, three apart
  }

  LineGame e(23);
  e.SetLine(Line({"2S", "3D", "5C", "6H", "8S", "9D", "7C"}, 30));
  EXPECT_EQ(EvenFindMove(0), 1);
  std::vector<int> selected;
  for (int i = 0; i < 11; ++i)
    if (e.f().TablePileRaised[i]) selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{1, 2}));  // 3 and 5
  e.SetLine({});
  EXPECT_EQ(EvenFindMove(1), 2);
}

TEST(RoyalMarriageAndEvenTest, DealBuildsEachGamesLine) {
  for (int game : {4, 23}) {
    SCOPED_TRACE(game);
    LineGame h(game);
    ASSERT_TRUE(h.RunUntil([&] { return h.f().Phase == PhaseWaitStart; }));
    h.Click(300, 200);
    ASSERT_TRUE(h.RunUntil([&] { return h.f().Phase >= PhasePlay; }));
    std::vector<int> line;
    for (int i = 0; i < 52; ++i)
      if (h.f().TablePile[i] != NoCard) line.push_back(h.f().TablePile[i]);
    std::set<int> distinct(line.begin(), line.end());
    EXPECT_EQ(distinct.size(), line.size());
    if (game == 4) {
      ASSERT_EQ(line.size(), 52u);
      EXPECT_EQ(line.front(), Code("QH"));
      EXPECT_EQ(line.back(), Code("KH"));
    } else {
      ASSERT_EQ(line.size(), 40u);
      for (int c : line) EXPECT_TRUE(c % 13 < 9 || c % 13 == 12) << c;
    }
    EXPECT_EQ(h.f().SelectionDeals, 1);
  }
}

}  // namespace
