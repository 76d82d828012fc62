// The drawers the solitaires share: where each card lands, how long lines
// squeeze, what an empty place and a face-down card show.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "engine/host.h"
#include "games/solitaire/drawers.h"
#include "kit/sheet_test.h"

namespace {

// Each test writes card slots straight into the form, runs one drawer, and compares single pixels
// with the colour expected there: a card's face, its back, the empty-place marker or the bare
// table. A card covers 53 by 67 pixels, so the offsets +26 and +33 used throughout hit its middle.
class DrawersTest : public kit::SheetTest {
 protected:
  QRgb Marker() const { return MarkerAlt(); }
  void SetUp() override {
    f.CardBackDesign = 2;
    f.AnimFrame = 1;
    Clear();
    // TablePile is not reset here; a test that draws from it has to fill it itself.
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 53; ++k) {
        f.CardRows[r][k] = NoCard;
        f.RowFaceUp[r][k] = 1;
        f.RowHints[r][k] = 0;
      }
    for (int i = 0; i < 4; ++i) f.Foundations[i] = NoCard, f.FoundationHints[i] = 0;
  }
  // The bare table, without the counters along its bottom edge.
  void Clear() { s.backBuffer.fill(kit::TableColour); }
  // Writes only the first n slots, so the row must be empty beforehand. Neighbouring slots get
  // different codes, so a card drawn one place off shows the wrong face.
  void FillRow(int r, int n) {
    for (int k = 0; k < n; ++k) f.CardRows[r][k] = (r * 7 + k) % 52;
  }
  // Card k of row r shows its face at its place (a strip of it at least).
  void ExpectLine(int r, const std::vector<int>& places, bool down) {
    // Samples 2 pixels inside the leading edge, which stays visible even where the next card lies
    // only 4 pixels on.
    for (size_t k = 0; k < places.size(); ++k) {
      const int x = down ? 7 + 53 * r + 26 : places[k] + 2;
      const int y = down ? places[k] + 2 : 20 + 80 * (r % 4) + 33;
      EXPECT_EQ(At(x, y), Face(f.CardRows[r][k])) << "row " << r << " card " << k;
    }
  }
};

// Places of a line of n cards from `start`, the first `squeezed` 4 apart.
std::vector<int> Places(int start, int n, int squeezed, int step) {
  std::vector<int> v;
  // k is raised before the step is chosen, so `squeezed` counts gaps, not cards. 17 cards from 15
  // with one squeezed gap and step 20 end at 15 + 4 + 15 * 20 = 319.
  for (int k = 0, p = start; k < n; ++k, p += k <= squeezed ? 4 : step) v.push_back(p);
  return v;
}

TEST_F(DrawersTest, TableauColumnsSqueezeFromSeventeenCards) {
  struct Case {
    int n, squeezed, lastY;
  } cases[] = {{16, 0, 315}, {17, 1, 319}, {19, 4, 311}, {23, 9, 311}};
  int c = 0;
  for (const Case& k : cases) FillRow(c++, k.n);
  f.CardRows[4][0] = 3;
  f.RowFaceUp[4][0] = 0;  // face down: a back, and never a hint mark
  f.RowHints[4][0] = 1;
  DrawTableau();
  c = 0;
  for (const Case& k : cases) {
    const std::vector<int> ys = Places(15, k.n, k.squeezed, 20);
    EXPECT_EQ(ys.back(), k.lastY);
    ExpectLine(c, ys, true);
    // The last card is uncovered: its face reaches down 65 pixels, and at 67 the table begins.
    EXPECT_EQ(At(7 + 53 * c + 26, k.lastY + 65), Face(f.CardRows[c][k.n - 1]));
    EXPECT_EQ(At(7 + 53 * c + 26, k.lastY + 67), kit::TableColour) << "column " << c;
    ++c;
  }
  EXPECT_EQ(At(7 + 53 * 4 + 26, 15 + 2), Back());
  EXPECT_EQ(At(7 + 53 * 4 + 26, 15 + 65), Back()) << "drawn in place, not raised";
  EXPECT_EQ(At(7 + 53 * 5 + 26, 15 + 33), Marker()) << "an empty column";
}

TEST_F(DrawersTest, CastleRowsSqueezeFromTwentyCards) {
  struct Case {
    // Rows 0 to 3 start at x 10 and rows 4 to 7 at 335, both sets 80 pixels apart downwards. 21
    // cards give 10 + 4 * 4 + 16 * 11 = 202.
    int row, n, squeezed, lastX;
  } cases[] = {{0, 19, 0, 208}, {1, 20, 1, 212}, {2, 21, 4, 202}, {4, 2, 0, 346}};
  for (const Case& k : cases) FillRow(k.row, k.n);
  DrawCastleRows();
  for (const Case& k : cases) {
    const std::vector<int> xs = Places(k.row < 4 ? 10 : 335, k.n, k.squeezed, 11);
    EXPECT_EQ(xs.back(), k.lastX);
    ExpectLine(k.row, xs, false);
    const int y = 20 + 80 * (k.row % 4) + 33;
    EXPECT_EQ(At(k.lastX + 51, y), Face(f.CardRows[k.row][k.n - 1]));
    EXPECT_EQ(At(k.lastX + 53, y), kit::TableColour) << "row " << k.row;
  }
  EXPECT_EQ(At(10 + 26, 260 + 33), Marker()) << "an empty row";
  EXPECT_EQ(At(335 + 26, 100 + 33), Marker()) << "an empty row on the right";
}

TEST_F(DrawersTest, FoundationsShowTheirTopOrTheMarker) {
  struct Case {
    void (*draw)();
    int x0, dx, y0, dy;
  } cases[] = {{DrawFoundations, 380, 53, 30, 0},
               {DrawFoundationsAt365, 365, 53, 30, 0},
               {DrawCastleFoundations, 270, 0, 20, 80}};
  // Places 0 and 2 stay empty, so each drawer is checked for both a card and the marker.
  f.Foundations[1] = 14;
  f.Foundations[3] = 40;
  for (const Case& k : cases) {
    Clear();
    k.draw();
    for (int i = 0; i < 4; ++i) {
      const QRgb want = f.Foundations[i] == NoCard ? Marker() : Face(f.Foundations[i]);
      EXPECT_EQ(At(k.x0 + k.dx * i + 26, k.y0 + k.dy * i + 33), want) << k.x0 << " " << i;
    }
  }
}

TEST_F(DrawersTest, SquaredPileLayersAndRectangle) {
  struct Case {
    int n, layers;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 3}, {14, 4}, {52, 6}};
  for (const Case& k : cases) {
    SetUp();  // a bare table and empty rows
    FillRow(2, k.n);
    DrawSquaredPile(200, 150, 2);
    // The hit rectangle moves up and left by 2 pixels a layer, one layer further than the top
    // card. For 52 cards it starts at x 188 and the card at 190.
    const int o = 2 * k.layers;
    const HitRect r = f.RowRects[2];
    EXPECT_EQ(std::make_tuple(r.Left, r.Top, r.Right, r.Bottom),
              std::make_tuple(200 - o, 150 - o, 253 - o, 217 - o))
        << k.n;
    if (k.n == 0) {
      EXPECT_EQ(At(226, 183), Marker());
      continue;
    }
    const int top = 200 - 2 * (k.layers - 1);
    // Slot 0 is the top of a squared pile, whereas in the lines the last slot lies uppermost.
    EXPECT_EQ(At(top + 26, 150 - 2 * (k.layers - 1) + 33), Face(f.CardRows[2][0])) << k.n;
    EXPECT_EQ(At(top - 1, 183), kit::TableColour) << k.n;
  }
  // Face down: backs only, no hint mark.
  Clear();
  FillRow(2, 5);
  f.RowFaceUp[2][0] = 0;
  f.RowHints[2][0] = 1;
  DrawSquaredPile(200, 150, 2);
  EXPECT_EQ(At(196 + 26, 146 + 33), Back());
  EXPECT_EQ(At(196 + 26, 146 + 65), Back()) << "not lifted by a hint mark";
}

TEST_F(DrawersTest, RowAndGridPlaces) {
  // 13 cards reach past the 11 places of the row. Slot 11 shares the first place, so drawing it in
  // DrawRow would cover slot 0 and fail the check at i = 0.
  for (int i = 0; i < 53; ++i) f.TablePile[i] = i < 13 ? 20 + i : NoCard;
  DrawRow();
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(At(8 + 53 * i + 26, 120 + 33), Face(20 + i)) << i;
  EXPECT_EQ(At(8 + 53 * 10 + 26, 120 + 33), Face(30)) << "slot 11 is never drawn";
  Clear();
  DrawRowCard(11);
  EXPECT_EQ(At(8 + 26, 120 + 33), Face(31)) << "slot 11 wraps to the first place";
  Clear();
  DrawGrid(13);
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(At(30 + 54 * (i % 5) + 26, 20 + 68 * (i / 5) + 33), Face(20 + i)) << i;
  EXPECT_EQ(At(30 + 54 * 3 + 26, 20 + 68 * 2 + 33), kit::TableColour) << "13 cards only";
}

}  // namespace
