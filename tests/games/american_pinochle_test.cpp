#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/two_player/pinochle_table.h"
#include "games/two_player/rules.h"
#include "games/two_player/two_player.h"
#include "kit/card_list.h"
#include "kit/host_fixture.h"
#include "kit/two_player_kit.h"

namespace {

// Hand slot i of the human, its visible strip.
constexpr int HandX(int i) { return 27 + 17 * i + 8; }
constexpr int HandY = 300;
constexpr TablePlace MeldButton{460, 357}, PassButton{530, 357};

class AmericanPinochleTest : public HostFixture {
 protected:
  AmericanPinochleTest() { Select(38); }

  // A hand in play: the trump turned, the hands and piles as given, the
  // first trick resolved or not, and the game at PhasePlay `step`.
  void Lay(const std::string& human, const std::string& computer, int step,
           const std::string& trump = "9H", bool firstTrickDone = true) {
    ASSERT_TRUE(DealToPlay(38));
    for (int r = 0; r <= 7; ++r)
      for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard, f().RowRaised[r][k] = 0;
    for (int c = 0; c < 53; ++c) f().SparePile[c] = 0;
    f().TablePile[0] = Card(trump);
    Put(0, human);
    Put(1, computer);
    f().SidePot = firstTrickDone ? 1 : 0;
    f().Scores[0] = f().Scores[1] = 0;
    f().Turn = 0;
    f().Phase = PhasePlay;
    f().PhaseStep = step;
  }
  void Put(int row, const std::string& cards, int from = 0) {
    const auto cs = CardList(cards);
    for (size_t k = 0; k < cs.size(); ++k) f().CardRows[row][from + k] = cs[k];
  }
  // Cards of a row, empty slots left out.
  std::vector<CardCode> Row(int row, int n) {
    std::vector<CardCode> out;
    for (int k = 0; k < n; ++k)
      if (F().CardRows[row][k] != NoCard) out.push_back(F().CardRows[row][k]);
    return out;
  }
  bool CaptionShown() { return *F().Image1 != *F().TableBackBuffer; }
  // Something written over the window at (x, y) that the back buffer lacks.
  bool CaptionAt(int x, int y, int w = 60) {
    return F().Image1->copy(x, y, w, 30) != F().TableBackBuffer->copy(x, y, w, 30);
  }
};

// The deal gives four cards at a time, the human first, and turns the next
// card for trumps; a hand that holds nothing but trumps and the ace of
// spades cannot lead to the first trick: it is shuffled and dealt again.
TEST_F(AmericanPinochleTest, AHandOfOnlyTrumpsAndTheAceOfSpadesIsDealtAgain) {
  Step();
  Click(300, 200);
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseDeal; }, 5));
  // Eleven hearts and the ace of spades for the human, the last heart turned.
  const auto hearts = CardList("9H 9H TH TH JH JH QH QH KH KH AH AH");
  const auto rest = CardList("9S 9S TS TS JS JS QS QS KS KS AS 9D 9D TD TD JD JD QD QD KD KD AD AD 9C");
  std::vector<CardCode> human(hearts.begin(), hearts.end() - 1);
  human.push_back(Card("AS"));
  std::vector<CardCode> deck;
  for (int k = 0; k < 6; ++k)
    for (int i = 0; i < 4; ++i) deck.push_back(k % 2 == 0 ? human[4 * (k / 2) + i] : rest[4 * (k / 2) + i]);
  deck.push_back(hearts.back());
  for (int i = 0; i < 53; ++i) f().Deck[i] = i < static_cast<int>(deck.size()) ? deck[i] : NoCard;
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhasePlay; }, 20));
  EXPECT_EQ(F().PhaseStep, PinochleRedeal);
  Step();
  EXPECT_TRUE(CaptionAt(30, 224, 150)) << "再シャッフル is not on the window";
  // Clear of the hand's cards.
  EXPECT_EQ(F().Image1->copy(20, 262, 300, 100), F().TableBackBuffer->copy(20, 262, 300, 100));
  EXPECT_EQ(F().Phase, PhaseSetUp);
  const int deals = F().SelectionDeals;
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhasePlay; }, 20));
  EXPECT_EQ(RowCount(0, 12), 12);
  EXPECT_EQ(F().SelectionDeals, deals) << "a deal dealt again is the same match";
}

TEST_F(AmericanPinochleTest, BeforeTheFirstTrickNoTrumpNorTheAceOfSpadesMayLead) {
  struct Case {
    const char* card;
    bool firstTrickDone, leads;
  } cases[] = {
      {"KH", false, false}, {"AS", false, false}, {"KS", false, true},
      {"KH", true, true},   {"AS", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.card << " first trick done " << c.firstTrickDone);
    Lay(std::string(c.card) + " 9C", "9D TD", PinochleLead, "9H", c.firstTrickDone);
    Click(HandX(0), HandY);
    EXPECT_EQ(F().CardRows[4][0], c.leads ? Card(c.card) : NoCard);
    EXPECT_EQ(F().PhaseStep, c.leads ? PinochleAnswer : PinochleLead);
    EXPECT_EQ(F().Turn, c.leads ? 1 : 0);
  }
}

TEST_F(AmericanPinochleTest, WhereCardsOverlapTheClickTakesTheCardOnTop) {
  Lay("9C TC JC", "9D TD", PinochleLead);
  Click(27 + 17 + 20, HandY);  // inside slots 1 and 2, on top slot 2
  EXPECT_EQ(F().CardRows[4][0], Card("JC"));
  EXPECT_EQ(F().CardRows[0][1], Card("TC"));
}

// The trick: the higher card of one suit, else the ace of spades, else a
// trump; otherwise nobody, and both cards go out of play.
TEST_F(AmericanPinochleTest, WhoTakesTheTrick) {
  struct Case {
    const char* human;
    const char* computer;
    int winner;  // -1: nobody
  } cases[] = {
      {"TC", "KC", 0},  {"KC", "TC", 1},  {"AC", "AC", -1}, {"9C", "9H", 1},
      {"AS", "9H", 0},  {"9H", "AS", 1},  {"AS", "AS", -1}, {"KS", "AS", 1},
      {"9C", "KD", -1}, {"JH", "QH", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.human << " against " << c.computer);
    Lay("9D 9D", "TD TD", PinochleTrick);
    f().CardRows[4][0] = Card(c.human);
    f().CardRows[4][1] = Card(c.computer);
    Step();
    if (c.winner < 0) {
      EXPECT_EQ(F().PhaseStep, PinochleNoWinner);
      Step();
      EXPECT_TRUE(CaptionShown()) << "no Draw on the window";
      EXPECT_EQ(F().PhaseStep, PinochleEndTrick);
      Step();
      EXPECT_EQ(F().Phase, PhaseResolve);
      EXPECT_EQ(F().CardRows[4][0], NoCard);
      EXPECT_EQ(F().CardRows[4][1], NoCard);
      EXPECT_TRUE(Row(2, 52).empty() && Row(3, 52).empty());
    } else {
      EXPECT_EQ(F().PhaseStep, PinochleWin);
      EXPECT_EQ(F().Turn, c.winner);
      Step();  // "Win" beside the side that took the trick
      EXPECT_EQ(CaptionAt(30, 224), c.winner == 0);
      EXPECT_EQ(CaptionAt(30, 114), c.winner == 1);
    }
    EXPECT_EQ(F().SidePot, 1);
  }
}

// The computer keeps the cards of its melds and plays its lowest other card;
// before the first trick it holds back its trumps and the ace of spades.
TEST_F(AmericanPinochleTest, TheComputerPlaysItsLowestCardOutsideItsMelds) {
  struct Case {
    const char* hand;
    bool firstTrickDone;
    const char* plays;
  } cases[] = {
      {"KS KH KD KC 9S TD", true, "9S"},
      {"9H 9H KS KH KD KC TD", false, "TD"},
      {"9H AS KS KH KD KC", false, "KS"},  // only meld cards are left to lead
      {"KS KH KD KC", true, "KH"},         // all kept: the first trump
      {"JS JH JD AC", true, "AC"},         // three jacks wait for the fourth
      {"KS KH KD KC 9H QS", true, "9H"},   // 9H is no meld card: the lowest
      {"QH QH KH KH 9C", true, "9C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    Lay("9D", c.hand, PinochleLead, "9H", c.firstTrickDone);
    ASSERT_EQ(PinochleChooseCard(1), 1);
    EXPECT_EQ(F().CardRows[4][1], Card(c.plays));
    for (int k = 0; k < 12; ++k) EXPECT_EQ(F().RowRaised[1][k], 0) << "marks left on slot " << k;
  }
}

// The human wins a trick: the best meld is proposed raised, MELD lays it in
// the first group of five and counts the total again.
TEST_F(AmericanPinochleTest, TheHumanLaysTheProposedMeld) {
  Lay("AS AH AD 9C 9C", "KD TD", PinochleTrick);
  f().CardRows[4][0] = Card("AC");
  f().CardRows[4][1] = Card("KC");
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == PinochleMeld; }, 10));
  // The four aces, one of them from the trick.
  EXPECT_EQ(F().RowRaised[0][0] + F().RowRaised[0][1] + F().RowRaised[0][2], 3);
  EXPECT_EQ(F().RowRaised[4][0], 1);
  Click(MeldButton.x, MeldButton.y);
  ASSERT_EQ(F().PhaseStep, PinochleMeldAccepted);
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 10));
  EXPECT_EQ(Row(2, 5), CardList("AS AH AD AC"));
  EXPECT_EQ(Row(0, 12), CardList("9C 9C"));
  EXPECT_EQ(F().Scores[0], 100);
  EXPECT_EQ(F().CardRows[4][1], NoCard) << "the computer's card goes out with the trick";
  EXPECT_EQ(F().SparePile[Card("AS")], 1);
  EXPECT_EQ(F().SparePile[Card("KC")], 1);
}

// MELD takes the raised cards only when they make exactly one complete meld;
// otherwise the selection is dropped and the human may choose again or pass.
TEST_F(AmericanPinochleTest, MeldAcceptsExactlyOneMeld) {
  struct Case {
    const char* name;
    std::vector<int> handSlots;
    bool accepted;
  } cases[] = {
      {"four kings", {0, 1, 2, 3}, true},
      {"four kings and a stray nine", {0, 1, 2, 3, 8}, false},
      {"four kings and four queens", {0, 1, 2, 3, 4, 5, 6, 7}, false},
      {"three kings", {0, 1, 2}, false},
      {"the queen and king of trumps, once each", {1, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay("KS KH KD KC QS QH QD QC 9C", "9D", PinochleMeld);
    f().CardRows[4][0] = Card("TC");
    f().CardRows[4][1] = Card("9S");
    for (int s : c.handSlots) Click(HandX(s), HandY);
    for (int s : c.handSlots) ASSERT_EQ(F().RowRaised[0][s], 1);
    Click(MeldButton.x, MeldButton.y);
    EXPECT_EQ(F().PhaseStep, c.accepted ? PinochleMeldAccepted : PinochleMeld);
    int raised = 0;
    for (int k = 0; k < 12; ++k) raised += F().RowRaised[0][k];
    EXPECT_EQ(raised, c.accepted ? 4 : 0);
    EXPECT_EQ(Row(0, 12).size(), 9u) << "the hand is as it was";
    EXPECT_EQ(Row(4, 2).size(), 2u);
  }
  Click(PassButton.x, PassButton.y);
  EXPECT_EQ(F().PhaseStep, PinochleEndTrick);
}

// A meld may take cards of a meld already laid: that meld's group is given
// up whole, what the new meld does not take goes out of play, and the total
// is counted again from what lies on the table.
TEST_F(AmericanPinochleTest, AMeldFromTheLaidPileGivesUpItsGroup) {
  Lay("KH KD KC 9C", "9D", PinochleMeld, "9C");
  Put(2, "QS QS KS KS", 0);  // a double marriage in spades: 2 x 20
  Put(2, "AS AH AD AC", 5);
  f().Scores[0] = 140;
  f().CardRows[4][0] = Card("TD");
  f().CardRows[4][1] = Card("TS");
  for (int s : {0, 1, 2}) Click(HandX(s), HandY);
  Click(290 + 11 * 2 + 5, 228 + 10);  // the first KS laid
  Click(MeldButton.x, MeldButton.y);
  ASSERT_EQ(F().PhaseStep, PinochleMeldAccepted);
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 10));
  // The double marriage's group, given up, is the first free one.
  EXPECT_EQ(Row(2, 5), CardList("KH KD KC KS"));
  EXPECT_EQ(Row(2, 52), CardList("KH KD KC KS AS AH AD AC"));
  EXPECT_EQ(F().Scores[0], 180);
}

// With all ten groups of five in use a further meld has nowhere to go: it
// scores nothing new, and its cards stay in the hand instead of vanishing.
TEST_F(AmericanPinochleTest, WithAllTenGroupsInUseTheMeldStaysInTheHand) {
  Lay("KS KH KD KC 9C", "9D", PinochleMeld);
  // More copies than a deck holds, but only the rescoring reads them.
  for (int g = 0; g < 10; ++g) Put(2, "QS QS KS KS", 5 * g);
  f().Scores[0] = 200;
  f().CardRows[4][0] = Card("TD");
  f().CardRows[4][1] = Card("TS");
  for (int s : {0, 1, 2, 3}) Click(HandX(s), HandY);
  Click(MeldButton.x, MeldButton.y);
  ASSERT_EQ(F().PhaseStep, PinochleMeldAccepted);
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 10));
  EXPECT_EQ(Row(0, 12), CardList("KS KH KD KC 9C"));
  for (int k = 0; k < 12; ++k) EXPECT_EQ(F().RowRaised[0][k], 0);
  EXPECT_EQ(Row(2, 52).size(), 40u);
  EXPECT_EQ(F().Scores[0], 200);
  EXPECT_EQ(F().CardRows[4][0], NoCard);
}

TEST_F(AmericanPinochleTest, AClickCutsTheWaitAfterATrickWithNothingToMeld) {
  Lay("9C TD", "9D", PinochleTrick);
  f().CardRows[4][0] = Card("AC");
  f().CardRows[4][1] = Card("TC");
  ASSERT_TRUE(RunUntil([&] { return F().PhaseStep == PinochleWait; }, 10));
  Click(10, 10);
  EXPECT_EQ(F().PhaseStep, PinochleEndTrick);
}

// The computer wins and melds by itself; the human leads the next trick.
TEST_F(AmericanPinochleTest, TheComputerMeldsAfterItsTrickAndTheHumanLeadsAgain) {
  Lay("9C TC", "QH QH KH KH 9D", PinochleTrick);
  f().CardRows[4][0] = Card("9S");
  f().CardRows[4][1] = Card("TS");
  for (int i = 0; i < 10; ++i) f().Deck[i] = Card(i % 2 ? "JC" : "JD");
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 20));
  EXPECT_EQ(Row(3, 5), CardList("QH QH KH KH"));
  EXPECT_EQ(F().Scores[1], 40);
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhasePlay; }, 5));
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(Row(0, 12).size(), 3u);
  EXPECT_EQ(Row(1, 12).size(), 2u);
}

// The match ends when a hand runs out after the stock; a tie is lost.
TEST_F(AmericanPinochleTest, TheMeldTotalsDecideAndATieIsLost) {
  for (int human : {60, 40}) {
    SCOPED_TRACE(human);
    Lay("", "9D", PinochleEndTrick);
    for (int i = 0; i < 53; ++i) f().Deck[i] = NoCard;
    f().CardRows[4][0] = Card("9C");
    f().CardRows[4][1] = Card("TD");
    f().Scores[0] = human;
    f().Scores[1] = 40;
    const int coins = F().Coin;
    ASSERT_TRUE(RunUntil([&] { return F().Phase >= PhaseWon; }, 10));
    EXPECT_EQ(F().Phase, human > 40 ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (human > 40 ? 1 : 0));
  }
}

TEST_F(AmericanPinochleTest, ClicksCountOnlyOnTheHumansTurnWithoutAutoPlay) {
  Lay("9C TC", "9D TD", PinochleLead);
  f().Turn = 1;
  Press(HandX(0), HandY);
  EXPECT_EQ(F().CardRows[4][0], NoCard);
  f().Turn = 0;
  f().AutoPlayStep = 5;
  Press(HandX(0), HandY);
  EXPECT_EQ(F().CardRows[4][0], NoCard);
  f().AutoPlayStep = 0;
  Press(HandX(0), HandY);
  EXPECT_EQ(F().CardRows[4][0], Card("9C"));
}

}  // namespace
