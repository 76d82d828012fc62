// The frame's calls of the games' entry points, by game number, over the
// registry's rows.
#include "app/games.h"

#include <array>

#include "engine/host.h"

namespace {

#ifdef ZEM_TEST_HOOKS
// The games a test has stood templates in for, by number.
std::array<const GameEntry*, GameCount + 1> gStandIns{};
#endif

// Built on the first call and kept for the rest of the run. It holds pointers into the registry's
// rows, not copies, so those rows must stay in place. Slot 0 is never filled, and a number without
// a row stays null.
const std::array<const GameEntry*, GameCount + 1>& ByNumber() {
  static const std::array<const GameEntry*, GameCount + 1> byNumber = [] {
    std::array<const GameEntry*, GameCount + 1> table{};
    // Should two rows carry the same number, the later one wins.
    for (const GameEntry& e : BuiltGames())
      if (e.No >= 1 && e.No <= GameCount) table[e.No] = &e;
    return table;
  }();
  return byNumber;
}

}  // namespace

const GameEntry& GameEntryFor(int gameNo) {
  static const GameEntry empty;
  if (gameNo < 1 || gameNo > GameCount) return empty;
#ifdef ZEM_TEST_HOOKS
  if (gStandIns[gameNo]) return *gStandIns[gameNo];
#endif
  // A gap in the numbering gets the shared empty entry, so callers need no null check.
  if (!ByNumber()[gameNo]) return empty;
  return *ByNumber()[gameNo];
}

#ifdef ZEM_TEST_HOOKS
// Keeps only the address of `entry`, which must therefore outlive this object.
GameStandIn::GameStandIn(const GameEntry& entry) : no_(entry.No) {
  if (no_ >= 1 && no_ <= GameCount) gStandIns[no_] = &entry;
}

GameStandIn::~GameStandIn() {
  if (no_ >= 1 && no_ <= GameCount) gStandIns[no_] = nullptr;
}
#endif

// NothingToStep relies on this: without either form of idle step the loop sleeps until input.
bool GameHasIdle(int gameNo) {
  const GameEntry& e = GameEntryFor(gameNo);
  return e.Idle || e.IdleV;
}

void CallGameIdle(int gameNo) {
  const GameEntry& e = GameEntryFor(gameNo);
  // The variant form goes first, its number taken from the row, so one function can serve several
  // games.
  if (e.IdleV) e.IdleV.Call(e.IdleVariant);
  else if (e.Idle) e.Idle.Call();
}

void CallGameMouseDown(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.MouseDownV) e.MouseDownV.Call(x, y, e.DownVariant);
  else if (e.MouseDown) e.MouseDown.Call(x, y);
}

void CallGameMouseMove(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.MouseMove) e.MouseMove.Call(x, y);
}

void CallGameMouseUp(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  // With both set, only the form without a point runs.
  if (e.MouseUp0) e.MouseUp0.Call();
  else if (e.MouseUp) e.MouseUp.Call(x, y);
}

void CallGameHintButton(int gameNo, int x, int y) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.HintButton) e.HintButton.Call(x, y);
}

void CallGameMenuHint(int gameNo) {
  const GameEntry& e = GameEntryFor(gameNo);
  if (e.MenuHint) e.MenuHint.Call();
}
