// Usunoro (game 54): the passing, the grabs of the tokens with no turn
// order, "Miss !", the penalty strip and the match to seven points.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"
#include "games/four_player/usunoro.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr int J = RankJack, Q = RankQueen, K = RankKing, A = RankAce;

std::vector<int> FourOf(int rank) {
  return {MakeCard(S, rank), MakeCard(H, rank), MakeCard(D, rank), MakeCard(C, rank)};
}

// Token t's button, and slot j of the human's row.
int TokenX() { return 110; }
int TokenY(int t) { return 58 + 80 * t; }
int SlotX(int j) { return 176 + 55 * j; }
constexpr int SlotY = 283;

bool TokenTaken(int t) { return F().RowFaceUp[4][t] != 0; }
bool HoldsToken(int seat) { return F().RowRaised[4][seat] != 0; }

// "Miss !" is written on the window, not into the back buffer.
bool MissShowing() {
  return F().Image1->copy(380, 250, 200, 70) != F().TableBackBuffer->copy(380, 250, 200, 70);
}

class UsunoroTest : public HostFixture {
 protected:
  // A dealt hand replaced by these four hands, in PhasePlay at `step`.
  void SetHands(const std::vector<std::vector<int>>& hands, int step = StepGrabCheck) {
    ASSERT_TRUE(DealToPlay(54));
    FourPlayerEmptyRows();
    for (int seat = 0; seat < 4; ++seat)
      std::copy(hands[seat].begin(), hands[seat].end(), F().CardRows[seat]);
    F().Phase = PhasePlay;
    F().PhaseStep = step;
  }
  // The sixteen cards dealt so that no seat holds four of a kind.
  void Mixed(int step = StepGrabCheck) {
    SetHands({{MakeCard(S, J), MakeCard(S, Q), MakeCard(S, K), MakeCard(S, A)},
              {MakeCard(H, J), MakeCard(H, Q), MakeCard(H, K), MakeCard(H, A)},
              {MakeCard(D, J), MakeCard(D, Q), MakeCard(D, K), MakeCard(D, A)},
              {MakeCard(C, J), MakeCard(C, Q), MakeCard(C, K), MakeCard(C, A)}},
             step);
  }
};

TEST_F(UsunoroTest, DealsFourOfTheSixteenCardsToEachSeat) {
  ASSERT_TRUE(DealToPlay(54));
  std::vector<int> all;
  for (int seat = 0; seat < 4; ++seat) {
    for (int s = 0; s < 53; ++s) {
      const int32_t c = F().CardRows[seat][s];
      if (s < 4) {
        ASSERT_NE(c, NoCard);
        EXPECT_GE(CardRank(c), J);
        all.push_back(c);
      } else {
        EXPECT_EQ(c, NoCard);
      }
    }
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
  EXPECT_EQ(F().Deck[0], NoCard);
  for (int t = 0; t < 3; ++t) EXPECT_FALSE(TokenTaken(t));
}

// The human's grab before anyone holds four of a kind: "Miss !" and the
// penalty point, whatever the others hold.
TEST_F(UsunoroTest, AnEarlyGrabIsAMissAndThePenaltyPoint) {
  for (int step : {StepGrabCheck, StepHumanPass}) {
    SCOPED_TRACE(step);
    // Seat 1 holds four kings but has not grabbed yet.
    SetHands({{MakeCard(S, J), MakeCard(H, J), MakeCard(S, Q), MakeCard(H, Q)}, FourOf(K),
              {MakeCard(D, J), MakeCard(C, J), MakeCard(D, Q), MakeCard(C, Q)}, FourOf(A)},
             step);
    F().CardRows[3][0] = MakeCard(S, J);  // no longer four of a kind
    F().Scores[1] = 2;
    F().Image1MouseDown(TokenX(), TokenY(2));
    EXPECT_EQ(F().PhaseStep, StepMiss);
    EXPECT_TRUE(TokenTaken(2));
    StepGame();
    EXPECT_TRUE(MissShowing());
    EXPECT_EQ(F().PhaseStep, StepPenalty);
    for (int seat = 0; seat < 3; ++seat) EXPECT_TRUE(HoldsToken(seat)) << seat;
    EXPECT_FALSE(HoldsToken(3));
    StepGame();
    const int32_t expected[4] = {0, 2, 0, 1};
    EXPECT_TRUE(std::equal(expected, expected + 4, F().Scores));
    EXPECT_EQ(F().Phase, PhaseWaitStart);
  }
}

TEST_F(UsunoroTest, TheHumansFourOfAKindTakesTheClickedToken) {
  SetHands({{MakeCard(S, J), MakeCard(H, J), MakeCard(S, Q), MakeCard(H, Q)},
            {MakeCard(D, J), MakeCard(C, J), MakeCard(D, Q), MakeCard(C, Q)},
            {MakeCard(S, K), MakeCard(H, K), MakeCard(D, K), MakeCard(C, K)}, FourOf(A)},
           StepHumanPass);
  // Seat 2 holds four kings too: it is not its turn to grab until the check.
  F().Image1MouseDown(TokenX(), TokenY(1));
  EXPECT_TRUE(TokenTaken(1));
  EXPECT_TRUE(HoldsToken(3));
  EXPECT_EQ(F().PhaseStep, StepGrabCheck);
  // At the next check the first two computer seats of its order grab the
  // two tokens left; the third is left without.
  StepGame();
  EXPECT_TRUE(HoldsToken(0) + HoldsToken(1) + HoldsToken(2) == 2);
  EXPECT_EQ(F().PhaseStep, StepShowHands);
  StepGame();
  StepGame();
  int penalties = 0;
  for (int seat = 0; seat < 4; ++seat) penalties += F().Scores[seat];
  EXPECT_EQ(penalties, 1);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(F().Scores[seat], HoldsToken(seat) ? 0 : 1);
}

// Once a token is taken, any grab takes a free one; a click on a token that
// is already taken does nothing.
TEST_F(UsunoroTest, AClickOnATakenTokenDoesNothing) {
  Mixed(StepGrabCheck);
  F().RowFaceUp[4][0] = 1;
  F().RowRaised[4][0] = 1;
  F().Image1MouseDown(TokenX(), TokenY(0));
  EXPECT_FALSE(HoldsToken(3));
  EXPECT_EQ(F().PhaseStep, StepGrabCheck);
  F().Image1MouseDown(TokenX(), TokenY(2));
  EXPECT_TRUE(HoldsToken(3));
  EXPECT_TRUE(TokenTaken(2));
  EXPECT_FALSE(TokenTaken(1));
  // Holding one, the human grabs no second.
  F().Image1MouseDown(TokenX(), TokenY(1));
  EXPECT_FALSE(TokenTaken(1));
}

TEST_F(UsunoroTest, ComputersGrabByTheirOwnRules) {
  Mixed(StepGrabCheck);
  EXPECT_EQ(UsunoroTryGrab(1), 0) << "no four of a kind and no token taken";
  std::copy_n(FourOf(Q).begin(), 4, F().CardRows[1]);
  EXPECT_EQ(UsunoroTryGrab(1), 1);
  EXPECT_TRUE(TokenTaken(1)) << "a computer seat takes its own token";
  EXPECT_EQ(UsunoroTryGrab(1), 0) << "one token a seat";
  EXPECT_EQ(UsunoroTryGrab(3), 1);
  EXPECT_TRUE(TokenTaken(0)) << "the human takes the first free token";
  EXPECT_EQ(UsunoroTryGrab(0), 1);
  EXPECT_TRUE(TokenTaken(2)) << "seat 0's own token is taken: the first free one";
  EXPECT_EQ(UsunoroTryGrab(2), 0) << "no token left";
}

// A computer's four of a kind is grabbed at the next check; the seats after
// it in that check's order follow at once, the others at the check after.
// The human, off auto-play, is too slow and takes the point.
TEST_F(UsunoroTest, TheSlowHumanTakesThePenaltyPoint) {
  SetHands({{MakeCard(S, J), MakeCard(H, J), MakeCard(S, Q), MakeCard(H, Q)}, FourOf(K),
            {MakeCard(D, J), MakeCard(C, J), MakeCard(D, Q), MakeCard(C, Q)}, FourOf(A)});
  F().CardRows[3][0] = MakeCard(S, J);
  F().CardRows[0][0] = MakeCard(S, A);
  StepGame();
  EXPECT_TRUE(HoldsToken(1));
  for (int i = 0; i < 3 && F().PhaseStep == StepGrabCheck; ++i) StepGame();
  EXPECT_EQ(F().PhaseStep, StepShowHands);
  EXPECT_TRUE(HoldsToken(0) && HoldsToken(2));
  StepGame();
  StepGame();
  EXPECT_EQ(F().Scores[3], 1);
  EXPECT_EQ(F().Scores[0] + F().Scores[1] + F().Scores[2], 0);
}

TEST_F(UsunoroTest, TheHumanPassesAClickedCardAndEverySeatPassesOn) {
  Mixed(StepHumanPass);
  const std::vector<int> before(F().CardRows[3], F().CardRows[3] + 4);
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepHumanPass) << "it waits for the human's card";
  F().Image1MouseDown(SlotX(2), SlotY);
  EXPECT_EQ(F().CardRows[3][4], before[2]);
  EXPECT_EQ(F().CardRows[3][2], NoCard);
  EXPECT_EQ(F().PhaseStep, StepPass);
  F().Image1MouseDown(SlotX(1), SlotY);  // a second card is not taken
  EXPECT_EQ(F().CardRows[3][1], before[1]);
  StepGame();
  EXPECT_NE(std::find(F().CardRows[0], F().CardRows[0] + 4, before[2]), F().CardRows[0] + 4)
      << "the human passes to seat 0";
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(CardsIn(F().CardRows[seat], 4), 4) << seat;
    EXPECT_EQ(F().CardRows[seat][4], NoCard);
  }
  EXPECT_EQ(CardsIn(F().CardRows[3], 4), 4);
  EXPECT_EQ(F().PhaseStep, StepGrabCheck);
}

TEST(UsunoroRules, ChoosePassLetsARankHeldOnceGoFirst) {
  HeadlessHost host(54);
  struct Case {
    std::vector<int> hand;
    std::vector<int> passable;  // slots that may be passed
  } cases[] = {
      {{MakeCard(S, J), MakeCard(H, J), MakeCard(D, J), MakeCard(S, A)}, {3}},
      {{MakeCard(S, J), MakeCard(S, K), MakeCard(H, J), MakeCard(S, A)}, {1, 3}},
      {{MakeCard(S, J), MakeCard(H, J), MakeCard(S, K), MakeCard(H, K)}, {0, 1, 2, 3}},
      {FourOf(Q), {0}},
  };
  for (const auto& c : cases) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      RandomSeed(seed);
      std::fill(F().CardRows[2], F().CardRows[2] + 53, NoCard);
      std::copy(c.hand.begin(), c.hand.end(), F().CardRows[2]);
      UsunoroChoosePass(2);
      const auto gap = std::find(F().CardRows[2], F().CardRows[2] + 4, NoCard) - F().CardRows[2];
      ASSERT_LT(gap, 4);
      EXPECT_NE(std::find(c.passable.begin(), c.passable.end(), gap), c.passable.end())
          << "slot " << gap << " passed";
      EXPECT_EQ(F().CardRows[2][4], c.hand[gap]);
    }
  }
}

TEST_F(UsunoroTest, SevenPointsEndTheMatchAndTheFewestWin) {
  struct Case {
    int32_t scores[4];  // before the last point, which seat 0 takes
    bool won;
    int rival;
  } cases[] = {
      {{6, 3, 2, 1}, true, -1},
      {{6, 3, 1, 1}, false, 2},  // the human ties for the fewest
      {{6, 1, 1, 4}, false, 2},  // seats 1 and 2 tie: seat 2
      {{6, 0, 3, 2}, false, 1},
  };
  for (const auto& c : cases) {
    Mixed(StepPenalty);
    std::copy(c.scores, c.scores + 4, F().Scores);
    for (int seat = 1; seat < 4; ++seat) F().RowRaised[4][seat] = 1;
    const int coins = F().Coin;
    StepGame();
    EXPECT_EQ(F().Scores[0], 7);
    EXPECT_EQ(F().PhaseStep, StepMatchEnd);
    StepGame();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (c.won ? 1 : 0));
    if (!c.won) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
  }
}

// The strip is the first n letters of the glyph sheet's, copied as they are.
TEST_F(UsunoroTest, ThePenaltyStripCopiesTheGlyphSheetsLetters) {
  QImage& glyphs = *F().GlyphSheet;
  glyphs = glyphs.convertToFormat(F().TableBackBuffer->format());
  for (int x = 80; x < 185; ++x)
    for (int y = 26; y < 45; ++y) glyphs.setPixel(x, y, qRgb(x, y, 7 * x % 256));
  RedrawTable();
  const QImage table = F().TableBackBuffer->copy();
  DrawPenaltyStrip(3, 10, 320);
  EXPECT_EQ(F().TableBackBuffer->copy(10, 320, 45, 19), glyphs.copy(80, 26, 45, 19));
  EXPECT_EQ(F().TableBackBuffer->copy(55, 320, 40, 19), table.copy(55, 320, 40, 19));
  DrawPenaltyStrip(0, 10, 150);
  EXPECT_EQ(F().TableBackBuffer->copy(10, 150, 120, 19), table.copy(10, 150, 120, 19));
}

}  // namespace
