#include <gtest/gtest.h>

#include <QImage>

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

constexpr int HandX(int i) { return 27 + 17 * i + 8; }
constexpr int HandY = 300;
constexpr TablePlace MeldButton{460, 357};

class JassTest : public HostFixture {
 protected:
  JassTest() { Select(43); }

  // A deal in play with hearts for trumps, `stock` cards left to draw, and
  // the game at PhasePlay `step` with `turn` to act.
  void Lay(const std::string& human, const std::string& computer, int step, int turn,
           int stock = 10) {
    ASSERT_TRUE(DealToPlay(43));
    for (int r = 0; r <= 7; ++r)
      for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard, f().RowRaised[r][k] = 0;
    for (int c = 0; c < 53; ++c) f().SparePile[c] = 0, f().Deck[c] = NoCard;
    for (int i = 0; i < stock; ++i) f().Deck[i] = Card(i % 2 ? "6C" : "7C");
    f().TablePile[0] = Card("6H");
    Put(0, human);
    Put(1, computer);
    f().Scores[0] = f().Scores[1] = 0;
    f().Turn = turn;
    f().Phase = PhasePlay;
    f().PhaseStep = step;
  }
  void Put(int row, const std::string& cards) {
    const auto cs = CardList(cards);
    for (size_t k = 0; k < cs.size(); ++k) f().CardRows[row][k] = cs[k];
  }
  std::vector<CardCode> Row(int row, int n) {
    std::vector<CardCode> out;
    for (int k = 0; k < n; ++k)
      if (F().CardRows[row][k] != NoCard) out.push_back(F().CardRows[row][k]);
    return out;
  }
  // Something written over the window at (x, y) that the back buffer lacks.
  bool CaptionAt(int x, int y) {
    return F().Image1->copy(x, y, 60, 30) != F().TableBackBuffer->copy(x, y, 60, 30);
  }
};

TEST_F(JassTest, TheMeldFinder) {
  struct Case {
    const char* hand;
    int type;
    const char* out;  // cards already out of play
    int result;
    const char* start;  // the sequence's lowest card
  } cases[] = {
      {"QH KH", 0, "", 2, ""},
      {"QH 6S", 0, "", 1, ""},
      {"QH 6S", 0, "KH", 0, ""},
      {"QS KS", 0, "", 0, ""},  // not trumps
      {"6S 7S 8S", 1, "", 2, "6S"},
      {"6S 8S", 1, "", 1, "6S"},
      {"6S 8S", 1, "7S", 0, ""},
      // A dead card closes its lowest rank for the suits after it too.
      {"6D 8D 6C 7C", 1, "7D", 0, ""},
      {"6H 7H 6D 8D", 1, "7D", 1, "6H"},
      {"QD KD AD", 1, "", 2, "QD"},
      {"9C TC JC QC", 2, "", 2, "9C"},
      {"TD JD QD KD AD", 3, "", 2, "TD"},
      {"TD JD QD KD", 3, "", 1, "TD"},
      {"QS QH QD QC", 4, "", 2, ""},
      {"KS KH KD", 5, "", 1, ""},
      {"KS KH KD", 5, "KC", 0, ""},
      {"AS AH", 6, "", 0, ""},
      {"JS JH JD JC", 7, "", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hand << " type " << c.type << " out " << c.out);
    Lay("", c.hand, PinochleLead, 1);
    for (CardCode out : CardList(c.out)) f().SparePile[out] = 1;
    int start = 0;
    EXPECT_EQ(JassFindMeld(1, c.type, start), c.result);
    if (*c.start) {
      EXPECT_EQ(start, Card(c.start));
    }
  }
}

TEST_F(JassTest, NoMeldOnceTheStockCannotGiveBothSidesACard) {
  Lay("", "QH KH", PinochleLead, 1, 1);
  int start = 0;
  EXPECT_EQ(JassFindMeld(1, 0, start), 0);
  // A trick won with a meld in hand then gives only the short wait.
  Lay("AS QH KH", "6S 7D", PinochleTrick, 0, 1);
  f().CardRows[4][0] = Card("AS");
  f().CardRows[4][1] = Card("6S");
  f().CardRows[0][0] = NoCard;
  ASSERT_TRUE(
      RunUntil([&] { return F().PhaseStep != PinochleTrick && F().PhaseStep != PinochleWin; }, 5));
  EXPECT_EQ(F().PhaseStep, PinochleWait);
}

// Same suit: the higher order, the human's card only when strictly higher;
// a trump over a plain card; two plain suits: the leader. Both cards score
// for the winner and go to its row, the human's first.
TEST_F(JassTest, TheTrickAndItsPoints) {
  struct Case {
    int leader;
    const char* human;
    const char* computer;
    int winner, points;
  } cases[] = {
      {1, "AS", "KS", 0, 15}, {1, "9H", "AH", 0, 25}, {0, "TH", "6H", 0, 0},
      {0, "JS", "6H", 1, 2},  {1, "AS", "6D", 1, 11}, {0, "6D", "AS", 0, 11},
      {1, "JH", "9H", 0, 34}, {0, "TS", "JS", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.human << " against " << c.computer);
    Lay("7D", "7S", PinochleTrick, c.leader);
    f().CardRows[4][0] = Card(c.human);
    f().CardRows[4][1] = Card(c.computer);
    Step();
    EXPECT_EQ(F().Turn, c.winner);
    EXPECT_EQ(F().Scores[c.winner], c.points);
    EXPECT_EQ(F().Scores[1 - c.winner], 0);
    EXPECT_EQ(Row(2 + c.winner, 52), CardList(std::string(c.human) + " " + c.computer));
    EXPECT_EQ(Row(4, 2).size(), 0u);
    EXPECT_EQ(F().SparePile[Card(c.human)], 1);
    EXPECT_EQ(F().PhaseStep, PinochleWin);
    Step();  // "Win" beside the side that took the trick
    EXPECT_EQ(CaptionAt(30, 224), c.winner == 0);
    EXPECT_EQ(CaptionAt(30, 114), c.winner == 1);
  }
}

TEST_F(JassTest, TheHumanMustFollowSuitWhenHeCan) {
  struct Case {
    const char* hand;
    int slot;
    bool played;
  } cases[] = {
      {"6S 6H", 1, false}, {"6S 6H", 0, true}, {"6D 6H", 1, true}, {"6D 6C", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hand << " slot " << c.slot);
    Lay(c.hand, "7D", PinochleAnswer, 0);
    f().CardRows[4][1] = Card("KS");
    Click(HandX(c.slot), HandY);
    EXPECT_EQ(F().PhaseStep, c.played ? PinochleTrick : PinochleAnswer);
    EXPECT_EQ(F().CardRows[4][0], c.played ? CardList(c.hand)[c.slot] : NoCard);
  }
}

TEST_F(JassTest, TheComputerFollows) {
  struct Case {
    const char* led;
    const char* hand;
    const char* plays;
  } cases[] = {
      {"KS", "6S AS 6H", "AS"},     // the cheapest card that beats it
      {"AS", "KS 6S 6H", "6S"},     // else the cheapest of the suit
      {"6H", "9H TH 6S", "TH"},     // in trumps the ten is below the nine
      {"KS", "6D 7C", "7C"},        // no spade: the highest card, first in slot order
      {"KS", "6D JH AC", "JH"},     // no spade: the jack of trumps first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.led << " led, holding " << c.hand);
    Lay("6C", c.hand, PinochleAnswer, 1);
    f().CardRows[4][0] = Card(c.led);
    ASSERT_EQ(JassChooseFollow(1), 1);
    EXPECT_EQ(F().CardRows[4][1], Card(c.plays));
  }
}

// The computer lays its best meld: only that meld scores, and its cards
// leave the hand for the winner's row after the trick's cards.
TEST_F(JassTest, AMeldLaidScoresOnceAndLeavesTheHand) {
  Lay("6D", "QH KH 7S 8S 9S TS JS 6C", PinochleMeld, 1);
  Put(3, "AD 6D");
  ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 10));
  EXPECT_EQ(F().Scores[1], 100);
  EXPECT_EQ(Row(3, 52), CardList("AD 6D 7S 8S 9S TS JS"));
  EXPECT_EQ(F().SparePile[Card("9S")], 1);
  EXPECT_EQ(Row(7, 52).size(), 0u) << "the hand saved while scoring is not left behind";
}

TEST_F(JassTest, TheHumansMeldMustBeExactlyOneMeld) {
  struct Case {
    std::vector<int> picks;
    bool accepted;
    int points;
  } cases[] = {
      {{0, 1, 2, 3}, true, 50},  // four in sequence, not three
      {{0, 1, 2}, true, 20},
      {{0, 1, 2, 3, 5}, false, 0},  // and a stray card
      {{4, 5}, true, 20},           // the trump marriage
      {{0, 1}, false, 0},
  };
  for (const Case& c : cases) {
    Lay("7S 8S 9S TS QH KH", "6D", PinochleMeld, 0);
    for (int s : c.picks) Click(HandX(s), HandY);
    Click(MeldButton.x, MeldButton.y);
    EXPECT_EQ(F().PhaseStep, c.accepted ? PinochleMeldAccepted : PinochleMeld);
    if (!c.accepted) continue;
    ASSERT_TRUE(RunUntil([&] { return F().Phase == PhaseResolve; }, 10));
    EXPECT_EQ(F().Scores[0], c.points);
    EXPECT_EQ(Row(2, 52).size(), c.picks.size());
  }
}

// The match is decided at the end of a deal, once a score is above 1000;
// equal scores lose.
TEST_F(JassTest, AMatchEndsOnlyAbove1000) {
  struct Case {
    int human, computer, phase;
  } cases[] = {
      {1000, 990, PhaseWaitStart},
      {1001, 990, PhaseWon},
      {1001, 1001, PhaseLost},
      {990, 1010, PhaseLost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.human << " to " << c.computer);
    Lay("", "6D", PinochleEndTrick, 0, 0);
    f().Scores[0] = c.human;
    f().Scores[1] = c.computer;
    const int coins = F().Coin;
    ASSERT_TRUE(RunUntil([&] { return F().Phase != PhasePlay && F().Phase != PhaseResolve; }, 10));
    EXPECT_EQ(F().Phase, c.phase);
    EXPECT_EQ(F().Coin, coins + (c.phase == PhaseWon ? 1 : 0));
    if (c.phase == PhaseWaitStart) {
      Click(300, 200);  // the next deal, the scores kept
      ASSERT_TRUE(RunUntil([&] { return F().Phase == PhasePlay; }, 40));
      EXPECT_EQ(F().Scores[0], 1000);
      EXPECT_EQ(RowCount(0, 9), 9);
      EXPECT_EQ(F().Turn, 1) << "the computer leads each deal";
    }
  }
}

}  // namespace
