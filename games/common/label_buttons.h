// The two label buttons a table shows at its lower right (PASS, DRAW, MELD
// and the like, a Label picture of engine.h), 60 by 15, and their hit test.
#pragma once

#include "engine/host.h"

// A place on the table.
struct TablePoint {
  int x, y;
};

constexpr TablePoint ButtonLeft{430, 350};
constexpr TablePoint ButtonRight{500, 350};

// The button's picture in `state` (DrawButton's) at `at`.
void DrawLabelButton(int picture, int state, TablePoint at);
// The button's hit rectangle.
constexpr HitRect ButtonRect(TablePoint at) { return {at.x, at.y, at.x + 60, at.y + 15}; }
bool OnButton(int x, int y, TablePoint at);
