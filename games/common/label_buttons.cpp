/*
 * Draws a label button and tests points against that same table position.
 */
#include "games/common/label_buttons.h"

#include "engine/engine.h"

void DrawLabelButton(int picture, int state, TablePoint at) {
  DrawButton(picture, state, at.x, at.y);
}

bool OnButton(int x, int y, TablePoint at) {
  return PointInRect(x, y, ButtonRect(at)) != 0;
}
