// The generator, shuffles, cuts, the pile primitives and the card vocabulary.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/engine.h"
#include "kit/host_fixture.h"

namespace {

using Pile = std::vector<int32_t>;

// A 53-slot pile: the given cards, then 99.
Pile P(std::initializer_list<int32_t> cards) {
  // The list may hold at most 53 cards: std::copy does not check where the pile ends.
  Pile p(53, NoCard);
  std::copy(cards.begin(), cards.end(), p.begin());
  return p;
}

Pile Range(int from, int to) {  // from..to-1 then 99
  Pile p(53, NoCard);
  // to - from must not pass 53. Range(0, 32) leaves slots 32 to 52 at NoCard, while Range(0, 53)
  // leaves no gap at all.
  std::iota(p.begin(), p.begin() + (to - from), from);
  return p;
}

std::vector<int32_t> Seq(int n) {
  std::vector<int32_t> v(n);
  std::iota(v.begin(), v.end(), 0);
  return v;
}

TEST(Random, ExactSequenceOfTheRecurrence) {
  // Seed 0: the low word steps to 1, the first draw's high word is 346.
  RandomSeed(0);
  // This range holds INT32_MAX values, so the modulo leaves a smaller draw as it is and the raw
  // number can be compared.
  EXPECT_EQ(RandomRange(0, INT32_MAX - 1), 346);
  EXPECT_EQ(RandomRange(0, INT32_MAX - 1), 13854878);
  RandomSeed(12345);
  for (int32_t want : {1220244142, 1374406965, 308141128, 1558318993, 598390725, 127510960})
    EXPECT_EQ(RandomRange(0, INT32_MAX - 1), want);
  RandomSeed(12345);
  EXPECT_EQ(RandomRange(0, 99), 1220244142 % 100);
  // The range has 21 values and 1374406965 % 21 is 15, so the result is 5. This is the second draw
  // of the seed; the line before used the first.
  EXPECT_EQ(RandomRange(-10, 10), -10 + 1374406965 % 21);
}

TEST(Random, EmptyAndSingleRanges) {
  RandomSeed(12345);
  EXPECT_EQ(RandomRange(7, 3), 7);  // no draw
  EXPECT_EQ(RandomRange(INT32_MIN, INT32_MAX), INT32_MIN);  // n wraps to 0: no draw
  EXPECT_EQ(RandomRange(5, 5), 5);  // one draw: 1220244142
  // Getting the seed's second number here proves that the first two calls drew nothing and that
  // the range of one value still used up a draw.
  EXPECT_EQ(RandomRange(0, INT32_MAX - 1), 1374406965);
}

class Cards : public HostFixture {};

TEST_F(Cards, TableInitialisers) {
  // 530 is 10 rows of 53 slots, so the [9][52] checked below is the last one filled.
  std::fill(&f().RowHints[0][0], &f().RowHints[0][0] + 530, 1);
  std::fill(&f().CardRows[0][0], &f().CardRows[0][0] + 530, 7);
  // Both rows get the same mark because the clearing starts between them: row 11 must keep its 5
  // and row 12 must lose it.
  f().AuxRows[11][0] = 5;
  f().AuxRows[12][0] = 5;
  InitTable();
  for (int i = 0; i < 53; ++i) EXPECT_EQ(f().Deck[i], i);
  EXPECT_EQ(f().SparePile[52], NoCard);
  EXPECT_EQ(f().Layout[27], NoCard);
  EXPECT_EQ(f().RowHints[9][52], 0);
  EXPECT_EQ(f().CardRows[9][52], 7);  // rows are the games' own
  EXPECT_EQ(f().AuxRows[11][0], 5);
  EXPECT_EQ(f().AuxRows[12][0], 0);
  f().TablePile[52] = 3;
  ClearTable52();
  EXPECT_EQ(f().Deck[0], NoCard);
  EXPECT_EQ(f().Deck[52], 52);  // slot 52 is outside the 52-wide clear
  EXPECT_EQ(f().TablePile[52], 3);
}

TEST_F(Cards, ShuffleKeepsEveryCardAndDeckSlot52) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    RandomSeed(seed);
    InitTable();
    ShuffleDeck52();
    EXPECT_EQ(f().Deck[52], 52);
    Pile d(f().Deck, f().Deck + 52);
    EXPECT_FALSE(std::is_sorted(d.begin(), d.end()));
    // Once sorted, the 52 slots must read 0 to 51, which rules out a lost card as well as a
    // doubled one. The check before it shows that the order did change.
    std::sort(d.begin(), d.end());
    EXPECT_EQ(d, Seq(52));
  }
}

TEST_F(Cards, ShuffleDrawsCountThenPairs) {
  // The generator replayed by hand: k = 321..421 exchanges of slot pairs.
  RandomSeed(99);
  Pile want = Range(0, 53);
  const int k = RandomRange(0, 100) + 321;
  for (int i = 0; i < k; ++i) {
    // Both draws may name the same slot. That exchange moves nothing but still uses up two draws,
    // so the replay has to make it too.
    const int a = RandomRange(0, 52), b = RandomRange(0, 52);
    std::swap(want[a], want[b]);
  }
  // Comparing one more draw after each run shows that the shuffle took exactly 1 + 2k numbers,
  // between 643 and 843. Later results from the same seed depend on that count.
  const int32_t next = RandomRange(0, 1000);
  RandomSeed(99);
  Pile p = Range(0, 53);
  ShuffleCards53(p.data());
  EXPECT_EQ(p, want);
  EXPECT_EQ(RandomRange(0, 1000), next);
}

TEST_F(Cards, CutRotatesEmptySlotsWithTheCards) {
  for (uint32_t seed = 0; seed < 20; ++seed) {
    RandomSeed(seed);
    const int c = RandomRange(10, 40);
    // Seeding again makes the cut draw the same c that the test has just read.
    RandomSeed(seed);
    Pile p = Range(0, 32);
    CutCards52(p.data());
    for (int j = 0; j < 52; ++j) {
      // With c = 10, slot 0 gets card 10 and slot 21 gets card 31; slots 22 to 41 are empty, and
      // cards 0 to 9 follow in slots 42 to 51. The gap thus ends up amid the cards, which is why
      // the pile is compacted next.
      const int old = (j + c) % 52;
      EXPECT_EQ(p[j], old < 32 ? old : NoCard);
    }
    EXPECT_EQ(p[52], NoCard);
    CompactCards52(p.data());
    std::vector<int32_t> cards(p.begin(), p.begin() + 32);
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, Seq(32));
    EXPECT_EQ(p[32], NoCard);
  }
}

TEST(Piles, CompactPopPush) {
  Pile p = P({NoCard, 4, NoCard, 9});
  EXPECT_EQ(PopCard52(p.data()), NoCard);  // a gap on top closes, no card
  EXPECT_EQ(p, P({4, 9}));
  // With no gap on top the pop returns the card in slot 0, and the 9 below moves up to take its
  // place.
  EXPECT_EQ(PopCard53(p.data()), 4);
  EXPECT_EQ(p, P({9}));
  Pile empty = P({});
  EXPECT_EQ(PopCard52(empty.data()), NoCard);
  EXPECT_EQ(empty, P({}));

  Pile full = Range(0, 52);
  PushCard52(full.data(), 77);
  EXPECT_EQ(full[0], 77);
  EXPECT_EQ(full[51], 50);  // 51 dropped off the bottom
  EXPECT_EQ(full[52], NoCard);  // 52-wide: slot 52 untouched
  // A full 53-wide pile drops its last card, 52, so that 51 ends in slot 52.
  Pile f53 = Range(0, 53);
  PushCard53(f53.data(), 77);
  EXPECT_EQ(f53[52], 51);

  Pile g = P({});
  g[52] = 5;
  g[10] = 3;
  // The narrow form brings the 3 up from slot 10 but neither reads nor moves slot 52. Only the
  // 53-wide form below draws the 5 up behind it.
  CompactCards52(g.data());
  EXPECT_EQ(g[0], 3);
  EXPECT_EQ(g[52], 5);
  CompactCards53(g.data());
  EXPECT_EQ(g, P({3, 5}));
}

TEST(Piles, AppendAndPrepend) {
  Pile dst = P({1, 2, 3}), src = P({10, 11, 12, 13, 14});
  AppendCards52(dst.data(), src.data());
  EXPECT_EQ(dst, P({1, 2, 3, 10, 11, 12, 13, 14}));
  EXPECT_EQ(src, P({}));
  // Gaps in both piles close as they join, and the source's cards go on top with the source left
  // empty.
  Pile d2 = P({1, NoCard, 2}), s2 = P({NoCard, 8});
  PrependCards52(d2.data(), s2.data());
  EXPECT_EQ(d2, P({8, 1, 2}));
  EXPECT_EQ(s2, P({}));
  // More than 52 together stays inside the pile.
  Pile big = Range(0, 50), more = P({60, 61, 62, 63});
  // Only slots 50 and 51 are free, so 60 and 61 go in, 62 and 63 do not, and slot 52 stays empty.
  AppendCards52(big.data(), more.data());
  EXPECT_EQ(big[51], 61);
  EXPECT_EQ(big[52], NoCard);
}

TEST(Piles, SortBySuitAceFirstStableAndCarriesFlags) {
  Pile c = P({11, 12, 0});  // king, ace, two of spades
  Pile a = P({1, 2, 3}), b = P({4, 5, 6});
  SortCardsBySuit(c.data(), a.data(), b.data(), 3);
  EXPECT_EQ(std::vector<int32_t>(c.begin(), c.begin() + 3), (std::vector<int32_t>{12, 0, 11}));
  // The ace came from slot 1, so a[1] and b[1], 2 and 5, must travel with it to slot 0.
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(b[0], 5);
  Pile h = P({52, 40, NoCard, 13, 25});
  SortCardsBySuit(h.data(), a.data(), b.data(), 5);
  EXPECT_EQ(h, P({25, 13, 40, 52, NoCard}));  // heart ace, two; club two; joker; gap
  // Slots 0 and 1 are compared even for a count below 2.
  Pile t = P({5, 3});
  SortCardsBySuit(t.data(), a.data(), b.data(), 1);
  EXPECT_EQ(t, P({3, 5}));
}

TEST(Piles, SortByRankKeepsGapsBehindCards) {
  Pile a(53, 0), b(53, 0);
  Pile c = P({12, 13, 5});  // ace of spades, two of hearts, seven of spades
  SortCardsByRank(c.data(), a.data(), b.data(), 3);
  // Suits do not count here and the ace is high: codes 13, 5 and 12 have rank places 0, 5 and 12.
  // The sort by suit puts the ace first instead.
  EXPECT_EQ(c, P({13, 5, 12}));
  Pile gap = P({4, NoCard, 3});  // slot 1 empty, slot 2 below the ten
  SortCardsByRank(gap.data(), a.data(), b.data(), 3);
  EXPECT_EQ(std::vector<int32_t>(gap.begin(), gap.begin() + 3),
            (std::vector<int32_t>{3, 4, NoCard}));
  Pile tail = P({9, 2});
  // A count of 5 takes in three empty slots behind the two cards; they must not sort ahead of
  // them.
  SortCardsByRank(tail.data(), a.data(), b.data(), 5);
  EXPECT_EQ(tail, P({2, 9}));
}

TEST(CardVocabulary, RankOrders) {
  const CardCode ace = MakeCard(SuitHearts, RankAce), two = MakeCard(SuitHearts, RankTwo);
  const CardCode king = MakeCard(SuitHearts, RankKing);
  EXPECT_EQ(AceHighValue(ace), 14);
  // The king is 13 with the ace high, yet 12 in AceLowOrder, which counts from 0.
  EXPECT_EQ(AceHighValue(king), 13);
  EXPECT_EQ(AceLowValue(ace), 1);
  EXPECT_EQ(AceLowValue(two), 2);
  EXPECT_EQ(AceLowOrder(ace), 0);
  EXPECT_EQ(AceLowOrder(king), 12);
  // The suit's ace-low run ends at the king and begins at the ace.
  EXPECT_EQ(SuitCardAbove(ace), two);
  // The SuitCard functions take card codes and stop with NoCard at either end, whereas the
  // WrappedRank ones take bare ranks and carry on past the ace.
  EXPECT_EQ(SuitCardAbove(king), NoCard);
  EXPECT_EQ(SuitCardBelow(two), ace);
  EXPECT_EQ(SuitCardBelow(ace), NoCard);
  // Round the corner: king, ace, two.
  EXPECT_EQ(WrappedRankAbove(RankKing), RankAce);
  EXPECT_EQ(WrappedRankAbove(RankAce), RankTwo);
  EXPECT_EQ(WrappedRankBelow(RankTwo), RankAce);
}

TEST(CardVocabulary, DecksHoldTheirCards) {
  EXPECT_EQ(DeckSize(Deck52), 52);
  EXPECT_EQ(DeckSize(Deck53), 53);
  EXPECT_EQ(DeckSize(Deck32), 32);
  EXPECT_EQ(DeckSize(Deck40), 40);
  EXPECT_EQ(DeckSize(Deck48), 48);
  // Thirty-two cards are eight ranks in four suits, seven up to ace, so the six is the first rank
  // left out.
  EXPECT_EQ(DeckCopies(Deck32, MakeCard(SuitClubs, RankSix)), 0);
  EXPECT_EQ(DeckCopies(Deck32, MakeCard(SuitClubs, RankSeven)), 1);
  EXPECT_EQ(DeckCopies(Deck40, MakeCard(SuitClubs, RankSeven)), 1);
  // The 40-card deck leaves out ranks from its middle: the eight is gone while the seven and the
  // jack stay.
  EXPECT_EQ(DeckCopies(Deck40, MakeCard(SuitClubs, RankEight)), 0);
  EXPECT_EQ(DeckCopies(Deck40, MakeCard(SuitClubs, RankJack)), 1);
  // Nine to ace is six ranks; in four suits, twice over, they make the 48 cards.
  EXPECT_EQ(DeckCopies(Deck48, MakeCard(SuitClubs, RankNine)), 2);
  EXPECT_EQ(DeckCopies(Deck48, MakeCard(SuitClubs, RankEight)), 0);
  EXPECT_EQ(DeckCopies(Deck52, JokerCode), 0);
  EXPECT_EQ(DeckCopies(Deck53, JokerCode), 1);
  EXPECT_EQ(DeckCopies(Deck53, SecondJokerCode), 0);
}

TEST(CardVocabulary, PileCountStopsAtTheFirstGapCardsInDoesNot) {
  Pile p = P({5, 6, 7});
  EXPECT_EQ(PileCount(p.data()), 3);
  // The gap in slot 1 ends PileCount after the 5, while CardsIn goes on and finds the 7 as well.
  p[1] = NoCard;
  EXPECT_EQ(PileCount(p.data()), 1);
  EXPECT_EQ(CardsIn(p.data(), 53), 2);
  Pile full = Range(0, 53);
  EXPECT_EQ(PileCount(full.data()), 52) << "52 slots by default";
  EXPECT_EQ(PileCount(full.data(), 53), 53);
}

}  // namespace
