/*
 * Draws the parts that card and glyph sheets are built from, and saves the finished sheets. A
 * tile's shape comes from its Silhouette: border, selection frame and mask all ask it pixel by
 * pixel, so they agree on the corners. A tile gets its artwork first, then finishCardTile, which
 * overwrites the corners and the border, then pasteTile into a sheet from newSheet, and writeBmp
 * last. The pip, text and emoji helpers leave the caller's painter state as they found it. Font
 * tables and the lookups of families and emoji are static: built at first use and kept for the
 * whole run.
 */
#include "art.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gen {

bool Silhouette::inside(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return false;
  // Counts from the nearer of the top and bottom edges, so one inset list serves all four corners.
  // On the 53 x 67 card, y 66 gives row 0 with inset 3, and x runs from 3 to 49; row 1 runs from 1
  // to 51. Rows past the list are full width.
  int row = std::min(y, h - 1 - y);
  if (row < static_cast<int>(inset.size())) {
    int in = inset[row];
    return x >= in && x <= w - 1 - in;
  }
  return true;
}

bool Silhouette::onEdge(int x, int y) const {
  if (!inside(x, y)) return false;
  // Coordinates beyond the tile count as outside, so the straight sides are edge too. Diagonal
  // neighbours are not asked: the line stays one pixel thin and may step from corner to corner.
  return !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
}

const Silhouette& normalCard() {
  static const Silhouette s{53, 67, {3, 1, 1}};
  return s;
}

const Silhouette& largeCard() {
  static const Silhouette s{73, 104, {4, 2, 1, 1}};
  return s;
}

void finishCardTile(QImage& tile, const Silhouette& s, QColor line) {
  const QRgb black = qRgb(0, 0, 0), edge = line.rgb();
  for (int y = 0; y < s.h; ++y) {
    // Writes whole 32-bit pixels straight into the scan line, so the tile must be in a 32-bit
    // format and at least s.w by s.h.
    QRgb* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < s.w; ++x) {
      if (!s.inside(x, y))
        row[x] = black;
      else if (s.onEdge(x, y))
        row[x] = edge;
      else
        row[x] = row[x] | 0xff000000u;
    }
  }
}

void drawSelectedFrame(QImage& img, const Silhouette& s) {
  // Two pixels of orange just inside the outline, dark then light.
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      if (!s.inside(x, y)) continue;
      // 4 stands for farther than 3 and is left unpainted. The distance is the larger of the x and
      // y steps: halfway down the left side x 0 has d 1, x 1 has d 2 and turns dark, x 2 has d 3
      // and turns light. Outline pixels have d 1, so this may run before or after finishCardTile.
      int d = 4;  // distance to the outside, up to 3
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
          if (!s.inside(x + dx, y + dy)) d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
      if (d == 2) img.setPixel(x, y, qRgb(235, 110, 0));
      if (d == 3) img.setPixel(x, y, qRgb(255, 180, 40));
    }
}

// Asks the same inside test as finishCardTile, so black here matches exactly the pixels kept
// there.
QImage maskTile(const Silhouette& s) {
  QImage m(s.w, s.h, QImage::Format_RGB32);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) m.setPixel(x, y, s.inside(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  return m;
}

QImage newSheet(int w, int h, QColor fill) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

void pasteTile(QImage& sheet, const QImage& tile, QPoint at) {
  QPainter p(&sheet);
  // Replaces the sheet's pixels instead of blending. Tiles overlap by one pixel: in the face grid
  // column 1 starts at x 52, the last column of the tile before it, and the later paste wins
  // there.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(at, tile);
}

bool suitIsRed(int suit) { return suit == 1 || suit == 2; }
QColor suitColor(int suit) { return suitIsRed(suit) ? QColor(214, 16, 24) : QColor(16, 16, 24); }

void drawSuitPip(QPainter& p, int suit, const QRectF& r, QColor fill) {
  // Shapes on a unit square, scaled into r.
  QPainterPath path;
  switch (suit) {
    case 1: {  // heart
      path.moveTo(0.5, 0.98);
      path.cubicTo(0.35, 0.78, 0.0, 0.6, 0.02, 0.3);
      path.cubicTo(0.04, 0.05, 0.4, 0.0, 0.5, 0.24);
      path.cubicTo(0.6, 0.0, 0.96, 0.05, 0.98, 0.3);
      path.cubicTo(1.0, 0.6, 0.65, 0.78, 0.5, 0.98);
      break;
    }
    case 2: {  // diamond
      path.moveTo(0.5, 0.0);
      path.quadTo(0.7, 0.3, 0.9, 0.5);
      path.quadTo(0.7, 0.7, 0.5, 1.0);
      path.quadTo(0.3, 0.7, 0.1, 0.5);
      path.quadTo(0.3, 0.3, 0.5, 0.0);
      break;
    }
    case 0: {  // spade
      path.moveTo(0.5, 0.0);
      path.cubicTo(0.62, 0.22, 1.0, 0.38, 0.98, 0.62);
      path.cubicTo(0.96, 0.84, 0.66, 0.86, 0.54, 0.72);
      path.quadTo(0.58, 0.9, 0.74, 1.0);
      path.lineTo(0.26, 1.0);
      path.quadTo(0.42, 0.9, 0.46, 0.72);
      path.cubicTo(0.34, 0.86, 0.04, 0.84, 0.02, 0.62);
      path.cubicTo(0.0, 0.38, 0.38, 0.22, 0.5, 0.0);
      break;
    }
    // Also taken for any suit outside 0 to 2.
    default: {  // club: three leaves and a stem, filled as one shape
      QPainterPath leaves;
      // The top leaf's centre is 0.42 from each lower one, less than the two radii's 0.47, so they
      // overlap; the default odd-even rule would leave those overlaps empty.
      leaves.setFillRule(Qt::WindingFill);
      leaves.addEllipse(QPointF(0.5, 0.27), 0.235, 0.235);
      leaves.addEllipse(QPointF(0.24, 0.6), 0.235, 0.235);
      leaves.addEllipse(QPointF(0.76, 0.6), 0.235, 0.235);
      QPainterPath middle;
      // The lower leaves' centres are 0.52 apart, so they do not touch; this block closes the gap
      // in the middle.
      middle.addRect(QRectF(0.38, 0.32, 0.24, 0.34));
      QPainterPath stem;
      stem.moveTo(0.46, 0.55);
      stem.quadTo(0.44, 0.9, 0.24, 1.0);
      stem.lineTo(0.76, 1.0);
      stem.quadTo(0.56, 0.9, 0.54, 0.55);
      stem.closeSubpath();
      path = leaves.united(middle).united(stem);
      break;
    }
  }
  p.save();
  // Move first, then scale: the other way round, the offset would be multiplied by r's size too. A
  // box that is not square stretches the pip.
  p.translate(r.topLeft());
  p.scale(r.width(), r.height());
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
  p.restore();
}

QString rankText(int k) {
  static const char* names[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  // k indexes the table directly, so it must be 0 to 12.
  return names[k];
}

// ---- pixel fonts ----
namespace {
struct Glyph {
  const char* rows[11];
};

// Small font: 7 rows, letters 5 wide ('1' 3 wide).
const QHash<QChar, std::vector<const char*>>& smallFont() {
  // A glyph's width is taken from its first row and the other rows are read that far, so all rows
  // of a glyph must be equally long.
  static const QHash<QChar, std::vector<const char*>> f = {
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
      {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
      {' ', {"..", "..", "..", "..", "..", "..", ".."}},
  };
  return f;
}

// Big font: 11 rows, 5 wide, two-pixel strokes; survives a 10-to-13 stretch.
const QHash<QChar, std::vector<const char*>>& bigFont() {
  // Digits and the minus sign only: letters and spaces drawn in the big font are skipped and take
  // no width.
  static const QHash<QChar, std::vector<const char*>> f = {
      {'0', {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
      {'1', {"..##.", ".###.", "####.", "..##.", "..##.", "..##.", "..##.", "..##.", "..##.", "..##.", ".####"}},
      {'2', {".###.", "##.##", "...##", "...##", "..##.", "..##.", ".##..", ".##..", "##...", "##...", "#####"}},
      {'3', {"####.", "...##", "...##", "...##", "...##", ".###.", "...##", "...##", "...##", "...##", "####."}},
      {'4', {"##.##", "##.##", "##.##", "##.##", "##.##", "#####", "#####", "...##", "...##", "...##", "...##"}},
      {'5', {"#####", "##...", "##...", "##...", "####.", "...##", "...##", "...##", "...##", "##.##", ".###."}},
      {'6', {".###.", "##...", "##...", "##...", "####.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
      {'7', {"#####", "...##", "...##", "...##", "..##.", "..##.", "..##.", ".##..", ".##..", ".##..", ".##.."}},
      {'8', {".###.", "##.##", "##.##", "##.##", ".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."}},
      {'9', {".###.", "##.##", "##.##", "##.##", "##.##", ".####", "...##", "...##", "...##", "...##", ".###."}},
      {'-', {".....", ".....", ".....", ".....", ".....", "#####", "#####", ".....", ".....", ".....", "....."}},
  };
  return f;
}
}  // namespace

int pixelTextWidth(const QString& text, int scale, bool big) {
  const auto& f = big ? bigFont() : smallFont();
  int w = 0;
  for (int i = 0; i < text.size(); ++i) {
    auto it = f.find(text[i]);
    if (it == f.end()) continue;
    // One scaled pixel of gap follows each glyph except at the end of the text: small "10" is 3 +
    // 1 + 5 = 9 wide, and 18 at scale 2.
    w += static_cast<int>(strlen(it.value()[0])) * scale + (i + 1 < text.size() ? scale : 0);
  }
  return w;
}

int pixelText(QPainter& p, int x, int y, const QString& text, QColor c, int scale, bool big) {
  const auto& f = big ? bigFont() : smallFont();
  int cx = x;
  for (int i = 0; i < text.size(); ++i) {
    auto it = f.find(text[i]);
    if (it == f.end()) continue;
    const auto& rows = it.value();
    int gw = static_cast<int>(strlen(rows[0]));
    for (size_t ry = 0; ry < rows.size(); ++ry)
      for (int rx = 0; rx < gw; ++rx)
        if (rows[ry][rx] == '#') p.fillRect(cx + rx * scale, y + static_cast<int>(ry) * scale, scale, scale, c);
    // The same step as in pixelTextWidth; change both together, or measured and drawn widths part.
    cx += gw * scale + (i + 1 < text.size() ? scale : 0);
  }
  return cx - x;
}

bool haveFamily(const QString& family) {
  static QHash<QString, bool> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return *it;
  bool ok = QFontDatabase::families().contains(family);
  // A missing family is remembered as well, so a font added after the first question goes
  // unnoticed.
  cache.insert(family, ok);
  return ok;
}

QFont fitFont(const QString& family, const QString& text, QSizeF box, int weight, double maxPx,
              double stretch) {
  QFont f(family);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setStretch(static_cast<int>(stretch));
  f.setHintingPreference(QFont::PreferFullHinting);
  for (double px = maxPx; px >= 5; px -= 0.5) {
    // The size is cut to a whole number, so 39.5 and 39 both try 39.
    f.setPixelSize(static_cast<int>(px));
    QFontMetricsF fm(f);
    QRectF b = fm.boundingRect(QRectF(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, text);
    // Height is judged mainly by the capitals, since a line's full box includes room above and
    // below them. With a box 20 high, one line may have capitals up to 20 and a full box up to 29.
    if (b.width() <= box.width() && fm.capHeight() * (text.count('\n') + 1) <= box.height() &&
        b.height() <= box.height() * 1.45)
      return f;
  }
  // Nothing fitted: the font stays at the last size tried, 5 pixels, and the text may overrun the
  // box. With maxPx below 5 no size was set at all.
  return f;
}

void drawFitted(QPainter& p, const QRectF& r, const QString& text, QColor c, int weight, double maxPx,
                int flags, const QString& family) {
  p.save();
  p.setFont(fitFont(family, text, r.size(), weight, maxPx));
  p.setPen(c);
  p.drawText(r, flags, text);
  p.restore();
}

bool drawEmoji(QPainter& p, const QRectF& r, const QString& emoji, double opacity) {
  if (!haveFamily("Noto Color Emoji")) return false;
  // The colour font is a bitmap font: render it large once, then scale the
  // result smoothly into the box.
  static QHash<QString, QImage> cache;
  QImage img = cache.value(emoji);
  if (img.isNull()) {
    QFont f("Noto Color Emoji");
    f.setPixelSize(109);
    QImage big(160, 160, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
      // The inner block ends this painter before the image's pixels are read.
      QPainter q(&big);
      q.setFont(f);
      q.drawText(QRectF(0, 0, 160, 160), Qt::AlignCenter, emoji);
    }
    // Crop to the ink.
    int x0 = 160, y0 = 160, x1 = -1, y1 = -1;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x)
        if (qAlpha(big.pixel(x, y)) > 8) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    // No ink at all: the caller is told so, and nothing is cached, so the next call tries again.
    if (x1 < 0) return false;
    // Both bounds are inclusive, hence the + 1: ink from x 10 to 12 is 3 wide.
    img = big.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    cache.insert(emoji, img);
  }
  // Fits the longer way and keeps the shape: 120 x 100 of ink in a 60 x 60 box becomes 60 x 50,
  // then is centred.
  QSizeF s = img.size().scaled(r.size().toSize(), Qt::KeepAspectRatio);
  QRectF dst(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(opacity);
  p.drawImage(dst, img);
  p.restore();
  return true;
}

// Each step can be undone modulo 2^32, so different inputs never give the same result; 0 stays 0.
uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

double noise01(int x, int y, uint32_t seed) {
  // Negative coordinates wrap to unsigned values, which is well defined. The low 16 bits give 0 to
  // 65535, so the result runs from 0 to 1 with both ends possible. Neighbouring points are not
  // smoothed.
  return (hash32(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U ^ seed * 83492791U) &
          0xffff) /
         65535.0;
}

void writeBmp(const QImage& img, const QString& path) {
  // Drops any alpha channel, so the file gets plain 32-bit colour.
  QImage out = img.convertToFormat(QImage::Format_RGB32);
  if (!out.save(path, "BMP")) {
    fprintf(stderr, "datagen: cannot write %s\n", qPrintable(path));
    // Ends the whole program, so callers have no result to check.
    std::exit(1);
  }
}

}  // namespace gen
