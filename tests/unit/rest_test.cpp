// The loop at rest: a game step that changed nothing in the host and drew
// no new pixel is not run again until input, the next animation frame that
// shows, or anything else that changes the host or draws.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>

#include "app/frame.h"
#include "app/rest.h"
#include "engine/engine.h"
#include "kit/golden_replay.h"
#include "kit/host_fixture.h"

namespace {

// Deals the selected game and steps until the table is at rest; false if
// it is not within `steps` steps.
bool DealToRest(HeadlessHost& h, int steps = 3000) {
  h.RunUntil([&] { return h.f().Phase == PhaseWaitStart; }, 200);
  h.Click(300, 200);
  return h.RunUntil([] { return CurrentRest() != Rest::None; }, steps);
}

// What a skipped step could have changed: the host, the window's picture,
// the sounds and the messages.
struct Seen {
  uint64_t host;
  QImage window;
  size_t sounds, messages;
  bool operator==(const Seen& o) const {
    return host == o.host && window == o.window && sounds == o.sounds && messages == o.messages;
  }
};
Seen Look(HeadlessHost& h) {
  return {HostDigest(h.f()), h.f().Image1->copy(), h.platform.sounds.size(),
          h.platform.messages.size()};
}

// The rule's promise, in every game: where the loop rests, the steps it
// skips would have changed nothing. Forced to run anyway (the rest
// forgotten before each), three steps leave host, window, sounds and
// messages as they were, and two ordinary steps later the table rests
// again. The games the benchmark measures all come to rest with the player
// to move.
TEST(Rest, SkippedStepsWouldChangeNothingInAnyGame) {
  std::vector<int> resting;
  for (int n = 1; n <= GameCount; ++n) {
    HeadlessHost h(n);
    if (!DealToRest(h)) continue;
    resting.push_back(n);
    // The same frame throughout: the picture of a back stays the same.
    h.f().NextAnimTime = static_cast<int32_t>(h.platform.now + 1000000);
    const Seen before = Look(h);
    for (int i = 0; i < 3; ++i) {
      ForgetRest();
      const int32_t due = h.f().NextTickTime;
      h.Step();
      EXPECT_NE(h.f().NextTickTime, due) << "game " << n << ": the forced step did not run";
    }
    EXPECT_TRUE(Look(h) == before) << "game " << n << ": a step at rest changed something";
    h.RunTicks(2);
    EXPECT_NE(CurrentRest(), Rest::None) << "game " << n;
  }
  for (int n : {1, 15, 62, 65, 37, 100, 74, 93})
    EXPECT_NE(std::find(resting.begin(), resting.end(), n), resting.end()) << "game " << n;
  EXPECT_GE(resting.size(), 90u);
}

// The loop's own wakes over `ms` of time, the player thinking: each at the
// time the loop would sleep until, or up to 2 ms later, as a timer fires;
// stops early if it would sleep until input.
int WakesOver(HeadlessHost& h, uint32_t ms) {
  const uint32_t from = h.platform.now;
  int wakes = 0;
  while (h.platform.now - from < ms) {
    const int32_t wait = MillisecondsUntilNextWake();
    if (wait < 0) break;
    h.platform.now += static_cast<uint32_t>(std::max(wait, 1) + wakes % 3);
    h.Idle();
    ++wakes;
  }
  return wakes;
}

// Dealt and left to the computer players, as the loop runs them, each game
// the benchmark measures comes to the player's move and then wakes the loop
// at most for the back's frames, six a second, whatever the start click's
// time within a frame. Games whose steps come as slowly as the frames turn
// draw each step at a new frame, and rest too.
TEST(Rest, TheLoopWakesAtMostForTheFramesWhileThePlayerThinks) {
  for (int game : {1, 15, 62, 65, 37, 100, 74, 93}) {
    for (uint32_t late : {0u, 40u, 80u, 120u}) {
      HeadlessHost h(game);
      h.RunUntil([&] { return h.f().Phase == PhaseWaitStart; }, 200);
      h.platform.now += late;
      h.Click(300, 200);
      WakesOver(h, 15000);
      EXPECT_LE(WakesOver(h, 10000), 70) << "game " << game << ", click " << late << " ms late";
    }
  }
}

class RestTest : public HostFixture {
 protected:
  // Klondike dealt: the stock lies face down, its back moves with the frame.
  void Klondike() {
    Select(15);
    ASSERT_TRUE(DealToRest(*this));
  }
};

// At rest the loop sleeps: until input where nothing on the table moves
// with the frame, until the next frame where a back lies on the table. No
// step runs meanwhile, however late the tick comes.
TEST_F(RestTest, AFixedPointSleepsUntilInputOrTheNextFrame) {
  Klondike();
  ASSERT_EQ(CurrentRest(), Rest::UntilFrame);
  // The frame and the step that shows it come in one wake.
  f().NextAnimTime = static_cast<int32_t>(platform.now + 100);
  f().NextTickTime = static_cast<int32_t>(platform.now - 5);
  EXPECT_EQ(MillisecondsUntilNextWake(), 101);
  f().NextTickTime = static_cast<int32_t>(platform.now + 120);
  EXPECT_EQ(MillisecondsUntilNextWake(), 121);
  f().NextTickTime = static_cast<int32_t>(platform.now - 5);
  const int32_t due = f().NextTickTime;
  const int repaints = platform.repaints;
  platform.Advance(50);
  Idle();
  EXPECT_EQ(f().NextTickTime, due) << "a step ran at rest";
  EXPECT_EQ(platform.repaints, repaints);

  // Michigan waiting for the player shows no back and nothing raised:
  // nothing moves with the frame, and only input wakes the loop.
  HeadlessHost::Select(100);
  ASSERT_TRUE(DealToRest(*this));
  EXPECT_EQ(CurrentRest(), Rest::UntilInput);
  EXPECT_EQ(MillisecondsUntilNextWake(), -1);
}

// The next frame wakes the loop, and the step then due shows it at once:
// one step a frame, the frame advancing every 166 ms as always.
TEST_F(RestTest, TheNextFrameRunsOneStepThatShowsIt) {
  Klondike();
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(CurrentRest(), Rest::UntilFrame);
    const int frame = f().AnimFrame;
    const uint64_t drawn = CurrentEngineMarks().FrameDrawings;
    platform.now = static_cast<uint32_t>(MillisecondsUntilNextWake()) + platform.now;
    Idle();
    EXPECT_EQ(f().AnimFrame, (frame + 1) % 5);
    EXPECT_EQ(f().NextAnimTime, static_cast<int32_t>(platform.now + 166));
    EXPECT_EQ(f().NextTickTime, static_cast<int32_t>(platform.now + 83)) << "no step ran";
    EXPECT_GT(CurrentEngineMarks().FrameDrawings, drawn) << "the new frame is not drawn";
    EXPECT_EQ(CurrentRest(), Rest::UntilFrame) << "at rest again after one step";
  }
}

// What the window and the back buffer show at each frame of a rest, and
// the steps' marks. Woken as the loop would be, or, given the wake times
// of such a run, at those times with every step run (none shown from
// memory).
struct Frames {
  std::vector<uint32_t> wakes;
  std::vector<QImage> window, back;
  std::vector<int32_t> nextStep;
  uint64_t frameDrawings = 0;
};
Frames WatchFrames(int game, int frames, const std::vector<uint32_t>* forcedAt = nullptr) {
  HeadlessHost h(game);
  EXPECT_TRUE(DealToRest(h)) << "game " << game;
  Frames seen;
  const uint64_t drawn = CurrentEngineMarks().FrameDrawings;
  for (int i = 0; i < frames; ++i) {
    if (forcedAt) {
      if (i == static_cast<int>(forcedAt->size())) break;
      h.platform.now = (*forcedAt)[static_cast<size_t>(i)];
      ForgetRest();
    } else {
      const int32_t wait = MillisecondsUntilNextWake();
      if (wait < 0) break;
      h.platform.now += static_cast<uint32_t>(wait);
    }
    h.Idle();
    seen.wakes.push_back(h.platform.now);
    seen.window.push_back(h.f().Image1->copy());
    seen.back.push_back(h.f().TableBackBuffer->copy());
    seen.nextStep.push_back(h.f().NextTickTime - static_cast<int32_t>(h.platform.now));
  }
  seen.frameDrawings = CurrentEngineMarks().FrameDrawings - drawn;
  return seen;
}

// A frame drawn once at a rest is shown again from memory, the step not
// run: the window, the back buffer and the next step's time are what the
// step would have left, frame after frame.
TEST(Rest, FramesFromMemoryAreTheStepsOwn) {
  for (int game : {1, 15, 62, 65, 37, 100, 74, 93}) {
    const Frames kept = WatchFrames(game, 16);
    const Frames stepped = WatchFrames(game, 16, &kept.wakes);
    ASSERT_EQ(kept.window.size(), stepped.window.size()) << "game " << game;
    for (size_t i = 0; i < kept.window.size(); ++i) {
      EXPECT_TRUE(kept.window[i] == stepped.window[i]) << "game " << game << ", frame " << i;
      EXPECT_TRUE(kept.back[i] == stepped.back[i]) << "game " << game << ", frame " << i;
      EXPECT_EQ(kept.nextStep[i], stepped.nextStep[i]) << "game " << game << ", frame " << i;
    }
    // Klondike's stock turns with the frame: after the first round of five,
    // no step draws it again.
    if (game == 15) {
      EXPECT_LT(kept.frameDrawings * 2, stepped.frameDrawings);
    }
  }
}

// Where each step comes after the frame has turned (a game that steps as
// slowly as the frames turn), no two steps in a row draw the same picture;
// the table rests once a step draws the one the step of its frame drew.
TEST_F(RestTest, StepsAtEveryNewFrameComeToRest) {
  Klondike();
  ForgetRest();
  int steps = 0;
  while (CurrentRest() == Rest::None && steps < 20) {
    platform.now = static_cast<uint32_t>(f().NextTickTime) + 1;
    f().NextAnimTime = static_cast<int32_t>(platform.now - 1);
    Idle();
    ++steps;
  }
  EXPECT_EQ(CurrentRest(), Rest::UntilFrame);
  EXPECT_LE(steps, 6);
}

// Input that changes the host ends the rest: the step that was due runs at
// once, in the idle call that follows the input, with no wait.
TEST_F(RestTest, InputEndsTheRestAndTheDueStepRunsAtOnce) {
  Klondike();
  // The player thinks past the next step's time: the step does not run.
  platform.now = static_cast<uint32_t>(f().NextTickTime) + 1;
  f().NextAnimTime = static_cast<int32_t>(platform.now + 1000);
  Idle();
  ASSERT_EQ(CurrentRest(), Rest::UntilFrame);
  const int32_t top = f().TablePile[0];
  const QImage before = f().Image1->copy();
  const uint32_t at = platform.now;
  Click(540, 320);  // the stock: three cards turn
  EXPECT_EQ(platform.now, at);
  EXPECT_NE(f().TablePile[0], top);
  EXPECT_EQ(f().NextTickTime, static_cast<int32_t>(at + 83));
  EXPECT_FALSE(*f().Image1 == before);

  // A menu: the game set up anew at once.
  ASSERT_TRUE(RunUntil([] { return CurrentRest() != Rest::None; }, 100));
  platform.now = static_cast<uint32_t>(f().NextTickTime) + 1;
  Start();
  EXPECT_EQ(f().Phase, PhaseWaitStart);
  EXPECT_EQ(CurrentRest(), Rest::None);
}

// A press that changes nothing leaves the table at rest; a drawing made
// outside a step, or a changed setting (the card back), ends it.
TEST_F(RestTest, OnlyAChangeOrADrawingEndsTheRest) {
  Klondike();
  Click(2, 2);  // the bare table's corner
  EXPECT_EQ(CurrentRest(), Rest::UntilFrame);
  DrawCard(BackCode, 10, 10, 0, 0, 0);
  EXPECT_EQ(CurrentRest(), Rest::None);
  ASSERT_TRUE(RunUntil([] { return CurrentRest() != Rest::None; }, 100));
  f().CardBackDesign = 3;
  EXPECT_EQ(CurrentRest(), Rest::None);
  platform.now = static_cast<uint32_t>(f().NextTickTime) + 1;
  Idle();
  EXPECT_EQ(f().NextTickTime, static_cast<int32_t>(platform.now + 83)) << "no step ran";
}

// Auto-play runs every step as it comes: no rest, nothing skipped, so the
// golden replays compare step by step.
TEST_F(RestTest, AutoPlayNeverRests) {
  Klondike();
  StartAutoPlay(2);
  for (int i = 0; i < 200; ++i) {
    Step();
    ASSERT_EQ(CurrentRest(), Rest::None) << "step " << i;
  }
}

}  // namespace
