// Ninety-Nine (game 70): card values, the free aces, the jack's turn of
// direction, the chips after a deal, and the kit's runs with the chips
// counted after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/ninety_nine.h"
#include "games/four_player/shedding/rules.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

// The suits also serve as indexes into SeatFlags, where a black ace keeps the value it was given.
constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;

class NinetyNineTest : public HostFixture {
 protected:
  // Dealt, the pile as given, seat `turn` to play with the hands as given.
  void AtPlay(const std::vector<int>& pile, const std::vector<std::vector<int>>& hands, int turn) {
    // Deals first for a game in progress, then replaces the cards. The total is not set anywhere
    // here: it follows from the pile and from the ace values in SeatFlags, which are cleared so
    // that a value from an earlier case cannot count. PlayCounter 0 is the normal direction. The
    // hands list needs four entries, empty ones included, as it is indexed by seat.
    ASSERT_TRUE(DealToPlay(70));
    FourPlayerEmptyRows();
    std::fill(F().TablePile, F().TablePile + 53, NoCard);
    std::copy(pile.begin(), pile.end(), F().TablePile);
    for (int seat = 0; seat < 4; ++seat)
      std::copy(hands[seat].begin(), hands[seat].end(), F().CardRows[seat]);
    std::fill(F().SeatFlags, F().SeatFlags + 4, 0);
    F().Turn = turn;
    F().PlayCounter = 0;
    F().PhaseStep = StepEndTest;
  }
  void PlayOut() {
    // The play starts at StepEndTest and is over when it comes back there, so the stop condition
    // is ignored on the first pass; without i > 0 no step would be made. Twenty steps are the
    // limit if it never returns.
    for (int i = 0; i < 20 && !(F().PhaseStep == StepEndTest && i > 0); ++i) StepGame();
  }
};

TEST(NinetyNineRules, CardValues) {
  // This is a plain TEST without the fixture, so it makes its own host for game 70 before it asks
  // for values.
  HeadlessHost h(70);
  struct Case {
    int card, value;
  } cases[] = {{MakeCard(S, RankTwo), 2},   {MakeCard(H, RankThree), 0}, {MakeCard(D, RankFour), 0},
               {MakeCard(C, RankNine), 99}, {MakeCard(S, RankTen), -10}, {MakeCard(H, RankJack), 10},
               {MakeCard(D, RankKing), 10}, {MakeCard(H, RankAce), 1},   {MakeCard(D, RankAce), 1},
               {MakeCard(S, RankAce), 100}, {MakeCard(C, RankAce), 100}};
  // The 100 of the black aces lies outside the 0 to 99 a free ace can count, so it cannot be
  // mistaken for a value in play.
  for (const auto& c : cases) EXPECT_EQ(NinetyNineCardValue(c.card), c.value) << c.card;
}

// A free ace brings the total to 99, its value held within 0 and 99.
TEST_F(NinetyNineTest, TheFreeAcesValueIsClampedAtBothEnds) {
  struct Case {
    std::vector<int> pile;
    int value;
  } cases[] = {
      {{MakeCard(C, RankNine)}, 0},                                               // 99
      {{MakeCard(S, RankTen), MakeCard(H, RankFive)}, 99},                        // -5
      {{MakeCard(S, RankTen), MakeCard(H, RankTen)}, 99},                         // -20
      {{MakeCard(C, RankNine), MakeCard(S, RankTen), MakeCard(H, RankTen)}, 20},  // 79
  };
  // The value is 99 minus the total, held within the bounds: on 79 it is 20, on -5 it would be 104
  // and becomes 99.
  for (const auto& c : cases) {
    AtPlay(c.pile, {{MakeCard(S, RankAce), MakeCard(H, RankTwo)}, {}, {}, {}}, 0);
    EXPECT_EQ(NinetyNineChooseCard(0), 0);
    EXPECT_EQ(F().RowRaised[0][0], 1);
    // The value is fixed when the card is chosen and raised, while the ace is still in the hand.
    EXPECT_EQ(F().SeatFlags[S], c.value);
  }
  // Played on -5 it counts 99 and leaves 94.
  AtPlay({MakeCard(S, RankTen), MakeCard(H, RankFive)}, {{}, {}, {}, {MakeCard(C, RankAce)}}, 3);
  // Two steps take the human's turn from StepEndTest to the choice of a card, where a click is
  // accepted.
  StepGame();
  StepGame();
  Click(115, 280);
  EXPECT_EQ(F().SeatFlags[C], 99);
  // The click only raises the ace and sets its value; this step puts it on the pile.
  StepGame();
  EXPECT_EQ(NinetyNineTotal(), 94);
}

TEST_F(NinetyNineTest, ANineEndsTheDealOnAPositiveTotalOnly) {
  // On a total of 0 the computer makes it exactly 99 with the nine.
  AtPlay({MakeCard(H, RankThree)}, {{MakeCard(C, RankNine)}, {}, {}, {}}, 0);
  // The total of exactly 99 does not end the deal, so play passes to seat 1.
  PlayOut();
  EXPECT_EQ(NinetyNineTotal(), 99);
  EXPECT_EQ(F().Phase, PhasePlay);
  EXPECT_EQ(F().Turn, 1);
  // On 2 it passes 99: seat 0 pays.
  AtPlay({MakeCard(H, RankTwo)}, {{MakeCard(C, RankNine)}, {}, {}, {}}, 0);
  const int32_t before[4] = {F().Scores[0], F().Scores[1], F().Scores[2], F().Scores[3]};
  // This loop waits for the phase to change, unlike PlayOut, because the total of 101 ends the
  // deal.
  for (int i = 0; i < 20 && F().Phase == PhasePlay; ++i) StepGame();
  EXPECT_EQ(F().Phase, PhaseResolve);
  StepGame();
  // The payer gives one chip to each of the three others, so the number of chips in play stays the
  // same.
  EXPECT_EQ(F().Scores[0], before[0] - 3);
  for (int seat = 1; seat < 4; ++seat) EXPECT_EQ(F().Scores[seat], before[seat] + 1);
  EXPECT_EQ(F().Phase, PhaseWaitStart);
  EXPECT_EQ(F().Turn, 0) << "the payer starts the next deal";
}

TEST_F(NinetyNineTest, AJackTurnsThePlayRound) {
  AtPlay({MakeCard(H, RankTen)}, {{MakeCard(C, RankJack)}, {}, {}, {}}, 0);
  PlayOut();
  // The ten counts -10 and the jack 10, which keeps the total far from 99, so only the change of
  // direction is seen.
  EXPECT_EQ(NinetyNineTotal(), 0);
  EXPECT_EQ(F().PlayCounter, 1);
  EXPECT_EQ(F().Turn, 3) << "reversed: seat 0 passes to the human";
}

TEST_F(NinetyNineTest, APayerBelowOneChipEndsTheMatch) {
  // King and nine make 109, so the deal is already lost for seat 2, whose turn it is.
  AtPlay({MakeCard(H, RankKing), MakeCard(C, RankNine)}, {{}, {}, {}, {}}, 2);
  const int32_t chips[4] = {8, 7, 3, 6};
  // Seat 2 has just the three chips it must pay. Afterwards the seats hold 9, 8, 0 and 7, so seat
  // 0 has the most and its face is the one shown as the winner's.
  std::copy(chips, chips + 4, F().Scores);
  StepGame();  // StepEndTest: over 99
  StepGame();  // seat 2 pays
  EXPECT_EQ(F().Scores[2], 0);
  StepGame();
  EXPECT_EQ(F().Phase, PhaseLost);
  EXPECT_EQ(F().RivalFace, F().OpponentFaces[0]);
}

TEST_F(NinetyNineTest, TheHumanPlaysOneOfHisCards) {
  AtPlay({MakeCard(H, RankTwo)}, {{MakeCard(H, RankFive)}, {MakeCard(D, RankFive)},
                                  {MakeCard(S, RankFive)},
                                  {MakeCard(S, RankSix), MakeCard(H, RankSeven), MakeCard(D, RankEight)}},
         3);
  StepGame();
  StepGame();
  ASSERT_EQ(F().PhaseStep, StepChoose);
  // A click that hits no card must leave the choice open.
  Click(300, 100);  // nowhere
  EXPECT_EQ(F().PhaseStep, StepChoose);
  Click(110 + 22 + 30, 280);  // slot 2 lies on top
  EXPECT_EQ(F().RowRaised[3][2], 1);
  StepGame();
  // The two on the pile and the eight from slot 2 make 10, which shows that the raised card was
  // the one played.
  EXPECT_EQ(NinetyNineTotal(), 10);
}

}  // namespace
