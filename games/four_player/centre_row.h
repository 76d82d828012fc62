// The middle of the table of Doubt, Fifty-One and Rolling Stone: the stock
// or the centre pile at (530,150) and a row of two buttons at y = 350.
#pragma once

#include "engine/engine.h"

enum class CentreShows {
  Stock53,           // Deck as a stack of backs (DrawStock53)
  PileFaceOrBack,    // TablePile as a stack (DrawPileStackFaceOrBack)
};

// No button in that place of the row.
constexpr int NoButton = -1;

// The centre at (530,150) and the two buttons at (430,350) and (500,350),
// each a 60 by 15 label picture with its state (0 plain, 1 lit); a picture
// of NoButton leaves that place empty.
void DrawCentreRow(CentreShows centre, int leftPicture, int leftState, int rightPicture,
                   int rightState);

// The button places, (430,350)-(490,365) and (500,350)-(560,365).
bool LeftButtonHit(int x, int y);
bool RightButtonHit(int x, int y);
