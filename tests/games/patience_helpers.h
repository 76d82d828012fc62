// Helpers of the patience tests: dealing a game to its play phase, and
// random drags between the places where the cards lie.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/host.h"
#include "games/solitaire/solitaire.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"
#include "kit/patience_kit.h"

class PatienceTest : public HostFixture {
 protected:
  // Selects the game, starts a deal and runs it to the play phase.
  void Deal(int game) {
    Select(game);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhaseWaitStart; }));
    Click(300, 200);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay; }));
    Step();
  }
  void Settle() { RunUntil([&] { return f().Phase == PhasePlay; }); }

  // Drags from one of `places` to another, each point picked at random in
  // its rectangle, with now and then a hint; a finished deal is followed by
  // the next. Uniform random input seldom lifts a card from a small pile and
  // lets it fall on another; these drags aim where the cards lie. After every
  // drag the game holds nothing and the kit's count finds every card.
  void RandomDrags(const KitGame& game, const std::vector<HitRect>& places, int drags,
                   unsigned seed) {
    Deal(game.game);
    CardCount count(game);
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < drags; ++i) {
      // A deal can end at once; the next one is started until play begins.
      for (int t = 0; f().Phase != PhasePlay; ++t) {
        ASSERT_LT(t, 10000) << "no play before drag " << i;
        if (f().Phase == PhaseWaitStart) {
          Click(300, 200);
        } else {
          Step();
        }
      }
      if (pick(0, 9) == 0) Hint();
      const HitRect& a = places[pick(0, static_cast<int>(places.size()) - 1)];
      const HitRect& b = places[pick(0, static_cast<int>(places.size()) - 1)];
      const int x = pick(b.Left + 1, b.Right), y = pick(b.Top + 1, b.Bottom);
      MouseDown(pick(a.Left + 1, a.Right), pick(a.Top + 1, a.Bottom));
      MouseMove(x, y);
      MouseUp(x, y);
      ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay || f().Phase == PhaseWaitStart; },
                           10000))
          << "drag " << i;
      if (f().Phase == PhasePlay) {
        ASSERT_EQ(f().PhaseStep, PlayFree) << "a card is still held after drag " << i;
        ASSERT_EQ(f().Dragging, 0) << "drag " << i;
      }
      ASSERT_TRUE(count.Check("a drag")) << "drag " << i;
    }
  }
};
