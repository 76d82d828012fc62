// Rolling Stone (game 59): the 32-card deal, following suit, the pick-up of
// the whole table, tricks and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/four_player/four_player.h"
#include "games/four_player/shedding/rolling_stone.h"
#include "games/four_player/shedding/rules.h"
#include "kit/four_player_kit.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr int RollingStone = 59;
constexpr int PassX = 460, PassY = 357;

CardCode C(int suit, int rank) { return MakeCard(suit, rank); }

int CardsIn(const int32_t* row, int n = 52) {
  return static_cast<int>(std::count_if(row, row + n, [](int32_t c) { return c != NoCard; }));
}

class RollingStoneTest : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(DealToPlay(RollingStone)); }

  // Seat `turn` to play to the trick `trick` (slot = seat, NoCard for none)
  // led in `lead`, over the table pile `pile`.
  void SetTable(const std::vector<std::vector<int>>& hands, int turn,
                const std::vector<int>& trick = {NoCard, NoCard, NoCard, NoCard},
                int lead = NoCard, const std::vector<int>& pile = {}) {
    TForm1& f = F();
    FourPlayerEmptyRows();
    std::fill(std::begin(f.RowFaceUp[4]), std::end(f.RowFaceUp[4]), 1);
    for (int seat = 0; seat < 4; ++seat)
      std::copy(hands[seat].begin(), hands[seat].end(), f.CardRows[seat]);
    std::copy(trick.begin(), trick.end(), f.CardRows[4]);
    std::fill(std::begin(f.TablePile), std::end(f.TablePile), NoCard);
    std::copy(pile.begin(), pile.end(), f.TablePile);
    f.LeadSuit = lead;
    f.Turn = turn;
    f.Phase = PhasePlay;
    f.PhaseStep = StepPlay;
  }
};

TEST_F(RollingStoneTest, DealsEightCardsFromSevenToAceToEachSeat) {
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(CardsIn(F().CardRows[seat]), 8);
    for (int s = 0; s < 8; ++s) EXPECT_GE(CardRank(F().CardRows[seat][s]), RankSeven);
  }
  EXPECT_EQ(F().LeadSuit, NoCard);
}

TEST_F(RollingStoneTest, PassIsRefusedWhileTheHumanCanFollow) {
  SetTable({{C(0, RankAce)}, {C(1, RankAce)}, {C(2, RankAce)}, {C(0, RankNine), C(1, RankTen)}},
           3, {C(0, RankSeven), C(0, RankEight), C(0, RankKing), NoCard}, SuitSpades);
  Click(PassX, PassY);
  EXPECT_EQ(F().PhaseStep, StepPlay);
  Click(110 + 11 + 20, 280);  // the ten of hearts: not the led suit
  EXPECT_EQ(F().CardRows[4][3], NoCard);
  Click(110 + 5, 280);  // the nine of spades
  EXPECT_EQ(F().CardRows[4][3], C(0, RankNine));
  EXPECT_EQ(F().PhaseStep, StepPlayed);
}

// A seat that cannot follow takes the finished tricks and the cards of this
// one, and leads the next trick.
TEST_F(RollingStoneTest, ASeatThatCannotFollowPicksUpTheWholeTable) {
  const std::vector<int> pile = {C(3, RankSeven), C(3, RankEight), C(3, RankNine), C(3, RankTen)};
  // The human: by PASS.
  SetTable({{C(0, RankAce)}, {C(1, RankAce)}, {C(2, RankAce)}, {C(1, RankNine)}}, 3,
           {C(0, RankSeven), C(0, RankEight), C(0, RankKing), NoCard}, SuitSpades, pile);
  Click(PassX, PassY);
  EXPECT_EQ(F().PhaseStep, StepPickUp);
  StepGame();
  EXPECT_EQ(CardsIn(F().CardRows[3]), 8);
  EXPECT_EQ(CardsIn(F().TablePile), 0);
  EXPECT_EQ(CardsIn(F().CardRows[4], 4), 0);
  EXPECT_EQ(F().LeadSuit, NoCard);
  EXPECT_EQ(F().Turn, 3) << "he leads next";
  // A computer seat, by itself.
  SetTable({{C(0, RankAce)}, {C(1, RankAce), C(1, RankSeven)}, {C(2, RankAce)}, {C(1, RankNine)}},
           1, {C(0, RankSeven), NoCard, NoCard, NoCard}, SuitSpades, pile);
  StepGame();
  EXPECT_EQ(F().MoveResult, 1);
  StepGame();
  EXPECT_EQ(CardsIn(F().CardRows[1]), 7);
  EXPECT_EQ(CardsIn(F().TablePile), 0);
  ASSERT_TRUE(StepUntilPhase(PhasePlay));
  StepGame();  // StepShown to StepTrickFull
  StepGame();  // StepTrickFull to StepPlay
  StepGame();  // seat 1 leads
  EXPECT_EQ(F().Turn, 1);
  EXPECT_NE(F().CardRows[4][1], NoCard);
}

// The human may PASS while leading, and picks up the table.
TEST_F(RollingStoneTest, PassWhileLeadingPicksUpTheTable) {
  SetTable({{C(0, RankAce)}, {C(1, RankAce)}, {C(2, RankAce)}, {C(1, RankNine)}}, 3,
           {NoCard, NoCard, NoCard, NoCard}, NoCard, {C(3, RankSeven)});
  Click(PassX, PassY);
  StepGame();
  EXPECT_EQ(CardsIn(F().CardRows[3]), 2);
}

TEST_F(RollingStoneTest, TheHighestCardTakesTheTrickAndLeads) {
  SetTable({{C(0, RankAce), C(2, RankSeven)}, {C(1, RankAce), C(2, RankTen)},
            {C(2, RankAce), C(1, RankSeven)}, {C(1, RankNine), C(2, RankEight)}},
           0, {NoCard, C(0, RankQueen), C(0, RankSeven), C(0, RankEight)}, SuitSpades);
  StepGame();  // seat 0 plays its ace
  StepGame();
  ASSERT_TRUE(StepUntilPhase(PhaseResolve));
  StepGame();  // the winner
  EXPECT_EQ(F().Turn, 0);
  StepGame();  // the trick onto the pile
  EXPECT_EQ(CardsIn(F().TablePile), 4);
  EXPECT_EQ(CardsIn(F().CardRows[4], 4), 0);
  EXPECT_EQ(F().LeadSuit, NoCard);
}

// A seat that plays its last card wins at once, in the middle of a trick.
TEST_F(RollingStoneTest, TheLastCardPlayedWinsAtOnce) {
  for (int human : {0, 1}) {
    SCOPED_TRACE(human);
    ASSERT_TRUE(DealToPlay(RollingStone));
    SetTable({{C(0, RankAce), C(2, RankSeven)}, {C(0, RankTen)}, {C(2, RankAce)}, {C(0, RankNine)}},
             human ? 3 : 1, {C(0, RankSeven), NoCard, NoCard, NoCard}, SuitSpades);
    const int coins = F().Coin;
    if (human) Click(110 + 5, 280);
    ASSERT_TRUE(StepUntilPhase(human ? PhaseWon : PhaseLost));
    EXPECT_EQ(F().Coin, coins + human);
    if (!human) {
      EXPECT_EQ(F().RivalFace, F().OpponentFaces[1]);
    }
  }
}

TEST_F(RollingStoneTest, AComputerFollowsSuitWhenItCan) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandomSeed(seed);
    SetTable({{C(1, RankAce), C(0, RankEight), C(3, RankKing), C(0, RankJack)}, {}, {}, {}}, 0,
             {NoCard, NoCard, NoCard, C(0, RankNine)}, SuitSpades);
    EXPECT_EQ(RollingStoneChooseCard(0), 0);
    EXPECT_EQ(CardSuit(F().CardRows[4][0]), SuitSpades);
    EXPECT_EQ(CardsIn(F().CardRows[0]), 3);
    // Leading: any card, and its suit is led.
    SetTable({{C(1, RankAce), C(3, RankEight)}, {}, {}, {}}, 0);
    EXPECT_EQ(RollingStoneChooseCard(0), 0);
    EXPECT_EQ(F().LeadSuit, CardSuit(F().CardRows[4][0]));
  }
}

}  // namespace
