// Two table drawers of the banking games and the pile games.
//
// DrawDealerPanel reads TablePile slots 0..11 with TablePileFaceUp (the
// dealer's cards) and the button states SeatFlags[0..2], and draws the cards
// and the three buttons. DrawPlayerStack reads CardRows row p with
// RowFaceUp[p][0] and [1], draws the row as a squared stack and writes
// RowCounts[p] and RowRects[p]. Both draw into the back buffer only and
// change nothing else.
#pragma once

// The buttons of the panel, one bit each, for the choice of which show.
constexpr int DealerButtonDraw = 1;
constexpr int DealerButtonStand = 2;
constexpr int DealerButtonChip = 4;
constexpr int DealerAllButtons = DealerButtonDraw | DealerButtonStand | DealerButtonChip;

// The dealer's cards placed as the poker panel's laid-aside cards, then the
// buttons that `buttons` names: LabelDraw in state SeatFlags[0] at
// (450,315), LabelStand in state SeatFlags[1] at (520,315) and
// IconButtonChip in state SeatFlags[2] at (410,300) (state 0 normal, 1 lit).
// The callers hit-test the buttons themselves: (450,315)-(510,330),
// (520,315)-(580,330), (410,300)-(440,330).
void DrawDealerPanel(int buttons = DealerAllButtons);

// CardRows row p (slots 0..51) as a squared stack whose bottom layer lies at
// (x, y): one layer per card up to three, then count / 14 + 3 layers, each
// 2 pixels up and left of the one below. The top layer shows the face of
// slot 0 when RowFaceUp[p][0] is 1, the lower layers when RowFaceUp[p][1] is
// 1; a back otherwise. An empty row shows the empty-place marker in its
// second look. RowCounts[p] gets the number of cards; RowRects[p] the card
// rectangle (53 by 67, 73 by 104 for size 1) one 2-pixel step up and left of
// the top layer, at (x, y) itself for an empty row. A row outside 0..9 draws
// nothing.
void DrawPlayerStack(int x, int y, int size, int p);
