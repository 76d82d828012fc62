// The registry (games/dispatch.cpp) read against the frame: every game has
// one row, every row gives each verb in one way, every game has an idle step
// of its own, and the frame calls every verb a row gives, with the row's
// variant.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/games.h"
#include "engine/host.h"
#include "kit/host_fixture.h"
#include "kit/test_hooks.h"

namespace {

bool Empty(const GameEntry& e) {
  return !e.Idle && !e.IdleV && !e.MouseDown && !e.MouseDownV && !e.MouseMove && !e.MouseUp &&
         !e.MouseUp0 && !e.HintButton && !e.MenuHint;
}

TEST(Dispatch, EveryGameHasOneRowAndOtherNumbersNone) {
  for (const GameEntry& e : BuiltGames())
    EXPECT_EQ(&GameEntryFor(e.No), &e) << "game " << e.No << " has two rows";
  for (int n = 1; n <= GameCount; ++n)
    EXPECT_EQ(GameEntryFor(n).No, n) << "game " << n << " has no row";
  for (int n : {-1, 0, GameCount + 1, 1000}) {
    EXPECT_TRUE(Empty(GameEntryFor(n))) << n;
    EXPECT_FALSE(GameHasIdle(n)) << n;
  }
}

// One idle step and one mouse-down, each plain or with a variant but not
// both (the frame would call only one of them); a drag has both halves;
// the hint button and the menu hint come together; a variant only where a
// handler takes it; every verb has its name.
TEST(Dispatch, EveryRowGivesEachVerbOnce) {
  for (const GameEntry& e : BuiltGames()) {
    SCOPED_TRACE("game " + std::to_string(e.No));
    EXPECT_NE(static_cast<bool>(e.Idle), static_cast<bool>(e.IdleV));
    EXPECT_NE(static_cast<bool>(e.MouseDown), static_cast<bool>(e.MouseDownV));
    EXPECT_FALSE(e.MouseUp && e.MouseUp0);
    EXPECT_EQ(static_cast<bool>(e.MouseMove), e.MouseUp || e.MouseUp0);
    EXPECT_EQ(static_cast<bool>(e.HintButton), static_cast<bool>(e.MenuHint));
    if (!e.IdleV) {
      EXPECT_EQ(e.IdleVariant, 0);
    }
    if (!e.MouseDownV) {
      EXPECT_EQ(e.DownVariant, 0);
    }
    for (const char* name : {e.Idle.Name, e.IdleV.Name, e.MouseDown.Name, e.MouseDownV.Name,
                             e.MouseMove.Name, e.MouseUp.Name, e.MouseUp0.Name,
                             e.HintButton.Name, e.MenuHint.Name})
      if (name) {
        EXPECT_STRNE(name, "");
      }
  }
}

// The idle step is the game: two rows with one idle step and one variant
// would be one game twice (a row copied and not changed).
TEST(Dispatch, EveryGameHasAnIdleStepOfItsOwn) {
  std::map<std::pair<std::string, int>, int> owner;
  for (const GameEntry& e : BuiltGames()) {
    if (!e.Idle && !e.IdleV) continue;  // EveryRowGivesEachVerbOnce fails it
    const auto idle = e.IdleV ? std::make_pair(std::string(e.IdleV.Name), e.IdleVariant)
                              : std::make_pair(std::string(e.Idle.Name), -1);
    const auto [it, fresh] = owner.emplace(idle, e.No);
    EXPECT_TRUE(fresh) << "games " << it->second << " and " << e.No << " have one idle step";
  }
}

#ifdef ZEM_TEST_HOOKS
// What the frame called of the game standing in, verb by verb, with the
// variant it passed (-1 for a handler that takes none).
std::map<std::string, int> gCalled;

void IdleCalled() { gCalled["Idle"] = -1; }
void IdleVCalled(int variant) { gCalled["Idle"] = variant; }
void DownCalled(int, int) { gCalled["MouseDown"] = -1; }
void DownVCalled(int, int, int variant) { gCalled["MouseDown"] = variant; }
void MoveCalled(int, int) { gCalled["MouseMove"] = -1; }
void UpCalled(int, int) { gCalled["MouseUp"] = -1; }
void Up0Called() { gCalled["MouseUp"] = -1; }
void HintButtonCalled(int, int) { gCalled["HintButton"] = -1; }
void MenuHintCalled() { gCalled["MenuHint"] = -1; }

// The verbs the row gives, as the frame should call them.
std::map<std::string, int> Given(const GameEntry& e) {
  std::map<std::string, int> given;
  if (e.Idle || e.IdleV) given["Idle"] = e.IdleV ? e.IdleVariant : -1;
  if (e.MouseDown || e.MouseDownV) given["MouseDown"] = e.MouseDownV ? e.DownVariant : -1;
  if (e.MouseMove) given["MouseMove"] = -1;
  if (e.MouseUp || e.MouseUp0) given["MouseUp"] = -1;
  if (e.HintButton) given["HintButton"] = -1;
  if (e.MenuHint) given["MenuHint"] = -1;
  return given;
}

// The row with each verb it gives replaced by one that notes the call.
GameEntry Noting(const GameEntry& e) {
  GameEntry n;
  n.No = e.No;
  n.IdleVariant = e.IdleVariant;
  n.DownVariant = e.DownVariant;
  if (e.Idle) n.Idle = {&IdleCalled, e.Idle.Name};
  if (e.IdleV) n.IdleV = {&IdleVCalled, e.IdleV.Name};
  if (e.MouseDown) n.MouseDown = {&DownCalled, e.MouseDown.Name};
  if (e.MouseDownV) n.MouseDownV = {&DownVCalled, e.MouseDownV.Name};
  if (e.MouseMove) n.MouseMove = {&MoveCalled, e.MouseMove.Name};
  if (e.MouseUp) n.MouseUp = {&UpCalled, e.MouseUp.Name};
  if (e.MouseUp0) n.MouseUp0 = {&Up0Called, e.MouseUp0.Name};
  if (e.HintButton) n.HintButton = {&HintButtonCalled, e.HintButton.Name};
  if (e.MenuHint) n.MenuHint = {&MenuHintCalled, e.MenuHint.Name};
  return n;
}

// A verb the frame never routes to its game (a drag or a hint where the
// frame passes none on) is a row that does nothing.
TEST(Dispatch, TheFrameCallsEveryVerbARowGives) {
  HeadlessHost h;
  for (const GameEntry& e : BuiltGames()) {
    SCOPED_TRACE("game " + std::to_string(e.No));
    const GameEntry noting = Noting(e);
    GameStandIn standIn(noting);
    h.Select(e.No);
    gCalled.clear();
    h.Step();
    h.f().Phase = PhasePlay;  // where the frame passes hints on
    h.Drag(100, 100, 120, 120);
    h.Hint();
    EXPECT_EQ(gCalled, Given(e));
  }
}
#else
TEST(Dispatch, TheFrameCallsEveryVerbARowGives) { GTEST_SKIP() << kWithoutTestHooks; }
#endif

}  // namespace
