#include "preview.h"

#include <QDir>
#include <QPainter>
#include <cstdio>

#include "art.h"

namespace gen {
namespace {

// The program's copies: plain (nearest-neighbour stretch) and masked.
void plain(QImage& dst, QRect dr, const QImage& src, QRect sr) {
  QImage part = src.copy(sr);
  if (part.size() != dr.size()) part = part.scaled(dr.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QPainter p(&dst);
  p.drawImage(dr.topLeft(), part);
}

// Every sheet and page here is 32-bit RGB.
void masked(QImage& dst, QPoint at, const QImage& mask, const QImage& pic, QRect sr) {
  for (int y = 0; y < sr.height(); ++y) {
    const int dy = at.y() + y;
    if (dy < 0 || dy >= dst.height()) continue;
    QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(dy));
    const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(sr.y() + y)) + sr.x();
    const QRgb* s = reinterpret_cast<const QRgb*>(pic.constScanLine(sr.y() + y)) + sr.x();
    for (int x = 0; x < sr.width(); ++x) {
      const int dx = at.x() + x;
      if (dx >= 0 && dx < dst.width()) d[dx] = ((d[dx] & m[x]) | s[x]) | 0xff000000u;
    }
  }
}

QRect faceRect(int code) {
  int c = code < 52 ? code % 13 % 7 : 6, r = code < 52 ? 2 * (code / 13) + code % 13 / 7 : 2 * code - 103;
  return QRect(52 * c, 66 * r, 53, 67);
}

void number9(QImage& dst, int value, int x, int y, int row, int label, const QImage& g) {
  int r = row == 1 ? 13 : 0;
  if (label >= 1 && label <= 3) plain(dst, QRect(x, y, 40, 13), g, QRect(80 + 40 * label, r, 40, 13));
  bool neg = value < 0;
  long long m = neg ? -static_cast<long long>(value) : value;
  int digits[9];
  for (int i = 8; i >= 0; --i) digits[i] = m % 10, m /= 10;
  int first = 8;
  for (int i = 0; i < 9; ++i)
    if (digits[i]) { first = i; break; }
  for (int i = 0; i < 9; ++i) {
    QRect sr = i < first ? QRect(100, r, 10, 13) : QRect(10 * digits[i], r, 10, 13);
    plain(dst, QRect(x + 40 + 10 * i, y, 13, 13), g, sr);
  }
  if (neg) plain(dst, QRect(x + 30 + 10 * first, y, 13, 13), g, QRect(110, r, 10, 13));
}

void text(QImage& dst, int x, int y, int pt, QColor c, const QString& s) {
  QPainter p(&dst);
  QFont f;
  f.setPixelSize(pt * 96 / 72);
  p.setFont(f);
  p.setPen(c);
  p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), s);
}

QImage table(const Sheets& s, int frame) {
  QImage t = s.a00.copy();
  // Four computer hands of backs, a tableau, foundations and markers.
  for (int i = 0; i < 8; ++i) masked(t, QPoint(110 + 11 * i, 10), s.cx01, s.c04, QRect(52 * (frame % 5), 0, 53, 67));
  for (int d = 0; d < 8; ++d) {
    QPoint at(110 + 57 * (d % 4), 90 + 72 * (d / 4));
    int col = d == 5 ? 5 : d == 6 ? 6 : frame % 5;
    masked(t, at, s.cx01, s.c04, QRect(52 * col, 66 * d, 53, 67));
  }
  const int hand[] = {12, 24, 36, 48, 9, 52, 23, 1};
  for (int i = 0; i < 8; ++i) {
    bool alt = i == 3 || i == 5;
    int lift = alt ? 5 + 5 * (frame % 4) : 0;
    masked(t, QPoint(110 + 28 * i, 300 - lift), s.cx01, alt ? s.c03 : s.c02, faceRect(hand[i]));
  }
  masked(t, QPoint(360, 230), s.cx01, s.c03, faceRect(55));
  masked(t, QPoint(420, 230), s.cx01, s.c02, faceRect(11));
  plain(t, QRect(430, 240, 30, 30), s.d00, QRect(60, 60 * ((frame / 2) % 2), 60, 60));
  // Portraits of four-player games, counters, buttons, icons.
  for (int i = 0; i < 3; ++i) plain(t, QRect(10, 10 + 80 * i, 60, 60), s.d00, QRect(60 * (i + 2), 60 * (i * 2), 60, 60));
  number9(t, 1234, 20, 370, 0, 1, s.b00);
  number9(t, -56, 409, 370, 1, 2, s.b00);
  number9(t, 42, 305, 250, 1, 3, s.b00);
  for (int i = 0; i < 4; ++i) plain(t, QRect(525 + 30 * (i % 2), 15 + 30 * (i / 2), 30, 30), s.b00, QRect(120 + 30 * i, 136 + 30 * (i == 2), 30, 30));
  plain(t, QRect(540, 120, 30, 30), s.b00, QRect(270, 136, 30, 30));
  plain(t, QRect(540, 160, 30, 30), s.b00, QRect(270, 166, 30, 30));
  plain(t, QRect(430, 350, 60, 15), s.b00, QRect(0, 46 + 15 * 2, 60, 15));
  plain(t, QRect(500, 350, 60, 15), s.b00, QRect(60, 46 + 15 * 5, 60, 15));
  plain(t, QRect(460, 315, 60, 15), s.b00, QRect(120, 46 + 15 * 10, 60, 15));
  plain(t, QRect(520, 315, 60, 15), s.b00, QRect(180, 46 + 15 * 11, 60, 15));
  plain(t, QRect(80, 20, 20, 20), s.b00, QRect(0, 26, 20, 20));
  plain(t, QRect(80, 100, 20, 20), s.b00, QRect(40, 26, 20, 20));
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 3; ++r) plain(t, QRect(525 + 12 * c, 250 + 22 * r, 13, 23), s.g00, QRect(12 * (c + 5 + r), 22 * (r == 0 ? c : c + 5) , 13, 23));
  for (int i = 0; i < 6; ++i) plain(t, QRect(440 + 12 * i, 60, 13, 23), s.e00, QRect(12 * (i * 2), 22 * (i % 8), 13, 23));
  text(t, 395, 102, 18, QColor(255, 255, 0), "Game Over");
  text(t, 400, 128, 36, QColor(255, 255, 0), "WIN !");
  text(t, 230, 336, 36, QColor(255, 0, 0), "LOST");
  text(t, 440, 90, 12, QColor(255, 255, 255), "white");
  text(t, 441, 106, 12, QColor(255, 255, 255), "Black");
  text(t, 440, 105, 12, QColor(0, 0, 0), "Black");
  text(t, 500, 90, 12, QColor(0, 0, 255), "Authors");
  return t;
}

// What a player sees most of the time, on the felt, the way the program
// copies it: every rank of both face sets fanned as tightly as the castle
// games fan them (11 pixels) and the tableau games (20 pixels down), the
// large rank corners one game shows alone, every back with its raised and
// marker tiles beside a raised face, and the icons and buttons that are
// copied without a mask.
QImage lookPage(const Sheets& s, int frame) {
  // Four tables side by side: a tile drawn at (x + 600, y + 400) lies on
  // the same felt as at the table's (x, y).
  QImage page(1200, 800, QImage::Format_RGB32);
  {
    QPainter p(&page);
    for (int y = 0; y < page.height(); y += 400)
      for (int x = 0; x < page.width(); x += 600) p.drawImage(x, y, s.a00);
  }
  // Horizontal fans: a suit per row, normal set left, selected set right.
  for (int alt = 0; alt < 2; ++alt)
    for (int suit = 0; suit < 4; ++suit)
      for (int k = 0; k < 13; ++k)
        masked(page, QPoint(10 + 225 * alt + 11 * k, 10 + 72 * suit), s.cx01, alt ? s.c03 : s.c02,
               faceRect(13 * suit + k));
  // Vertical fans of spades and hearts in both sets.
  for (int col = 0; col < 4; ++col)
    for (int k = 0; k < 13; ++k)
      masked(page, QPoint(470 + 58 * col, 10 + 20 * k), s.cx01, col % 2 ? s.c03 : s.c02,
             faceRect(13 * (col / 2) + k));
  // The large rank corners alone, as the game that waits for a rank shows them.
  for (int alt = 0; alt < 2; ++alt)
    for (int suit = 0; suit < 4; ++suit)
      for (int k = 0; k < 13; ++k) {
        const int code = 13 * suit + k;
        const QRect sr(72 * (code % 13 % 7), 103 * (2 * suit + code % 13 / 7), 14, 17);
        plain(page, QRect(720 + 15 * (k % 7) + 120 * alt, 10 + 19 * (2 * suit + k / 7), 14, 17),
              alt ? s.c01 : s.c00, sr);
      }
  // Large faces, the ace of spades first.
  for (int i = 0; i < 3; ++i) {
    const int code = i == 0 ? 12 : i == 1 ? 22 : 36;
    const QRect sr(72 * (code % 13 % 7), 103 * (2 * (code / 13) + code % 13 / 7), 73, 104);
    masked(page, QPoint(720 + 80 * i, 180), s.cx00, i == 2 ? s.c01 : s.c00, sr);
  }
  // Backs: the animation frame, the raised back, the marker; raised faces to compare.
  for (int d = 0; d < 8; ++d) {
    const QPoint at(10 + 75 * d, 320);
    masked(page, at, s.cx01, s.c04, QRect(52 * (frame % 5), 66 * d, 53, 67));
    masked(page, at + QPoint(0, 80 - 5 - 5 * (frame % 4)), s.cx01, s.c04, QRect(52 * 5, 66 * d, 53, 67));
    masked(page, at + QPoint(0, 160), s.cx01, s.c04, QRect(52 * 6, 66 * d, 53, 67));
  }
  masked(page, QPoint(850, 400 - 5 - 5 * (frame % 4)), s.cx01, s.c03, faceRect(11));
  masked(page, QPoint(880, 400), s.cx01, s.c02, faceRect(24));
  masked(page, QPoint(850, 480), s.cx01, s.c03, faceRect(55));
  // Icon buttons at their places on the table: the suit selector with the
  // diamond chosen, the hint button at two of its places (lit at the
  // second), the chip button, the turn icons beside a portrait.
  for (int k = 0; k < 4; ++k)
    plain(page, QRect(1125 + 30 * (k % 2), 415 + 30 * (k / 2), 30, 30), s.b00,
          QRect(120 + 30 * k, 136 + 30 * (k == 2), 30, 30));
  plain(page, QRect(1140, 520, 30, 30), s.b00, QRect(270, 136, 30, 30));
  plain(page, QRect(1140, 620, 30, 30), s.b00, QRect(270, 166, 30, 30));
  plain(page, QRect(1010, 700, 30, 30), s.b00, QRect(240, 136, 30, 30));
  plain(page, QRect(1010, 740, 30, 30), s.b00, QRect(240, 166, 30, 30));
  plain(page, QRect(610, 410, 60, 60), s.d00, QRect(0, 0, 60, 60));
  plain(page, QRect(680, 420, 20, 20), s.b00, QRect(0, 26, 20, 20));
  plain(page, QRect(680, 500, 20, 20), s.b00, QRect(40, 26, 20, 20));
  const int plates[4] = {2, 5, 7, 13};
  for (int i = 0; i < 4; ++i)
    plain(page, QRect(800 + 70 * (i % 2), 700 + 20 * (i / 2), 60, 15), s.b00,
          QRect(60 * (i % 2), 46 + 15 * plates[i], 60, 15));
  number9(page, 1234, 1009, 770, 0, 1, s.b00);
  number9(page, 56, 620, 770, 0, 2, s.b00);
  return page;
}

// A sheet at twice its size with a light grid and the tile numbers.
QImage annotated(const QImage& sheet, int pitchX, int pitchY) {
  QImage big = sheet.scaled(sheet.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (pitchX <= 0) return big;
  QPainter p(&big);
  QFont f;
  f.setPixelSize(10);
  p.setFont(f);
  for (int r = 0; r * pitchY < sheet.height(); ++r)
    for (int c = 0; c * pitchX < sheet.width(); ++c) {
      p.setPen(QColor(255, 0, 255, 120));
      p.drawRect(2 * pitchX * c, 2 * pitchY * r, 2 * pitchX, 2 * pitchY);
      p.setPen(Qt::magenta);
      p.drawText(2 * pitchX * c + 2, 2 * pitchY * r + 10, QString("%1,%2").arg(c).arg(r));
    }
  return big;
}

}  // namespace

void writePreview(const Sheets& s, const QString& dir) {
  QDir().mkpath(dir);
  const struct {
    const char* name;
    const QImage* img;
    int px, py;
  } pages[] = {
      {"A00", &s.a00, 0, 0},   {"B00", &s.b00, 0, 0},     {"C00", &s.c00, 72, 103}, {"C01", &s.c01, 72, 103},
      {"C02", &s.c02, 52, 66}, {"C03", &s.c03, 52, 66},   {"C04", &s.c04, 52, 66},  {"CX00", &s.cx00, 72, 103},
      {"CX01", &s.cx01, 52, 66}, {"D00", &s.d00, 60, 60}, {"E00", &s.e00, 12, 22},  {"F00", &s.f00, 0, 0},
      {"G00", &s.g00, 12, 22},
  };
  for (const auto& pg : pages) annotated(*pg.img, pg.px, pg.py).save(dir + "/" + pg.name + ".png");
  // B00 with its regions numbered separately: a plain 2x without grid.
  for (int f = 0; f < 5; ++f) table(s, f).save(dir + QString("/table-frame%1.png").arg(f));
  for (int f = 0; f < 5; ++f) lookPage(s, f).save(dir + QString("/look-frame%1.png").arg(f));
  // The fans and corners enlarged, to judge single pixels.
  const QImage fans = lookPage(s, 0).copy(0, 0, 960, 320);
  fans.scaled(fans.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(dir + "/look-fans-2x.png");
  QImage t = table(s, 0);
  t.scaled(t.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(dir + "/table-2x.png");
}

}  // namespace gen
