// The kit's card count itself: faults that every earlier conservation
// check let through, planted between two looks, must now be reported, and
// the moves the rules allow must not be.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "kit/patience_kit.h"

namespace {

// Runs the count's look and returns the failure it reported ("" for none).
std::string Look(CardCount& count) {
  ::testing::TestPartResultArray failures;
  bool ok;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    ok = count.Check("a planted change");
  }
  EXPECT_EQ(ok, failures.size() == 0);
  return failures.size() == 0 ? "" : failures.GetTestPartResult(0).message();
}

// Takes the card out of the pile and closes the gap.
void TakeOut(int32_t* pile, int card) {
  for (int i = 0; i < 52; ++i)
    if (pile[i] == card) pile[i] = NoCard;
  CompactCards52(pile);
}

// The first stock card of that value (ace 1 .. king 13), or NoCard.
int StockCardValued(int value) {
  for (int i = 0; i < 52 && F().Deck[i] != NoCard; ++i)
    if (AceLowValue(F().Deck[i]) == value) return F().Deck[i];
  return NoCard;
}

using CardCountTest = HostFixture;

TEST_F(CardCountTest, MonteCarloStockThatDropsTwoCardsOfOneRank) {
  ASSERT_TRUE(DealToPlay(3));
  CardCount count(MonteCarloKit(3));
  ASSERT_EQ(Look(count), "");
  // Two stock cards of one rank vanish: they look like a removed pair, but
  // they left the stock, from which the rules remove nothing.
  int a = NoCard, b = NoCard;
  for (int i = 0; i < 52 && F().Deck[i] != NoCard && b == NoCard; ++i)
    for (int j = i + 1; j < 52 && F().Deck[j] != NoCard; ++j)
      if (CardRank(F().Deck[i]) == CardRank(F().Deck[j])) {
        a = F().Deck[i], b = F().Deck[j];
        break;
      }
  ASSERT_NE(b, NoCard);
  TakeOut(F().Deck, a);
  TakeOut(F().Deck, b);
  EXPECT_NE(Look(count).find("left stock and is lost"), std::string::npos);
}

TEST_F(CardCountTest, MonteCarloGridGivesUpOnlyPairs) {
  ASSERT_TRUE(DealToPlay(3));
  CardCount count(MonteCarloKit(3));
  ASSERT_EQ(Look(count), "");
  // Two cards of one rank are brought to grid cells (0, 0) and (0, 1),
  // each changing places with the card there: moves between places, which
  // count nothing.
  const int rank = CardRank(F().Deck[0]);
  int cells = 0;
  for (int i = 0; i < 52 && F().Deck[i] != NoCard && cells < 2; ++i) {
    if (CardRank(F().Deck[i]) != rank) continue;
    std::swap(F().Deck[i], F().Grid[0][cells]);
    ++cells;
  }
  for (int k = 2; k < 25 && cells < 2; ++k) {
    if (CardRank(F().Grid[k / 5][k % 5]) != rank) continue;
    std::swap(F().Grid[k / 5][k % 5], F().Grid[0][cells]);
    ++cells;
  }
  ASSERT_EQ(cells, 2);
  ASSERT_EQ(Look(count), "");
  // The pair leaves: allowed.
  F().Grid[0][0] = F().Grid[0][1] = NoCard;
  ASSERT_EQ(Look(count), "");
  // Two cards of different ranks: not a group the rules take.
  F().Grid[1][0] = F().Grid[1][1] = F().Grid[1][2] = NoCard;
  EXPECT_NE(Look(count).find("which the rules do not allow"), std::string::npos);
}

TEST_F(CardCountTest, CalculationFoundationThatTakesACardOneRankTooHigh) {
  ASSERT_TRUE(DealToPlay(18));
  CardCount count(WastePilesKit(18));
  ASSERT_EQ(Look(count), "");
  // Foundation 0 (the ace) wants a two; a three from the stock goes there.
  const int three = StockCardValued(3);
  ASSERT_NE(three, NoCard);
  TakeOut(F().Deck, three);
  F().Foundations[0] = three;
  F().WorkArray1[0] += 1;
  EXPECT_NE(Look(count).find("out of its order"), std::string::npos);
}

TEST_F(CardCountTest, CalculationFoundationTakesTheRankItWants) {
  ASSERT_TRUE(DealToPlay(18));
  CardCount count(WastePilesKit(18));
  ASSERT_EQ(Look(count), "");
  // Foundation 1 (the two) wants a four.
  const int four = StockCardValued(4);
  ASSERT_NE(four, NoCard);
  TakeOut(F().Deck, four);
  F().Foundations[1] = four;
  F().WorkArray1[1] += 1;
  EXPECT_EQ(Look(count), "");
}

TEST_F(CardCountTest, ACardNeverAppearsFromNowhere) {
  ASSERT_TRUE(DealToPlay(15));
  CardCount count(TableauKit(15));
  ASSERT_EQ(Look(count), "");
  // The waste shows a second copy of a column's card.
  PushCard52(F().TablePile, F().CardRows[6][6]);
  EXPECT_NE(Look(count).find("from nowhere"), std::string::npos);
}


// Every deck the games play with: each card as often as the deck holds it.
TEST_F(CardCountTest, CountsEachDeckByItsOwnCopies) {
  for (const CardDeck deck : {Deck53, Deck32, Deck40, Deck48}) {
    SCOPED_TRACE(DeckSize(deck));
    std::vector<int> full;
    for (int code = 0; code <= JokerCode; ++code)
      for (int k = 0; k < DeckCopies(deck, code); ++k) full.push_back(code);
    // The deck laid by hand in CardRows rows 0 and 1 of a game in play, then
    // changed into `after`: the fault the count reports ("" for none).
    auto fault = [&](const std::vector<int>& after) {
      auto lay = [](const std::vector<int>& cards) {
        for (int i = 0; i < 106; ++i)
          F().CardRows[i / 53][i % 53] = i < static_cast<int>(cards.size()) ? cards[i] : NoCard;
      };
      lay(full);
      F().Phase = PhasePlay;
      KitGame g;
      g.game = 1;
      g.deck = deck;
      g.places = {Slots("rows", [] { return &F().CardRows[0][0]; }, 106)};
      CardCount count(g);
      EXPECT_EQ(Look(count), "");
      lay(after);
      return Look(count);
    };
    std::vector<int> cards = full;
    std::reverse(cards.begin(), cards.end());
    EXPECT_EQ(fault(cards), "") << "the same cards in another order";
    cards = full;
    cards.push_back(full.front());
    EXPECT_NE(fault(cards).find("from nowhere"), std::string::npos);
    cards = full;
    int stranger = SecondJokerCode;
    for (int code = 0; code < 52 && stranger == SecondJokerCode; ++code)
      if (DeckCopies(deck, code) == 0) stranger = code;
    cards.push_back(stranger);
    EXPECT_NE(fault(cards).find("not in this game's deck"), std::string::npos);
    cards = full;
    cards.pop_back();
    EXPECT_NE(fault(cards).find("is lost"), std::string::npos);
  }
}

}  // namespace
