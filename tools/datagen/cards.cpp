// Card faces in two sizes and two looks, their masks, and the tiny indices.
#include <QFile>
#include <QFontMetricsF>
#include <QPainterPath>
#ifdef ZEM_HAVE_SVG
#include <QSvgRenderer>
#else
// Without the SVG module there is no deck to read: the faces are drawn.
struct QSvgRenderer {
  void render(QPainter*, const QString&, const QRectF&) {}
};
#endif
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "art.h"

namespace gen {
namespace {

const QColor kFaceLine(70, 70, 78);

const char* const kDeckPaths[] = {
    "/usr/share/carddecks/svg-nicu-white/white.svgz",
};
const char* const kDeckCopyright = "/usr/share/doc/kdegames-card-data-kf5/copyright";

QString svgId(int code) {
  if (code == 52) return "red_joker";
  if (code == 53) return "black_joker";
  static const char* suits[] = {"spade", "heart", "diamond", "club"};
  static const char* ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king", "1"};
  return QString("%1_%2").arg(ranks[code % 13], suits[code / 13]);
}

// Our own face, for machines without the deck: a large index in the corner,
// a big pip or court letter in the middle.
void drawOwnFace(QPainter& p, int code, QSizeF size) {
  const double w = size.width(), h = size.height();
  p.fillRect(QRectF(0, 0, w, h), QColor(252, 252, 248));
  if (code >= 52) {
    QColor c = code == 52 ? QColor(214, 16, 24) : QColor(16, 16, 24);
    drawFitted(p, QRectF(w * 0.1, h * 0.1, w * 0.8, h * 0.8), "JOKER", c, QFont::Black, h * 0.3);
    return;
  }
  const int s = code / 13, k = code % 13;
  const QColor c = suitColor(s);
  const double ix = w * 0.28;
  // Every rank as tall as a single digit; "10" squeezed to the same width.
  const QRectF idx(1, 1, ix + 1, h * 0.24);
  const QFont f = fitFont("DejaVu Sans", "8", idx.size(), QFont::Black, h * 0.26);
  const double tw = QFontMetricsF(f).horizontalAdvance(rankText(k));
  const double sx = std::min(1.0, idx.width() / tw);
  p.save();
  p.setFont(f);
  p.setPen(c);
  p.translate(idx.center().x(), idx.top());
  p.scale(sx, 1);
  p.drawText(QRectF(-tw / 2, 0, tw, idx.height()), Qt::AlignCenter, rankText(k));
  p.restore();
  drawSuitPip(p, s, QRectF(w * 0.04, h * 0.26, ix - 2, ix - 2), c);
  if (k >= 9 && k <= 11) {
    QRectF frame(w * 0.3, h * 0.12, w * 0.62, h * 0.76);
    p.setPen(QPen(c, 1.2));
    p.setBrush(suitIsRed(s) ? QColor(255, 236, 200) : QColor(220, 232, 255));
    p.drawRect(frame);
    drawFitted(p, frame, rankText(k), c, QFont::Black, h * 0.6);
  } else {
    drawSuitPip(p, s, QRectF(w * 0.36, h * 0.32, w * 0.5, w * 0.5), c);
  }
}

// The "selected" look: a warm tint and a bright frame just inside the edge.
void applyAltLook(QImage& img, const Silhouette& s) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      QRgb v = row[x];
      row[x] = qRgb(qRed(v) * 255 / 255, qGreen(v) * 226 / 255, qBlue(v) * 140 / 255);
    }
  }
  drawSelectedFrame(img, s);
}

// A rank over its pip, drawn from the font's outlines: every rank as tall
// as a plain digit (the Q a little smaller, its tail above `bottom`), and
// the wide "10" squeezed into the width of the box.
void drawIndex(QPainter& p, int code, const QRectF& rank, double bottom, const QRectF& pip) {
  const int s = code / 13, k = code % 13;
  const QColor c = suitColor(s);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QFont f("DejaVu Sans");
  f.setWeight(QFont::Bold);
  f.setPixelSize(40);
  QPainterPath glyphs;
  glyphs.addText(0, 0, f, rankText(k));
  QPainterPath digit;
  digit.addText(0, 0, f, "8");
  const QRectF d = digit.boundingRect(), g = glyphs.boundingRect();
  const double sy = std::min(rank.height() / d.height(), (bottom - rank.top()) / (g.bottom() - d.top()));
  const double sx = std::min(sy, rank.width() / g.width());
  QTransform t;
  t.translate(rank.left() + (rank.width() - g.width() * sx) / 2 - g.left() * sx, rank.top() - d.top() * sy);
  t.scale(sx, sy);
  p.fillPath(t.map(glyphs), c);
  drawSuitPip(p, s, pip, c);
  p.restore();
}

// One game shows only the top-left 14 x 17 pixels of a large face, as the
// rank it waits for: the deck's own index is taller than that, so the large
// faces get an index of their own, the rank whole inside that corner (clear
// of the rounded edge) and the pip under it, in both corners.
void drawLargeIndex(QPainter& p, int code) {
  drawIndex(p, code, QRectF(2, 2, 11, 12.5), 15.8, QRectF(2, 18, 11, 12));
}

// The normal faces' ranks, nine rows of two-pixel strokes: a smooth
// outline this small blurs into its neighbours. "10" keeps to the width of
// the box, with a plain bar for its one.
const std::vector<const char*>& rankGlyph(int k) {
  static const std::vector<const char*> glyphs[13] = {
      {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "######"},
      {".####.", "##..##", "....##", "..###.", "....##", "....##", "....##", "##..##", ".####."},
      {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."},
      {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."},
      {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."},
      {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", "..##.."},
      {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##", ".####."},
      {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "...##.", ".###.."},
      {"##..###.", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##", "##.##.##",
       "##..###."},
      {"..####", "....##", "....##", "....##", "....##", "....##", "##..##", "##..##", ".####."},
      {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##.###", ".#####", "....##"},
      {"##..##", "##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##", "##..##"},
      {"..##..", ".####.", "##..##", "##..##", "##..##", "######", "##..##", "##..##", "##..##"},
  };
  return glyphs[k];
}

// The castle games fan normal cards 11 pixels apart and the tableau games
// 20 pixels down, so the index stays inside columns 3 to 10 and rows 3 to
// 19: clear of the next card and of the selected look's frame (columns and
// rows 1 and 2).
void drawNormalIndex(QPainter& p, int code) {
  const int s = code / 13, k = code % 13;
  const QColor c = suitColor(s);
  const auto& rows = rankGlyph(k);
  const int gw = static_cast<int>(strlen(rows[0]));
  const int x0 = 3 + (8 - gw + 1) / 2;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (size_t y = 0; y < rows.size(); ++y)
    for (int x = 0; x < gw; ++x)
      if (rows[y][x] == '#') p.fillRect(x0 + x, 3 + static_cast<int>(y), 1, 1, c);
  p.restore();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  drawSuitPip(p, s, QRectF(3.5, 13, 7, 7), c);
  p.restore();
}

// The deck's ace of spades carries its maker's mark cut into the big pip.
// Fill from the edge of the card through the near-white background: what
// it cannot reach in the middle of the card is the pip with the mark's
// holes, and takes the pip's colour, except for the pip's soft outer edge
// (the pixels that touch the background).
void fillPipHoles(QImage& img, QColor ink) {
  const int w = img.width(), h = img.height();
  std::vector<char> outside(static_cast<size_t>(w * h), 0);
  auto at = [&](int x, int y) -> char& { return outside[static_cast<size_t>(y * w + x)]; };
  std::vector<QPoint> todo;
  for (int x = 0; x < w; ++x) todo.push_back({x, 0}), todo.push_back({x, h - 1});
  for (int y = 0; y < h; ++y) todo.push_back({0, y}), todo.push_back({w - 1, y});
  while (!todo.empty()) {
    const QPoint q = todo.back();
    todo.pop_back();
    const int x = q.x(), y = q.y();
    if (x < 0 || y < 0 || x >= w || y >= h || at(x, y) || qGray(img.pixel(x, y)) < 200) continue;
    at(x, y) = 1;
    todo.push_back({x + 1, y}), todo.push_back({x - 1, y}), todo.push_back({x, y + 1}), todo.push_back({x, y - 1});
  }
  for (int y = h / 4; y < h - h / 4; ++y)
    for (int x = w / 4; x < w - w / 4; ++x) {
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || at(x + dx, y + dy);
      if (!at(x, y) && !edge) img.setPixel(x, y, ink.rgb());
    }
}

// The general empty-place marker: a dark well with a light dashed frame.
void drawPlaceMarker(QPainter& p, QSizeF size) {
  const double w = size.width(), h = size.height();
  p.fillRect(QRectF(0, 0, w, h), QColor(22, 70, 40));
  QPen pen(QColor(150, 210, 160), 1.0, Qt::DashLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4.5, 4.5, w - 9, h - 9), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 120, 80));
  p.drawEllipse(QPointF(w / 2, h / 2), w * 0.16, w * 0.16);
}

QImage faceTile(const Silhouette& s, int code, bool alt, QSvgRenderer* deck) {
  QImage img(s.w, s.h, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (code == 54) {
      p.drawImage(QRectF(0, 0, s.w, s.h), backTile(0, 0));
    } else if (code == 55) {
      drawPlaceMarker(p, QSizeF(s.w, s.h));
    } else if (deck) {
      deck->render(&p, svgId(code), QRectF(0, 0, s.w, s.h));
    } else {
      drawOwnFace(p, code, QSizeF(s.w, s.h));
    }
    if (deck && code == 12) {
      p.end();
      fillPipHoles(img, suitColor(0));
      p.begin(&img);
      p.setRenderHint(QPainter::Antialiasing);
    }
    if (code < 52) {
      // Clear the deck's indices; its faint edge on the right and bottom
      // stays, and the index upside down sits inside it.
      const bool large = s.w == largeCard().w;
      const QSizeF corner = large ? QSizeF(19, 45) : QSizeF(13, 29);
      p.fillRect(QRectF(QPointF(1, 1), corner), Qt::white);
      p.fillRect(QRectF(QPointF(s.w - 2 - corner.width(), s.h - 2 - corner.height()), corner - QSizeF(1, 1)),
                 Qt::white);
      for (int turn = 0; turn < 2; ++turn) {
        if (turn) {
          p.translate(s.w - 1, s.h - 1);
          p.rotate(180);
        }
        if (large)
          drawLargeIndex(p, code);
        else
          drawNormalIndex(p, code);
      }
    }
  }
  if (alt && code < 55) applyAltLook(img, s);
  finishCardTile(img, s, kFaceLine);
  return img;
}

QPoint faceCell(int code) {
  if (code < 52) return {code % 13 % 7, 2 * (code / 13) + code % 13 / 7};
  return {6, 2 * code - 103};
}

void fillFaces(QImage& sheet, const Grid& g, const Silhouette& s, bool alt, QSvgRenderer* deck) {
  for (int code = 0; code < 56; ++code) {
    QPoint cell = faceCell(code);
    pasteTile(sheet, faceTile(s, code, alt, deck), g.at(cell.x(), cell.y()));
  }
}

QImage maskSheet(const Grid& g, const Silhouette& s) {
  QImage sheet = newSheet(g.sheetW(), g.sheetH(), Qt::white);
  QImage m = maskTile(s);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) pasteTile(sheet, m, g.at(c, r));
  return sheet;
}

// 13 x 23: rank over pip on a small card; the shared border line is the
// same grey everywhere.
QImage indexTile(int code, bool alt) {
  QImage img(13, 23, QImage::Format_RGB32);
  QPainter p(&img);
  const QColor bg = alt ? QColor(255, 214, 90) : QColor(252, 252, 248);
  img.fill(bg);
  if (code < 52) {
    const int s = code / 13, k = code % 13;
    const QColor c = suitColor(s);
    QString t = rankText(k);
    int tw = pixelTextWidth(t);
    pixelText(p, (13 - tw + 1) / 2, 3, t, c);
    p.setRenderHint(QPainter::Antialiasing);
    drawSuitPip(p, s, QRectF(2, 12, 9, 9), c);
  } else if (code == 52 || code == 53) {
    QColor c = code == 52 ? QColor(214, 16, 24) : QColor(16, 16, 24);
    pixelText(p, 4, 3, "J", c);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
      double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 2.0 : 4.6;
      star << QPointF(6.5 + rr * cos(a), 16.5 + rr * sin(a));
    }
    p.drawPolygon(star);
  } else if (code == 54) {
    p.drawImage(QRectF(1, 1, 11, 21), backTile(0, 0), QRectF(8, 8, 37, 51));
    if (alt) {
      p.setPen(QPen(QColor(255, 170, 20), 2));
      p.drawRect(QRectF(2, 2, 9, 19));
    }
  } else {
    // The empty place in small: the dark well and dotted frame of the large marker.
    p.fillRect(1, 1, 11, 21, QColor(22, 70, 40));
    for (int x = 3; x <= 9; x += 2) img.setPixel(x, 3, qRgb(150, 210, 160)), img.setPixel(x, 19, qRgb(150, 210, 160));
    for (int y = 5; y <= 17; y += 2) img.setPixel(3, y, qRgb(150, 210, 160)), img.setPixel(9, y, qRgb(150, 210, 160));
  }
  p.setPen(QColor(110, 110, 118));  // one border for every tile: neighbours share it
  p.setBrush(Qt::NoBrush);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawRect(0, 0, 12, 22);
  return img;
}

QImage makeIndexSheet() {
  QImage sheet = newSheet(kIndexGrid.sheetW(), kIndexGrid.sheetH());
  for (int alt = 0; alt < 2; ++alt)
    for (int code = 0; code < 56; ++code) {
      QPoint cell = code < 52 ? QPoint(code % 13, code / 13) : QPoint(13, code - 52);
      pasteTile(sheet, indexTile(code, alt), kIndexGrid.at(cell.x(), cell.y() + 4 * alt));
    }
  return sheet;
}

}  // namespace

FaceSheets makeFaceSheets(QString* notice) {
  std::unique_ptr<QSvgRenderer> deck;
#ifdef ZEM_HAVE_SVG
  for (const char* path : kDeckPaths) {
    if (!QFile::exists(path)) continue;
    deck = std::make_unique<QSvgRenderer>(QString(path));
    if (deck->isValid() && deck->elementExists("king_heart") && deck->elementExists("red_joker")) break;
    deck.reset();
  }
#endif
  if (!deck) {
    // Faces drawn without the deck would make a different Data folder.
    fprintf(stderr,
            "datagen: cannot read the card deck %s; install the Debian packages "
            "kdegames-card-data-kf5 and qt6-svg-dev (bash scripts/setup.sh)\n",
            kDeckPaths[0]);
    std::exit(1);
  }
  if (deck) {
    QString text =
        "The card faces in C00.dat, C01.dat, C02.dat and C03.dat (and the faces\n"
        "shown in F00.dat) are rendered from the \"Nicu White\" card deck\n"
        "(/usr/share/carddecks/svg-nicu-white) of the Debian package\n"
        "kdegames-card-data-kf5, licensed under the GNU General Public License,\n"
        "version 2 or later (GPL-2+; see /usr/share/common-licenses/GPL-2).\n"
        "The rest of the faces' sheets is drawn by Zem's own Data generator.\n\n"
        "The package's copyright file follows.\n\n";
    QFile f(kDeckCopyright);
    if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
    *notice = text;
  } else {
    *notice =
        "The card faces in this folder are drawn by Zem's own Data generator.\n";
  }
  FaceSheets out;
  out.c00 = newSheet(kLargeGrid.sheetW(), kLargeGrid.sheetH());
  out.c01 = out.c00;
  out.c02 = newSheet(kFaceGrid.sheetW(), kFaceGrid.sheetH());
  out.c03 = out.c02;
  fillFaces(out.c00, kLargeGrid, largeCard(), false, deck.get());
  fillFaces(out.c01, kLargeGrid, largeCard(), true, deck.get());
  fillFaces(out.c02, kFaceGrid, normalCard(), false, deck.get());
  fillFaces(out.c03, kFaceGrid, normalCard(), true, deck.get());
  out.cx00 = maskSheet(kLargeGrid, largeCard());
  out.cx01 = maskSheet(kFaceGrid, normalCard());
  out.e00 = makeIndexSheet();
  return out;
}

}  // namespace gen
