// The kit's card names, which tests read and write cards by.
#include "kit/card_names.h"

#include <gtest/gtest.h>

namespace {

TEST(CardNames, ParseBothWaysAndBadNamesAreRefused) {
  struct Case {
    const char* name;
    CardCode card;
  };
  const Case cases[] = {
      {"2S", MakeCard(SuitSpades, RankTwo)},    {"qh", MakeCard(SuitHearts, RankQueen)},
      {"Td", MakeCard(SuitDiamonds, RankTen)},  {"10D", MakeCard(SuitDiamonds, RankTen)},
      {"AC", MakeCard(SuitClubs, RankAce)},     {"Joker", JokerCode},
      {"Joker2", SecondJokerCode},
  };
  // Rank and suit letters are taken in either case, and Td and 10D give the same card, yet the
  // refused list holds joker in lower case.
  for (const Case& c : cases) EXPECT_EQ(ParseCardName(c.name), c.card) << c.name;
  for (const char* bad : {"", "S", "1S", "11S", "AX", "ZH", "A", "QHx", "joker", "A S", "0S"})
    EXPECT_EQ(ParseCardName(bad), std::nullopt) << '"' << bad << '"';
  // Every code up to the second joker must survive the trip through its name and back, jokers
  // included.
  for (CardCode c = 0; c <= SecondJokerCode; ++c) EXPECT_EQ(ParseCardName(CardName(c)), c);
  EXPECT_EQ(CardName(NoCard), "NoCard");
}

}  // namespace
