// The kit's descriptions of the two-player games (30 to 45) for the test of
// every built game (tests/games/every_game_test.cpp): which places hold the
// cards and where the human clicks.
#pragma once

#include <initializer_list>
#include <vector>

#include "game_kit.h"

// A point on the table.
struct TablePlace {
  int x, y;
};

// A two-player game's description: its table's deck and rows, the stock,
// and its places (and the two label buttons) as points to aim at.
KitGame TwoPlayerKit(int game);
// The two-player template (games/two_player/template_game.cpp), standing in
// for the game `game`.
KitGame TwoPlayerTemplateKit(int game);

// A short deck: the given ranks in every suit.
std::vector<int> DeckOfRanks(std::initializer_list<int> ranks);
