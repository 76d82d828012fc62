// The 13 by 4 grid of places that the Sevens family lays its suits out on
// and the memory games lay their board on: place p stands in grid row
// p div 13 and column p mod 13, 35 pixels apart across and 56 down, so that
// the four rows fill the top of the table right of the portraits and leave
// the bottom line free for the human's cards.
#pragma once

constexpr int GridColumns = 13;
constexpr int GridPlaces = 52;

constexpr int GridPlaceX(int p) { return 110 + (p % GridColumns) * 35; }
constexpr int GridPlaceY(int p) { return 7 + (p / GridColumns) * 56; }

// Places 0 to 51 of CardRows row `row` that hold a card, in the normal size:
// the face where RowFaceUp is 1, else a back, raised by RowRaised.
void DrawGridRow(int row);
// Row `row` along the bottom as the human's hand is drawn (DrawFourHands'
// line for seat 3): the face where RowFaceUp is 1, else a back.
void DrawBottomLine(int row);
// The place under (x, y) among those `wanted` accepts, tried from place 51
// down so that where cards overlap the one drawn last, on top, is taken;
// -1 when none is hit.
int GridPlaceAt(int x, int y, bool (*wanted)(int place));
