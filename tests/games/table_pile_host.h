// Scripted rule tests of the click solitaires whose cards lie in TablePile:
// named cards, a host with a line laid by hand, and the steps after a click.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/host.h"
#include "kit/host_fixture.h"

// "QH" is the queen of hearts, "TS" the ten of spades, "AC" the ace of clubs.
inline int Code(const std::string& s) {
  static const std::string ranks = "23456789TJQKA", suits = "SHDC";
  return static_cast<int>(suits.find(s[1]) * 13 + ranks.find(s[0]));
}

inline std::vector<int> Codes(const std::vector<std::string>& names) {
  std::vector<int> out;
  for (const auto& s : names) out.push_back(Code(s));
  return out;
}

// The named cards first, then unused cards in code order up to `total`,
// skipping the ranks in `skipRanks` (rank index 0..12).
inline std::vector<int> Line(const std::vector<std::string>& head, int total,
                             const std::vector<int>& skipRanks = {}) {
  std::vector<int> line = Codes(head);
  for (int c = 0; c < 52 && static_cast<int>(line.size()) < total; ++c) {
    if (std::find(skipRanks.begin(), skipRanks.end(), c % 13) != skipRanks.end()) continue;
    if (std::find(line.begin(), line.end(), c) == line.end()) line.push_back(c);
  }
  return line;
}

class TablePileHost : public HeadlessHost {
 public:
  explicit TablePileHost(int game) : HeadlessHost(game) {}

  // Lays the line and waits for the player.
  void SetLine(const std::vector<int>& line) {
    for (int i = 0; i < 53; ++i) {
      f().TablePile[i] = i < static_cast<int>(line.size()) ? line[i] : NoCard;
      f().TablePileRaised[i] = f().TablePileHints[i] = 0;
    }
    f().Phase = PhasePlay;
    f().PhaseStep = 0;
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
  // Waits for the start, starts a deal and runs it to its first play.
  bool DealNow() {
    if (!RunUntil([&] { return f().Phase == PhaseWaitStart; })) return false;
    Click(300, 200);
    return RunUntil([&] { return f().Phase >= PhasePlay; });
  }
};

// Line minus the cards at the given slots.
inline std::vector<int> Without(const std::vector<int>& line, const std::vector<int>& slots) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(line.size()); ++i)
    if (std::find(slots.begin(), slots.end(), i) == slots.end()) out.push_back(line[i]);
  return out;
}
