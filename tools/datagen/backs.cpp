// Card backs: eight designs, each five animation frames that loop, a raised
// back and the design's empty-place marker.
#include <QPainterPath>
#include <cmath>

#include "art.h"

namespace gen {
namespace {

constexpr double kTau = 6.283185307179586;
const QColor kBackLine(70, 70, 78);

struct Design {
  QColor field, field2, accent;
};
const Design kDesigns[8] = {
    {QColor(28, 62, 150), QColor(44, 90, 190), QColor(236, 196, 80)},    // default
    {QColor(246, 160, 186), QColor(252, 196, 212), QColor(214, 70, 120)},  // pig
    {QColor(238, 190, 120), QColor(248, 218, 160), QColor(150, 92, 40)},   // hamster
    {QColor(30, 40, 92), QColor(48, 62, 130), QColor(220, 40, 60)},        // schoolgirl
    {QColor(120, 186, 230), QColor(200, 232, 250), QColor(30, 60, 110)},   // penguin
    {QColor(244, 226, 150), QColor(250, 240, 190), QColor(130, 84, 40)},   // poo
    {QColor(40, 130, 190), QColor(90, 180, 225), QColor(255, 110, 40)},    // goldfish
    {QColor(120, 82, 50), QColor(150, 108, 70), QColor(230, 200, 120)},    // digging old man
};

// Emoji, or a plain coloured disc where the colour font is missing.
void motif(QPainter& p, const QRectF& r, const QString& emoji, QColor fallback, double angleDeg = 0) {
  p.save();
  p.translate(r.center());
  p.rotate(angleDeg);
  QRectF box(-r.width() / 2, -r.height() / 2, r.width(), r.height());
  if (!drawEmoji(p, box, emoji)) {
    p.setPen(QPen(fallback.darker(160), 1));
    p.setBrush(fallback);
    p.drawEllipse(box.adjusted(2, 2, -2, -2));
  }
  p.restore();
}

void goldfish(QPainter& p, QPointF c, double size, double t, bool faceLeft) {
  p.save();
  p.translate(c);
  if (!faceLeft) p.scale(-1, 1);
  p.scale(size / 20.0, size / 20.0);
  const double wag = std::sin(t * kTau) * 0.35;
  // tail
  QPainterPath tail;
  tail.moveTo(6, 0);
  tail.cubicTo(12, -9 + wag * 6, 16, -8 + wag * 8, 15, -2 + wag * 6);
  tail.cubicTo(13, 0, 13, 0, 15, 2 + wag * 6);
  tail.cubicTo(16, 8 + wag * 8, 12, 9 + wag * 6, 6, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 140, 70, 220));
  p.drawPath(tail);
  // body
  QLinearGradient g(0, -6, 0, 6);
  g.setColorAt(0, QColor(255, 90, 30));
  g.setColorAt(1, QColor(255, 170, 90));
  p.setBrush(g);
  p.drawEllipse(QRectF(-9, -6, 17, 12));
  p.setBrush(QColor(230, 60, 20));
  QPainterPath fin;
  fin.moveTo(-3, -5);
  fin.quadTo(1, -11, 4, -5);
  p.drawPath(fin);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(-5, -1.5), 2.2, 2.2);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(-5.4, -1.5), 1.2, 1.2);
  p.restore();
}

// The patterned field and theme of one design at animation phase t (0..1).
void drawBack(QPainter& p, int design, double t, double w, double h) {
  const Design& d = kDesigns[design];
  p.setRenderHint(QPainter::Antialiasing);
  // White margin like a printed back, then the field.
  p.fillRect(QRectF(0, 0, w, h), QColor(250, 250, 246));
  const QRectF f(3, 3, w - 6, h - 6);
  p.save();
  p.setClipRect(f);
  QLinearGradient grad(f.topLeft(), f.bottomRight());
  grad.setColorAt(0, d.field2);
  grad.setColorAt(1, d.field);
  p.fillRect(f, grad);
  const QPointF c = f.center();
  switch (design) {
    case 0: {  // lattice with a medallion and a sweeping sheen
      p.setPen(QPen(QColor(255, 255, 255, 60), 1));
      for (double k = -h; k < w + h; k += 6) {
        p.drawLine(QPointF(k, 0), QPointF(k + h, h));
        p.drawLine(QPointF(k, h), QPointF(k + h, 0));
      }
      double sx = -20 + t * (w + 40);
      QLinearGradient sheen(QPointF(sx - 10, 0), QPointF(sx + 10, 12));
      sheen.setColorAt(0, QColor(255, 255, 255, 0));
      sheen.setColorAt(0.5, QColor(255, 255, 255, 90));
      sheen.setColorAt(1, QColor(255, 255, 255, 0));
      p.fillRect(f, sheen);
      p.setPen(QPen(d.accent.darker(130), 1.5));
      p.setBrush(d.field);
      p.drawEllipse(c, w * 0.26, w * 0.26);
      drawFitted(p, QRectF(c.x() - 10, c.y() - 10, 20, 20), "Z", d.accent, QFont::Black, 18);
      break;
    }
    case 1: {  // pig on polka dots, hopping
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 110));
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) p.drawEllipse(QPointF(x * 10 + (y % 2) * 5, y * 10 + t * 10), 2.2, 2.2);
      double hop = -std::abs(std::sin(t * kTau / 2 * 2)) * 5;
      p.setBrush(QColor(0, 0, 0, 40));
      p.drawEllipse(QPointF(c.x(), c.y() + 16), 10 + hop * 0.6, 2.5);
      motif(p, QRectF(c.x() - 15, c.y() - 16 + hop, 30, 30), QString::fromUtf8("🐷"), d.accent,
            std::sin(t * kTau) * 8);
      break;
    }
    case 2: {  // hamster in a turning wheel
      p.setPen(QPen(QColor(170, 120, 60, 120), 1.5));
      for (int i = 0; i < 9; ++i) {
        double x = noise01(i, 1, 2) * w, y = noise01(i, 2, 2) * h;
        p.drawEllipse(QPointF(x, y), 1.2, 2.4);
      }
      const double R = 19;
      p.setPen(QPen(QColor(120, 120, 130), 2.5));
      p.setBrush(QColor(255, 255, 255, 60));
      p.drawEllipse(c, R, R);
      p.setPen(QPen(QColor(150, 150, 160), 1));
      for (int i = 0; i < 6; ++i) {
        double a = t * kTau / 6 + i * kTau / 6;
        p.drawLine(c, c + QPointF(R * std::cos(a), R * std::sin(a)));
      }
      motif(p, QRectF(c.x() - 12, c.y() + R - 24 - std::abs(std::sin(t * kTau * 2)) * 2, 24, 24),
            QString::fromUtf8("🐹"), d.accent);
      break;
    }
    case 3: {  // sailor collar and falling cherry petals
      p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
      for (int i = 0; i < 2; ++i) {
        double o = 5 + i * 4;
        p.drawLine(QPointF(f.left(), f.top() + o), QPointF(c.x(), c.y() - 2 + o));
        p.drawLine(QPointF(f.right(), f.top() + o), QPointF(c.x(), c.y() - 2 + o));
      }
      QPainterPath bow;
      QPointF b(c.x(), c.y() + 10);
      bow.moveTo(b);
      bow.lineTo(b + QPointF(-9, -5));
      bow.lineTo(b + QPointF(-9, 5));
      bow.closeSubpath();
      bow.moveTo(b);
      bow.lineTo(b + QPointF(9, -5));
      bow.lineTo(b + QPointF(9, 5));
      bow.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(d.accent);
      p.drawPath(bow);
      p.drawEllipse(b, 2.5, 2.5);
      motif(p, QRectF(c.x() - 12, c.y() - 22, 24, 24), QString::fromUtf8("👧"), QColor(250, 210, 170));
      p.setBrush(QColor(255, 190, 210));
      for (int i = 0; i < 5; ++i) {
        double y = std::fmod(noise01(i, 3, 3) * h + t * h, h);
        double x = noise01(i, 4, 3) * w + std::sin((t + i * 0.2) * kTau) * 3;
        p.drawEllipse(QPointF(x, y), 2.2, 1.4);
      }
      break;
    }
    case 4: {  // waddling penguin in the snow
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255));
      p.drawEllipse(QPointF(c.x(), f.bottom() + 4), w * 0.6, 14);
      p.setBrush(QColor(255, 255, 255, 220));
      for (int i = 0; i < 9; ++i) {
        double y = std::fmod(noise01(i, 5, 4) * h + t * h, h);
        double x = noise01(i, 6, 4) * w;
        p.drawEllipse(QPointF(x, y), 1.3, 1.3);
      }
      double tilt = std::sin(t * kTau) * 12;
      motif(p, QRectF(c.x() - 15 + std::sin(t * kTau) * 2, c.y() - 14, 30, 30), QString::fromUtf8("🐧"),
            QColor(30, 30, 40), tilt);
      break;
    }
    case 5: {  // poo with rising wavy fumes
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 170, 90, 90));
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) p.drawEllipse(QPointF(x * 12 + (y % 2) * 6, y * 11), 2, 2);
      p.setPen(QPen(QColor(120, 140, 60, 200), 1.4));
      p.setBrush(Qt::NoBrush);
      for (int i = -1; i <= 1; ++i) {
        QPainterPath fume;
        double x0 = c.x() + i * 8;
        for (int s = 0; s <= 12; ++s) {
          double y = c.y() - 10 - s * 1.4;
          double x = x0 + std::sin(s * 0.7 - t * kTau) * 2;
          if (s == 0) fume.moveTo(x, y); else fume.lineTo(x, y);
        }
        p.drawPath(fume);
      }
      double sq = std::sin(t * kTau) * 0.06;
      p.save();
      p.translate(c.x(), c.y() + 16);
      p.scale(1 + sq, 1 - sq);
      motif(p, QRectF(-14, -28, 28, 28), QString::fromUtf8("💩"), d.accent);
      p.restore();
      break;
    }
    case 6: {  // goldfish swimming to and fro with bubbles
      p.setPen(QPen(QColor(255, 255, 255, 170), 0.8));
      p.setBrush(QColor(255, 255, 255, 60));
      for (int i = 0; i < 6; ++i) {
        double y = f.bottom() - std::fmod(noise01(i, 7, 6) * h + t * h, h);
        double x = noise01(i, 8, 6) * w;
        p.drawEllipse(QPointF(x, y), 1.2 + i % 3 * 0.6, 1.2 + i % 3 * 0.6);
      }
      p.setPen(QPen(QColor(40, 150, 60), 1.5));
      for (int i = 0; i < 3; ++i) {
        double x = 10 + i * 15;
        QPainterPath weed;
        weed.moveTo(x, f.bottom());
        weed.quadTo(x + std::sin(t * kTau + i) * 4, f.bottom() - 10, x, f.bottom() - 18);
        p.drawPath(weed);
      }
      goldfish(p, QPointF(c.x() + std::sin(t * kTau) * 4, c.y() - 8 + std::cos(t * kTau) * 3), 22, t,
               std::cos(t * kTau) > -0.2);
      goldfish(p, QPointF(c.x() - std::sin(t * kTau) * 5, c.y() + 13), 15, t + 0.3,
               std::cos(t * kTau) < 0.2);
      break;
    }
    default: {  // old man digging a hole, dirt flying
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(0, 0, 0, 22 + i * 10));
        p.drawRect(QRectF(0, 16 + i * 13, w, 2.5));
      }
      p.setBrush(QColor(200, 230, 255, 70));
      p.drawRect(QRectF(0, 0, w, 12));  // a strip of sky
      const QPointF hole(c.x() + 8, c.y() + 20);
      p.setBrush(QColor(60, 36, 20));
      p.drawEllipse(QPointF(hole.x() + 9, hole.y() - 4), 7, 3.5);  // the heap
      p.setBrush(QColor(30, 16, 8));
      p.drawEllipse(hole, 12, 5);
      const double swing = std::sin(t * kTau);  // 1: blade in the hole
      const double bob = swing * 1.5;
      // body in blue overalls
      p.setBrush(QColor(60, 90, 160));
      p.drawRoundedRect(QRectF(c.x() - 17, c.y() - 2 + bob, 16, 18), 5, 5);
      p.setBrush(QColor(70, 50, 40));
      p.drawRect(QRectF(c.x() - 15, c.y() + 15 + bob, 4, 7));
      p.drawRect(QRectF(c.x() - 7, c.y() + 15 + bob, 4, 7));
      // the shovel, from the hands into the hole and back
      const QPointF hands(c.x() - 4, c.y() + 3 + bob);
      const double a = (-55 + 40 * swing) * kTau / 360;
      const QPointF blade = hands + QPointF(22 * std::cos(a + kTau / 4 * 0.9), 22 * std::sin(a + kTau / 4 * 0.9));
      p.setPen(QPen(QColor(150, 100, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(hands + QPointF(-3 * std::cos(a + kTau / 4 * 0.9), -3 * std::sin(a + kTau / 4 * 0.9)), blade);
      p.save();
      p.translate(blade);
      p.rotate(std::atan2(blade.y() - hands.y(), blade.x() - hands.x()) * 360 / kTau - 90);
      p.setPen(QPen(QColor(90, 90, 100), 0.8));
      p.setBrush(QColor(190, 195, 205));
      QPainterPath spade;
      spade.moveTo(-3.5, -1);
      spade.lineTo(3.5, -1);
      spade.lineTo(3.5, 4);
      spade.quadTo(0, 8, -3.5, 4);
      spade.closeSubpath();
      p.drawPath(spade);
      p.restore();
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(240, 200, 160));
      p.drawEllipse(hands, 2.2, 2.2);
      motif(p, QRectF(c.x() - 21, c.y() - 22 + bob, 24, 24), QString::fromUtf8("👴"), QColor(240, 200, 160));
      // clods thrown from the hole onto the heap
      p.setBrush(QColor(110, 70, 36));
      for (int i = 0; i < 3; ++i) {
        double u = std::fmod(t + i / 3.0, 1.0);
        double x = hole.x() - 4 + u * 16;
        double y = hole.y() - 2 - std::sin(u * kTau / 2) * 16;
        p.drawEllipse(QPointF(x, y), 1.8, 1.5);
      }
      break;
    }
  }
  p.restore();
  p.setPen(QPen(d.accent, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(f.adjusted(0.5, 0.5, -0.5, -0.5));
}

void raise(QImage& img) {
  // Lighter, with a golden frame: plainly the chosen card.
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      QRgb v = row[x];
      row[x] = qRgb(qRed(v) + (255 - qRed(v)) / 4, qGreen(v) + (255 - qGreen(v)) / 4, qBlue(v) + (255 - qBlue(v)) / 6);
    }
  }
  QPainter p(&img);
  p.setPen(QPen(QColor(255, 170, 20), 2));
  p.drawRect(QRectF(2, 2, img.width() - 4, img.height() - 4));
}

// Empty stock with a redeal left: the design, dimmed, under a turn-over arrow.
void marker(QImage& img, int design) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      QRgb v = row[x];
      int grey = (qRed(v) + qGreen(v) + qBlue(v)) / 3;
      row[x] = qRgb((qRed(v) + grey) / 4 + 10, (qGreen(v) + grey) / 4 + 40, (qBlue(v) + grey) / 4 + 20);
    }
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(img.width() / 2.0, img.height() / 2.0);
  const double R = 13;
  p.setPen(QPen(QColor(255, 255, 255, 235), 4, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), 100 * 16, 290 * 16);
  // Arrow head at the arc's end (angle 100 degrees, counter-clockwise).
  double a = 100 * kTau / 360;
  QPointF tip(c.x() + R * std::cos(a), c.y() - R * std::sin(a));
  QPolygonF head;
  head << tip + QPointF(-7, -1) << tip + QPointF(2, -7) << tip + QPointF(2, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawPolygon(head);
  (void)design;
}

}  // namespace

QImage backTile(int design, int frame) {
  const Silhouette& s = normalCard();
  QImage img(s.w, s.h, QImage::Format_RGB32);
  {
    QPainter p(&img);
    drawBack(p, design, (frame % 5) / 5.0, s.w, s.h);
  }
  if (frame == 5) raise(img);
  if (frame == 6) marker(img, design);
  finishCardTile(img, s, kBackLine);
  return img;
}

QImage makeBackSheet() {
  QImage sheet = newSheet(kFaceGrid.sheetW(), kFaceGrid.sheetH());
  for (int design = 0; design < 8; ++design)
    for (int col = 0; col < 7; ++col) pasteTile(sheet, backTile(design, col), kFaceGrid.at(col, design));
  return sheet;
}

}  // namespace gen
