// A whole program without a window: the five forms, a HeadlessPlatform, the
// start-up with default settings and in-memory sheets, and a fixed seed.
//
//   HeadlessHost h(15);          // Klondike selected, seed 12345
//   h.Click(300, 200);           // the start click
//   h.RunTicks(60);              // sixty game steps
//   h.f().Phase ...              // the host, Form1
//
// or, in gtest:
//   class KlondikeTest : public HostFixture {
//    protected:
//     KlondikeTest() { Select(15); }
//   };
// What the player sees is *f().Image1 (the window) or *f().TableBackBuffer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/host.h"
#include "headless_platform.h"

class HeadlessHost {
 public:
  // Creates the forms, installs the platform, runs the start-up (no settings
  // stored, synthetic sheets), seeds the generator and selects `gameNo` as
  // the Preferences dialog would (faces drawn, PhaseSetUp step 0).
  explicit HeadlessHost(int gameNo = 1, uint32_t seed = 12345);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  HeadlessPlatform platform;
  TForm1& f() { return *Form1; }

  // Makes another game current as the Preferences dialog does.
  void Select(int gameNo);

  // Advances the clock to the moment the next game step is due (not at all
  // if it is due already) and runs one idle call, which runs that step.
  void Step();
  void RunTicks(int n);
  // Steps until pred() holds; false if it did not within maxSteps.
  bool RunUntil(const std::function<bool()>& pred, int maxSteps = 100000);
  // Steps until the game shows its win or loss banner; false if it did not.
  bool RunToBanner(int maxSteps = 100000);
  // One idle call at the current time, as the platform makes after input.
  void Idle();

  // Input as the window delivers it, each followed by an idle call.
  void Click(int x, int y);                   // down and up at one point
  void Drag(int x0, int y0, int x1, int y1);  // down, four moves, up
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  void Key(char c);
  void Start();  // the "New Game / Start" menu
  void Hint();   // the "Hint !?" menu
  // Types the hidden sequence with the level digit (0, 1 or 2).
  void StartAutoPlay(int level);

  // Whether `text` stands on the window (StandWindowText) until the player's
  // input, or until the game's next step.
  bool StandsUntilInput(const std::string& text);
  bool StandsUntilNextStep(const std::string& text);
};

class HostFixture : public ::testing::Test, public HeadlessHost {};

// Fills the fifteen sheet fields of Form1 with plain pictures of the real
// sizes (shared, so it costs almost nothing) and shows the table.
void InstallSyntheticSheets();
