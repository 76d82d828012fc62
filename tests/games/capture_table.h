// The capture games' table laid out by hand in their tests (Casino, Scopa):
// the hands, the table and the captured rows as given, the human's clicks,
// and the end of a hand at given points.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "games/two_player/capture_games.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

class CaptureTableTest : public HostFixture {
 protected:
  explicit CaptureTableTest(int game) : game_(game) { Select(game); }

  // The game dealt; then the side `turn` to move, the deck used up, the
  // hands (rows 0 and 1) and the table (row 4) as given, nothing captured
  // (rows 2 and 3), nothing raised and no points.
  void Lay(const std::vector<int>& human, const std::vector<int>& computer,
           const std::vector<int>& table, int turn = 0) {
    ASSERT_TRUE(DealToPlay(game_));
    for (int r = 0; r < 5; ++r)
      for (int k = 0; k < 53; ++k) f().CardRows[r][k] = NoCard, f().RowRaised[r][k] = 0;
    for (int k = 0; k < 53; ++k) f().Deck[k] = NoCard;
    for (size_t i = 0; i < human.size(); ++i) f().CardRows[0][i] = human[i];
    for (size_t i = 0; i < computer.size(); ++i) f().CardRows[1][i] = computer[i];
    for (size_t i = 0; i < table.size(); ++i) f().CardRows[4][i] = table[i];
    f().Scores[0] = f().Scores[1] = 0;
    f().LastCapturer = 0;
    f().Turn = turn;
    f().PhaseStep = CaptureChoose;
  }
  void ClickHand(int slot) { Click(27 + 17 * slot + 8, 300); }
  // Steps until the move of the side to move is carried out and the turn
  // has passed.
  void Settle() {
    const int turn = f().Turn;
    ASSERT_TRUE(RunUntil([&] { return f().PhaseStep == CaptureChoose && f().Turn != turn; }, 20));
  }
  std::set<int> Cards(int row) {
    std::set<int> s;
    for (int k = 0; k < 52; ++k)
      if (f().CardRows[row][k] != NoCard) s.insert(f().CardRows[row][k]);
    return s;
  }

  // A hand ends (CaptureEnd) at these points: the phase it leaves, and a coin
  // only for a won match. `lay` lays the empty table first.
  struct HandEnd {
    int human, computer, phase;
  };
  void ExpectHandEnds(const std::vector<HandEnd>& cases, const std::function<void()>& lay) {
    for (const HandEnd& c : cases) {
      lay();
      f().Scores[0] = c.human;
      f().Scores[1] = c.computer;
      f().PhaseStep = CaptureEnd;
      const int coins = f().Coin;
      Step();
      EXPECT_EQ(f().Phase, c.phase) << c.human << ":" << c.computer;
      EXPECT_EQ(f().Coin - coins, c.phase == PhaseWon ? 1 : 0);
    }
  }

 private:
  int game_;
};
