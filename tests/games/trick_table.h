// The four-player trick games' table laid out by hand in their tests
// (Hearts, the plain and the joker trick games, Five Hundred, Napoleon):
// the hands and the trick as given, the human's hand slots, and steps to a
// given point of the play or the bidding.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "games/four_player/four_player.h"
#include "games/four_player/tricks/bidding.h"
#include "games/four_player/tricks/trick_table.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

class TrickTableTest : public HostFixture {
 protected:
  // Where the human's slot s is clicked (its visible left strip).
  static int SlotX(int s) { return 110 + 11 * s + 5; }
  static constexpr int HandY = 280;

  // Game `game` dealt; then the hands and the trick (face up) as given, the
  // lead `lead`, seat `turn` to move in PhasePlay step `step`.
  void SetTable(int game, const std::vector<std::vector<int>>& hands,
                const std::vector<int>& trick = {}, int32_t lead = NoSuit, int turn = 3,
                int step = TrickSeatPlays) {
    ASSERT_TRUE(DealToPlay(game));
    FourPlayerEmptyRows();
    for (int seat = 0; seat < 4; ++seat)
      for (size_t s = 0; s < hands[seat].size(); ++s) f().CardRows[seat][s] = hands[seat][s];
    for (int s = 0; s < 53; ++s) f().RowFaceUp[4][s] = 1;
    for (size_t k = 0; k < trick.size(); ++k) f().CardRows[4][k] = trick[k];
    f().LeadSuit = lead;
    f().Turn = turn;
    f().Phase = PhasePlay;
    f().PhaseStep = step;
  }
  // Steps until PhaseStep is `step` (at most `max` steps).
  void StepTo(int step, int max = 20) {
    for (int i = 0; i < max && f().PhaseStep != step; ++i) StepGame();
    ASSERT_EQ(f().PhaseStep, step);
  }
  // Game `game` dealt, and stepped until the bidding waits for the human
  // (BidHuman).
  void BidToHuman(int game) {
    ASSERT_TRUE(DealToPlay(game));
    StepTo(BidHuman, 100);
  }
};
