// The right-hand panel of the poker tables (the draw-poker family and the
// stud games) and the chip counters around it.
//
// DrawPokerPanel reads TablePile slots 0..11 with TablePileFaceUp (a fan of
// laid-aside cards) and the five button states ScratchA[0..4], and draws them.
// DrawPokerChips reads Scores, HandTallies, SidePot and Jackpot and draws the
// seats' chips, the table's pot, the bets and the turn marker.
// DrawButtonLabel draws one picture of the glyph sheet's second label column;
// other four-player games use it for their per-seat calls. All three draw
// into the back buffer only and keep no state; the games hit-test the buttons
// themselves at the places below.
#pragma once

// Pictures of the glyph sheet's second label column (DrawButtonLabel).
constexpr int LabelCall = 10;
constexpr int LabelDrop = 11;
constexpr int LabelLastOne = 12;
constexpr int LabelDobon = 13;
constexpr int LabelTrumpChange = 15;

// The panel buttons: their state in ScratchA[k] is 0 shown, 1 lit, 2 or more
// hidden (not drawn, and not to be clicked).
//   k  button                 picture                          top-left  size
//   0  exchange marked cards  DrawButton LabelDraw             (460,300) 60x15
//   1  stand pat              DrawButton LabelStand            (520,300) 60x15
//   2  add a chip             DrawIconButton IconButtonChip    (430,300) 30x30
//   3  call / confirm the bet DrawButtonLabel LabelCall        (460,315) 60x15
//   4  drop                   DrawButtonLabel LabelDrop        (520,315) 60x15
constexpr int PokerButtonExchange = 0;
constexpr int PokerButtonStand = 1;
constexpr int PokerButtonChip = 2;
constexpr int PokerButtonCall = 3;
constexpr int PokerButtonDrop = 4;
constexpr int PokerButtonShown = 0;
constexpr int PokerButtonLit = 1;
constexpr int PokerButtonHidden = 2;

// TablePile slots 0..11 at x = 430 + 11 (i mod 7), y = 50 + 25 (i div 7),
// normal size: the face where TablePileFaceUp[i] is set, else a back; empty
// slots are skipped. The dealer panel of the banking games shows its cards
// the same way.
void DrawPanelCards();

// The laid-aside cards, then the buttons whose state is below 2, in the
// order of the table above.
void DrawPokerPanel();

// The 60 by 15 picture `label` of the second label column in state column
// `state` (0 normal, 1 lit) at (x, y).
void DrawButtonLabel(int label, int state, int x, int y);

// The four-player seat status (DrawSeatStatus(turnSeat, mode): Scores[0..3]
// at (-30, 70 + 80 s), seat 3 at (-30, 320); in modes 1 and 2 the bets
// HandTallies[0..3] at (40, 55 + 80 s), seat 3 at (40, 305); in mode 2
// SidePot with the pot label at (305, 250); the turn marker for a turnSeat of
// 0..3), then the table's pot, Jackpot, with the pot label at (420, 15) in
// the second colour.
void DrawPokerChips(int turnSeat, int mode);
