// Pig's Tail (game 56): the spiral laid in one step, a hand card or a
// spiral card onto the centre pile, the pile taken on its top's suit, and
// the end when the spiral is used up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/pigs_tail.h"
#include "games/four_player/table_games.h"
#include "kit/card_list.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

int InHand(int seat) { return CardsIn(F().CardRows[seat], 53); }
int InSpiral() { return CardsIn(F().CardRows[4], 53); }
int InPile() { return CardsIn(F().TablePile, 52); }

class PigsTailTest : public HostFixture {
 protected:
  // The laid table replaced by these hands, spiral cards (slot, card) and
  // pile; seat `turn` to play.
  void SetTable(const std::vector<std::vector<int>>& hands,
                const std::vector<std::pair<int, int>>& spiral, const std::vector<int>& pile,
                int turn) {
    ASSERT_TRUE(DealToPlay(56));
    for (int seat = 0; seat < 4; ++seat) {
      Fill(F().CardRows[seat], hands[seat]);
      F().Scores[seat] = static_cast<int32_t>(hands[seat].size());
    }
    Fill(F().CardRows[4], {});
    for (auto [slot, card] : spiral) F().CardRows[4][slot] = card;
    Fill(F().TablePile, pile);
    F().Deck[0] = NoCard;
    F().Turn = turn;
    F().Phase = PhasePlay;
    F().PhaseStep = StepSpiralLeft;
  }
  // One turn: from StepSpiralLeft to the next seat's.
  void PlayTurn() {
    for (int i = 0; i < 5; ++i) StepGame();
  }
};

// No deal: the whole deck becomes the spiral in one step, face down.
TEST_F(PigsTailTest, TheSpiralIsLaidInOneStep) {
  Select(56);
  StepGame();  // the match
  Click(300, 200);
  StepGame();  // the deal's set-up
  ASSERT_EQ(F().Phase, PhaseDeal);
  const std::vector<int> deck(F().Deck, F().Deck + 52);
  StepGame();
  EXPECT_EQ(F().Phase, PhasePlay);
  EXPECT_EQ(std::vector<int>(F().CardRows[4], F().CardRows[4] + 52), deck);
  EXPECT_EQ(CardsIn(F().Deck, 52), 0);
  for (int k = 0; k < 52; ++k) EXPECT_EQ(F().RowFaceUp[4][k], 0);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(InHand(seat), 0);
  EXPECT_EQ(F().Turn, 0);
}

TEST_F(PigsTailTest, ACardOfTheTopsSuitTakesThePileItselfIncluded) {
  SetTable({{MakeCard(H, RankFive)}, {}, {}, {}}, {{10, MakeCard(C, RankTwo)}},
           {MakeCard(H, RankTen), MakeCard(S, RankTwo)}, 0);
  F().AutoPlayStep = 5;
  PlayTurn();
  EXPECT_EQ(InPile(), 0);
  EXPECT_EQ(InHand(0), 3);
  EXPECT_EQ(F().Scores[0], 3);
  EXPECT_EQ(F().Turn, 1);
  // The pile's cards, top first, each pushed onto the front of the hand.
  EXPECT_EQ(std::vector<int>(F().CardRows[0], F().CardRows[0] + 3),
            (std::vector<int>{MakeCard(S, RankTwo), MakeCard(H, RankTen), MakeCard(H, RankFive)}));
  // Seat 1, with no hand, turns the spiral card; onto an empty pile it takes
  // nothing.
  PlayTurn();
  EXPECT_EQ(InSpiral(), 0);
  EXPECT_EQ(InPile(), 1);
  EXPECT_EQ(InHand(1), 0);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve) << "the spiral is used up";
}

TEST_F(PigsTailTest, TheComputerAvoidsTheTopsSuitAndTurnsTheSpiralOnlyWithNoHand) {
  SetTable({{MakeCard(S, RankTwo), MakeCard(H, RankKing), MakeCard(S, RankFive)}, {}, {}, {}},
           {{3, MakeCard(C, RankTwo)}, {40, MakeCard(C, RankThree)}}, {MakeCard(S, RankAce)}, 0);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomSeed(seed);
    EXPECT_EQ(PigsTailChooseCard(0), 101);
    const int spiral = PigsTailChooseCard(1);
    EXPECT_TRUE(spiral == 3 || spiral == 40) << spiral;
  }
  Fill(F().CardRows[0], {MakeCard(S, RankTwo), MakeCard(S, RankFive)});
  EXPECT_GE(PigsTailChooseCard(0), 100) << "a hand of the top's suit alone still lays from it";
  Fill(F().CardRows[4], {});
  EXPECT_EQ(PigsTailChooseCard(1), NoCard) << "nothing anywhere";
}

// With cards in hand only they can be played; with none only the spiral.
TEST_F(PigsTailTest, TheHumanPlaysFromTheHandOrWithNoneFromTheSpiral) {
  SetTable({{}, {}, {}, {MakeCard(D, RankFive), MakeCard(C, RankSix)}},
           {{0, MakeCard(H, RankTwo)}, {51, MakeCard(H, RankThree)}}, {}, 3);
  StepGame();
  StepGame();
  ASSERT_EQ(F().PhaseStep, StepChoose);
  Click(117, 34);  // spiral card 0
  EXPECT_EQ(F().PhaseStep, StepChoose);
  Click(110 + 11 + 20, 290);  // the six of clubs on top of the five
  EXPECT_EQ(F().PhaseStep, StepShowCard);
  EXPECT_EQ(F().Deck[0], MakeCard(C, RankSix));
  EXPECT_EQ(F().Scores[3], 1);

  SetTable({{}, {}, {}, {}}, {{0, MakeCard(H, RankTwo)}, {51, MakeCard(H, RankThree)}}, {}, 3);
  StepGame();
  StepGame();
  Click(217, 108);  // where only spiral card 51 lies
  EXPECT_EQ(F().PhaseStep, StepShowCard);
  EXPECT_EQ(F().Deck[0], MakeCard(H, RankThree));
  EXPECT_EQ(F().CardRows[4][51], NoCard);
  EXPECT_EQ(F().CardRows[4][0], MakeCard(H, RankTwo));
}

TEST_F(PigsTailTest, TheFewestCardsWinAndTheHumanNeverWinsATie) {
  struct Case {
    int sizes[4];
    bool won;
    int rival;
  } cases[] = {
      {{3, 2, 4, 1}, true, -1}, {{3, 1, 4, 1}, false, 1}, {{2, 2, 2, 3}, false, 0},
      {{5, 3, 3, 4}, false, 1}, {{5, 4, 3, 6}, false, 2},
  };
  for (const auto& c : cases) {
    SetTable(HandsOfSizes(c.sizes), {}, {}, 1);
    StepGame();
    EXPECT_EQ(F().Phase, PhaseResolve);
    StepGame();
    EXPECT_EQ(F().Phase, c.won ? PhaseWon : PhaseLost);
    EXPECT_EQ(F().Turn, c.won ? 3 : c.rival);
    if (!c.won) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[c.rival]);
    }
  }
}

}  // namespace
