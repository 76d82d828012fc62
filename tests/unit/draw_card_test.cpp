// Cards, portraits, icons and buttons read back from synthetic sheets whose
// tiles each have their own colour; and the two raster copies themselves.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "engine/engine.h"
#include "engine/host.h"
#include "kit/sheet_test.h"

namespace {

class DrawCardTest : public kit::SheetTest {
 protected:
  // Colour of the tile (col, row) of a sheet at pitch (px, py), sampled
  // at (dx, dy) inside the tile.
  static QRgb Tile(const QImage& sheet, int px, int py, int col, int row, int dx, int dy) {
    return sheet.pixel(px * col + dx, py * row + dy);
  }
};

TEST_F(DrawCardTest, FaceGridInAllThreeSizes) {
  struct Case {
    int card, col, row, idxCol, idxRow;
  } cases[] = {{0, 0, 0, 0, 0}, {12, 5, 1, 12, 0}, {50, 4, 7, 11, 3}, {53, 6, 3, 13, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    for (int alt = 0; alt <= 1; ++alt) {
      DrawCard(c.card, 100, 150, 0, 1, alt);
      EXPECT_EQ(At(100 + 36, 150 + 50),
                Tile(alt ? s.largeFaceAlt : s.largeFace, 72, 103, c.col, c.row, 36, 50));
      EXPECT_EQ(At(100 + 72, 150 + 50),
                Tile(alt ? s.largeFaceAlt : s.largeFace, 72, 103, c.col, c.row, 72, 50));
      EXPECT_EQ(At(100 + 1, 150 + 1), kit::TableColour);  // masked by the large mask
      EXPECT_EQ(At(100 + 73, 150 + 50), kit::TableColour);
      DrawCard(c.card, 300, 150, 0, 2, alt);
      EXPECT_EQ(At(306, 161), Tile(s.index, 12, 22, c.idxCol, c.idxRow + 4 * alt, 6, 11));
      // A plain copy, 13 x 23: no corners cut, nothing beyond.
      EXPECT_EQ(At(300, 150), Tile(s.index, 12, 22, c.idxCol, c.idxRow + 4 * alt, 0, 0));
      EXPECT_EQ(At(312, 172), Tile(s.index, 12, 22, c.idxCol, c.idxRow + 4 * alt, 12, 22));
      EXPECT_EQ(At(313, 161), kit::TableColour);
      EXPECT_EQ(At(306, 173), kit::TableColour);
    }
    // Normal size at rest: corners show the table, the rest is the face.
    RedrawTable();
    DrawCard(c.card, 20, 150, 0, 0, 0);
    EXPECT_EQ(At(20, 150), kit::TableColour);
    EXPECT_EQ(At(21, 151), kit::TableColour);
    EXPECT_EQ(At(22, 152), Tile(s.face, 52, 66, c.col, c.row, 2, 2));
    EXPECT_EQ(At(20 + 26, 150 + 33), Tile(s.face, 52, 66, c.col, c.row, 26, 33));
    EXPECT_EQ(At(20 + 51, 150 + 65), Tile(s.face, 52, 66, c.col, c.row, 51, 65));
    EXPECT_EQ(At(20 + 26, 149), kit::TableColour);
    EXPECT_EQ(At(20 + 53, 150 + 33), kit::TableColour);
  }
}

TEST_F(DrawCardTest, RaisedHintedAndBackHeights) {
  // card, mark, alt, frame, lift above y, which sheet
  enum Sheet { Face, FaceAlt, Back };
  struct Case {
    int card, mark, alt, frame, lift;
    Sheet sheet;
    int col, row;
    bool hintPicture;
  } cases[] = {
      {0, 0, 1, 3, 20, FaceAlt, 0, 0, false}, {0, 1, 0, 3, 12, Face, 0, 0, true},
      {0, 0, 1, 4, 5, FaceAlt, 0, 0, false},  {0, 1, 0, 4, 3, Face, 0, 0, true},
      {0, 1, 1, 3, 20, FaceAlt, 0, 0, false},  // raised wins, no picture
      {0, 2, 0, 3, 0, Face, 0, 0, false},       // mark acts only when 1
      {54, 0, 0, 0, 0, Back, 0, 3, false},      // back animation: frame = column
      {54, 0, 0, 1, 0, Back, 1, 3, false},
      {54, 0, 0, 2, 0, Back, 2, 3, false},
      {54, 0, 0, 3, 0, Back, 3, 3, false},
      {54, 0, 0, 4, 0, Back, 4, 3, false},
      {54, 0, 1, 3, 20, Back, 5, 3, false},     // raised back
      {54, 1, 0, 3, 12, Back, 3, 3, true},
      {54, 1, 1, 1, 10, Back, 5, 3, true},      // picture whatever alt is
      {55, 1, 0, 3, 0, Back, 6, 3, false},      // marker: never raised
      {55, 0, 1, 3, 0, FaceAlt, 6, 7, false},   // marker from the faces, at rest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.card << " mark " << c.mark << " alt " << c.alt
                                    << " frame " << c.frame);
    Form1->CardBackDesign = 3;
    Form1->AnimFrame = c.frame;
    RedrawTable();
    const int x = 200, y = 200, top = y - c.lift;
    DrawCard(c.card, x, y, c.mark, 0, c.alt);
    const QImage& sheet = c.sheet == Face ? s.face : c.sheet == FaceAlt ? s.faceAlt : s.back;
    EXPECT_EQ(At(x + 5, top + 2), Tile(sheet, 52, 66, c.col, c.row, 5, 2));
    EXPECT_EQ(At(x + 5, top + 66), Tile(sheet, 52, 66, c.col, c.row, 5, 66));
    EXPECT_EQ(At(x + 5, top - 1), kit::TableColour);
    EXPECT_EQ(At(x + 5, top + 67), c.lift ? kit::TableColour : At(x + 5, top + 67));
    // The half portrait of character 1 bobs with the card and blinks.
    const int f = c.frame % 4, prow = (c.frame / 2) % 2;
    const QRgb portrait = Tile(s.portrait, 60, 60, 1, prow, 30, 30);
    if (c.hintPicture) {
      EXPECT_EQ(At(x + 10, y + 20 - 3 * f), Tile(s.portrait, 60, 60, 1, prow, 0, 0));
      EXPECT_EQ(At(x + 39, y + 49 - 3 * f), portrait);
      EXPECT_NE(At(x + 40, y + 35 - 3 * f), portrait);
    } else {
      EXPECT_NE(At(x + 25, y + 35 - 3 * f), portrait);
    }
  }
}

TEST_F(DrawCardTest, NoCardDrawsNothingButMarksDirty) {
  DrawCard(7, 10, 10, 0, 0, 0);
  const QImage before = s.backBuffer.copy();
  for (int size : {0, 1, 2}) {
    for (int card : {56, 99}) {
      Form1->BackBufferDirty = 0;
      DrawCard(card, 10, 10, 1, size, 1);
      EXPECT_EQ(Form1->BackBufferDirty, 1);
    }
  }
  EXPECT_TRUE(s.backBuffer == before);
}

TEST_F(DrawCardTest, PortraitsIconsAndButtons) {
  struct Case {
    const char* what;
    void (*draw)();
    int x, y;           // sample point on the table
    const QImage* sheet;
    int sx, sy;         // the source point it must show
  };
  const Case cases[] = {
      {"portrait", [] { DrawPortrait(2, 4, 100, 100); }, 159, 159, &s.portrait, 179, 299},
      {"half portrait", [] { DrawPortraitHalf(5, 1, 100, 100); }, 129, 129, &s.portrait, 359, 119},
      {"icon", [] { DrawIcon20(2, 100, 100); }, 119, 119, &s.glyph, 59, 45},
      {"label", [] { DrawButton(5, 1, 100, 100); }, 159, 114, &s.glyph, 119, 135},
      {"button", [] { DrawButton(21, 1, 100, 100); }, 159, 129, &s.glyph, 239, 105},
      {"icon button", [] { DrawIconButton(4, 1, 100, 100); }, 129, 129, &s.glyph, 269, 195},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RedrawTable();
    Form1->BackBufferDirty = 0;
    c.draw();
    EXPECT_EQ(Form1->BackBufferDirty, 1);
    EXPECT_EQ(At(c.x, c.y), c.sheet->pixel(c.sx, c.sy));
    EXPECT_EQ(At(c.x + 1, c.y + 1), kit::TableColour);
    EXPECT_EQ(At(99, 99), kit::TableColour);
  }
}

TEST_F(DrawCardTest, SuitSelectorLightsOnlyTheChosenSuit) {
  const int places[4][2] = {{525, 15}, {555, 15}, {525, 45}, {555, 45}};
  for (int suit : {2, 99}) {
    DrawSuitSelector(suit);
    for (int k = 0; k < 4; ++k) {
      const int state = k == suit ? 1 : 0;
      EXPECT_EQ(At(places[k][0] + 15, places[k][1] + 15),
                s.glyph.pixel(120 + 30 * k + 15, 136 + 30 * state + 15))
          << "suit " << suit << " icon " << k;
    }
  }
}

// The masked copy is a true AND of the mask, then an OR of the picture.
TEST(RasterTest, MaskedCopyIsAndThenOr) {
  QImage dst(4, 1, QImage::Format_RGB32), mask(4, 1, QImage::Format_RGB32),
      pic(4, 1, QImage::Format_RGB32);
  const QRgb d[] = {0xFFFFFF00, 0xFF123456, 0xFF808080, 0xFFFFFFFF};
  const QRgb m[] = {0xFF0F0F0F, 0xFFFFFFFF, 0xFF000000, 0xFFF0F0F0};
  const QRgb p[] = {0xFF300000, 0xFF000000, 0xFF010203, 0xFF000001};
  for (int i = 0; i < 4; ++i) {
    dst.setPixel(i, 0, d[i]);
    mask.setPixel(i, 0, m[i]);
    pic.setPixel(i, 0, p[i]);
  }
  CopyRectMasked(dst, QRect(0, 0, 4, 1), mask, pic, QRect(0, 0, 4, 1));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dst.pixel(i, 0), (d[i] & m[i]) | p[i]) << i;
}

// The direct AND/OR loop gives exactly what the painter's raster operations
// give on the same 32-bit pictures, also where the card hangs over an edge.
TEST(RasterTest, MaskedCopyMatchesThePaintersRasterOps) {
  kit::SyntheticSheets s;
  // A mask with grey levels, so the AND keeps part of the table's bits.
  QImage mask = kit::GridSheet(365, 529, 52, 66, 11, true);
  QImage table = kit::GridSheet(600, 400, 7, 5, 12, false);
  const QRect tiles[] = {QRect(0, 0, 53, 67), QRect(52 * 4, 66 * 7, 53, 67),
                         QRect(52 * 6, 66 * 3, 53, 67)};
  const QPoint places[] = {{100, 100}, {-20, 350}, {570, -30}, {560, 360}};
  for (const QRect& sr : tiles) {
    for (const QPoint& at : places) {
      SCOPED_TRACE(testing::Message() << sr.x() << "," << sr.y() << " at " << at.x() << ","
                                      << at.y());
      const QRect dr(at, sr.size());
      QImage direct = table.copy(), painted = table.copy();
      CopyRectMasked(direct, dr, mask, s.face, sr);
      {
        QPainter p(&painted);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(dr, mask, sr);
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(dr, s.face, sr);
      }
      EXPECT_TRUE(direct == painted);
      EXPECT_FALSE(direct == table);
    }
  }
}

// Stretched copies take whole source pixels (the fast scaling), never a blend:
// a digit glyph 10 -> 13 pixels wide and the portrait 60 -> 30.
TEST(RasterTest, StretchingPicksPixelsAndNeverBlends) {
  kit::SheetHost host;
  kit::SyntheticSheets& s = host.sheets;
  // Every pixel of both sheets a colour of its own.
  for (QImage* sheet : {&s.glyph, &s.portrait})
    for (int y = 0; y < sheet->height(); ++y)
      for (int x = 0; x < sheet->width(); ++x)
        sheet->setPixel(x, y, 0xFF000000u | uint32_t(x) << 12 | uint32_t(y));
  auto source = [](QRgb c) { return QPoint(int(c >> 12 & 0xFFF), int(c & 0xFFF)); };

  DrawNumber9(8, 100, 200, 1, 0);  // units glyph: source (80, 13)..(90, 26)
  int lastX = 79;
  for (int dx = 0; dx < 13; ++dx) {
    const QPoint p = source(s.backBuffer.pixel(220 + dx, 205));
    EXPECT_GE(p.x(), lastX) << dx;
    EXPECT_LE(p.x() - lastX, 1) << dx;
    lastX = p.x();
    // The height is not stretched: one column of the glyph, row for row.
    for (int dy = 0; dy < 13; ++dy)
      EXPECT_EQ(source(s.backBuffer.pixel(220 + dx, 200 + dy)), QPoint(p.x(), 13 + dy))
          << dx << "," << dy;
  }
  EXPECT_EQ(source(s.backBuffer.pixel(220, 200)).x(), 80);
  EXPECT_EQ(lastX, 89);

  DrawPortraitHalf(3, 2, 300, 100);
  for (int dy = 0; dy < 30; ++dy)
    for (int dx = 0; dx < 30; ++dx) {
      const QPoint q = source(s.backBuffer.pixel(300 + dx, 100 + dy));
      ASSERT_TRUE(QRect(180, 120, 60, 60).contains(q)) << dx << "," << dy;
      EXPECT_LE(std::abs(q.x() - (180 + 2 * dx)), 1);
      EXPECT_LE(std::abs(q.y() - (120 + 2 * dy)), 1);
    }
}

TEST(RasterTest, CopiesClipAtThePictureEdges) {
  QImage src(10, 10, QImage::Format_RGB32), dst(10, 10, QImage::Format_RGB32);
  src.fill(0xFF00FF00);
  for (const QRect& dr : {QRect(-5, -5, 8, 8), QRect(7, 7, 8, 8), QRect(20, 0, 5, 5)}) {
    dst.fill(0xFF0000FF);
    CopyRectPlain(dst, dr, src, QRect(QPoint(0, 0), dr.size()));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(dst.pixel(x, y), dr.contains(x, y) ? 0xFF00FF00 : 0xFF0000FF);
  }
  // A source rectangle partly outside the sheet leaves the rest alone.
  dst.fill(0xFF0000FF);
  CopyRectMasked(dst, QRect(0, 0, 6, 6), src, src, QRect(6, 6, 6, 6));
  EXPECT_EQ(dst.pixel(3, 3), 0xFF00FF00);
  EXPECT_EQ(dst.pixel(4, 4), 0xFF0000FF);
}

}  // namespace
