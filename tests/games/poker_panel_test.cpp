// The poker panel and the chip counters: where the laid-aside cards and the
// buttons land in each state, the second-column labels, and what each mode
// of the chip display adds.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/four_player/four_player.h"
#include "games/four_player/poker_panel.h"
#include "kit/sheet_test.h"

namespace {

class PokerPanelTest : public kit::SheetTest {
 protected:
  void SetUp() override {
    f.CardBackDesign = 3;
    f.AnimFrame = 2;
    Clear();
    for (int i = 0; i < 53; ++i) f.TablePile[i] = NoCard, f.TablePileFaceUp[i] = 0;
    for (int k = 0; k < 16; ++k) f.ScratchA[k] = PokerButtonHidden;
  }
  void Clear() { s.backBuffer.fill(kit::TableColour); }

 public:
  QRgb G(int x, int y) const { return s.glyph.pixel(x, y); }
  // The glyph sheet's pictures by their place on the sheet.
  QRgb FirstColumnLabel(int picture, int state) const { return G(60 * state + 5, 46 + 15 * picture + 5); }
  QRgb SecondColumnLabel(int picture, int state) const {
    return G(120 + 60 * state + 5, 46 + 15 * picture + 5);
  }
  QRgb IconButton(int icon, int state) const { return G(120 + 30 * icon + 5, 136 + 30 * state + 5); }
  QRgb Digit(int d, int row) const { return G(10 * d + 5, 13 * row + 6); }
  QRgb PotLabel(int row) const { return G(205, 13 * row + 6); }
  QRgb TurnIcon() const { return G(10, 36); }
};

TEST_F(PokerPanelTest, TwelveLaidAsideCardsInTwoRows) {
  for (int i = 0; i < 13; ++i) {
    f.TablePile[i] = 20 + i;
    f.TablePileFaceUp[i] = i % 3 == 0 ? 0 : 1;
  }
  f.TablePile[4] = NoCard;  // an empty slot leaves a gap
  f.BackBufferDirty = 0;
  DrawPokerPanel();
  EXPECT_EQ(f.BackBufferDirty, 1);
  for (int i = 0; i < 12; ++i) {
    // The strip of each card that the next one leaves free.
    const int x = 430 + 11 * (i % 7) + 5, y = i < 7 ? 50 + 12 : 75 + 40;
    const QRgb want = i == 4 ? At(x - 11, y) : f.TablePileFaceUp[i] ? Face(20 + i) : Back();
    EXPECT_EQ(At(x, y), want) << "slot " << i;
  }
  EXPECT_EQ(At(430 + 11 * 4 + 5, 50 + 12), Back());  // slot 3 shows through the gap
  // The thirteenth card is never shown: slot 11 lies on top there.
  EXPECT_EQ(At(485 + 30, 75 + 40), Face(31));
  EXPECT_EQ(At(485 + 54, 75 + 60), kit::TableColour);
  // The second row starts 25 pixels lower at the left edge.
  EXPECT_EQ(At(429, 80), kit::TableColour);
  EXPECT_EQ(At(430 + 6 * 11 + 51, 60), Back());
  EXPECT_EQ(At(430 + 6 * 11 + 53, 60), kit::TableColour);
}

TEST_F(PokerPanelTest, ButtonsShownLitOrHidden) {
  struct Button {
    int x, y;
    QRgb (PokerPanelTest::*look)(int, int) const;
    int picture;
  } buttons[5] = {{460, 300, &PokerPanelTest::FirstColumnLabel, LabelDraw},
                  {520, 300, &PokerPanelTest::FirstColumnLabel, LabelStand},
                  {430, 300, &PokerPanelTest::IconButton, IconButtonChip},
                  {460, 315, &PokerPanelTest::SecondColumnLabel, LabelCall},
                  {520, 315, &PokerPanelTest::SecondColumnLabel, LabelDrop}};
  const int states[][5] = {{0, 1, 2, 0, 1}, {2, 2, 2, 2, 2}, {1, 0, 1, 3, 7}, {0, 0, 0, 0, 0}};
  for (const auto& st : states) {
    Clear();
    for (int k = 0; k < 5; ++k) f.ScratchA[k] = st[k];
    DrawPokerPanel();
    for (int k = 0; k < 5; ++k) {
      const Button& b = buttons[k];
      const QRgb want = st[k] < 2 ? (this->*b.look)(b.picture, st[k]) : kit::TableColour;
      EXPECT_EQ(At(b.x + 5, b.y + 5), want) << "button " << k << " state " << st[k];
      // Each covers exactly its own rectangle.
      if (st[k] < 2) {
        const int w = k == PokerButtonChip ? 30 : 60, h = k == PokerButtonChip ? 30 : 15;
        EXPECT_EQ(At(b.x + w - 1, b.y + h - 1), want) << "button " << k;
      }
    }
    // Nothing below or right of the panel's buttons.
    EXPECT_EQ(At(585, 322), kit::TableColour);
    EXPECT_EQ(At(470, 332), kit::TableColour);
  }
}

TEST_F(PokerPanelTest, ButtonLabelCopiesOneSecondColumnPicture) {
  for (int label : {LabelCall, LabelDrop, LabelLastOne, LabelDobon, LabelTrumpChange})
    for (int state : {0, 1}) {
      Clear();
      f.BackBufferDirty = 0;
      DrawButtonLabel(label, state, 100, 200);
      EXPECT_EQ(f.BackBufferDirty, 1);
      const QRgb want = SecondColumnLabel(label, state);
      EXPECT_EQ(At(100, 200), want) << label;
      EXPECT_EQ(At(159, 214), want) << label;
      EXPECT_EQ(At(99, 207), kit::TableColour);
      EXPECT_EQ(At(160, 207), kit::TableColour);
      EXPECT_EQ(At(130, 215), kit::TableColour);
    }
}

TEST_F(PokerPanelTest, ChipsPotBetsAndTurnMarkerByMode) {
  const int scoreY[4] = {70, 150, 230, 320}, betY[4] = {55, 135, 215, 305};
  f.Scores[0] = 1, f.Scores[1] = 22, f.Scores[2] = 303, f.Scores[3] = 4444;
  f.HandTallies[0] = 5, f.HandTallies[1] = 16, f.HandTallies[2] = 7, f.HandTallies[3] = 8;
  f.SidePot = 9;
  f.Jackpot = 98765;
  // The human's move is awaited, so the marker may stand at his seat too.
  f.Turn = HumanSeat;
  FourPlayerAwaitHuman();
  for (int mode : {0, 1, 2, 3})
    for (int turn : {-1, 0, 1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " turn " << turn);
      Clear();
      DrawPokerChips(turn, mode);
      for (int seat = 0; seat < 4; ++seat) {
        // The units digit of each count, in the second colour.
        EXPECT_EQ(At(-30 + 45 + 80, scoreY[seat] + 6), Digit(f.Scores[seat] % 10, 1));
        const bool bets = mode == 1 || mode == 2;
        EXPECT_EQ(At(40 + 45 + 10, betY[seat] + 6),
                  bets ? Digit(f.HandTallies[seat] % 10, 0) : kit::TableColour);
        EXPECT_EQ(At(90, 30 + 80 * seat), seat == turn ? TurnIcon() : kit::TableColour);
      }
      EXPECT_EQ(At(-30 + 45 + 70, 150 + 6), Digit(2, 1));
      EXPECT_EQ(At(40 + 45, 135 + 6), mode == 1 || mode == 2 ? Digit(1, 0) : kit::TableColour);
      // The table's pot, always, with its label in the second colour.
      EXPECT_EQ(At(425, 21), PotLabel(1));
      EXPECT_EQ(At(420 + 45 + 80, 21), Digit(5, 1));
      EXPECT_EQ(At(420 + 45 + 40, 21), Digit(9, 1));
      // The side pot only in mode 2.
      EXPECT_EQ(At(310, 256), mode == 2 ? PotLabel(0) : kit::TableColour);
      EXPECT_EQ(At(305 + 55, 256), mode == 2 ? Digit(9, 0) : kit::TableColour);
    }
}

}  // namespace
