// Clock (game 13): the one face-up card goes home to the pile of its rank
// wherever it is released, and the fourth king ends the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/solitaire/rules.h"
#include "games/solitaire/solitaire.h"
#include "table_pile_host.h"
#include "kit/game_kit.h"

namespace {

class ClockGame : public HeadlessHost {
 public:
  ClockGame() : HeadlessHost(13) {}

  // Thirteen face-down piles of four, `centreTop` on top of the centre pile
  // as the current card.
  void Lay(const std::string& centreTop) {
    std::vector<int> cards;
    for (int c = 0; c < 52; ++c) cards.push_back(c);
    std::swap(cards[std::find(cards.begin(), cards.end(), Card(centreTop)) - cards.begin()], cards[48]);
    for (int p = 0; p < 13; ++p) {
      for (int s = 0; s < 5; ++s) {
        f().Grid[p][s] = s < 4 ? cards[p * 4 + s] : NoCard;
        f().GridRaised[p][s] = 0;
      }
    }
    f().GridRaised[12][0] = 2;
    f().CardRows[0][0] = NoCard;
    f().Phase = PhasePlay;
    f().PhaseStep = PlayFree;
    Step();
  }
  void Settle() {
    RunUntil([&] { return f().Phase != PhaseResolve && f().Phase != PhaseCheckEnd; });
  }
};

TEST(ClockTest, CurrentCardGoesHomeWhereverItIsReleased) {
  ClockGame h;
  h.Lay("5S");  // fives belong to pile 4
  const int below = h.f().Grid[12][1];
  const int fourTop = h.f().Grid[4][0];
  h.Click(70, 90);  // pile 9, face down
  EXPECT_EQ(h.f().PhaseStep, PlayFree);
  EXPECT_EQ(h.f().Grid[12][0], Card("5S"));
  h.Drag(215, 170, 590, 390);
  h.Settle();
  EXPECT_EQ(h.f().Grid[12][0], below);     // the centre closed up
  EXPECT_EQ(h.f().Grid[12][3], NoCard);
  EXPECT_EQ(h.f().Grid[4][4], Card("5S"));  // tucked under pile 4
  EXPECT_EQ(h.f().GridRaised[4][4], 1);
  EXPECT_EQ(h.f().Grid[4][0], fourTop);
  EXPECT_EQ(h.f().GridRaised[4][0], 2);  // and its top card turns up
  EXPECT_EQ(h.f().CardRows[0][0], NoCard);
  EXPECT_EQ(h.f().Phase, PhasePlay);
}

TEST(ClockTest, CardOfItsOwnPileGoesUnderIt) {
  ClockGame h;
  h.Lay("KD");
  const int below = h.f().Grid[12][1];
  h.Drag(215, 170, 215, 170);
  h.Settle();
  EXPECT_EQ(h.f().Grid[12][0], below);
  EXPECT_EQ(h.f().GridRaised[12][0], 2);
  EXPECT_EQ(h.f().Grid[12][3], Card("KD"));
  EXPECT_EQ(h.f().GridRaised[12][3], 1);
}

TEST(ClockTest, FourthKingLosesUnlessItIsTheLastCard) {
  ClockGame h;
  // Every card home in its own pile.
  for (int p = 0; p < 13; ++p) {
    int k = 0;
    for (int c = 0; c < 52; ++c)
      if (AceLowOrder(c) == p) {
        h.f().Grid[p][k] = c;
        h.f().GridRaised[p][k++] = 1;
      }
    h.f().Grid[p][4] = NoCard;
  }
  EXPECT_EQ(ClockState(), 2);
  // The same with a two still face down: the four kings home lose.
  h.f().GridRaised[1][0] = 0;
  EXPECT_EQ(ClockState(), 0);
  // With three kings home and a current card the game goes on.
  h.f().GridRaised[12][0] = 0;
  h.f().GridRaised[1][0] = 2;
  EXPECT_EQ(ClockState(), 1);
}

}  // namespace
