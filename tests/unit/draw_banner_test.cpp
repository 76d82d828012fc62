// The end-of-game banners: words on the window's picture only, the win
// sound and pause, the phase they leave, and the unattended tour's move on.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <set>

#include "engine/engine.h"
#include "engine/host.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

namespace {

constexpr QRgb Yellow = 0xFFFFFF00, Red = 0xFFFF0000;
// A step of a finished match's own, which the banner leaves for the start.
constexpr int32_t MatchOverStep = 4;

class BannerTest : public HostFixture {
 protected:
  QImage& window = *f().Image1;
  void SetUp() override {
    window.fill(0xFF007A3D);
    f().SoundOut = 1;
    f().AppActive = 1;
  }
  // Pixels of exactly this colour inside r, and outside it.
  std::pair<int, int> Count(QRgb colour, const QRect& r) const {
    int in = 0, out = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x)
        if (window.pixel(x, y) == colour) ++(r.contains(x, y) ? in : out);
    return {in, out};
  }
};

TEST_F(BannerTest, WordsLandOnTheWindowOnly) {
  struct Case {
    const char* name;
    void (*show)();
    QRgb colour;
    QRect overArea, wordArea;  // where "Game Over" and the big word stand
  } cases[] = {
      {"win", ShowWinBanner, Yellow, QRect(395, 102, 130, 26), QRect(400, 128, 140, 52)},
      {"lost", ShowLostBanner, Red, QRect(395, 102, 130, 26), QRect(400, 128, 140, 52)},
      {"win low", ShowWinBannerLow, Yellow, QRect(70, 337, 130, 26), QRect(230, 336, 140, 52)},
      {"lost low", ShowLostBannerLow, Red, QRect(70, 337, 130, 26), QRect(230, 336, 140, 52)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.fill(0xFF007A3D);
    const QImage back = f().TableBackBuffer->copy();
    f().BackBufferDirty = 0;
    c.show();
    EXPECT_TRUE(*f().TableBackBuffer == back);
    EXPECT_EQ(f().BackBufferDirty, 0);
    const auto [over, elsewhere] = Count(c.colour, c.overArea.united(c.wordArea));
    EXPECT_GT(over, 200);
    EXPECT_EQ(elsewhere, 0);
    // Both texts are there: the small one left or above the big one.
    EXPECT_GT(Count(c.colour, c.overArea.adjusted(0, 0, 0, -4)).first, 30);
    EXPECT_GT(Count(c.colour, c.wordArea.adjusted(0, 8, 0, 0)).first, 100);
  }
}

TEST_F(BannerTest, SoundPauseAndPhase) {
  struct Case {
    void (*show)();
    bool won;
  } cases[] = {{ShowWinBanner, true}, {ShowLostBanner, false},
               {ShowWinBannerLow, true}, {ShowLostBannerLow, false}};
  for (const auto& c : cases) {
    platform.sounds.clear();
    f().NextTickTime = 77;
    f().Phase = PhaseWon;
    f().PhaseStep = MatchOverStep;
    f().GameNo = 12;
    c.show();
    EXPECT_EQ(platform.sounds, c.won ? std::vector<int>{SoundWin} : std::vector<int>{});
    EXPECT_EQ(f().NextTickTime, c.won ? int32_t(platform.now + 500) : 77);
    EXPECT_EQ(f().Phase, PhaseWaitStart);
    EXPECT_EQ(f().PhaseStep, PhaseFirstStep);
    EXPECT_EQ(f().GameNo, 12);
  }
}

TEST_F(BannerTest, UnattendedTourMovesToTheNextGame) {
  StartAutoPlay(1);
  ASSERT_EQ(f().AutoPlayLevel, 1);
  for (auto [from, to] : {std::pair{100, 1}, std::pair{5, 6}}) {
    f().GameNo = from;
    f().SelectionDeals = 3;
    f().Phase = PhaseWon;
    f().PhaseStep = MatchOverStep;
    platform.sounds.clear();
    ShowWinBannerLow();
    EXPECT_EQ(f().GameNo, to);
    EXPECT_EQ(f().Phase, PhaseSetUp);
    EXPECT_EQ(f().PhaseStep, PhaseFirstStep);
    EXPECT_EQ(f().SelectionDeals, 0);  // the game was selected anew
    EXPECT_TRUE(platform.sounds.empty());
  }
}

TEST_F(BannerTest, NextCopyOfTheBackBufferWipesTheBanner) {
  f().Phase = PhaseWaitStart;
  f().NextTickTime = int32_t(platform.now + 100000);  // no game step this tick
  DrawCard(3, 100, 100, 0, 0, 0);
  ShowLostBanner();
  ASSERT_GT(Count(Red, QRect(0, 0, 600, 400)).first, 0);
  Idle();
  EXPECT_EQ(Count(Red, QRect(0, 0, 600, 400)).first, 0);
  EXPECT_TRUE(window == *f().TableBackBuffer);
}


// Inside one tick: the game's step shows its banner; whether the words survive
// the tick depends only on whether the back buffer was dirty at that moment.
// A step that sets no delay of its own is followed 5 ticks later, 30 after a win.
TEST_F(BannerTest, BannerInsideATick) {
  for (bool won : {true, false}) {
    for (bool dirty : {true, false}) {
      SCOPED_TRACE(testing::Message() << (won ? "won" : "lost") << (dirty ? " dirty" : " clean"));
      Select(1);  // upper-right banners
      DrawCard(3, 100, 100, 0, 0, 0);
      Idle();  // the card reaches the window; nothing dirty is left
      ASSERT_EQ(f().BackBufferDirty, 0);
      f().Phase = won ? PhaseWon : PhaseLost;
      f().PhaseStep = PhaseFirstStep;
      if (dirty) DrawCard(4, 200, 200, 0, 0, 0);
      Step();  // the end step: the banner, then the tick's copy if dirty
      EXPECT_EQ(f().Phase, PhaseWaitStart);
      EXPECT_EQ(f().NextTickTime, int32_t(platform.now + (won ? 500 : 5 * 50 / 3)));
      EXPECT_EQ(Count(won ? Yellow : Red, QRect(395, 102, 160, 80)).first > 200, !dirty);
      EXPECT_EQ(window == *f().TableBackBuffer, dirty);
    }
  }
}

// What the player sees at the end of a deal: every game shows its banner in a
// step that draws nothing after it, so the words are still on the window when
// the tick that wrote them is over, at the placement the game belongs to.
TEST(BannerOnScreenTest, EveryGameLeavesItsBannerShowing) {
  const std::set<int> low = {4, 8, 12, 13, 17, 23, 26, 28, 29};
  for (int game = 1; game <= 29; ++game) {
    SCOPED_TRACE(testing::Message() << "game " << game);
    HeadlessHost h(game, 777u + unsigned(game));
    h.f().AutoPlayStep = 5;
    h.f().AutoPlayLevel = 0;
    bool shown = false;
    for (long t = 0; t < 200000 && !shown; ++t) {
      const int32_t before = h.f().Phase;
      StepGame();
      if ((before == PhaseWon || before == PhaseLost) && h.f().Phase == PhaseWaitStart) {
        shown = true;
        const QImage& w = *h.f().Image1;
        const QRgb colour = before == PhaseWon ? Yellow : Red;
        const QRect area = low.count(game) ? QRect(70, 337, 330, 60) : QRect(395, 102, 160, 80);
        int in = 0, out = 0;
        for (int y = 0; y < 400; ++y)
          for (int x = 0; x < 600; ++x)
            if (w.pixel(x, y) == colour) ++(area.contains(x, y) ? in : out);
        EXPECT_GT(in, 200) << (before == PhaseWon ? "won" : "lost");
        EXPECT_EQ(out, 0);
        EXPECT_FALSE(w == *h.f().TableBackBuffer);
      }
    }
    EXPECT_TRUE(shown);
  }
}

}  // namespace
