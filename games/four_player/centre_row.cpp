/*
 * Paints the chosen centre stack with up to two label buttons, and tests points against those same
 * two button places.
 */
#include "games/four_player/centre_row.h"

#include "engine/engine.h"
#include "games/common/label_buttons.h"

namespace {

constexpr int CentreX = 530, CentreY = 150;

}  // namespace

void DrawCentreRow(CentreShows centre, int leftPicture, int leftState, int rightPicture,
                   int rightState) {
  switch (centre) {
    case CentreShows::Stock53:
      DrawStock53(CentreX, CentreY, 0);
      break;
    case CentreShows::PileFaceOrBack:
      DrawPileStackFaceOrBack(CentreX, CentreY, 0);
      break;
  }
  // Each place is checked by itself, so a lone right button keeps its position.
  if (leftPicture != NoButton) DrawLabelButton(leftPicture, leftState, ButtonLeft);
  if (rightPicture != NoButton) DrawLabelButton(rightPicture, rightState, ButtonRight);
}

// The test takes no account of what was drawn, so callers must know whether NoButton left the
// place empty.
bool LeftButtonHit(int x, int y) { return OnButton(x, y, ButtonLeft); }
bool RightButtonHit(int x, int y) { return OnButton(x, y, ButtonRight); }
