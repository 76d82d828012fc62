// Eights (game 71): what may be laid, the suit named after an eight, the
// draw and the pass, the penalties, and the kit's runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/eights.h"
#include "games/four_player/shedding/rules.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

class EightsTest : public HostFixture {
 protected:
  // Dealt; the pile (top first), the suit to follow, the hands and the stock
  // as given; seat `turn` to move.
  void AtPlay(const std::vector<int>& pile, int leadSuit,
              const std::vector<std::vector<int>>& hands, const std::vector<int>& stock,
              int turn) {
    ASSERT_TRUE(DealToPlay(71));
    FourPlayerEmptyRows();
    std::fill(F().TablePile, F().TablePile + 53, NoCard);
    std::copy(pile.begin(), pile.end(), F().TablePile);
    std::fill(F().Deck, F().Deck + 53, NoCard);
    std::copy(stock.begin(), stock.end(), F().Deck);
    for (int seat = 0; seat < 4; ++seat)
      std::copy(hands[seat].begin(), hands[seat].end(), F().CardRows[seat]);
    F().LeadSuit = leadSuit;
    std::fill(F().SeatFlags, F().SeatFlags + 4, 0);
    std::fill(F().Scores, F().Scores + 4, 0);
    F().Turn = turn;
    F().PhaseStep = StepEndTest;
    StepGame();  // StepEndTest
    StepGame();  // the human waits (or the computer chooses)
    StepGame();  // the step written after the click lands here
  }
  int HandSlotCenterX(int s) { return 110 + 11 * s + 5; }
};

TEST_F(EightsTest, AfterAnEightOnlyTheNamedSuitOrAnEightMayBeLaid) {
  const int eight = MakeCard(S, RankEight);
  AtPlay({MakeCard(S, RankFive)}, S,
         {{MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)}, {MakeCard(C, RankFour)},
          {eight, MakeCard(H, RankTwo), MakeCard(D, RankSix)}},
         {MakeCard(C, RankKing)}, 3);
  ASSERT_EQ(F().PhaseStep, StepChoose);
  Click(HandSlotCenterX(0), 280);  // the eight
  ASSERT_EQ(F().PhaseStep, StepLay);
  for (int i = 0; i < 3; ++i) StepGame();
  ASSERT_EQ(F().PhaseStep, StepNameSuit) << "a suit to name";
  EXPECT_EQ(F().LeadSuit, 99);
  Click(300, 200);  // not an icon
  EXPECT_EQ(F().PhaseStep, StepNameSuit);
  Click(540, 60);  // diamonds
  EXPECT_EQ(F().LeadSuit, D);
  EXPECT_EQ(F().PhaseStep, StepNextSeat);
  // The computer seats: none holds a diamond or an eight, so each draws.
  StepGame();
  StepGame();
  EXPECT_EQ(F().Turn, 0);
  EXPECT_EQ(EightsChooseCard(0), 0);
  F().CardRows[0][1] = MakeCard(D, RankJack);
  F().CardRows[0][2] = MakeCard(H, RankEight);
  EXPECT_EQ(EightsChooseCard(0), 1);
  int raised = -1;
  for (int s = 0; s < 52; ++s)
    if (F().RowRaised[0][s]) raised = F().CardRows[0][s];
  EXPECT_EQ(raised, MakeCard(D, RankJack)) << "the suit before an eight";
}

TEST_F(EightsTest, TheHumansRefusalsAndTheDrawEvenWithAPlayableCard) {
  AtPlay({MakeCard(H, RankFive)}, H, {{MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)},
                                      {MakeCard(C, RankFour)},
                                      {MakeCard(H, RankTwo), MakeCard(S, RankSix)}},
         {MakeCard(C, RankKing)}, 3);
  ASSERT_EQ(F().PhaseStep, StepChoose);
  Click(HandSlotCenterX(1) + 20, 280);  // the six of spades: refused
  EXPECT_EQ(F().PhaseStep, StepChoose);
  EXPECT_TRUE(StandsUntilInput("このカードは出せません。"));
  StepGame();
  EXPECT_TRUE(StandsUntilInput("このカードは出せません。"));
  Click(460, 307);  // PASS: refused, the stock holds a card
  EXPECT_EQ(F().PhaseStep, StepChoose);
  EXPECT_TRUE(StandsUntilInput("パス出来ません。"));
  EXPECT_FALSE(StandsUntilInput("このカードは出せません。"));
  Click(550, 200);  // the stock: he may draw though he could lay
  EXPECT_EQ(F().PhaseStep, StepDraw);
  StepGame();
  EXPECT_EQ(F().CardRows[3][0], MakeCard(C, RankKing));
  EXPECT_EQ(F().Turn, 3) << "he tries again";
  StepGame();
  StepGame();
  Click(550, 200);  // an empty stock
  EXPECT_EQ(F().PhaseStep, StepChoose);
  Click(460, 307);  // PASS: refused, the two of hearts can be laid
  EXPECT_EQ(F().PhaseStep, StepChoose);
}

TEST_F(EightsTest, PassOnlyWithNothingToLayAndNoStock) {
  AtPlay({MakeCard(H, RankFive)}, H, {{MakeCard(C, RankTwo)}, {MakeCard(C, RankThree)},
                                      {MakeCard(C, RankFour)}, {MakeCard(S, RankSix)}},
         {}, 3);
  Click(460, 307);
  EXPECT_EQ(F().PhaseStep, StepDraw);
  StepGame();
  EXPECT_EQ(F().SeatFlags[3], 1);
  EXPECT_EQ(F().Turn, 0);
  // The three computer seats pass as well: the deal ends.
  for (int i = 0; i < 30 && F().Phase == PhasePlay; ++i) StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepGame();
  EXPECT_EQ(F().Scores[3], -6);
  EXPECT_EQ(F().Scores[0], -2);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost) << "seat 0's -2 is best";
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[0]);
}

TEST_F(EightsTest, PenaltiesAndGoingOut) {
  AtPlay({MakeCard(H, RankFive)}, H,
         {{MakeCard(C, RankEight)}, {MakeCard(C, RankAce), MakeCard(D, RankKing)},
          {MakeCard(C, RankTen), MakeCard(D, RankTwo)}, {MakeCard(H, RankSix)}},
         {MakeCard(S, RankTwo)}, 3);
  Click(HandSlotCenterX(0), 280);
  for (int i = 0; i < 10 && F().Phase == PhasePlay; ++i) StepGame();
  ASSERT_EQ(F().Phase, PhaseResolve);
  StepGame();
  const int32_t expected[4] = {-50, -11, -12, 0};
  EXPECT_TRUE(std::equal(expected, expected + 4, F().Scores));
  const int coins = F().Coin;
  StepGame();
  EXPECT_EQ(F().Phase, PhaseWon);
  EXPECT_EQ(F().Coin, coins + 1);
}

TEST_F(EightsTest, TheFirstCardMayBeAnyCard) {
  AtPlay({}, 99, {{MakeCard(C, RankEight), MakeCard(D, RankThree)}, {MakeCard(S, RankTwo)},
                  {MakeCard(S, RankThree)}, {MakeCard(H, RankSix)}},
         {}, 3);
  Click(HandSlotCenterX(0), 280);
  EXPECT_EQ(F().PhaseStep, StepLay);
  StepGame();
  EXPECT_EQ(F().LeadSuit, H);
  // The computer's first card is not an eight while it holds another.
  AtPlay({}, 99, {{MakeCard(C, RankEight), MakeCard(D, RankThree)}, {MakeCard(S, RankTwo)},
                  {MakeCard(S, RankThree)}, {MakeCard(H, RankSix)}},
         {}, 0);
  EXPECT_EQ(F().TablePile[0], MakeCard(D, RankThree));
}

}  // namespace
