// The loop, game selection, input routing, auto-play keys and the dialogs.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "app/frame.h"
#include "app/titles.h"
#include "engine/engine.h"
#include "app/games.h"
#include "kit/host_fixture.h"

namespace {

// Stand-ins for a game's own steps, which the frame keeps or leaves but
// never reads.
constexpr int32_t PlayStep = 7, DealStep = 9, ResultStep = 1;

class FrameTest : public HostFixture {};

TEST_F(FrameTest, StartUpDefaultsWithoutStoredSettings) {
  TForm1& s = f();
  EXPECT_EQ(s.GameNo, 1);
  EXPECT_EQ(s.SoundOut, 1);
  EXPECT_EQ(s.CardBackDesign, 0);
  EXPECT_EQ(s.Coin, 0);
  EXPECT_EQ(s.SCoin, 5707);
  EXPECT_EQ(s.Jackpot, 500000);
  EXPECT_EQ(s.SJackpot, 43382);
  EXPECT_EQ(s.Game, 0);
  EXPECT_EQ(s.DialogResult, 1);
  EXPECT_EQ(s.AppActive, 1);
  EXPECT_EQ(s.Phase, PhaseSetUp);
  EXPECT_EQ(s.PhaseStep, PhaseFirstStep);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.caption, "  Zem: <1> ピラミッド");
  EXPECT_EQ(s.Image1->size(), QSize(600, 400));
  EXPECT_EQ(s.Image1->format(), QImage::Format_RGB32);
  EXPECT_EQ(s.NextTickTime, static_cast<int32_t>(platform.now + 83));
  EXPECT_EQ(s.NextAnimTime, static_cast<int32_t>(platform.now + 166));
}

TEST_F(FrameTest, TitlesAndPreferencesListDifferOnlyAtGame56) {
  EXPECT_EQ(GameTitles(0), "  Zem");
  EXPECT_EQ(GameTitles(100), "  Zem: <4> ミシガン（シカゴ）");
  EXPECT_EQ(GameTitles(56), "  Zem: <4> プタのしっぽ");
  for (int i = 0; i < GameCount; ++i) {
    if (i == 55) EXPECT_EQ(PreferencesGameItem(i), "<4> ブタのしっぽ");
    else EXPECT_EQ("  Zem: " + PreferencesGameItem(i), GameTitles(i + 1)) << i;
  }
}

TEST_F(FrameTest, AnimationFrameRunsEvery166ms) {
  std::vector<int> frames;
  for (int i = 0; i < 7; ++i) {
    platform.Advance(167);
    Idle();
    frames.push_back(f().AnimFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
}

TEST_F(FrameTest, StepSetsTheDefaultDelayAndCopiesOnlyWhenDirty) {
  Step();
  EXPECT_EQ(f().NextTickTime, static_cast<int32_t>(platform.now + 83));
  const int repaints = platform.repaints;
  Idle();
  EXPECT_EQ(platform.repaints, repaints);  // nothing drawn, nothing copied
  f().TableBackBuffer->setPixel(10, 10, 0xff123456);
  f().BackBufferDirty = 1;
  Idle();
  EXPECT_EQ(platform.repaints, repaints + 1);
  EXPECT_EQ(f().BackBufferDirty, 0);
  EXPECT_EQ(f().Image1->pixel(10, 10), 0xff123456u);
}

TEST_F(FrameTest, NoStepBeforeItsTimeAndWrapSafe) {
  // Just before the 32-bit count wraps: a step due after the wrap must wait.
  platform.SetTime(0xFFFFFFF0u);
  f().NextTickTime = static_cast<int32_t>(0xFFFFFFF0u + 50u);  // due at 0x22
  f().NextAnimTime = f().NextTickTime + 1000;
  f().GameNo = 0;  // a step would reselect game 1
  Idle();
  EXPECT_EQ(f().GameNo, 0);
  EXPECT_EQ(MillisecondsUntilNextWake(), 51);
  platform.Advance(51);
  Idle();
  EXPECT_EQ(f().GameNo, 1);
}

TEST_F(FrameTest, OutOfRangeGameNumberReselectsGameOneWithoutAStep) {
  for (int bad : {0, GameCount + 1}) {
    f().GameNo = bad;
    f().Phase = PhasePlay;
    f().PhaseStep = PlayStep;
    f().SelectionDeals = 3;
    platform.captions.clear();
    Step();
    EXPECT_EQ(f().GameNo, 1);
    EXPECT_EQ(platform.caption, "  Zem: <1> ピラミッド");
    EXPECT_EQ(f().SelectionDeals, 0);
    EXPECT_EQ(f().Phase, PhasePlay);
    EXPECT_EQ(f().PhaseStep, PlayStep);
  }
}

TEST_F(FrameTest, SelectGameDrawsFourDistinctFaces) {
  for (uint32_t seed = 0; seed < 50; ++seed) {
    RandomSeed(seed);
    f().SelectGame();
    std::set<int> faces(f().OpponentFaces, f().OpponentFaces + 4);
    EXPECT_EQ(faces.size(), 4u);
    for (int v : faces) EXPECT_TRUE(v >= 0 && v <= 5);
    EXPECT_TRUE(f().RivalFace >= 0 && f().RivalFace <= 5);
  }
}

TEST_F(FrameTest, SelectGameTakesFacesFromTheGeneratorInOrder) {
  RandomSeed(777);
  std::vector<int> draws;
  for (int i = 0; i < 40; ++i) draws.push_back(RandomRange(0, 5));
  RandomSeed(777);
  f().SelectGame();
  size_t k = 0;
  EXPECT_EQ(f().RivalFace, draws[k++]);
  for (int seat = 0; seat < 4; ++seat) {
    auto taken = [&](int v) {
      for (int s = 0; s < seat; ++s)
        if (f().OpponentFaces[s] == v) return true;
      return false;
    };
    while (taken(draws[k])) ++k;
    EXPECT_EQ(f().OpponentFaces[seat], draws[k++]);
  }
  EXPECT_EQ(RandomRange(0, 5), draws[k]);  // nothing more was drawn
}

TEST_F(FrameTest, StartClickNeedsAPointInsideLeftAndTopExclusive) {
  struct Case {
    int x, y;
    bool starts;
  };
  for (const Case c : {Case{0, 200, false}, Case{200, 0, false}, Case{1, 1, true},
                       Case{600, 400, true}, Case{601, 200, false}}) {
    f().Phase = PhaseWaitStart;
    f().PhaseStep = PhaseFirstStep;
    f().Image1MouseDown(c.x, c.y);
    EXPECT_EQ(f().Phase, c.starts ? PhaseSetUp : PhaseWaitStart) << c.x << "," << c.y;
    EXPECT_EQ(f().PhaseStep, c.starts ? StartRequested : PhaseFirstStep);
    if (c.starts) {
      EXPECT_EQ(f().NextTickTime, static_cast<int32_t>(platform.now + 16));
    }
  }
  f().Phase = PhasePlay;
  f().Image1MouseDown(300, 200);
  EXPECT_EQ(f().Phase, PhasePlay);  // only a waiting game starts
}

TEST_F(FrameTest, StartMenuDealsWhenWaitingAndAbandonsOtherwise) {
  struct Case {
    int phase, step, wantStep;
  };
  for (const Case c : {Case{PhaseWaitStart, PhaseFirstStep, StartRequested},
                       Case{PhasePlay, PlayStep, PhaseFirstStep},
                       Case{PhaseDeal, DealStep, PhaseFirstStep},
                       Case{PhaseWon, ResultStep, PhaseFirstStep}}) {
    f().Phase = c.phase;
    f().PhaseStep = c.step;
    const int32_t due = f().NextTickTime;
    const int32_t coins = f().Coin, wins = f().SelectionWins;
    f().Start1Click();
    EXPECT_EQ(f().Phase, PhaseSetUp);
    EXPECT_EQ(f().PhaseStep, c.wantStep);
    EXPECT_EQ(f().NextTickTime, due);  // the menu does not shorten the wait
    EXPECT_EQ(f().Coin, coins);
    EXPECT_EQ(f().SelectionWins, wins);
  }
}

TEST_F(FrameTest, QuitStopsTheTick) {
  f().Quit2Click();
  EXPECT_TRUE(f().QuitRequested);
  f().GameNo = 0;
  platform.Advance(1000);
  Idle();
  EXPECT_EQ(f().GameNo, 0);
}

TEST_F(FrameTest, AutoPlaySequenceBeepsPerLevelAndAnyKeyResets) {
  for (int level = 0; level <= 2; ++level) {
    platform.beeps = 0;
    StartAutoPlay(level);
    EXPECT_EQ(f().AutoPlayStep, 5);
    EXPECT_EQ(f().AutoPlayLevel, level);
    EXPECT_EQ(platform.beeps, level + 1);
    Key('z');  // any key ends the mode, silently, and starts nothing
    EXPECT_EQ(f().AutoPlayStep, 0);
    EXPECT_EQ(f().AutoPlayLevel, 0);
    EXPECT_EQ(platform.beeps, level + 1);
  }
}

TEST_F(FrameTest, AutoPlaySequenceBrokenOrWrongCase) {
  struct Case {
    const char* keys;
    int step;
  };
  for (const Case c : {Case{"zem", 3}, Case{"Zem!1", 0}, Case{"zz", 0}, Case{"zezem", 0},
                       Case{"zem!3", 0}, Case{"zem!!", 0}, Case{"zem!9z", 1}}) {
    f().AutoPlayStep = 0;
    f().AutoPlayLevel = 0;
    for (const char* k = c.keys; *k; ++k) f().FormKeyPress(*k);
    EXPECT_EQ(f().AutoPlayStep, c.step) << c.keys;
    EXPECT_EQ(f().AutoPlayLevel, 0) << c.keys;
  }
  EXPECT_EQ(platform.beeps, 0);
}

TEST_F(FrameTest, WakeTimeFollowsStepAnimationAndAutoPlay) {
  f().NextTickTime = static_cast<int32_t>(platform.now + 40);
  f().NextAnimTime = static_cast<int32_t>(platform.now + 100);
  EXPECT_EQ(MillisecondsUntilNextWake(), 41);
  f().NextAnimTime = static_cast<int32_t>(platform.now + 10);
  EXPECT_EQ(MillisecondsUntilNextWake(), 11);
  f().NextAnimTime = static_cast<int32_t>(platform.now - 500);
  EXPECT_EQ(MillisecondsUntilNextWake(), 0);
  f().NextAnimTime = static_cast<int32_t>(platform.now + 100);
  StartAutoPlay(1);
  f().NextTickTime = static_cast<int32_t>(platform.now + 40);
  EXPECT_EQ(MillisecondsUntilNextWake(), 0);
  f().AutoPlayLevel = 2;
  EXPECT_EQ(MillisecondsUntilNextWake(), 41);
}

// Waiting for the start click, or on a table with no game built, nothing
// wakes the program but input; auto-play deals by itself, so it steps on.
TEST_F(FrameTest, NothingToStepSleepsUntilInput) {
  f().NextTickTime = static_cast<int32_t>(platform.now + 40);
  f().NextAnimTime = static_cast<int32_t>(platform.now + 10);
  f().Phase = PhaseWaitStart;
  EXPECT_EQ(MillisecondsUntilNextWake(), -1);
  f().Phase = PhasePlay;
  EXPECT_EQ(MillisecondsUntilNextWake(), 11);
  int unbuilt = 0;
  for (int n = 100; n >= 1 && !unbuilt; --n)
    if (!GameHasIdle(n)) unbuilt = n;
  if (unbuilt) {
    f().GameNo = unbuilt;
    StartAutoPlay(1);
    EXPECT_EQ(MillisecondsUntilNextWake(), -1) << "game " << unbuilt;
    Key('x');
    f().GameNo = 1;
  }
  StartAutoPlay(0);
  f().Phase = PhaseWaitStart;
  EXPECT_EQ(MillisecondsUntilNextWake(), 0);
  Key('x');
  f().GameNo = 0;  // the tick's reselection is a step of its own
  EXPECT_NE(MillisecondsUntilNextWake(), -1);
}

TEST_F(FrameTest, ModalDialogHoldsTickAndAnimation) {
  int heldFrame = -1, heldGame = -1;
  platform.whileModal = [&] {
    f().GameNo = 0;  // a step would reselect game 1
    const int frame = f().AnimFrame;
    platform.Advance(2000);
    Idle();
    heldFrame = f().AnimFrame == frame;
    heldGame = f().GameNo;
  };
  ShowMessageBox("x");
  EXPECT_EQ(heldFrame, 1);
  EXPECT_EQ(heldGame, 0);
  EXPECT_EQ(f().ModalBusy, 0);
  Idle();
  EXPECT_EQ(f().GameNo, 1);  // the due step runs on the first idle after
}

// A message that comes up while another dialog opens (a picture found
// spoilt as the About box draws) leaves the tick held until that one closes.
TEST_F(FrameTest, ADialogOpenedInsideAnotherKeepsTheTickHeld) {
  int depth = 0, heldGame = -1;
  platform.whileModal = [&] {
    if (++depth > 1) return;
    ShowMessageBox("inner");
    f().GameNo = 0;  // a step would reselect game 1
    platform.Advance(2000);
    Idle();
    heldGame = f().GameNo;
  };
  f().AboutPyramid1Click();
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(heldGame, 0);
  EXPECT_EQ(f().ModalBusy, 0);
}

TEST_F(FrameTest, MessageBoxHidesCancelAfterAQuestion) {
  platform.messageAnswers = {0};
  EXPECT_EQ(AskYesNo("a", "b"), 0);
  ShowMessageBox("m");
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_TRUE(platform.messages[0].cancelVisible);
  EXPECT_EQ(platform.messages[0].label2, "b");
  EXPECT_FALSE(platform.messages[1].cancelVisible);
  EXPECT_EQ(platform.messages[1].label1, "m");
  EXPECT_EQ(platform.messages[1].label2, "");
  EXPECT_EQ(f().DialogResult, 1);
  EXPECT_EQ(f().ModalBusy, 0);
}

TEST_F(FrameTest, PreferencesOkCancelAndGameChange) {
  f().Phase = PhasePlay;
  f().PhaseStep = PlayStep;
  f().SelectionDeals = 4;
  // OK without another game: sound and back apply, the game goes on.
  platform.preferencesAnswers = {{true, 0, 5, 0}};
  f().Preferences1Click();
  EXPECT_EQ(f().SoundOut, 0);
  EXPECT_EQ(f().CardBackDesign, 5);
  EXPECT_EQ(f().Phase, PhasePlay);
  EXPECT_EQ(f().SelectionDeals, 4);
  // Cancel changes nothing even with another item chosen.
  platform.preferencesAnswers = {{false, 30, 1, 1}};
  f().Preferences1Click();
  EXPECT_EQ(f().GameNo, 1);
  EXPECT_EQ(f().CardBackDesign, 5);
  EXPECT_EQ(f().SoundOut, 0);
  // Another game: caption at once, counters reset, set up anew.
  platform.preferencesAnswers = {{true, 56, -1, -1}};
  f().Preferences1Click();
  EXPECT_EQ(f().GameNo, 56);
  EXPECT_EQ(platform.caption, "  Zem: <4> プタのしっぽ");
  EXPECT_EQ(f().SelectionDeals, 0);
  EXPECT_EQ(f().Phase, PhaseSetUp);
  EXPECT_EQ(f().PhaseStep, PhaseFirstStep);
  EXPECT_EQ(f().ModalBusy, 0);
  // A sound value of 7 shows ticked; OK stores 1.
  f().SoundOut = 7;
  f().Preferences1Click();
  EXPECT_EQ(f().SoundOut, 1);
}

TEST_F(FrameTest, AboutBoxOpensAndClosesItsTimer) {
  bool timerDuring = false;
  platform.whileModal = [&] { timerDuring = Form3->TimerEnabled && f().ModalBusy == 1; };
  f().AboutPyramid1Click();
  EXPECT_TRUE(timerDuring);
  EXPECT_FALSE(Form3->TimerEnabled);
  EXPECT_EQ(f().ModalBusy, 0);
}

}  // namespace

namespace {

TEST_F(FrameTest, HintReachesASolitaireOnlyInItsPlayPhase) {
  ASSERT_TRUE(GameHasIdle(15)) << "Klondike is not in the registry";
  Select(15);
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }, 50));
  const int32_t due = f().NextTickTime;
  f().Hint1Click();
  f().HintButtonDispatch(0, 0);
  EXPECT_EQ(f().NextTickTime, due);  // waiting: no hint
  Click(300, 200);
  ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay; }, 200));
  f().Hint1Click();  // the menu hint pauses 20 ticks
  EXPECT_EQ(f().NextTickTime, static_cast<int32_t>(platform.now + 333));
  f().NextTickTime = due;
  f().GameNo = 30;  // not a solitaire: nothing is routed
  f().Hint1Click();
  EXPECT_EQ(f().NextTickTime, due);
}

}  // namespace

namespace {

// The developer section's way of driving one game headless, as written there.
TEST(Headless, ReadmeExampleDealsPlaysAndRunsToTheBanner) {
  ASSERT_TRUE(GameHasIdle(15)) << "Klondike is not in the registry";
  HeadlessHost h(15);
  h.Step();  // the set-up step: now it waits for the start
  h.Click(300, 200);
  h.RunTicks(60);
  EXPECT_EQ(h.f().Phase, PhasePlay);
  h.StartAutoPlay(0);
  const int32_t games = h.f().Game;
  ASSERT_TRUE(h.RunToBanner());
  EXPECT_EQ(h.f().Game, games);  // still the same deal
}

}  // namespace
