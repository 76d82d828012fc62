// Chicken Run (game 84): the deal of one suit a seat, the scoring of a
// trick, four twos, the human's card and the end of the match.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/chicken_run.h"
#include "games/four_player/four_player.h"
#include "games/four_player/table_games.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

int Hand(int seat) { return CardsIn(F().CardRows[seat], 53); }

// Points written onto the window in one colour in a seat's caption place.
int CaptionPixels(int seat, QRgb colour) {
  int n = 0;
  for (int y = 44 + 80 * seat; y < 44 + 80 * seat + 40; ++y)
    for (int x = 228; x < 300; ++x) n += F().Image1->pixel(x, y) == colour ? 1 : 0;
  return n;
}
constexpr QRgb kRed = 0xFFFF0000u, kYellow = 0xFFFFFF00u;

class ChickenRunTest : public HostFixture {
 protected:
  // A dealt match with these four cards on the table, about to be scored.
  void Trick(const int (&ranks)[4]) {
    ASSERT_TRUE(DealToPlay(84));
    for (int seat = 0; seat < 4; ++seat) {
      F().CardRows[seat][ranks[seat]] = NoCard;
      F().CardRows[4][seat] = MakeCard(seat, ranks[seat]);
      F().HandTallies[seat] = 10;
    }
    F().PhaseStep = StepScore;
  }
};

TEST_F(ChickenRunTest, EachSeatIsDealtItsOwnSuitFromTheStock) {
  ASSERT_TRUE(DealToPlay(84));
  EXPECT_EQ(CardsIn(F().Deck, 52), 0) << "the stock is used up by the deal";
  for (int seat = 0; seat < 4; ++seat) {
    for (int r = 0; r < 13; ++r) {
      EXPECT_EQ(F().CardRows[seat][r], MakeCard(seat, r));
      EXPECT_EQ(F().RowFaceUp[seat][r], seat == 3 ? 1 : 0);
    }
    EXPECT_EQ(F().CardRows[4][seat], NoCard);
  }
}

// The stock shrinks as the hands fill, and no card is ever in both.
TEST_F(ChickenRunTest, TheStockShrinksCardByCardDuringTheDeal) {
  Select(84);
  StepGame();
  Click(300, 200);
  StepGame();
  ASSERT_EQ(F().Phase, PhaseDeal);
  const KitGame kit = OwnTablesKit(84);
  for (int k = 0; k < 52; ++k) {
    StepGame();
    ASSERT_EQ(CardsIn(F().Deck, 52), 51 - k);
    ASSERT_EQ(F().CardRows[k % 4][k / 4], MakeCard(k % 4, k / 4));
    ASSERT_EQ(PlacesFault(kit), "") << "after card " << k;
  }
}

TEST_F(ChickenRunTest, ScoresTheLowestTheHighestAndTheSecondHighest) {
  struct Case {
    int ranks[4];
    int points[4];
  } cases[] = {
      // Four ranks: the third-highest scores nothing.
      {{RankTwo, RankFive, RankNine, RankKing}, {-1, 0, 2, -1}},
      {{RankAce, RankQueen, RankTwo, RankJack}, {-1, 2, -1, 0}},
      // A pair scores alike: lowest, second-highest, highest.
      {{RankThree, RankThree, RankSeven, RankNine}, {-1, -1, 2, -1}},
      {{RankThree, RankSeven, RankSeven, RankNine}, {-1, 2, 2, -1}},
      {{RankNine, RankThree, RankSeven, RankNine}, {-1, -1, 2, -1}},
      // Fewer than three ranks: nobody scores.
      {{RankFive, RankNine, RankFive, RankNine}, {0, 0, 0, 0}},
      {{RankEight, RankEight, RankEight, RankEight}, {0, 0, 0, 0}},
      {{RankEight, RankEight, RankEight, RankAce}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ranks[0] << " " << c.ranks[1] << " " << c.ranks[2]
                                    << " " << c.ranks[3]);
    Trick(c.ranks);
    StepGame();
    EXPECT_EQ(F().PhaseStep, StepGather);
    for (int seat = 0; seat < 4; ++seat) {
      EXPECT_EQ(F().HandTallies[seat], 10 + c.points[seat]) << "seat " << seat;
      // "-1" in red, "+2" in yellow, nothing for no points.
      EXPECT_EQ(CaptionPixels(seat, kRed) > 0, c.points[seat] < 0) << "seat " << seat;
      EXPECT_EQ(CaptionPixels(seat, kYellow) > 0, c.points[seat] > 0) << "seat " << seat;
    }
    StepGame();  // the trick is gathered
    EXPECT_EQ(F().PhaseStep, StepRoundStart);
    EXPECT_EQ(CardsIn(F().CardRows[4], 4), 0);
    EXPECT_EQ(CardsIn(F().TablePile, 53), 4);
  }
}

TEST_F(ChickenRunTest, FourTwosEndTheDealUnscored) {
  ASSERT_TRUE(DealToPlay(84));
  F().AutoPlayStep = 5;
  // Every seat has one card left: the two.
  for (int seat = 0; seat < 4; ++seat)
    for (int r = 1; r < 13; ++r) F().CardRows[seat][r] = NoCard;
  std::fill(F().HandTallies, F().HandTallies + 4, 0);
  F().HandTallies[1] = 3;
  StepGame();  // a trick to play
  StepGame();  // the human's card
  StepGame();  // the computers' cards
  EXPECT_EQ(F().PhaseStep, StepFourTwos);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve);
  EXPECT_EQ(F().HandTallies[1], 3);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[1]);

  // The human's other twelve clubs count for nothing either.
  ASSERT_TRUE(DealToPlay(84));
  for (int seat = 0; seat < 3; ++seat)
    for (int r = 1; r < 13; ++r) F().CardRows[seat][r] = NoCard;
  F().CardRows[3][RankTwo] = NoCard;
  F().CardRows[4][3] = MakeCard(SuitClubs, RankTwo);
  F().PhaseStep = StepComputersPlay;
  StepGame();
  EXPECT_EQ(F().PhaseStep, StepFourTwos);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve);
  EXPECT_EQ(Hand(3), 12);
}

TEST_F(ChickenRunTest, TheComputersChoiceAlwaysFindsACardWhileOneIsLeft) {
  ASSERT_TRUE(DealToPlay(84));
  for (int slot = 0; slot < 13; ++slot) {
    for (int seed = 1; seed <= 30; ++seed) {
      RandomSeed(seed);
      std::fill(F().CardRows[0], F().CardRows[0] + 13, NoCard);
      F().CardRows[0][slot] = MakeCard(SuitSpades, slot);
      F().CardRows[4][0] = NoCard;
      ASSERT_EQ(ChickenRunChooseCard(0), 1);
      EXPECT_EQ(F().CardRows[4][0], MakeCard(SuitSpades, slot));
      EXPECT_EQ(Hand(0), 0);
    }
  }
  EXPECT_EQ(ChickenRunChooseCard(0), 0) << "an empty hand plays nothing";
  EXPECT_EQ(F().CardRows[4][0], MakeCard(SuitSpades, 12));
}

TEST_F(ChickenRunTest, TheHumanPlaysTheClubHeClicksAndTheComputersFollow) {
  ASSERT_TRUE(DealToPlay(84));
  StepGame();
  ASSERT_EQ(F().PhaseStep, StepWaitHuman);
  Click(200, 100);  // a computer's pile
  Click(560, 380);  // bare table
  EXPECT_EQ(F().PhaseStep, StepWaitHuman);
  // Where the fives and the sixes overlap, the six lies on top.
  Click(300 + 11 * RankSix + 2, 300);
  EXPECT_EQ(F().PhaseStep, StepComputersPlay);
  EXPECT_EQ(F().CardRows[4][3], MakeCard(SuitClubs, RankSix));
  EXPECT_EQ(F().CardRows[3][RankSix], NoCard);
  EXPECT_EQ(F().RowRaised[3][RankSix], 0);
  Click(300 + 11 * RankTwo + 2, 300);  // a second card before the trick is over
  EXPECT_EQ(F().CardRows[3][RankTwo], MakeCard(SuitClubs, RankTwo));
  StepGame();
  for (int seat = 0; seat < 4; ++seat) EXPECT_NE(F().CardRows[4][seat], NoCard);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(Hand(seat), 12);
  // Off the fan plays nothing; where the six lay, the five is on top.
  for (int i = 0; i < 4; ++i) StepGame();
  ASSERT_EQ(F().PhaseStep, StepWaitHuman);
  Click(300 + 11 * 12 + 53 + 3, 300);
  Click(298, 300);
  Click(400, 250);
  EXPECT_EQ(F().PhaseStep, StepWaitHuman);
  Click(300 + 11 * RankSix + 5, 300);
  EXPECT_EQ(F().CardRows[4][3], MakeCard(SuitClubs, RankFive));
}

TEST_F(ChickenRunTest, TheHighestTotalWinsAndTheHumanNeverWinsATie) {
  struct Case {
    int32_t totals[4];
    bool won;
    int rival;
  } cases[] = {
      {{1, -2, 0, 2}, true, -1},
      {{2, -2, 0, 2}, false, 0},
      {{-3, -1, -1, -2}, false, 1},
      {{-3, -4, 5, 5}, false, 2},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(DealToPlay(84));
    std::copy(c.totals, c.totals + 4, F().HandTallies);
    F().Phase = PhaseResolve;
    F().PhaseStep = PhaseFirstStep;
    const int coins = F().Coin;
    StepGame();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Coin, coins + (c.won ? 1 : 0));
    EXPECT_EQ(F().Turn, c.won ? 3 : c.rival);
    if (!c.won) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
  }
}

}  // namespace
