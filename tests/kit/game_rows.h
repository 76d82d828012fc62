// The hundred games as the tests name them: number, key and the kit's
// description. The every-game test and the golden replays run over this one
// table, so a new game joins both with one row.
#pragma once

#include <span>
#include <string>

#include "kit/game_kit.h"

struct GameRow {
  int game;
  const char* key;
  KitGame (*describe)(int game);
};

std::span<const GameRow> EveryGameRow();
// The family templates (app/games.h: TemplateGames), described as the kit
// describes a game; a row's game is the number its template stands in for
// and its key the template's. tests/games/template_game_test.cpp runs each
// through the kit's checks, so a family's template joins with one row here
// and one in the registry.
std::span<const GameRow> TemplateRows();
// "07_Carpet": the name of a game's cases in the parameterised tests.
std::string GameCaseName(const GameRow& row);
