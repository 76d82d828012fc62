// Scripted rule tests of the click solitaires whose cards lie in TablePile:
// lines of named cards, a host with a line laid by hand, and the steps after a click.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host.h"
#include "games/solitaire/solitaire.h"
#include "kit/card_names.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

// The named cards first, then unused cards in code order up to `total`,
// skipping the ranks in `skipRanks` (rank index 0..12).
inline std::vector<int> Line(const std::vector<std::string>& head, int total,
                             const std::vector<int>& skipRanks = {}) {
  std::vector<int> line = Cards(head);
  for (int c = 0; c < 52 && static_cast<int>(line.size()) < total; ++c) {
    if (std::find(skipRanks.begin(), skipRanks.end(), CardRank(c)) != skipRanks.end()) continue;
    if (std::find(line.begin(), line.end(), c) == line.end()) line.push_back(c);
  }
  return line;
}

// Line minus the cards at the given slots.
inline std::vector<int> Without(const std::vector<int>& line, const std::vector<int>& slots) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(line.size()); ++i)
    if (std::find(slots.begin(), slots.end(), i) == slots.end()) out.push_back(line[i]);
  return out;
}

// A scripted selection: the cards that head the line, the slots clicked in
// turn, then the slots that must be gone and those still selected.
struct SelectionCase {
  const char* name;
  std::vector<std::string> head;
  std::vector<int> clicks;
  std::vector<int> removed;
  std::vector<int> stillSelected;
};

// Where a game draws its slots: rows of `columns` slots from (left, top),
// dx and dy apart.
struct SlotGrid {
  int left, dx, columns, top, dy;
};

class TablePileHost : public HeadlessHost {
 public:
  TablePileHost(int game, SlotGrid grid) : HeadlessHost(game), grid_(grid) {}

  // Lays the line and waits for the player.
  void SetLine(const std::vector<int>& line) {
    for (int i = 0; i < 53; ++i) {
      f().TablePile[i] = i < static_cast<int>(line.size()) ? line[i] : NoCard;
      f().TablePileRaised[i] = f().TablePileHints[i] = 0;
    }
    f().Phase = PhasePlay;
    f().PhaseStep = PlayFree;
  }
  std::vector<int> LineNow() {
    std::vector<int> line;
    for (int i = 0; i < 52 && f().TablePile[i] != NoCard; ++i) line.push_back(f().TablePile[i]);
    return line;
  }
  std::vector<int> Flagged(const int32_t* flags, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
      if (flags[i]) out.push_back(i);
    return out;
  }
  // Runs the resolve and end-test steps that follow a click.
  void Settle() {
    RunUntil([&] { return f().Phase != PhaseResolve && f().Phase != PhaseCheckEnd; });
  }
  void ClickAt(int x, int y) {
    Click(x, y);
    Settle();
  }
  // A click on the left strip of slot i, which no other card covers.
  void ClickSlot(int i) {
    ClickAt(grid_.left + grid_.dx * (i % grid_.columns) + 10,
            grid_.top + grid_.dy * (i / grid_.columns) + 30);
  }
  // Lays the line, makes the case's clicks and checks what follows; the
  // first `shown` slots are checked for selections.
  void Check(const SelectionCase& c, const std::vector<int>& line, int shown, bool playsOn = true) {
    SCOPED_TRACE(c.name);
    SetLine(line);
    for (int slot : c.clicks) ClickSlot(slot);
    EXPECT_EQ(LineNow(), Without(line, c.removed));
    EXPECT_EQ(Flagged(f().TablePileRaised, shown), c.stillSelected);
    if (playsOn) {
      EXPECT_EQ(f().Phase, PhasePlay);
    }
  }
  // Waits for the start, starts a deal and runs it to its first play.
  bool DealNow() {
    if (!RunUntil([&] { return f().Phase == PhaseWaitStart; })) return false;
    Click(300, 200);
    return RunUntil([&] { return f().Phase >= PhasePlay; });
  }
 private:
  SlotGrid grid_;
};
