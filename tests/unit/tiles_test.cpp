// What goes to the screen of a changed table: every changed pixel, little
// else, in few pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "app/tiles.h"

namespace {

bool Covered(const std::vector<TableRect>& rects, int x, int y) {
  for (const TableRect& r : rects)
    if (x >= r.X && x < r.X + r.W && y >= r.Y && y < r.Y + r.H) return true;
  return false;
}

// A table with cards at odd places (bands and tiles cut through them), each
// with its corners' pixels unchanged, as a card's rounded corners leave them.
TEST(Tiles, ChangedRectsCoverEveryChangeAndLittleElse) {
  QImage a(600, 400, QImage::Format_RGB32);
  a.fill(0xff007a3d);
  QImage b = a;
  struct Card {
    int x, y;
  };
  const Card cards[] = {{37, 21}, {301, 170}, {546, 332}};
  for (const Card& c : cards)
    for (int y = c.y; y < c.y + 67; ++y)
      for (int x = c.x; x < c.x + 53; ++x) {
        const bool corner = (x < c.x + 2 || x >= c.x + 51) && (y < c.y + 2 || y >= c.y + 65);
        if (!corner) b.setPixel(x, y, 0xff3050a0);
      }
  const std::vector<TableRect> rects = ChangedRects(a, b);
  int area = 0;
  for (const TableRect& r : rects) area += r.W * r.H;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ASSERT_TRUE(Covered(rects, x, y)) << x << ", " << y;
      }
  EXPECT_EQ(area, 3 * 53 * 67);
  EXPECT_LE(rects.size(), 3u * 2);

  // Only the area asked for is compared; copying the rectangles makes the
  // pictures one.
  EXPECT_TRUE(ChangedRects(a, b, {100, 100, 150, 50}).empty());
  CopyRects(a, b, rects);
  EXPECT_TRUE(a == b);
}

}  // namespace
