// Where two pictures of the table differ, for sending only that to the
// screen and keeping only that in memory.
#pragma once

#include <QImage>
#include <vector>

#include "engine/platform.h"

// The rectangles where pictures a and b (one size and layout) differ: the
// table is compared in bands of tiles, and each run of changed tiles along
// a band is narrowed to the pixels that differ in it. A back that turns with
// the animation frame gives its own changed pixels, not the table around it.
// Only `area` is compared, when given.
std::vector<TableRect> ChangedRects(const QImage& a, const QImage& b);
std::vector<TableRect> ChangedRects(const QImage& a, const QImage& b, const TableRect& area);

// Copies the rectangles of src into dst (one size and layout).
void CopyRects(QImage& dst, const QImage& src, const std::vector<TableRect>& rects);

// The pixels of `picture` in `rects`, row by row, rectangle after
// rectangle, into `out`; and back from such a packing into `picture`.
void Pack(const QImage& picture, const std::vector<TableRect>& rects, std::vector<unsigned char>& out);
void Unpack(QImage& picture, const std::vector<TableRect>& rects, const std::vector<unsigned char>& in);
