// The two label buttons a table shows at its lower right (PASS, DRAW, MELD
// and the like, a Label picture of engine.h), 60 by 15, and their hit test.
#pragma once

// A place on the table.
struct TablePoint {
  int x, y;
};

constexpr TablePoint ButtonLeft{430, 350};
constexpr TablePoint ButtonRight{500, 350};

// The button's picture in `state` (DrawButton's) at `at`.
void DrawLabelButton(int picture, int state, TablePoint at);
// The button's hit rectangle (x, y, x + 60, y + 15).
bool OnButton(int x, int y, TablePoint at);
