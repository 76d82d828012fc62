// Doubt (game 57): the lay, the calls, who takes the pile, the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/doubt.h"
#include "games/four_player/shedding/rules.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int Doubt = 57;
constexpr int PlayX = 460, DoubtX = 530, ButtonY = 357;

// The card of number n (ace 1 ... king 13) in a suit.
CardCode N(int suit, int number) { return MakeCard(suit, number == 1 ? RankAce : number - 2); }

int CardsIn(const int32_t* row, int n = 52) {
  return static_cast<int>(std::count_if(row, row + n, [](int32_t c) { return c != NoCard; }));
}

std::vector<int> Row(int r) {
  std::vector<int> out;
  for (int s = 0; s < 52; ++s)
    if (F().CardRows[r][s] != NoCard) out.push_back(F().CardRows[r][s]);
  return out;
}

class DoubtTest : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(DealToPlay(Doubt)); }

  // A turn about to start: the hands as given, an empty pile, number `number`.
  void SetHands(const std::vector<std::vector<int>>& hands, int turn, int number,
                const std::vector<int>& pile = {}) {
    TForm1& f = F();
    FourPlayerEmptyRows();
    for (int seat = 0; seat < 4; ++seat)
      std::copy(hands[seat].begin(), hands[seat].end(), f.CardRows[seat]);
    std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
    std::copy(pile.begin(), pile.end(), f.TablePile);
    for (auto& row : f.Grid) std::fill(std::begin(row), std::end(row), 0);
    f.Turn = turn;
    f.PlayCounter = number;
    f.TrumpSuit = f.HandFlag = 0;
    f.Phase = PhasePlay;
    f.PhaseStep = StepTurnStart;
  }

  // Steps until PhaseStep is `step` (true), or at most `n` steps.
  bool StepTo(int step, int n = 50) {
    for (int i = 0; i < n; ++i) {
      if (F().Phase == PhasePlay && F().PhaseStep == step) return true;
      StepGame();
    }
    return F().Phase == PhasePlay && F().PhaseStep == step;
  }
};

TEST_F(DoubtTest, DealsThirteenEachAndSortsTheHumansHandByRank) {
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(CardsIn(F().CardRows[seat]), 13);
  const std::vector<int> hand = Row(3);
  EXPECT_TRUE(std::is_sorted(hand.begin(), hand.end(),
                             [](int a, int b) { return CardRank(a) < CardRank(b); }));
  EXPECT_EQ(F().PlayCounter, 1);
  EXPECT_EQ(F().Turn, 0);
}

TEST(DoubtRules, NumbersRunAceToKing) {
  EXPECT_EQ(DoubtNumber(MakeCard(SuitSpades, RankAce)), 1);
  EXPECT_EQ(DoubtNumber(MakeCard(SuitHearts, RankTwo)), 2);
  EXPECT_EQ(DoubtNumber(MakeCard(SuitClubs, RankTen)), 10);
  EXPECT_EQ(DoubtNumber(MakeCard(SuitDiamonds, RankKing)), 13);
}

TEST_F(DoubtTest, ComputerLaysEveryCardOfTheNumberOrBluffsNineNumbersOn) {
  // Honest: both fives, nothing else.
  SetHands({{N(0, 5), N(1, 9), N(2, 5), N(3, 1)}, {}, {}, {}}, 0, 5);
  EXPECT_EQ(DoubtChooseCards(0), 1);
  EXPECT_EQ((std::vector<int>(F().RowRaised[0], F().RowRaised[0] + 4)),
            (std::vector<int>{1, 0, 1, 0}));
  // A bluff on 3: nine on is 12, which it lacks; nine on from 12 is 8.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    RandomSeed(seed);
    SetHands({{N(0, 7), N(0, 8), N(1, 8), N(2, 8), N(3, 8), N(1, 7)}, {}, {}, {}}, 0, 3);
    EXPECT_EQ(DoubtChooseCards(0), 1);
    int raised = 0;
    for (int s = 0; s < 6; ++s) {
      if (!F().RowRaised[0][s]) continue;
      ++raised;
      EXPECT_EQ(DoubtNumber(F().CardRows[0][s]), 8) << "seed " << seed;
    }
    EXPECT_GE(raised, 1);
    EXPECT_LE(raised, 3);
  }
  SetHands({{}, {}, {}, {}}, 0, 3);
  EXPECT_EQ(DoubtChooseCards(0), 0);
}

TEST_F(DoubtTest, ACallerThatKnowsMoreThanFourCardsAlwaysCalls) {
  // Seat 1 holds three sevens; seat 0 has laid two cards claimed as sevens.
  SetHands({{}, {N(0, 7), N(1, 7), N(2, 7)}, {}, {}}, 0, 7);
  F().CardRows[4][0] = N(0, 2);
  F().CardRows[4][1] = N(0, 3);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(DoubtDecideCall(1), 1);
  // Seat 2 knows nothing but the two laid cards: hardly ever.
  int calls = 0;
  for (int i = 0; i < 200; ++i) calls += DoubtDecideCall(2);
  EXPECT_LT(calls, 20);
}

// A false claim doubted by a computer seat: the layer takes the whole pile.
TEST_F(DoubtTest, AFalseClaimCalledSendsThePileToTheLayer) {
  const std::vector<int> pile = {N(0, 4), N(1, 4), N(0, 5)};
  SetHands({{N(2, 2), N(2, 3), N(3, 11)}, {N(0, 7), N(1, 7), N(2, 7), N(3, 7)}, {N(0, 9)},
            {N(1, 9), N(1, 10)}},
           0, 7, pile);
  ASSERT_TRUE(StepTo(StepLay));
  ASSERT_TRUE(StepTo(StepCall)) << "seat 1 holds all four sevens: it must call";
  EXPECT_EQ(F().PickRow, 1);
  ASSERT_TRUE(StepTo(StepNextTurn));
  EXPECT_EQ(CardsIn(F().CardRows[0]), 6) << "its three cards back, and the pile";
  EXPECT_EQ(CardsIn(F().TablePile), 0);
  EXPECT_EQ(CardsIn(F().CardRows[4], 4), 0);
  EXPECT_EQ(CardsIn(F().CardRows[1]), 4);
  StepGame();
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().PlayCounter, 8);
}

// An honest claim doubted by the human: he takes the pile and the laid cards,
// his hand sorted, and the turn still passes on from the layer.
TEST_F(DoubtTest, ATrueClaimCalledByTheHumanSendsThePileToHim) {
  const std::vector<int> pile = {N(0, 4), N(1, 4), N(0, 5)};
  SetHands({{N(2, 13), N(3, 13), N(1, 2)}, {N(0, 9)}, {N(2, 9)}, {N(1, 9), N(1, 10)}}, 0, 13,
           pile);
  ASSERT_TRUE(StepTo(StepClaim));
  EXPECT_EQ(F().CardRows[4][0], N(2, 13));
  Click(DoubtX, ButtonY);
  EXPECT_EQ(F().PhaseStep, StepCall);
  EXPECT_EQ(F().HandFlag, 1);
  EXPECT_EQ(F().PickRow, 3);
  ASSERT_TRUE(StepTo(StepNextTurn));
  const std::vector<int> hand = Row(3);
  EXPECT_EQ(hand.size(), 7u);
  EXPECT_TRUE(std::is_sorted(hand.begin(), hand.end(),
                             [](int a, int b) { return CardRank(a) < CardRank(b); }));
  EXPECT_EQ(Row(0), std::vector<int>{N(1, 2)});
  EXPECT_EQ(F().HandFlag, 0);
  StepGame();
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().PlayCounter, 1) << "the number after 13 is 1";
}

// The mended fault: a DOUBT click before the computer's cards are laid used
// to judge an empty lay and hand the human the pile.
TEST_F(DoubtTest, DoubtIsRefusedUntilTheCardsAreLaid) {
  SetHands({{N(2, 2), N(2, 3)}, {N(0, 9)}, {N(2, 9)}, {N(1, 9), N(1, 10)}}, 0, 13,
           {N(0, 4)});
  for (int step : {StepTurnStart, StepChoose, StepShowChoice, StepBeforeLay, StepLay}) {
    ASSERT_TRUE(StepTo(step)) << step;
    Click(DoubtX, ButtonY);
    EXPECT_EQ(F().PhaseStep, step) << "a call in step " << step;
    EXPECT_EQ(F().HandFlag, 0);
  }
  ASSERT_TRUE(StepTo(StepClaim));
  EXPECT_EQ(CardsIn(F().CardRows[0]), 1) << "one card laid";
  Click(DoubtX, ButtonY);
  EXPECT_EQ(F().PhaseStep, StepCall);
  ASSERT_TRUE(StepTo(StepNextTurn));
  EXPECT_EQ(CardsIn(F().CardRows[0]), 3) << "the bluff was caught";
  EXPECT_EQ(CardsIn(F().CardRows[3]), 2);
  EXPECT_EQ(std::count(F().RowRaised[0], F().RowRaised[0] + 52, 1), 0)
      << "nothing stays raised into the next lay";
}

TEST_F(DoubtTest, TheHumanRaisesOneToFourCardsAndPlays) {
  SetHands({{N(0, 9)}, {N(1, 9)}, {N(2, 9)},
            {N(0, 2), N(1, 2), N(2, 2), N(3, 2), N(0, 3), N(1, 3)}},
           3, 2);
  ASSERT_TRUE(StepTo(StepChoose));
  auto clickSlot = [&](int s) { Click(110 + 11 * s + 3, 280); };
  Click(PlayX, ButtonY);  // nothing raised
  EXPECT_EQ(F().PhaseStep, StepChoose);
  for (int s = 0; s < 5; ++s) clickSlot(s);
  Click(PlayX, ButtonY);  // five raised
  EXPECT_NE(F().PhaseStep, StepBeforeLay);
  clickSlot(4);  // lowered again
  EXPECT_EQ(F().RowRaised[3][4], 0);
  Click(PlayX, ButtonY);
  EXPECT_EQ(F().PhaseStep, StepBeforeLay);
  EXPECT_EQ(F().TrumpSuit, 1);
  ASSERT_TRUE(StepTo(StepClaim));
  EXPECT_EQ((std::vector<int>(F().CardRows[4], F().CardRows[4] + 4)),
            (std::vector<int>{N(0, 2), N(1, 2), N(2, 2), N(3, 2)}));
  EXPECT_EQ(Row(3), (std::vector<int>{N(0, 3), N(1, 3)}));
  EXPECT_EQ(F().TrumpSuit, 0);
  // His own lay is not his to call.
  Click(DoubtX, ButtonY);
  EXPECT_EQ(F().HandFlag, 0);
}

// The empty hand is found at the start of the next turn, seats 0 to 3 in
// order; the human's win is counted, a computer's is a loss.
TEST_F(DoubtTest, TheFirstEmptyHandWins) {
  struct Case {
    std::vector<std::vector<int>> hands;
    int winner;
  } cases[] = {
      {{{N(0, 9)}, {N(1, 9)}, {N(2, 9)}, {}}, 3},
      {{{N(0, 9)}, {}, {N(2, 9)}, {}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.winner);
    ASSERT_TRUE(DealToPlay(Doubt));
    SetHands(c.hands, 0, 4);
    const int coins = F().Coin;
    StepGame();
    EXPECT_EQ(F().Phase, PhaseResolve);
    EXPECT_EQ(F().PickRow, c.winner);
    StepGame();
    EXPECT_EQ(F().Phase, c.winner == 3 ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (c.winner == 3 ? 1 : 0));
    if (c.winner != 3) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.winner]);
    }
  }
}

}  // namespace
