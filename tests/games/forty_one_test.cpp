// Forty-One (44): the kit's runs, the pile's total, what a play scores, the
// computer's choice, passing, the end of a deal and of a match, and a match
// entered from another game on the tour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/forty_one.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"
#include "kit/card_list.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {

int SlotX(int slot) { return 37 + 53 * slot + 26; }

class FortyOneTest : public HostFixture {
 protected:
  FortyOneTest() { Select(44); }
  void Pile(const std::string& cards) {
    const std::vector<int> c = CardList(cards);
    for (int k = 0; k < 53; ++k) f().CardRows[4][k] = k < static_cast<int>(c.size()) ? c[k] : NoCard;
    f().TrumpSuit = static_cast<int>(c.size());
    f().Scores[2] = FortyOnePileTotal();
  }
  void Hand(int side, const std::string& cards) {
    const std::vector<int> c = CardList(cards);
    for (int k = 0; k < 53; ++k) {
      f().CardRows[side][k] = k < static_cast<int>(c.size()) ? c[k] : NoCard;
      f().RowRaised[side][k] = 0;
    }
  }
  // A deal in play: the hands and the pile as given, `turn` to lay a card.
  void Lay(const std::string& human, const std::string& computer, const std::string& pile,
           int turn) {
    ASSERT_TRUE(DealToPlay(44));
    Hand(0, human);
    Hand(1, computer);
    Pile(pile);
    f().Scores[0] = f().Scores[1] = 0;
    f().Grid[1][0] = f().Grid[1][1] = 0;
    f().Turn = turn;
    f().PhaseStep = StepChoose;
  }
};

// A king counts what the card below it counted; a king at the bottom what
// the first card above it counts.
TEST_F(FortyOneTest, ThePileTotal) {
  struct Case {
    const char* pile;
    int total;
  } cases[] = {
      {"5S JH", 4},     {"9S KH", 18},     {"KH 3S", 6},      {"KS", 0},
      {"KS KH 3D", 9},  {"3D KS KH", 9},   {"JH KS", -2},     {"QS QH 4C", 4},
      {"KS KH KD", 0},  {"TS TH TD TC AS", 41},
  };
  for (const Case& c : cases) {
    Pile(c.pile);
    EXPECT_EQ(FortyOnePileTotal(), c.total) << c.pile;
  }
  // Any card on a lone king counts twice.
  Pile("KS");
  EXPECT_EQ(FortyOneTotal(Card("TH")), 20);
  EXPECT_EQ(FortyOneTotal(Card("JH")), -2);
}

// Exactly 11, 21 or 31 scores 1 and exactly 41 scores 2; a card that would
// pass 41 cannot be laid.
TEST_F(FortyOneTest, APlayScoresByTheTotalItMakes) {
  struct Case {
    const char* pile;
    const char* card;
    int points;  // -1: not legal
  } cases[] = {
      {"TS", "AH", 1},       {"TS TH", "AH", 1}, {"TS TH TD", "AH", 1},
      {"TS TH TD TC", "AH", 2}, {"TS TH TD TC", "QH", 0}, {"5S", "3H", 0},
      {"TS TH TD TC", "2H", -1}, {"TS TH TD 9C", "KH", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pile) + " + " + c.card);
    Lay(c.card, "9D", c.pile, 0);
    Click(SlotX(0), 300);
    if (c.points < 0) {
      EXPECT_EQ(F().PhaseStep, StepChoose);
      EXPECT_EQ(F().RowRaised[0][0], 0);
      continue;
    }
    ASSERT_EQ(F().PhaseStep, StepLay);
    RunTicks(2);
    EXPECT_EQ(F().CardRows[4][F().TrumpSuit - 1], Card(c.card));
    EXPECT_EQ(F().CardRows[0][0], NoCard);
    EXPECT_EQ(F().Scores[0], c.points);
    EXPECT_EQ(F().Scores[1], 0);
  }
}

TEST_F(FortyOneTest, TheComputerAimsAt11213141ThenASixToNine) {
  struct Case {
    const char* pile;
    const char* hand;
    int slot;
  } cases[] = {
      {"5S", "2H 4D 6C 9S", 2},        // 11
      {"TS 5S", "3H 6C 8D", 1},        // 21 before anything else
      {"TS 9S 2S", "8C TH", 1},        // 31, though the eight comes first
      {"TS 2S", "2H 3D 7C KS", 2},     // nothing exact below 21: the seven
      {"TS TH 5S", "7H 2C", 0},        // 25: the first card that fits
      {"TS TH TD 8S", "5C 9H", NoCard},  // 38: nothing fits, pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pile) + " / " + c.hand);
    Pile(c.pile);
    Hand(1, c.hand);
    EXPECT_EQ(FortyOneChooseCard(1), c.slot);
  }
}

// A queen turned up gives the side not on turn a point: at the first deal of
// a match the computer starts, so the human.
TEST_F(FortyOneTest, AQueenTurnedUpScoresForTheSideNotOnTurn) {
  Step();
  ASSERT_EQ(F().Phase, PhaseWaitStart);
  EXPECT_EQ(F().Turn, 1);
  Click(300, 200);
  ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseDeal && F().PhaseStep == DealStepAfter(12); }, 20));
  for (int k = 0; k < 52; ++k)
    if (CardRank(F().Deck[k]) == RankQueen) std::swap(f().Deck[k], f().Deck[0]);
  Step();
  EXPECT_EQ(CardRank(F().CardRows[4][0]), RankQueen);
  EXPECT_EQ(F().Scores[0], 1);
  EXPECT_EQ(F().Scores[1], 0);
  EXPECT_EQ(F().Scores[2], 0);
  EXPECT_EQ(F().Phase, PhasePlay);
}

TEST_F(FortyOneTest, TheHumanPassesOnlyWithNoCardToLay) {
  Lay("2S 9H", "3D", "TS TH TD 9C", 0);  // 39: the two fits
  Click(460, 357);
  EXPECT_EQ(F().Grid[1][0], 0);
  EXPECT_EQ(F().PhaseStep, StepChoose);
  Lay("", "3D", "TS TH TD 9C", 0);  // an empty hand passes
  Click(460, 357);
  EXPECT_EQ(F().Grid[1][0], 1);
  EXPECT_EQ(F().PhaseStep, StepLay);
}

// Two passes in turn end the deal, and the side that passed last starts the
// next one.
TEST_F(FortyOneTest, TwoPassesEndTheDealAndTheLastToPassStartsTheNext) {
  Lay("9S", "8D", "TS TH TD 9C", 0);
  Click(460, 357);
  ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseResolve; }, 20));
  EXPECT_EQ(F().Grid[1][0], 1);
  EXPECT_EQ(F().Grid[1][1], 1);
  EXPECT_EQ(F().Turn, 1);
  const int deal = F().HandFlag;
  ASSERT_TRUE(RunUntil([] { return F().Phase == PhaseWaitStart; }, 5));
  EXPECT_EQ(F().HandFlag, deal + 1);
  Click(300, 200);
  ASSERT_TRUE(RunUntil([] { return F().Phase == PhasePlay; }, 40));
  EXPECT_EQ(F().Turn, 1);
  EXPECT_EQ(F().Grid[1][0] + F().Grid[1][1], 0);
}

TEST_F(FortyOneTest, AfterTheFourthDealEqualScoresLoseTheMatch) {
  for (int human : {7, 8}) {
    Lay("", "", "TS", 0);
    f().HandFlag = 4;
    f().Scores[0] = human;
    f().Scores[1] = 7;
    f().PhaseStep = PhaseFirstStep;
    f().Phase = PhaseResolve;
    const int coins = F().Coin;
    Step();
    EXPECT_EQ(F().Phase, human > 7 ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (human > 7 ? 1 : 0));
    const int turn = F().Turn;
    Step();  // the banner, then the next match with a fresh deck
    EXPECT_EQ(F().Phase, PhaseWaitStart);
    EXPECT_EQ(F().HandFlag, 1);
    EXPECT_EQ(F().Scores[0] + F().Scores[1] + F().Scores[2], 0);
    EXPECT_EQ(F().Turn, turn);
    EXPECT_EQ(RowCount(4), 0);
  }
}

// The tour enters Forty-One from the game before it, whatever that left in
// the deck: the match starts from a fresh deck of its own, and its four
// deals use all fifty-two cards once.
TEST_F(FortyOneTest, AMatchEnteredOnTheTourStartsFromItsOwnDeck) {
  for (int k = 0; k < 53; ++k) f().Deck[k] = k < 20 ? k : NoCard;
  f().HandFlag = 3;
  f().Scores[0] = 5;
  f().GameNo = 43;
  StartAutoPlay(1);
  ShowWinBannerLow();  // the end of game 43's match
  ASSERT_EQ(F().GameNo, 44);
  Step();
  int inDeck = 0;
  for (int k = 0; k < 52; ++k) inDeck += IsPlainCard(F().Deck[k]) ? 1 : 0;
  EXPECT_EQ(inDeck, 52);
  EXPECT_EQ(F().HandFlag, 1);
  EXPECT_EQ(F().Scores[0], 0);
  EXPECT_EQ(F().SelectionDeals, 1);
  ASSERT_TRUE(
      RunUntil([] { return F().Phase == PhaseResolve && F().HandFlag == 4; }, 20000));
  std::set<int> seen;
  for (int r : {0, 1, 4, 5})
    for (int k = 0; k < 53; ++k)
      if (IsPlainCard(F().CardRows[r][k])) seen.insert(F().CardRows[r][k]);
  EXPECT_EQ(seen.size(), 52u);
  // At the end of its match the tour moves on and Forty-One leaves the next
  // game's set-up alone.
  ASSERT_TRUE(RunUntil([] { return F().GameNo != 44; }, 2000));
  EXPECT_EQ(F().GameNo, 45);
  EXPECT_EQ(F().Phase, PhaseSetUp);
  EXPECT_EQ(F().PhaseStep, PhaseFirstStep);
  EXPECT_EQ(F().SelectionDeals, 0);
}

TEST_F(FortyOneTest, ClicksCountOnlyOnTheHumansTurnWithoutAutoPlay) {
  Lay("3S", "3D", "5S", 1);
  Click(SlotX(0), 300);
  EXPECT_EQ(F().RowRaised[0][0], 0);
  f().Turn = 0;
  f().AutoPlayStep = 5;
  Press(SlotX(0), 300);
  EXPECT_EQ(F().RowRaised[0][0], 0);
  f().AutoPlayStep = 0;
  Press(SlotX(0), 300);
  EXPECT_EQ(F().RowRaised[0][0], 1);
}

}  // namespace
