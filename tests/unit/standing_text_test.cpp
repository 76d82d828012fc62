// Texts standing on the window: written again over every copy of the back
// buffer until the player's next input or the game's next step.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "app/frame.h"
#include "engine/engine.h"
#include "kit/host_fixture.h"

namespace {

constexpr int X = 120, Y = 341, Points = 18;
constexpr uint32_t Yellow = 0xFFFF00;

class StandingTextTest : public HostFixture {
 protected:
  StandingTextTest() {
    Select(1);
    Step();  // set up: Pyramid waits for its start click, drawing nothing
  }

  // Whether the band the text is written in differs from the table.
  bool Shown() {
    const QRect band(X, Y, 600 - X, 26);
    return f().Image1->copy(band) != f().TableBackBuffer->copy(band);
  }

  // The table drawn again and copied over the window, as a waiting step
  // does every few ticks.
  void Redraw() {
    RedrawTable();
    Idle();
    ASSERT_EQ(f().BackBufferDirty, 0);
  }
};

TEST_F(StandingTextTest, UntilInputOutlivesEveryCopyAndEndsWithAnyInput) {
  struct Input {
    const char* name;
    std::function<void(HeadlessHost&)> give;
  };
  const Input inputs[] = {
      {"press on the table", [](HeadlessHost& h) { h.Click(1, 399); }},
      {"key", [](HeadlessHost& h) { h.Key('x'); }},
      {"Hint menu", [](HeadlessHost& h) { h.Hint(); }},
      {"Preferences",
       [](HeadlessHost& h) {
         h.f().Preferences1Click();
         h.Idle();
       }},
      {"About",
       [](HeadlessHost& h) {
         h.f().AboutPyramid1Click();
         h.Idle();
       }},
      {"Start menu", [](HeadlessHost& h) { h.Start(); }},
  };
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    StandWindowText(X, Y, Points, Yellow, "パス出来ません。", Stand::UntilInput);
    EXPECT_TRUE(Shown());
    Redraw();
    EXPECT_TRUE(Shown()) << "a copy of the table is followed by the text";
    for (int i = 0; i < 5; ++i) Step();
    ShowTableNow();
    EXPECT_TRUE(Shown()) << "steps and the drag's copy leave it standing";
    EXPECT_EQ(MillisecondsUntilNextWake(), -1) << "waiting for the start click, the loop sleeps";
    in.give(*this);
    EXPECT_FALSE(Shown()) << "the player's input ends it, and the window shows it gone";
    EXPECT_TRUE(f().StandingTexts.empty());
    Select(1);
    Step();
  }
}

TEST_F(StandingTextTest, UntilNextStepOutlivesCopiesWithinItsPauseOnly) {
  StandWindowText(X, Y, Points, Yellow, "PASS", Stand::UntilNextStep);
  Redraw();
  EXPECT_TRUE(Shown()) << "a redraw within the step's pause does not cover it";
  Step();
  EXPECT_FALSE(Shown()) << "the next step ends it; it stood over a later table, so that is shown";
  EXPECT_TRUE(f().StandingTexts.empty());

  // Written over the table as the window shows it, and nothing drawn since:
  // it stays, as any text, until the next copy.
  StandWindowText(X, Y, Points, Yellow, "PASS", Stand::UntilNextStep);
  Step();
  EXPECT_TRUE(f().StandingTexts.empty());
  EXPECT_TRUE(Shown());
  Redraw();
  EXPECT_FALSE(Shown());

  // Written after a drawing that still waits for its copy: that copy is its
  // own table, not a later one.
  RedrawTable();
  StandWindowText(X, Y, Points, Yellow, "PASS", Stand::UntilNextStep);
  Idle();
  EXPECT_TRUE(Shown());
  Step();
  EXPECT_TRUE(Shown());
}

TEST_F(StandingTextTest, ATextAtTheSamePlaceReplacesTheOneBefore) {
  StandWindowText(X, Y, Points, Yellow, "このカードは出せません。", Stand::UntilInput);
  StandWindowText(X, Y, Points, Yellow, "パス出来ません。", Stand::UntilInput);
  StandWindowText(X, Y + 100, Points, Yellow, "PASS", Stand::UntilNextStep);
  ASSERT_EQ(f().StandingTexts.size(), 2u);
  EXPECT_TRUE(StandsUntilInput("パス出来ません。"));
  EXPECT_FALSE(StandsUntilInput("このカードは出せません。"));
  Key('x');
  EXPECT_TRUE(StandsUntilNextStep("PASS")) << "input ends only the texts kept until input";
}

// Nobody gives input in auto-play: a text meant to wait for it stands only
// until the next step, and the golden replays see nothing of it.
TEST_F(StandingTextTest, InAutoPlayUntilInputMeansUntilTheNextStep) {
  StartAutoPlay(2);
  StandWindowText(X, Y, Points, Yellow, "不要カードを選択して下さい。", Stand::UntilInput);
  EXPECT_TRUE(StandsUntilNextStep("不要カードを選択して下さい。"));
  Step();
  EXPECT_TRUE(f().StandingTexts.empty());
}

}  // namespace
