// Pile drawers: layer counts, stored hit rectangles and what lands where;
// PointInRect; and the table redraw's choice of counters.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/engine.h"
#include "engine/host.h"
#include "kit/sheet_test.h"

namespace {

std::tuple<int, int, int, int> T(const HitRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

class DrawPilesTest : public kit::SheetTest {
 protected:
  QRgb Marker() const { return s.BackColour(6, f.CardBackDesign); }
  static void Fill(int32_t* pile, int n, int size = 53) {
    for (int i = 0; i < size; ++i) pile[i] = i < n ? i : NoCard;
  }
  // The top layer of a stack drawn at (x, y) with L layers shows at
  // (x - 2(L - 1), y - 2(L - 1)) and nothing lies left of it.
  void ExpectTopLayerAt(int x, int y, int layers, QRgb top) {
    const int tx = x - 2 * (layers - 1), ty = y - 2 * (layers - 1);
    EXPECT_EQ(At(tx, ty + 33), top);
    EXPECT_EQ(At(tx - 1, ty + 33), kit::TableColour);
  }
  void SetUp() override {
    f.CardBackDesign = 2;
    f.AnimFrame = 1;
    RedrawTable();
  }
};

TEST_F(DrawPilesTest, PointInRectEdges) {
  const HitRect r{10, 10, 63, 77};
  struct Case {
    int x, y, in;
  } cases[] = {{10, 20, 0}, {11, 20, 1}, {63, 77, 1}, {64, 20, 0},
               {20, 10, 0}, {20, 11, 1}, {20, 78, 0}, {11, 11, 1}};
  for (const auto& c : cases) EXPECT_EQ(PointInRect(c.x, c.y, r), c.in) << c.x << "," << c.y;
  EXPECT_EQ(PointInRect(11, 11, 10, 10, 63, 77), 1);
}

TEST_F(DrawPilesTest, LayerRuleOfTheStock) {
  struct Case {
    int n, layers;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {13, 3}, {14, 4}, {27, 4},
               {28, 5}, {41, 5}, {42, 6}, {52, 6}, {53, 6}};
  for (const auto& c : cases) {
    RedrawTable();
    Fill(f.Deck, c.n);
    DrawStock53(300, 100, 0);
    EXPECT_EQ(f.StockLayers, c.layers) << c.n;
    const int o = 2 * c.layers;
    EXPECT_EQ(T(f.StockRect), T(HitRect{300 - o, 100 - o, 353 - o, 167 - o})) << c.n;
    ExpectTopLayerAt(300, 100, c.layers, Back());
  }
}

TEST_F(DrawPilesTest, FullStockAndEmptyStock) {
  Fill(f.Deck, 52);
  DrawStock52(490, 30, 0);
  EXPECT_EQ(T(f.StockRect), T(HitRect{478, 18, 531, 85}));
  EXPECT_EQ(f.StockLayers, 6);
  ExpectTopLayerAt(490, 30, 6, Back());
  EXPECT_EQ(At(490 + 51, 30 + 40), Back());  // the bottom layer's right edge

  Fill(f.Deck, 0);
  struct Case {
    void (*draw)(int, int, int);
    int redeals;
    int what;  // 0 nothing, 1 marker, 2 marker's alternate form
  } cases[] = {{DrawStock52, 0, 0}, {DrawStock52, 2, 1}, {DrawStock53, 1, 1}, {DrawStock53, 0, 2},
               {[](int x, int y, int size) { DrawPileStackFrom(x, y, size, 60); }, 0, 2},
               {[](int x, int y, int size) { DrawPileStackFrom(x, y, size, 3); }, 1, 1}};
  Fill(f.TablePile, 3);
  for (const auto& c : cases) {
    RedrawTable();
    f.RedealsLeft = c.redeals;
    f.StockLayers = 9;
    c.draw(200, 100, 0);
    EXPECT_EQ(f.StockLayers, 0);
    EXPECT_EQ(T(f.StockRect), T(HitRect{200, 100, 253, 167}));
    EXPECT_EQ(At(226, 133), c.what == 0 ? kit::TableColour : c.what == 1 ? Marker() : MarkerAlt());
  }
  // Slot 52 counts for the 53-card stock only.
  f.Deck[52] = 5;
  DrawStock52(200, 100, 0);
  EXPECT_EQ(f.StockLayers, 0);
  DrawStock53(200, 100, 0);
  EXPECT_EQ(f.StockLayers, 1);
  // Large cards widen the rectangle.
  Fill(f.Deck, 2);
  DrawStock52(200, 100, 1);
  EXPECT_EQ(T(f.StockRect), T(HitRect{196, 96, 269, 200}));
}

TEST_F(DrawPilesTest, StackFromCountsOnlyFromItsSlot) {
  // 20 cards in slots 0..19: the stack counts slots from..51.
  struct Case {
    int from, layers;
  } cases[] = {{0, 4}, {6, 4}, {7, 3}, {16, 3}, {17, 3}, {18, 2}, {19, 1}, {20, 0}, {52, 0}};
  f.RedealsLeft = 0;
  for (const auto& c : cases) {
    RedrawTable();
    Fill(f.TablePile, 20);
    Fill(f.Deck, 0);
    DrawPileStackFrom(300, 100, 0, c.from);
    EXPECT_EQ(f.StockLayers, c.layers) << c.from;
    const int o = 2 * c.layers;
    EXPECT_EQ(T(f.StockRect), T(HitRect{300 - o, 100 - o, 353 - o, 167 - o})) << c.from;
    if (c.layers)
      ExpectTopLayerAt(300, 100, c.layers, Back());
    else
      EXPECT_EQ(At(326, 133), MarkerAlt()) << c.from;
  }
}

TEST_F(DrawPilesTest, TablePileStacks) {
  Fill(f.TablePile, 20);
  f.TablePileFaceUp[0] = 1;
  DrawPileStackFaceOrBack(300, 100, 0);
  EXPECT_EQ(f.PileLayers, 20);
  EXPECT_EQ(T(f.PileRect), T(HitRect{292, 92, 345, 159}));
  ExpectTopLayerAt(300, 100, 4, Face(0));

  RedrawTable();
  f.TablePileFaceUp[0] = 0;
  DrawPileStackFaceOrBack(300, 100, 0);
  ExpectTopLayerAt(300, 100, 4, Back());

  // Faces below, a back on top.
  RedrawTable();
  Fill(f.TablePile, 5);
  DrawPileStackBackOnTop(300, 100, 0);
  EXPECT_EQ(f.PileLayers, 3);
  ExpectTopLayerAt(300, 100, 3, Back());
  EXPECT_EQ(At(351, 133), Face(0));  // the bottom layer's right edge

  // The top face, hint-marked from the pile's hint flag.
  RedrawTable();
  f.TablePileHints[0] = 1;
  f.AnimFrame = 3;
  DrawPileStackTopFace(300, 100, 0);
  EXPECT_EQ(f.PileLayers, 3);
  EXPECT_EQ(T(f.PileRect), T(HitRect{294, 94, 347, 161}));
  EXPECT_EQ(At(296, 96 - 12 + 10), Face(0));  // raised by 12 at frame 3
  f.TablePileHints[0] = 0;

  // Empty: the marker's alternate form.
  for (auto draw : {DrawPileStackTopFace, DrawPileStackBackOnTop, DrawPileStackFaceOrBack}) {
    RedrawTable();
    Fill(f.TablePile, 0);
    f.PileLayers = 7;
    draw(100, 100, 0);
    EXPECT_EQ(f.PileLayers, 0);
    EXPECT_EQ(T(f.PileRect), T(HitRect{100, 100, 153, 167}));
    EXPECT_EQ(At(126, 133), MarkerAlt());
  }
}

TEST_F(DrawPilesTest, PlayerPile) {
  Fill(f.CardRows[3], 30);
  f.CardRows[3][0] = 40;
  DrawPlayerPile(100, 200, 0, 3);
  EXPECT_EQ(f.RowCounts[3], 5);
  EXPECT_EQ(T(f.RowRects[3]), T(HitRect{90, 190, 143, 257}));
  ExpectTopLayerAt(100, 200, 5, Face(40));
  EXPECT_EQ(f.RowCounts[2], 0);

  RedrawTable();
  Fill(f.CardRows[3], 0);
  DrawPlayerPile(100, 200, 0, 3);
  EXPECT_EQ(f.RowCounts[3], 0);
  EXPECT_EQ(At(126, 233), MarkerAlt());
}

TEST_F(DrawPilesTest, PileTop) {
  Fill(f.TablePile, 4);
  f.TablePile[0] = 30;
  DrawPileTop(200, 100, 0);
  EXPECT_EQ(f.PileLayers, 1);
  EXPECT_EQ(T(f.PileRect), T(HitRect{200, 100, 253, 167}));
  EXPECT_EQ(At(226, 133), Face(30));

  // Empty: the marker's alternate form; the rectangle stays.
  RedrawTable();
  Fill(f.TablePile, 0);
  DrawPileTop(300, 100, 0);
  EXPECT_EQ(f.PileLayers, 0);
  EXPECT_EQ(T(f.PileRect), T(HitRect{200, 100, 253, 167}));
  EXPECT_EQ(At(326, 133), MarkerAlt());
}

// The pile's raised and hint flags reach the card: raised cards come from the
// alternate faces 20 pixels up at frame 3, hint-marked ones 12 up with the
// half portrait; the stored rectangle stays the card's place at rest.
TEST_F(DrawPilesTest, PileFlagsReachTheCards) {
  struct Case {
    const char* what;
    int raised, hint, lift;
    bool alt;
  } cases[] = {{"plain", 0, 0, 0, false}, {"raised", 1, 0, 20, true},
               {"hinted", 0, 1, 12, false}, {"raised and hinted", 1, 1, 20, true}};
  f.AnimFrame = 3;
  const QRgb alt30 = s.faceAlt.pixel(52 * (30 % 13 % 7) + 26, 66 * (2 * (30 / 13) + 30 % 13 / 7) + 33);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRgb want = c.alt ? alt30 : Face(30);
    Fill(f.TablePile, 3);
    f.TablePile[0] = 30;
    f.TablePileRaised[0] = c.raised;
    f.TablePileHints[0] = c.hint;
    RedrawTable();
    DrawPileTop(200, 100, 0);
    EXPECT_EQ(At(203, 100 - c.lift + 40), want);
    EXPECT_EQ(At(203, 100 - c.lift - 1), kit::TableColour);
    EXPECT_EQ(T(f.PileRect), T(HitRect{200, 100, 253, 167}));
    // The fan takes the raised flag of each slot, never a hint.
    RedrawTable();
    DrawPileFan13(400, 100, 0);
    const int fanLift = c.raised ? 20 : 0;
    EXPECT_EQ(At(403, 100 - fanLift + 40), want);
    EXPECT_EQ(At(403, 100 - fanLift - 1), kit::TableColour);
  }
  f.TablePileRaised[0] = f.TablePileHints[0] = 0;
  // A player's pile takes the hint flag of its top card.
  Fill(f.CardRows[5], 2);
  f.RowHints[5][0] = 1;
  DrawPlayerPile(100, 250, 0, 5);
  // Top layer at (98, 248), raised 12: its top edge at 236.
  EXPECT_EQ(At(101, 237), Face(0));
  EXPECT_EQ(At(101, 235), kit::TableColour);
  EXPECT_EQ(T(f.RowRects[5]), T(HitRect{96, 246, 149, 313}));
}

TEST_F(DrawPilesTest, FanStepsAndRectangle) {
  struct Case {
    int n, step;
  } cases[] = {{5, 9}, {6, 9}, {7, 4}, {13, 4}};
  for (const auto& c : cases) {
    RedrawTable();
    Fill(f.TablePile, c.n);
    f.TablePile[20] = 1;  // slots past 12 are not part of the fan
    f.PileLayers = 0;
    DrawPileFan13(400, 100, 0);
    for (int j = 0; j < c.n; ++j)
      EXPECT_EQ(At(400 - j * c.step + 2, 133), Face(j)) << c.n << " cards, slot " << j;
    const int lx = 400 - (c.n - 1) * c.step;
    EXPECT_EQ(At(lx - 1, 133), kit::TableColour) << c.n;
    EXPECT_EQ(T(f.PileRect), T(HitRect{400, 100, 453, 167})) << c.n;
    EXPECT_EQ(f.PileLayers, 1);
  }
  // The rectangle is the one of the lowest occupied slot.
  RedrawTable();
  Fill(f.TablePile, 4);
  f.TablePile[0] = NoCard;
  DrawPileFan13(400, 100, 0);
  EXPECT_EQ(T(f.PileRect), T(HitRect{391, 100, 444, 167}));
  EXPECT_EQ(At(445, 133), kit::TableColour);
  // An empty fan changes nothing.
  Fill(f.TablePile, 0);
  f.PileRect = HitRect{1, 2, 3, 4};
  f.PileLayers = 5;
  DrawPileFan13(400, 100, 0);
  EXPECT_EQ(T(f.PileRect), T(HitRect{1, 2, 3, 4}));
  EXPECT_EQ(f.PileLayers, 5);
}

TEST_F(DrawPilesTest, RedrawTableChoosesTheCounters) {
  struct Case {
    int level, deals;
    bool selection;
  } cases[] = {{0, 0, false}, {0, 3, true}, {2, 3, true}, {1, 3, false}, {1, 0, false}};
  f.Coin = 7;
  f.Game = 8;
  f.SelectionWins = 2;
  for (const auto& c : cases) {
    DrawCard(0, 100, 100, 0, 0, 0);
    f.AutoPlayLevel = c.level;
    f.SelectionDeals = c.deals;
    f.BackBufferDirty = 0;
    RedrawTable();
    EXPECT_EQ(f.BackBufferDirty, 1);
    EXPECT_EQ(At(126, 133), kit::TableColour);
    const int r = c.selection ? 0 : 13;
    const int right = c.selection ? 2 : 7, left = c.selection ? 3 : 8;
    EXPECT_EQ(At(409 + 125, 376), s.glyph.pixel(10 * right + 5, r + 6)) << c.level << c.deals;
    EXPECT_EQ(At(20 + 125, 376), s.glyph.pixel(10 * left + 5, r + 6)) << c.level << c.deals;
    EXPECT_EQ(At(409 + 20, 376), s.glyph.pixel(140, r + 6));  // label 1
    EXPECT_EQ(At(20 + 20, 376), s.glyph.pixel(180, r + 6));   // label 2
  }
}

}  // namespace
