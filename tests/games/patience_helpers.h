// Helpers of the patience tests: dealing a game to its play phase, and
// collecting the cards of games whose foundations keep only their top card.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/host.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

// The cards of a pile (slot 0 on) up to its first gap.
inline void TakePile(std::vector<int>& v, const int* pile) {
  for (int s = 0; s < 52 && pile[s] != NoCard; ++s) v.push_back(pile[s]);
}

// A foundation whose suits vary keeps only its top card; the `below` cards
// under the tops are the ones missing elsewhere. Added only once the deal
// is laid out (before that the counts cover fewer than 52 cards).
inline void AddCardsBelowTops(std::vector<int>& v, int below) {
  if (v.size() + below < 52) return;
  std::vector<bool> seen(52);
  for (int c : v)
    if (c >= 0 && c < 52) seen[c] = true;
  for (int c = 0; c < 52 && below > 0; ++c)
    if (!seen[c]) {
      v.push_back(c);
      --below;
    }
}

// Every card of Calculation and Puss in the Corner: stock, waste card,
// the four piles, the held card, and the foundations with their counts.
inline std::vector<int> WastePilesCards() {
  const TForm1& f = *Form1;
  std::vector<int> v;
  TakePile(v, f.Deck);
  TakePile(v, f.TablePile);
  for (int p = 0; p < 4; ++p) TakePile(v, f.CardRows[p]);
  TakePile(v, f.CardRows[7]);
  int below = 0;
  for (int i = 0; i < 4; ++i)
    if (f.Foundations[i] != NoCard) {
      v.push_back(f.Foundations[i]);
      below += f.WorkArray1[i] - 1;
    }
  AddCardsBelowTops(v, below);
  return v;
}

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
  // drag the game holds nothing and each card is there exactly once.
  void RandomDrags(int game, const std::vector<HitRect>& places, int drags, unsigned seed,
                   const CardCollector& cards) {
    Deal(game);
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
        ASSERT_EQ(f().PhaseStep, 0) << "a card is still held after drag " << i;
        ASSERT_EQ(f().Dragging, 0) << "drag " << i;
      }
      int count[52] = {};
      for (int c : cards())
        if (c >= 0 && c < 52) ++count[c];
      for (int c = 0; c < 52; ++c) ASSERT_EQ(count[c], 1) << "card " << c << " after drag " << i;
    }
  }
};
