// The dealer panel of the banking games and the players' squared stacks:
// where the dealer's cards and buttons land, the layers of a stack, its faces
// and backs, and the count and hit rectangle it leaves.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/four_player/dealer_panel.h"
#include "kit/sheet_test.h"

namespace {

std::tuple<int, int, int, int> T(const HitRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

class DealerPanelTest : public kit::SheetTest {
 protected:
  void SetUp() override {
    f.CardBackDesign = 5;
    f.AnimFrame = 3;
    Clear();
    for (int i = 0; i < 53; ++i) f.TablePile[i] = NoCard, f.TablePileFaceUp[i] = 0;
    for (int r = 0; r < 10; ++r)
      for (int i = 0; i < 53; ++i) f.CardRows[r][i] = NoCard, f.RowFaceUp[r][i] = 0;
  }
  void Clear() { s.backBuffer.fill(kit::TableColour); }
  QRgb G(int x, int y) const { return s.glyph.pixel(x, y); }
  void Fill(int p, int n) {
    for (int i = 0; i < n; ++i) f.CardRows[p][i] = (7 * i + 3) % 52;
  }
};

TEST_F(DealerPanelTest, DealerCardsInTwoRowsAndThreeButtons) {
  for (int i = 0; i < 8; ++i) {
    f.TablePile[i] = 40 + i;
    f.TablePileFaceUp[i] = i == 1 ? 0 : 1;  // the hole card face down
  }
  f.SeatFlags[0] = 1, f.SeatFlags[1] = 0, f.SeatFlags[2] = 1;
  f.BackBufferDirty = 0;
  DrawDealerPanel();
  EXPECT_EQ(f.BackBufferDirty, 1);
  // Seven in the first row at x = 430 to 496, the eighth at (430, 75).
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(At(430 + 11 * i + 5, 62), i == 1 ? Back() : Face(40 + i)) << "card " << i;
  EXPECT_EQ(At(496 + 40, 100), Face(46));
  EXPECT_EQ(At(430 + 40, 75 + 40), Face(47));
  EXPECT_EQ(At(430 + 40, 75 + 65), Face(47));
  EXPECT_EQ(At(430 + 40, 75 + 67), kit::TableColour);
  // LabelDraw lit, LabelStand normal, the chip button lit; nothing between.
  EXPECT_EQ(At(455, 320), G(60 + 5, 46 + 15 * LabelDraw + 5));
  EXPECT_EQ(At(509, 329), G(60 + 5, 46 + 15 * LabelDraw + 5));
  EXPECT_EQ(At(515, 320), kit::TableColour);
  EXPECT_EQ(At(525, 320), G(5, 46 + 15 * LabelStand + 5));
  EXPECT_EQ(At(415, 305), G(120 + 30 * IconButtonChip + 5, 136 + 30 + 5));
  EXPECT_EQ(At(439, 329), G(120 + 30 * IconButtonChip + 5, 136 + 30 + 5));
  EXPECT_EQ(At(445, 305), kit::TableColour);
}

TEST_F(DealerPanelTest, EmptyDealerHandDrawsOnlyTheButtons) {
  DrawDealerPanel();
  int changed = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x)
      if (At(x, y) != kit::TableColour) ++changed;
  EXPECT_EQ(changed, 60 * 15 * 2 + 30 * 30);
  EXPECT_EQ(At(455, 320), G(5, 46 + 15 * LabelDraw + 5));
  EXPECT_EQ(At(415, 305), G(120 + 30 * IconButtonChip + 5, 136 + 5));
}

// Baccarat shows only the buttons its step allows: each bit draws its own
// button in its place and nothing else.
TEST_F(DealerPanelTest, TheChoiceOfButtonsDrawsOnlyThoseButtons) {
  struct Case {
    int buttons;
    bool draw, stand, chip;
  } cases[] = {{0, false, false, false},
               {DealerButtonDraw, true, false, false},
               {DealerButtonStand, false, true, false},
               {DealerButtonChip | DealerButtonDraw, true, false, true},
               {DealerButtonDraw | DealerButtonStand, true, true, false},
               {DealerAllButtons, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    Clear();
    DrawDealerPanel(c.buttons);
    int changed = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x)
        if (At(x, y) != kit::TableColour) ++changed;
    EXPECT_EQ(changed, (c.draw ? 900 : 0) + (c.stand ? 900 : 0) + (c.chip ? 900 : 0));
    EXPECT_EQ(At(455, 320) != kit::TableColour, c.draw);
    EXPECT_EQ(At(525, 320) != kit::TableColour, c.stand);
    EXPECT_EQ(At(415, 305) != kit::TableColour, c.chip);
  }
}

TEST_F(DealerPanelTest, StackLayersCountAndRectangle) {
  struct Case {
    int n, layers;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {13, 3}, {14, 4}, {27, 4}, {28, 5}, {41, 5},
               {42, 6}, {52, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Clear();
    for (int i = 0; i < 53; ++i) f.CardRows[6][i] = NoCard;
    Fill(6, c.n);
    f.RowFaceUp[6][0] = 1;
    DrawPlayerStack(200, 150, 0, 6);
    EXPECT_EQ(f.RowCounts[6], c.n);
    const int o = 2 * c.layers;
    // One step up and left of the top layer.
    EXPECT_EQ(T(f.RowRects[6]), T(HitRect{200 - o, 150 - o, 253 - o, 217 - o}));
    const int top = 2 * (c.layers - 1);
    EXPECT_EQ(At(200 - top + 26, 150 - top + 33), Face(f.CardRows[6][0]));
    EXPECT_EQ(At(200 - top - 1, 150 - top + 33), kit::TableColour);
    // The bottom layer's right edge: a back under the face.
    EXPECT_EQ(At(200 + 51, 150 + 60), c.layers == 1 ? Face(f.CardRows[6][0]) : Back());
  }
}

TEST_F(DealerPanelTest, StackFacesFollowTheFirstTwoFlags) {
  Fill(2, 20);  // 4 layers
  struct Case {
    int up0, up1;
    bool topFace, lowerFace;
  } cases[] = {{1, 0, true, false}, {1, 1, true, true}, {0, 1, false, true}, {0, 0, false, false},
               {2, 2, false, false}};
  for (const auto& c : cases) {
    Clear();
    f.RowFaceUp[2][0] = c.up0, f.RowFaceUp[2][1] = c.up1;
    DrawPlayerStack(300, 200, 0, 2);
    const QRgb face = Face(f.CardRows[2][0]);
    EXPECT_EQ(At(300 - 6 + 26, 200 - 6 + 33), c.topFace ? face : Back()) << c.up0 << c.up1;
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(At(300 - 2 * j + 51, 200 - 2 * j + 40), c.lowerFace ? face : Back())
          << c.up0 << c.up1 << " layer " << j;
  }
}

TEST_F(DealerPanelTest, EmptyStackLargeStackAndRowsThatAreNone) {
  f.RowCounts[5] = 9;
  DrawPlayerStack(120, 60, 0, 5);
  EXPECT_EQ(f.RowCounts[5], 0);
  EXPECT_EQ(T(f.RowRects[5]), T(HitRect{120, 60, 173, 127}));
  EXPECT_EQ(At(120 + 26, 60 + 33), MarkerAlt());

  Clear();
  Fill(5, 3);
  f.RowFaceUp[5][0] = 1;
  DrawPlayerStack(120, 160, 1, 5);
  EXPECT_EQ(T(f.RowRects[5]), T(HitRect{114, 154, 187, 258}));
  EXPECT_NE(At(120 + 70, 160 + 100), kit::TableColour);  // a large card's corner
  EXPECT_EQ(At(120 + 73, 160 + 100), kit::TableColour);

  // Slots beyond 51 are not the row's.
  for (int i = 0; i < 53; ++i) f.CardRows[5][i] = NoCard;
  f.CardRows[5][52] = 7;
  DrawPlayerStack(120, 60, 0, 5);
  EXPECT_EQ(f.RowCounts[5], 0);

  Clear();
  for (int p : {-1, 10}) DrawPlayerStack(120, 60, 0, p);
  EXPECT_EQ(At(120 + 26, 60 + 33), kit::TableColour);
}

}  // namespace
