// The table background and the About picture.
#include <QPainterPath>
#include <cmath>

#include "art.h"

namespace gen {
namespace {

// Value noise on a coarse lattice, smoothly interpolated.
double smooth(double x, double y, uint32_t seed) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  double fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  double a = noise01(xi, yi, seed), b = noise01(xi + 1, yi, seed);
  double c = noise01(xi, yi + 1, seed), d = noise01(xi + 1, yi + 1, seed);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

}  // namespace

// A mid-tone felt: dark enough for yellow and white captions, light enough
// for black and blue ones, with a fine fibre texture and soft light.
QImage makeTable() {
  const int W = 600, H = 400;
  QImage img(W, H, QImage::Format_RGB32);
  const double base[3] = {44, 116, 70};
  for (int y = 0; y < H; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < W; ++x) {
      double cloud = smooth(x / 60.0, y / 60.0, 11) * 0.6 + smooth(x / 17.0, y / 17.0, 12) * 0.4;
      double fibre = noise01(x, y, 13) - 0.5;
      double dx = (x - W * 0.45) / (W * 0.75), dy = (y - H * 0.4) / (H * 0.8);
      double light = 1.06 - 0.16 * (dx * dx + dy * dy);
      double k = light * (0.93 + 0.1 * cloud) + fibre * 0.05;
      row[x] = qRgb(std::clamp(static_cast<int>(base[0] * k), 0, 255), std::clamp(static_cast<int>(base[1] * k), 0, 255),
                    std::clamp(static_cast<int>(base[2] * k), 0, 255));
    }
  }
  return img;
}

QImage makeAbout(const FaceSheets& faces, const QImage& portraits) {
  const int W = 400, H = 160;
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, H);
  bg.setColorAt(0, QColor(252, 250, 240));
  bg.setColorAt(0.55, QColor(236, 246, 230));
  bg.setColorAt(1, QColor(120, 180, 130));
  p.fillRect(img.rect(), bg);
  // A band of felt along the bottom with the characters on it.
  QImage felt = makeTable();
  p.drawImage(QRect(0, 118, W, 42), felt, QRect(0, 0, W, 42));
  p.setPen(QPen(QColor(200, 160, 60), 2));
  p.drawLine(0, 118, W, 118);

  // A fan of cards on the left, masked the way the program draws them.
  const int fan[] = {12, 50, 36, 22, 52};
  for (int i = 0; i < 5; ++i) {
    int code = fan[i];
    int c = code < 52 ? code % 13 % 7 : 6, r = code < 52 ? 2 * (code / 13) + code % 13 / 7 : 2 * code - 103;
    QImage tile = faces.c02.copy(52 * c, 66 * r, 53, 67).convertToFormat(QImage::Format_ARGB32);
    QImage mask = faces.cx01.copy(52 * c, 66 * r, 53, 67);
    for (int y = 0; y < 67; ++y)
      for (int x = 0; x < 53; ++x)
        if (qRed(mask.pixel(x, y)) > 128) tile.setPixel(x, y, qRgba(0, 0, 0, 0));
    p.save();
    p.translate(78, 128);
    p.rotate(-32 + 16 * i);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPointF(-26, -98), tile);
    p.restore();
  }

  // The name.
  QFont f("DejaVu Serif");
  f.setPixelSize(70);
  f.setWeight(QFont::Black);
  f.setItalic(true);
  QPainterPath name;
  name.addText(150, 86, f, "Zem");
  p.setPen(QPen(QColor(120, 80, 10), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(name);
  QLinearGradient gold(0, 30, 0, 90);
  gold.setColorAt(0, QColor(255, 236, 140));
  gold.setColorAt(1, QColor(220, 150, 20));
  p.setPen(QPen(QColor(40, 100, 50), 1.5));
  p.setBrush(gold);
  p.drawPath(name);
  QFont sub("DejaVu Sans");
  sub.setPixelSize(13);
  sub.setBold(true);
  p.setFont(sub);
  p.setPen(QColor(30, 90, 50));
  p.drawText(QRectF(150, 92, 240, 20), Qt::AlignLeft | Qt::AlignVCenter,
             "100 card games");

  // The six characters along the felt, smiling.
  for (int who = 0; who < 6; ++who) {
    QRect dst(160 + 39 * who, 122, 34, 34);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(dst, portraits, QRect(60 * who, who % 2 ? 120 : 180, 60, 60));
  }
  return img;
}

}  // namespace gen
