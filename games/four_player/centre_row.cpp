#include "games/four_player/centre_row.h"

#include "engine/engine.h"

namespace {

constexpr int CentreX = 530, CentreY = 150;
constexpr int LeftButtonX = 430, RightButtonX = 500, ButtonRowY = 350;
constexpr int ButtonW = 60, ButtonH = 15;

bool ButtonHit(int left, int x, int y) {
  return PointInRect(x, y, left, ButtonRowY, left + ButtonW, ButtonRowY + ButtonH) != 0;
}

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
  if (leftPicture != NoButton) DrawButton(leftPicture, leftState, LeftButtonX, ButtonRowY);
  if (rightPicture != NoButton) DrawButton(rightPicture, rightState, RightButtonX, ButtonRowY);
}

bool LeftButtonHit(int x, int y) { return ButtonHit(LeftButtonX, x, y); }
bool RightButtonHit(int x, int y) { return ButtonHit(RightButtonX, x, y); }
