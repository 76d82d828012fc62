// The banking games' tables laid out by hand in their tests (Baccarat, Black
// Jack, Kabu, Farmer): cards by suit and rank, a hand of 53 slots from a
// list, and a fixture that deals a game and puts it at a step of its play.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "engine/engine.h"
#include "kit/game_kit.h"
#include "kit/host_fixture.h"

inline constexpr int S = SuitSpades, H = SuitHearts, D = SuitDiamonds, C = SuitClubs;
constexpr CardCode Card(int suit, int rank) { return MakeCard(suit, rank); }

// The slots of a hand row from a list of cards, the rest empty.
struct Hand {
  int32_t slots[53];
  Hand(std::initializer_list<CardCode> cards) {
    std::fill(slots, slots + 53, NoCard);
    std::copy(cards.begin(), cards.end(), slots);
  }
};

class BankerTest : public HostFixture {
 protected:
  explicit BankerTest(int game) : game_(game) {}
  void Deal() { ASSERT_TRUE(DealToPlay(game_)); }
  void SetHand(int seat, const Hand& h) { std::copy(h.slots, h.slots + 53, f().CardRows[seat]); }
  // PhasePlay at `step`, seat `turn` on turn.
  void At(int step, int turn) {
    f().Phase = PhasePlay;
    f().PhaseStep = step;
    f().Turn = turn;
  }
  // Steps while the game stays at `step` (five steps at the most).
  void StepWhileAt(int step) {
    for (int i = 0; i < 5 && f().PhaseStep == step; ++i) StepGame();
  }

 private:
  int game_;
};
