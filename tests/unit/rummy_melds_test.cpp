// The rummy meld evaluator: best splits of hands with a known answer, the
// order and the marks it leaves for its callers, the card it throws, its
// judgement of the up-card, and the shape of its groups over many random
// hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "games/common/rummy_melds.h"
#include "kit/host_fixture.h"

namespace {

constexpr int kRow = 1;

// "QH" is the queen of hearts, "TS" the ten of spades, "AC" the ace of clubs.
CardCode Card(const std::string& s) {
  static const std::string ranks = "23456789TJQKA", suits = "SHDC";
  return MakeCard(static_cast<int>(suits.find(s[1])), static_cast<int>(ranks.find(s[0])));
}

std::string Name(CardCode c) {
  if (!IsPlainCard(c)) return "--";
  return std::string(1, "23456789TJQKA"[CardRank(c)]) + "SHDC"[CardSuit(c)];
}

std::vector<CardCode> Hand(const std::string& names) {
  std::istringstream in(names);
  std::vector<CardCode> out;
  for (std::string s; in >> s;) out.push_back(Card(s));
  return out;
}

std::string Names(const std::vector<CardCode>& cards) {
  std::string out;
  for (CardCode c : cards) {
    if (!out.empty()) out += ' ';
    out += Name(c);
  }
  return out;
}

class RummyMelds : public HostFixture {
 protected:
  // Lays the hand in row kRow; each card's face-up flag is its code + 100,
  // so that a test can see the flag travel with its card.
  void Deal(const std::vector<CardCode>& hand) {
    for (int i = 0; i < 53; ++i) {
      const bool in = i < static_cast<int>(hand.size());
      f().CardRows[kRow][i] = in ? hand[i] : NoCard;
      f().RowFaceUp[kRow][i] = in ? hand[i] + 100 : 0;
      f().RowRaised[kRow][i] = 0;
    }
  }
  std::vector<CardCode> Row(int n) {
    return std::vector<CardCode>(f().CardRows[kRow], f().CardRows[kRow] + n);
  }
  // The cards of each meld group (ScratchE), named and sorted, in group order.
  std::vector<std::string> Groups(int n) {
    std::map<int, std::vector<std::string>> groups;
    for (int i = 0; i < n; ++i)
      if (f().ScratchE[i] != 0) groups[f().ScratchE[i]].push_back(Name(f().CardRows[kRow][i]));
    std::vector<std::string> out;
    for (auto& [g, names] : groups) {
      std::sort(names.begin(), names.end());
      std::string s;
      for (auto& nm : names) s += (s.empty() ? "" : " ") + nm;
      out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void SetUpCard(const std::string& up) {
    for (int i = 0; i < 53; ++i) f().TablePile[i] = NoCard;
    if (!up.empty()) f().TablePile[0] = Card(up);
  }
};

// ---- the best split ----

struct SplitCase {
  const char* name;
  const char* hand;
  int variant;
  int deadwood;
  std::vector<std::string> melds;  // each meld's cards, sorted by name
};

const SplitCase kSplits[] = {
    {"the run beats the set of sevens", "7S 8S 9S 7H 7D", 0, 14, {"7S 8S 9S"}},
    {"a long run gives its lowest card to a set", "4S 5S 6S 7S 4H 4D", 0, 0,
     {"4D 4H 4S", "5S 6S 7S"}},
    {"the card that could go either way goes to the run", "5S 5H 5D 6S 7S", 0, 10,
     {"5S 6S 7S"}},
    {"the fourth five leaves a set of three", "5S 5H 5D 5C 6S 7S", 0, 0, {"5C 5D 5H", "5S 6S 7S"}},
    {"ace low run", "AH 2H 3H KS", 0, 10, {"2H 3H AH"}},
    {"ace low run in variant 1", "AH 2H 3H KS", 1, 13, {"2H 3H AH"}},
    {"no ace high run in variant 0", "QH KH AH 2C", 0, 23, {}},
    {"ace high run in variant 1", "QH KH AH 2C", 1, 2, {"AH KH QH"}},
    {"no run round the corner", "KH AH 2H", 1, 16, {}},
    {"a lone seven melds in variant 1", "7S KD", 1, 13, {"7S"}},
    {"a seven is plain deadwood in variant 0", "7S KD", 0, 17, {}},
    {"sevens in a set are one meld", "7S 7H 7D 2C", 1, 2, {"7D 7H 7S"}},
    {"a seven in a run is no lone seven", "7H 8H 9H 7C", 1, 0, {"7C", "7H 8H 9H"}},
    {"ten melded cards", "3S 3H 3D 3C 9H TH JH 4D 5D 6D", 0, 0,
     {"3C 3D 3H 3S", "4D 5D 6D", "9H JH TH"}},
    {"standard points", "8S TH JD QC KS AC", 0, 49, {}},
    {"variant 1 points", "8S TH JD QC KS AC", 1, 55, {}},
    {"two sets beat the run that crosses them", "9C TC JC QC 9S 9H QS QH 2D", 0, 22,
     {"9C 9H 9S", "QC QH QS"}},
};

TEST_F(RummyMelds, CountDeadwoodFindsTheBestSplit) {
  for (const SplitCase& c : kSplits) {
    SCOPED_TRACE(c.name);
    const auto hand = Hand(c.hand);
    const int n = static_cast<int>(hand.size());
    Deal(hand);
    EXPECT_EQ(RummyCountDeadwood(kRow, n, c.variant), c.deadwood);
    std::vector<std::string> want = c.melds;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Groups(n), want);
  }
}

// What the four-player rummies and the gin games read back, slot by slot.
TEST_F(RummyMelds, CountDeadwoodLeavesMeldsFirstWithTheirMarks) {
  Deal(Hand("KD 3S 3H 3D 9C TC JC 2H"));
  EXPECT_EQ(RummyCountDeadwood(kRow, 8, 0), 12);
  // The set was found first (group 1), the run second; the group found last
  // comes first, the loose cards last in ascending value.
  EXPECT_EQ(Names(Row(8)), "9C TC JC 3S 3H 3D 2H KD");
  const std::vector<int> e(f().ScratchE, f().ScratchE + 8), c(f().ScratchC, f().ScratchC + 8),
      d(f().ScratchD, f().ScratchD + 8), fr(f().ScratchF, f().ScratchF + 8),
      a(f().ScratchA, f().ScratchA + 8);
  EXPECT_EQ(e, (std::vector<int>{2, 2, 2, 1, 1, 1, 0, 0}));
  EXPECT_EQ(c, (std::vector<int>{0, 0, 0, 4, 4, 4, 0, 0}));
  EXPECT_EQ(d, (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fr, (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(a, Row(8));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f().RowFaceUp[kRow][i], f().CardRows[kRow][i] + 100);
  for (int i = 8; i < 16; ++i) {
    EXPECT_EQ(f().ScratchA[i], NoCard);
    EXPECT_EQ(f().ScratchE[i], 0);
  }
  EXPECT_EQ(f().CardRows[kRow][8], NoCard);  // nothing past the hand is touched
}

TEST_F(RummyMelds, LoneSevensAreGroupsOfTheirOwn) {
  Deal(Hand("7S 7H 2C 3C 4C KD"));
  EXPECT_EQ(RummyCountDeadwood(kRow, 6, 1), 13);
  EXPECT_EQ(Groups(6), (std::vector<std::string>{"2C 3C 4C", "7H", "7S"}));
  for (int i = 0; i < 6; ++i) {
    const bool seven = CardRank(f().CardRows[kRow][i]) == RankSeven;
    EXPECT_EQ(f().ScratchD[i] == 99, seven) << i;
    EXPECT_EQ(f().ScratchC[i], 0) << i;
  }
}

// A card already melded (RowRaised) stays out of every group and is no
// deadwood; its flag stays with it.
TEST_F(RummyMelds, RaisedCardsAreNeitherGroupedNorCounted) {
  Deal(Hand("5S 5H 5D 6S 7S KC"));
  f().RowRaised[kRow][0] = 1;  // 5S
  EXPECT_EQ(RummyCountDeadwood(kRow, 6, 0), 33);  // without the five of spades nothing melds
  for (int i = 0; i < 6; ++i) {
    const bool raised = f().CardRows[kRow][i] == Card("5S");
    EXPECT_EQ(f().RowRaised[kRow][i], raised ? 1 : 0);
    if (raised) {
      EXPECT_EQ(f().ScratchE[i], 0);
    }
  }
  EXPECT_TRUE(Groups(6).empty());
}

// ---- the card to throw ----

struct DiscardCase {
  const char* name;
  const char* hand;
  int variant;
  const char* thrown;
  int deadwood;
};

const DiscardCase kDiscards[] = {
    {"a loose card before a pair", "3S 3H 3D 9C TC JC 6H 6D KS", 0, "KS", 12},
    {"a pair card before a sequence card", "3S 3H 3D 9C TC JC 6H 6D 8S 9S", 0, "6D", 23},
    {"of loose cards the last in the winning order", "3S 3H 3D 9H TH JH KS 2C", 0, "2C", 10},
    {"gin: the one loose card goes", "3S 3H 3D 3C 9H TH JH 4D 5D 6D KC", 0, "KC", 0},
    {"an ace high run stays together in variant 1", "QS KS AS 4H 9D", 1, "9D", 4},
    {"a lone seven is kept in variant 1", "7D 8S TH JH QH", 1, "8S", 0},
};

TEST_F(RummyMelds, ArrangeMeldsPutsTheCardToThrowLast) {
  for (const DiscardCase& c : kDiscards) {
    SCOPED_TRACE(c.name);
    const auto hand = Hand(c.hand);
    const int n = static_cast<int>(hand.size());
    Deal(hand);
    EXPECT_EQ(RummyArrangeMelds(kRow, n, c.variant), c.deadwood);
    EXPECT_EQ(Name(f().CardRows[kRow][n - 1]), c.thrown);
    EXPECT_EQ(f().RowFaceUp[kRow][n - 1], Card(c.thrown) + 100);
    // The rest is what RummyCountDeadwood leaves for n - 1 cards.
    EXPECT_EQ(f().ScratchE[n - 1], 0);
    auto rest = Row(n - 1), sorted = hand;
    rest.push_back(f().CardRows[kRow][n - 1]);
    std::sort(rest.begin(), rest.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(rest, sorted);
  }
}

// ---- the up-card ----

struct UpCardCase {
  const char* name;
  const char* hand;
  const char* up;  // "" for an empty pile
  int variant;
  int take;
};

const UpCardCase kUpCards[] = {
    {"an empty pile", "8S 8H 3C 4C KD", "", 0, 0},
    {"nothing of its rank or beside it", "8S 8H 3C 4C KD", "JD", 0, 0},
    {"it makes a set", "8S 8H 3C 4C KD", "8D", 0, 1},
    {"it makes a run", "8S 8H 3C 4C KD", "5C", 0, 1},
    {"it makes an ace low run", "2H 3H 9S 9D KC", "AH", 0, 1},
    {"it would only pair a loose card", "3H 4H 5H 9S KC", "9D", 0, 0},
    {"its partner is taken by a run", "3H 4H 5H 9S KC", "5S", 0, 0},
    {"a seven stands alone in variant 1", "8S 2D 2H JC", "7S", 1, 1},
    {"a seven is no meld in variant 0", "8S 2D 2H JC", "7S", 0, 0},
};

TEST_F(RummyMelds, ShouldTakeDiscardTakesOnlyACardThatMelds) {
  for (const UpCardCase& c : kUpCards) {
    SCOPED_TRACE(c.name);
    const auto hand = Hand(c.hand);
    const int n = static_cast<int>(hand.size());
    Deal(hand);
    f().CardRows[kRow][n] = Card("2S");  // whatever lies in slot n comes back too
    f().RowRaised[kRow][n] = 3;
    f().RowFaceUp[kRow][n] = 7;
    SetUpCard(c.up);
    EXPECT_EQ(RummyShouldTakeDiscard(kRow, n, c.variant), c.take);
    EXPECT_EQ(Row(n), hand);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(f().RowFaceUp[kRow][i], hand[i] + 100);
      EXPECT_EQ(f().RowRaised[kRow][i], 0);
    }
    EXPECT_EQ(f().CardRows[kRow][n], Card("2S"));
    EXPECT_EQ(f().RowRaised[kRow][n], 3);
    EXPECT_EQ(f().RowFaceUp[kRow][n], 7);
  }
}

// ---- the shape of the groups, over many hands ----

// Whether the cards form one set, one run (ace low, or in variant 1 ace
// high) or, in variant 1, one lone seven.
std::string MeldKind(std::vector<CardCode> cards, int variant) {
  if (variant == 1 && cards.size() == 1 && CardRank(cards[0]) == RankSeven) return "seven";
  if (cards.size() < 3) return "";
  bool sameRank = true, sameSuit = true;
  for (CardCode c : cards) {
    sameRank = sameRank && CardRank(c) == CardRank(cards[0]);
    sameSuit = sameSuit && CardSuit(c) == CardSuit(cards[0]);
  }
  if (sameRank && cards.size() <= 4) return "set";
  if (!sameSuit) return "";
  auto consecutive = [&](bool aceHigh) {
    std::vector<int> v;
    for (CardCode c : cards)
      v.push_back(CardRank(c) == RankAce && !aceHigh ? 1 : CardRank(c) + 2);
    std::sort(v.begin(), v.end());
    for (size_t i = 1; i < v.size(); ++i)
      if (v[i] != v[0] + static_cast<int>(i)) return false;
    return true;
  };
  return consecutive(false) || (variant == 1 && consecutive(true)) ? "run" : "";
}

// Every group is exactly one whole meld, numbered from 1 without gaps; set
// marks only on sets; melds before loose cards; the deadwood is the loose
// cards' points; the cards and their flags are the ones dealt.
void CheckShape(TForm1& f, const std::vector<CardCode>& hand, const std::vector<int>& raised,
                int counted, int variant, int deadwood) {
  std::map<int, std::vector<int>> groups;
  int32_t loose = 0;
  bool seenLoose = false;
  int lastValue = 0;
  for (int i = 0; i < counted; ++i) {
    const CardCode c = f.CardRows[kRow][i];
    ASSERT_EQ(f.ScratchA[i], c);
    ASSERT_EQ(f.ScratchB[i], f.RowRaised[kRow][i]);
    const auto at = std::find(hand.begin(), hand.end(), c) - hand.begin();
    ASSERT_LT(at, static_cast<long>(hand.size()));
    ASSERT_EQ(f.RowRaised[kRow][i], raised[at]);
    ASSERT_EQ(f.RowFaceUp[kRow][i], c + 100);
    if (f.ScratchE[i] != 0) {
      ASSERT_FALSE(seenLoose) << "a meld after a loose card";
      groups[f.ScratchE[i]].push_back(i);
    } else if (f.RowRaised[kRow][i] == 0) {
      const int value = CardRank(c) == RankAce ? 1 : CardRank(c) + 2;
      ASSERT_GE(value, lastValue) << "loose cards out of order";
      seenLoose = true, lastValue = value;
      loose += RummyCardPoints(c, variant);
      ASSERT_EQ(f.ScratchC[i], 0);
      ASSERT_LT(f.ScratchD[i], 2);
    }
  }
  ASSERT_EQ(deadwood, loose);
  int expect = 1;
  for (auto& [g, slots] : groups) {
    ASSERT_EQ(g, expect++) << "group numbers have a gap";
    std::vector<CardCode> cards;
    for (int i : slots) cards.push_back(f.CardRows[kRow][i]);
    const std::string kind = MeldKind(cards, variant);
    ASSERT_NE(kind, "") << "group " << g << " is no whole meld: " << Names(cards);
    for (int i : slots) {
      ASSERT_EQ(f.RowRaised[kRow][i], 0);
      ASSERT_EQ(f.ScratchC[i] != 0, kind == "set") << Names(cards);
      ASSERT_EQ(f.ScratchF[i] != 0, kind != "set") << Names(cards);
      if (kind == "seven") {
        ASSERT_EQ(f.ScratchD[i], 99);
      }
    }
  }
}

TEST_F(RummyMelds, EveryGroupIsOneWholeMeldOverRandomHands) {
  std::mt19937 rng(2024);
  std::vector<CardCode> deck(52);
  for (int i = 0; i < 52; ++i) deck[i] = i;
  for (int round = 0; round < 3000; ++round) {
    const int variant = round % 2;
    const int n = 4 + round % 13;  // 4..16 cards
    std::shuffle(deck.begin(), deck.end(), rng);
    const std::vector<CardCode> hand(deck.begin(), deck.begin() + n);
    std::vector<int> raised(n, 0);
    if (round % 5 == 0) raised[rng() % n] = 1;
    Deal(hand);
    for (int i = 0; i < n; ++i) f().RowRaised[kRow][i] = raised[i];
    SCOPED_TRACE(Names(hand) + " variant " + std::to_string(variant));
    if (round % 3 == 0) {
      const int d = RummyArrangeMelds(kRow, n, variant);
      ASSERT_EQ(f().ScratchE[n - 1], 0);
      CheckShape(f(), hand, raised, n - 1, variant, d);
    } else {
      CheckShape(f(), hand, raised, n, variant, RummyCountDeadwood(kRow, n, variant));
    }
    if (HasFatalFailure()) return;
  }
}

}  // namespace
