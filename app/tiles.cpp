#include "app/tiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kTileW = 32, kTileH = 16;

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer a pixel is compared without a check per byte
// (narrowing a change runs pixel by pixel): it lies within the two
// pictures, of one size, that the caller holds. Longer runs go through
// memcmp, checked once a run.
#define ZEM_PIXELS_UNCHECKED __attribute__((no_sanitize_address))
#else
#define ZEM_PIXELS_UNCHECKED
#endif

bool ZEM_PIXELS_UNCHECKED Same(const uchar* a, const uchar* b, size_t n) {
  if (n == 4) {
    uint32_t x, y;
    __builtin_memcpy(&x, a, 4);
    __builtin_memcpy(&y, b, 4);
    return x == y;
  }
  return std::memcmp(a, b, n) == 0;
}

// The first and last pixel of a run of `count` pixels, `depth` bytes each,
// where s and d differ; false if none does.
bool ZEM_PIXELS_UNCHECKED DifferingSpan(const uchar* s, const uchar* d, int count, int depth,
                                        int& first, int& last) {
  const size_t bytes = static_cast<size_t>(depth);
  int i = 0;
  while (i < count && Same(s + i * depth, d + i * depth, bytes)) ++i;
  if (i == count) return false;
  int j = count - 1;
  while (Same(s + j * depth, d + j * depth, bytes)) --j;
  first = i;
  last = j;
  return true;
}

// Adds r to the rectangles found so far, joined to one of the band above
// that it continues (the same columns but for a few pixels, as a card's
// rounded corners give): one picture sent for a card, not one a band.
void AddRect(std::vector<TableRect>& rects, const TableRect& r) {
  constexpr int kSlack = 4;
  for (TableRect& above : rects) {
    if (above.Y + above.H != r.Y) continue;
    const int left = std::min(above.X, r.X), right = std::max(above.X + above.W, r.X + r.W);
    if (std::abs(above.X - r.X) > kSlack || std::abs(above.X + above.W - r.X - r.W) > kSlack)
      continue;
    above = {left, above.Y, right - left, above.H + r.H};
    return;
  }
  rects.push_back(r);
}

}  // namespace

std::vector<TableRect> ChangedRects(const QImage& a, const QImage& b) {
  return ChangedRects(a, b, {0, 0, a.width(), a.height()});
}

std::vector<TableRect> ChangedRects(const QImage& a, const QImage& b, const TableRect& area) {
  if (a.size() != b.size() || a.format() != b.format() || a.bytesPerLine() != b.bytesPerLine())
    return {{0, 0, a.width(), a.height()}};
  const int depth = a.depth() / 8;
  const int x0 = std::max(0, area.X), y0 = std::max(0, area.Y);
  const int width = std::min(a.width(), area.X + area.W) - x0;
  const int height = std::min(a.height(), area.Y + area.H) - y0;
  std::vector<TableRect> changed;
  if (width <= 0 || height <= 0) return changed;
  const int columns = (width + kTileW - 1) / kTileW;
  std::vector<char> dirty(static_cast<size_t>(columns));
  for (int top = y0; top < y0 + height; top += kTileH) {
    const int bottom = std::min(y0 + height, top + kTileH);
    std::fill(dirty.begin(), dirty.end(), 0);
    bool any = false;
    for (int y = top; y < bottom; ++y) {
      const uchar* s = a.constScanLine(y) + x0 * depth;
      const uchar* d = b.constScanLine(y) + x0 * depth;
      if (Same(s, d, static_cast<size_t>(width * depth))) continue;
      for (int c = 0; c < columns; ++c) {
        if (dirty[static_cast<size_t>(c)]) continue;
        const int x = c * kTileW, w = std::min(kTileW, width - x);
        if (!Same(s + x * depth, d + x * depth, static_cast<size_t>(w * depth)))
          dirty[static_cast<size_t>(c)] = any = true;
      }
    }
    if (!any) continue;
    for (int c = 0; c < columns;) {
      if (!dirty[static_cast<size_t>(c)]) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < columns && dirty[static_cast<size_t>(c)]) ++c;
      const int x = first * kTileW, w = std::min(c * kTileW, width) - x;
      int left = w, right = -1, upper = bottom, lower = top - 1;
      for (int y = top; y < bottom; ++y) {
        int l, r;
        if (!DifferingSpan(a.constScanLine(y) + (x0 + x) * depth,
                           b.constScanLine(y) + (x0 + x) * depth, w, depth, l, r))
          continue;
        left = std::min(left, l);
        right = std::max(right, r);
        upper = std::min(upper, y);
        lower = y;
      }
      AddRect(changed, {x0 + x + left, upper, right - left + 1, lower - upper + 1});
    }
  }
  return changed;
}

void CopyRects(QImage& dst, const QImage& src, const std::vector<TableRect>& rects) {
  if (rects.empty()) return;
  const int depth = src.depth() / 8;
  const qsizetype line = src.bytesPerLine();
  uchar* to = dst.bits();
  const uchar* from = src.constBits();
  for (const TableRect& r : rects)
    for (int y = r.Y; y < r.Y + r.H; ++y)
      std::memcpy(to + y * line + r.X * depth, from + y * line + r.X * depth,
                  static_cast<size_t>(r.W * depth));
}

void Pack(const QImage& picture, const std::vector<TableRect>& rects, std::vector<unsigned char>& out) {
  const int depth = picture.depth() / 8;
  size_t size = 0;
  for (const TableRect& r : rects) size += static_cast<size_t>(r.W * depth) * static_cast<size_t>(r.H);
  out.resize(size);
  unsigned char* to = out.data();
  for (const TableRect& r : rects)
    for (int y = r.Y; y < r.Y + r.H; ++y, to += r.W * depth)
      std::memcpy(to, picture.constScanLine(y) + r.X * depth, static_cast<size_t>(r.W * depth));
}

void Unpack(QImage& picture, const std::vector<TableRect>& rects, const std::vector<unsigned char>& in) {
  const int depth = picture.depth() / 8;
  const unsigned char* from = in.data();
  for (const TableRect& r : rects)
    for (int y = r.Y; y < r.Y + r.H; ++y, from += r.W * depth)
      std::memcpy(picture.scanLine(y) + r.X * depth, from, static_cast<size_t>(r.W * depth));
}
