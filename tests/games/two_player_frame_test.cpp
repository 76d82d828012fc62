// What every two-player game inherits from the family: the two kinds of
// counting, the tour's hand-over at level 1, the opponent's voice before the
// loss banner, and the trick table drawers. (The win's count under the win
// banner is every game's test: win_banner_test.cpp.)
#include <gtest/gtest.h>

#include <QImage>

#include "engine/engine.h"
#include "games/common/form.h"
#include "games/common/match.h"
#include "games/two_player/pinochle_table.h"
#include "games/two_player/two_player.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

using TwoPlayerFrame = HostFixture;

TEST_F(TwoPlayerFrame, DealGamesCountAtTheStartAndMatchGamesAtTheSetUp) {
  struct Case {
    int game;
    bool byMatch;
  } cases[] = {{30, false}, {31, false}, {32, true}, {33, true}, {34, true},
               {38, true},  {39, true},  {40, true}, {41, true}, {42, true},
               {43, true},  {44, true},  {45, true}};
  for (const Case& c : cases) {
    Select(c.game);
    const int games = F().Game;
    Step();
    EXPECT_EQ(F().Phase, PhaseWaitStart) << c.game;
    EXPECT_EQ(F().SelectionDeals, c.byMatch ? 1 : 0) << c.game;
    Click(300, 200);
    RunTicks(3);
    EXPECT_EQ(F().SelectionDeals, 1) << c.game;
    EXPECT_EQ(F().Game, games + 1) << c.game;
  }
}

TEST_F(TwoPlayerFrame, AtLevel1TheFinishedMatchLeavesTheNextGamesSetUpAlone) {
  Select(39);
  StartAutoPlay(1);
  Step();  // the match is set up and counted
  const int games = F().Game;
  ASSERT_TRUE(RunUntil([&] { return F().GameNo != 39; }, 200000));
  // The banner selected game 40 and set it to set itself up; Mate made no
  // next match of its own over it.
  EXPECT_EQ(F().GameNo, 40);
  EXPECT_EQ(F().Phase, PhaseSetUp);
  EXPECT_EQ(F().PhaseStep, PhaseFirstStep);
  EXPECT_EQ(F().Game, games);
  EXPECT_EQ(F().SelectionDeals, 0);
  // Fifteen sets up its own match (a full deck) and plays it.
  ASSERT_TRUE(RunUntil([&] { return F().GameNo != 40; }, 200000));
  EXPECT_EQ(F().GameNo, 41);
  EXPECT_EQ(F().Game, games + 1);
}

TEST_F(TwoPlayerFrame, AtLevel1CasinoGopsAndScopaHandOnToTheNextGame) {
  StartAutoPlay(1);
  for (int game : {41, 42, 45}) {
    Select(game);
    ASSERT_TRUE(RunUntil([&] { return F().GameNo != game; }, 400000)) << game;
    EXPECT_EQ(F().GameNo, game + 1);
    EXPECT_EQ(F().Phase, PhaseSetUp);
  }
}

TEST_F(TwoPlayerFrame, TheOpponentsVoiceComesBeforeTheLossBanner) {
  for (int game : {30, 33, 40, 44}) {
    Select(game);
    ASSERT_TRUE(DealToPlay(game));
    f().SoundOut = 1;
    f().AppActive = 1;
    const int face = F().RivalFace;
    f().Phase = PhaseLost;
    platform.sounds.clear();
    Step();
    ASSERT_EQ(platform.sounds.size(), 1u) << game;
    EXPECT_EQ(platform.sounds[0], face) << game;
    EXPECT_EQ(F().Phase, PhaseWaitStart) << game;
  }
}

// The synthetic sheets draw cards white on the green table.
bool CardAt(int x, int y) { return F().TableBackBuffer->pixel(x, y) == 0xffffffff; }

TEST_F(TwoPlayerFrame, PinochleTableLeavesHandSlotsWhereTheyAre) {
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard, f().RowFaceUp[r][k] = 1;
  for (int slot : {0, 5, 11}) f().CardRows[0][slot] = MakeCard(SuitHearts, slot);
  RedrawTable();
  PinochleDrawTable();
  for (int x : {27 + 30, 112 + 30, 214 + 30}) EXPECT_TRUE(CardAt(x, 300)) << x;
  EXPECT_FALSE(CardAt(95, 300));
  // The empty trick shows its two markers; a hand slot shows none.
  EXPECT_NE(F().TableBackBuffer->pixel(130, 180), F().TableBackground->pixel(130, 180));
  EXPECT_NE(F().TableBackBuffer->pixel(200, 180), F().TableBackground->pixel(200, 180));
  EXPECT_EQ(F().TableBackBuffer->pixel(60, 50), F().TableBackground->pixel(60, 50));
}

TEST_F(TwoPlayerFrame, TheTurnMarkerOfTheComputerLeavesTheHumansPlaceAlone) {
  RedrawTable();
  DrawTurnMarkerAndScores(0);
  const QImage human = F().TableBackBuffer->copy(410, 180, 20, 20);
  EXPECT_NE(human, F().TableBackground->copy(410, 180, 20, 20));
  DrawTurnMarkerAndScores(1);
  EXPECT_EQ(F().TableBackBuffer->copy(410, 180, 20, 20), human);
  EXPECT_NE(F().TableBackBuffer->copy(410, 160, 20, 20), F().TableBackground->copy(410, 160, 20, 20));
}

// A call stands through the pause its step set: a table copied to the
// window meanwhile gets it written again, and the next step ends it.
TEST_F(TwoPlayerFrame, ACaptionStandsThroughItsStepsPause) {
  Select(40);
  Step();
  const QImage before = F().Image1->copy();
  WriteCaption(30, 102, 24, "KNOCK", Stand::UntilNextStep);
  EXPECT_NE(F().Image1->copy(), before);
  RedrawTable();
  F().Tick();  // the pause is not over: the table is copied, the caption written again
  EXPECT_EQ(F().BackBufferDirty, 0);
  EXPECT_NE(*F().Image1, *F().TableBackBuffer);
  Step();
  EXPECT_EQ(*F().Image1, *F().TableBackBuffer);
}

}  // namespace
