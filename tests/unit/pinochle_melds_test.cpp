// The Pinochle meld engine: every meld type in every search mode, melds one
// card short, melds that reach into a pile already laid, the computer's
// choice, the rescoring, and the selection check of the human's meld.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "games/two_player/pinochle_melds.h"
#include "kit/card_list.h"
#include "kit/host_fixture.h"

namespace {

constexpr int kTrick = 4;

// The cards of each type; type 0 in clubs, trumps are hearts.
const char* const kMelds[PinochleMeldTypes] = {
    "QC QC KC KC", "QH QH KH KH", "QS QS JD JD", "JS JH JD JC",
    "QS QH QD QC", "KS KH KD KC", "AS AH AD AC", "TH JH QH KH AH",
};
constexpr int kType0Suit = SuitClubs;

struct Slot {
  int row, slot;
};

class PinochleMelds : public HostFixture {
 protected:
  PinochleMelds() { Clear(); }
  void Clear() {
    for (int r = 0; r < 6; ++r)
      for (int i = 0; i < 53; ++i) f().CardRows[r][i] = NoCard, f().RowRaised[r][i] = 0;
    for (int i = 0; i < 53; ++i) f().SparePile[i] = 0, f().TablePile[i] = NoCard;
    f().TablePile[0] = Card("9H");  // trumps are hearts
    f().Scores[0] = f().Scores[1] = 0;
  }
  void Put(int row, int slot, CardCode c) { f().CardRows[row][slot] = c; }
  void PutAll(int row, int from, const std::vector<CardCode>& cards) {
    for (size_t k = 0; k < cards.size(); ++k) Put(row, from + static_cast<int>(k), cards[k]);
  }
  void SeeAll(int times) {
    for (int i = 0; i < 52; ++i) f().SparePile[i] = times;
  }
  // Every raised slot of rows 0 to 4 and the meld piles.
  std::vector<std::pair<int, int>> Raised() {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < 5; ++r)
      for (int i = 0; i < 53; ++i)
        if (f().RowRaised[r][i]) out.push_back({r, i});
    return out;
  }
  void ExpectScratchEmpty() {
    for (int i = 0; i < 53; ++i) ASSERT_EQ(f().CardRows[5][i], NoCard) << i;
  }
};

int SuitOf(int type) { return type == 0 ? kType0Suit : 0; }

// Where the meld's cards lie: 'h' the side's hand, 't' the trick, 'p' the
// side's meld pile, one letter per card of the meld (a fifth letter for the
// trump run).
struct Placement {
  const char* name;
  const char* where;
};

const Placement kPlacements[] = {
    {"all in the hand", "hhhhh"},
    {"two from the trick", "tthhh"},
    {"one from the laid pile", "hhhph"},
    {"all in the laid pile", "ppppp"},
    {"trick, hand and pile", "thphh"},
};

bool ModeSees(int mode, char place) {
  switch (place) {
    case 'h': return mode <= 2;
    case 't': return mode == 1 || mode == 2;
    case 'p': return mode >= 2;
  }
  return false;
}

TEST_F(PinochleMelds, EachTypeInEachModeFromEachPlace) {
  for (int p = 0; p <= 1; ++p)
    for (int type = 0; type < PinochleMeldTypes; ++type)
      for (const Placement& pl : kPlacements)
        for (int mode = 0; mode <= 3; ++mode) {
          SCOPED_TRACE(testing::Message() << "side " << p << " type " << type << " "
                                          << pl.name << " mode " << mode);
          Clear();
          SeeAll(2);  // nothing can still come: one card short gives 0
          const auto cards = CardList(kMelds[type]);
          std::vector<Slot> at;
          bool visible = true;
          // Cards of no meld before the pile's and after the hand's.
          int hand = 0, trick = 0, pile = 3;
          PutAll(2 + p, 0, CardList("9S TD 9C"));
          Put(p, 11, Card("9D"));
          for (size_t k = 0; k < cards.size(); ++k) {
            const char w = pl.where[k];
            const int row = w == 'h' ? p : w == 't' ? kTrick : 2 + p;
            const int slot = w == 'h' ? hand++ : w == 't' ? trick++ : pile++;
            Put(row, slot, cards[k]);
            at.push_back({row, slot});
            visible = visible && ModeSees(mode, w);
          }
          const int want = visible ? 2 : 0;
          EXPECT_EQ(PinochleFindMeld(p, mode, type, SuitOf(type)), want);
          EXPECT_TRUE(Raised().empty()) << "the finder marks nothing";
          ExpectScratchEmpty();
          EXPECT_EQ(PinochleApplyMeld(p, mode, type, SuitOf(type)), want);
          if (want == 2) {
            std::vector<std::pair<int, int>> expect;
            for (const Slot& s : at) expect.push_back({s.row, s.slot});
            std::sort(expect.begin(), expect.end());
            auto got = Raised();
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expect);
            // Marked cards are never used again.
            EXPECT_EQ(PinochleFindMeld(p, mode, type, SuitOf(type)), 0);
          }
          ExpectScratchEmpty();
        }
}

// One card short: 1 while the missing card can still come. The melds that
// need both copies of a card give up once one copy has been seen; the
// others wait for the second copy.
TEST_F(PinochleMelds, OneCardShortWhileTheCardCanStillCome) {
  for (int type = 0; type < PinochleMeldTypes; ++type) {
    const auto cards = CardList(kMelds[type]);
    const int wantBySeen[3][2] = {{1, 1}, {0, 1}, {0, 0}};  // [seen][type >= 3]
    for (int seen = 0; seen <= 2; ++seen) {
      SCOPED_TRACE(testing::Message() << "type " << type << " seen " << seen);
      Clear();
      PutAll(0, 0, std::vector<CardCode>(cards.begin(), cards.end() - 1));
      f().SparePile[cards.back()] = seen;
      const int want = wantBySeen[seen][type >= 3 ? 1 : 0];
      EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, type, SuitOf(type)), want);
      // The applier marks what it found, complete or not.
      PinochleApplyMeld(0, PinochleModeHand, type, SuitOf(type));
      EXPECT_EQ(Raised().size(), cards.size() - 1);
    }
    SCOPED_TRACE(testing::Message() << "type " << type << " two short");
    Clear();
    PutAll(0, 0, std::vector<CardCode>(cards.begin(), cards.end() - 2));
    EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, type, SuitOf(type)), 0);
  }
}

// One card short in every mode, the cards lying where the mode looks: the
// finder waits for the missing card, and the rescoring of a pile holding
// such a meld counts nothing for it.
TEST_F(PinochleMelds, OneCardShortInEveryModeAndNeverScored) {
  for (int type = 0; type < PinochleMeldTypes; ++type)
    for (int mode = 0; mode <= 3; ++mode) {
      SCOPED_TRACE(testing::Message() << "type " << type << " mode " << mode);
      Clear();
      const auto cards = CardList(kMelds[type]);
      for (size_t k = 0; k + 1 < cards.size(); ++k) {
        // The first card from the trick where the mode sees it, one from the
        // pile in mode 2, the rest where the mode looks.
        const bool trick = k == 0 && mode == 1, pile = mode == 3 || (k == 1 && mode == 2);
        if (trick)
          Put(kTrick, 0, cards[k]);
        else if (pile)
          Put(2, static_cast<int>(k), cards[k]);
        else
          Put(0, static_cast<int>(k), cards[k]);
      }
      EXPECT_EQ(PinochleFindMeld(0, mode, type, SuitOf(type)), 1);
      f().SparePile[cards.back()] = 2;
      EXPECT_EQ(PinochleFindMeld(0, mode, type, SuitOf(type)), 0);
      f().SparePile[cards.back()] = 0;
      if (mode == PinochleModePile) {
        PinochleScoreMelds(0);
        EXPECT_EQ(f().Scores[0], 0);
      }
    }
}

TEST_F(PinochleMelds, OneCardFillsOneSlotAndRaisedCardsAreNotUsed) {
  PutAll(0, 0, CardList("QC KC"));
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 0, SuitClubs), 0);  // both copies needed
  Clear();
  PutAll(0, 0, CardList("KS KH KD KC"));
  f().RowRaised[0][0] = 1;
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 5, 0), 1);
  Put(0, 7, Card("KS"));  // the other copy, not raised
  EXPECT_EQ(PinochleApplyMeld(0, PinochleModeHand, 5, 0), 2);
  EXPECT_EQ(f().RowRaised[0][7], 1);
  Clear();
  PutAll(0, 0, CardList("QC QC KC KC"));
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 0, SuitHearts), 0);  // the suit counts
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 0, 7), 0);           // no such suit
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 8, 0), 0);           // no such type
  EXPECT_EQ(PinochleFindMeld(2, PinochleModeHand, 0, SuitClubs), 0);   // no such side
  EXPECT_EQ(PinochleFindMeld(0, 4, 0, SuitClubs), 0);                  // no such mode
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 0, SuitClubs), 2);
  Clear();
  f().TablePile[0] = NoCard;  // no trumps turned: no trump melds
  PutAll(0, 0, CardList("TH JH QH KH AH QH KH"));
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 7, 0), 0);
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeHand, 1, 0), 0);
}

// A meld may take a card from a meld already laid, but only in mode 2; the
// laid card has been seen, so mode 1 does not wait for it.
TEST_F(PinochleMelds, MeldsThatShareCardsWithTheLaidPile) {
  PutAll(2, 0, CardList("QS QS KS KS"));  // a double marriage in spades, laid
  f().SparePile[Card("QS")] = f().SparePile[Card("KS")] = 2;
  PutAll(0, 0, CardList("KH KD KC 9D"));
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeAll, 5, 0), 2);
  EXPECT_EQ(PinochleFindMeld(0, PinochleModeTrickAndHand, 5, 0), 0);
  EXPECT_EQ(PinochleFindMeld(1, PinochleModeAll, 5, 0), 0);  // the other side's pile is not ours
  PinochleApplyMeld(0, PinochleModeAll, 5, 0);
  EXPECT_EQ(Raised(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {2, 2}}));
}

// ---- the computer's choice ----

TEST_F(PinochleMelds, ChooseMeldTakesTheTrumpRunFromThePileOnlyUnder150) {
  PutAll(2, 0, CardList("QH QH KH KH"));  // trump marriages laid: 40
  PutAll(0, 0, CardList("TH JH AH 9C"));
  f().Scores[0] = 140;
  EXPECT_EQ(PinochleChooseMeld(0), 1);
  EXPECT_EQ(Raised(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 2}}));
  Clear();
  PutAll(2, 0, CardList("QH QH KH KH"));
  PutAll(0, 0, CardList("TH JH AH 9C"));
  f().Scores[0] = 150;
  EXPECT_EQ(PinochleChooseMeld(0), 0);
  EXPECT_TRUE(Raised().empty());
}

TEST_F(PinochleMelds, ChooseMeldPrefersTheHigherTypeAndUsesTheTrick) {
  PutAll(1, 0, CardList("QC QC KC KC AS AH AD 9S"));
  Put(kTrick, 0, Card("AC"));  // the other side's card in the trick
  EXPECT_EQ(PinochleChooseMeld(1), 1);
  EXPECT_EQ(Raised(),
            (std::vector<std::pair<int, int>>{{1, 4}, {1, 5}, {1, 6}, {kTrick, 0}}));
  Clear();
  PutAll(1, 0, CardList("QC QC KC KC QD QD KD 9S"));
  EXPECT_EQ(PinochleChooseMeld(1), 1);  // only the clubs are complete
  EXPECT_EQ(Raised(), (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
  Clear();
  PutAll(1, 0, CardList("QC KC AS AH AD 9S"));
  PutAll(3, 0, CardList("AC"));  // mode 1 does not look at the pile
  EXPECT_EQ(PinochleChooseMeld(1), 0);
  EXPECT_TRUE(Raised().empty());
}

// ---- the rescoring ----

struct ScoreCase {
  const char* name;
  const char* pile;
  const char* trump;
  int score;
};

const ScoreCase kScores[] = {
    {"an empty pile", "", "9H", 0},
    {"the pinochle twice scores 40 once", "QS QS JD JD", "9H", 40},
    {"a trump run", "TH JH QH KH AH", "9H", 150},
    {"trump marriages", "QH QH KH KH", "9H", 40},
    {"the same cards in another trump are plain marriages", "QH QH KH KH", "9C", 20},
    {"four kings and four queens", "KS KH KD KC QS QH QD QC", "9H", 140},
    // Three of four kings and queens lie in the pile and the fourth can
    // still come: that is no meld yet. Counting it gave 80 + 80 + 60 + 60.
    {"double marriages with the fourth king still to come", "QS QS KS KS QH QH KH KH QD QD KD KD",
     "9C", 60},
    {"three kings alone score nothing", "KS KH KD", "9C", 0},
    {"every king twice", "KS KH KD KC KS KH KD KC", "9H", 160},
};

TEST_F(PinochleMelds, ScoreMeldsCountsOnlyCompleteMelds) {
  for (const ScoreCase& c : kScores) {
    SCOPED_TRACE(c.name);
    for (int p = 0; p <= 1; ++p) {
      Clear();
      f().TablePile[0] = Card(c.trump);
      PutAll(2 + p, 0, CardList(c.pile));
      f().Scores[p] = 999;
      f().Scores[1 - p] = 7;
      PinochleScoreMelds(p);
      EXPECT_EQ(f().Scores[p], c.score);
      EXPECT_EQ(f().Scores[1 - p], 7);
      ExpectScratchEmpty();
    }
  }
}

TEST_F(PinochleMelds, ScoreMeldsLeavesTheCountedCardsRaised) {
  f().TablePile[0] = Card("9C");
  PutAll(2, 0, CardList("QS QS KS KS KH"));
  PinochleScoreMelds(0);
  EXPECT_EQ(f().Scores[0], 20);
  EXPECT_EQ(Raised(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));
}

// ---- the human's meld check ----

// What game 38's mouse handler does when the meld button is pressed: only
// the selected cards stay, each of types 7 to 1 and then type 0 in each suit
// is asked in mode 2, the first complete one is marked; the selection is one
// meld when that meld took every selected card.
bool SelectionIsOneMeld(TForm1& f) {
  int* places[3] = {f.CardRows[0], f.CardRows[kTrick], f.CardRows[2]};
  int* flags[3] = {f.RowRaised[0], f.RowRaised[kTrick], f.RowRaised[2]};
  const int counts[3] = {12, 2, 52};
  for (int q = 0; q < 3; ++q)
    for (int i = 0; i < counts[q]; ++i) {
      if (flags[q][i] != 1) places[q][i] = NoCard;
      flags[q][i] = 0;
    }
  bool found = false;
  for (int type = 7; type >= 1 && !found; --type)
    if (PinochleFindMeld(0, PinochleModeAll, type, 0) == 2)
      PinochleApplyMeld(0, PinochleModeAll, type, 0), found = true;
  for (int suit = 0; suit <= 3 && !found; ++suit)
    if (PinochleFindMeld(0, PinochleModeAll, 0, suit) == 2)
      PinochleApplyMeld(0, PinochleModeAll, 0, suit), found = true;
  if (!found) return false;
  for (int q = 0; q < 3; ++q)
    for (int i = 0; i < counts[q]; ++i)
      if (places[q][i] != NoCard && flags[q][i] != 1) return false;
  return true;
}

struct SelectionCase {
  const char* name;
  std::vector<Slot> selected;
  bool accepted;
};

TEST_F(PinochleMelds, ModeTwoChecksTheHumansSelection) {
  // Hand: AS AH AD KS KH KD KC QC 9D; trick: AC (the computer's), JD (ours);
  // laid: QC KC QH.
  const SelectionCase cases[] = {
      {"four aces, one from the trick", {{0, 0}, {0, 1}, {0, 2}, {kTrick, 1}}, true},
      {"a double marriage with cards of the laid pile", {{0, 7}, {0, 6}, {2, 0}, {2, 1}}, true},
      {"four aces and a stray card", {{0, 0}, {0, 1}, {0, 2}, {kTrick, 1}, {0, 8}}, false},
      {"two melds at once", {{0, 0}, {0, 1}, {0, 2}, {kTrick, 1}, {0, 3}, {0, 4}, {0, 5}, {0, 6}},
       false},
      {"three aces", {{0, 0}, {0, 1}, {0, 2}}, false},
      {"nothing", {}, false},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    PutAll(0, 0, CardList("AS AH AD KS KH KD KC QC 9D"));
    Put(kTrick, 1, Card("AC"));
    Put(kTrick, 0, Card("JD"));
    PutAll(2, 0, CardList("QC KC QH"));
    for (const Slot& s : c.selected) f().RowRaised[s.row][s.slot] = 1;
    EXPECT_EQ(SelectionIsOneMeld(f()), c.accepted);
  }
}

}  // namespace
