// The poker games' tables laid out by hand in their tests: Hold(seat,
// "As Td 2c") gives a seat those cards from its first slot ("--" an empty
// slot) and clears its marks; Marked(seat) lists the marked slots of its
// five; Facing sets a betting round; PokerTableTest deals a game.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/host.h"
#include "kit/card_list.h"
#include "kit/host_fixture.h"

inline void Hold(int seat, const std::string& cards) {
  TForm1& f = *Form1;
  std::fill(f.CardRows[seat], f.CardRows[seat] + 53, NoCard);
  std::fill(f.RowRaised[seat], f.RowRaised[seat] + 53, 0);
  const std::vector<int> hand = CardList(cards);
  std::copy(hand.begin(), hand.end(), f.CardRows[seat]);
}

inline std::vector<int> Marked(int seat) {
  std::vector<int> marked;
  for (int s = 0; s < 5; ++s)
    if (Form1->RowRaised[seat][s] == 1) marked.push_back(s);
  return marked;
}

// Seat p of the round: its chips and bet, the others' bets, the base 1.
inline void Facing(int p, int32_t chips, std::vector<int32_t> bets, int32_t handFlag = 0) {
  TForm1& f = *Form1;
  f.HandLimit = 1;
  f.HandFlag = handFlag;
  for (int seat = 0; seat < 4; ++seat) {
    f.HandTallies[seat] = bets[seat];
    f.SeatStates[seat] = 0;
    f.Scores[seat] = 50;
  }
  f.Scores[p] = chips;
}

class PokerTableTest : public HostFixture {
 protected:
  // Game `game` dealt and in play (PhasePlay), auto-play off.
  void Deal(int game) {
    Select(game);
    f().AutoPlayStep = 0;
    Step();  // the match set-up
    ASSERT_EQ(f().Phase, PhaseWaitStart);
    Click(300, 200);
    ASSERT_TRUE(RunUntil([&] { return f().Phase == PhasePlay; }, 100));
  }
};
