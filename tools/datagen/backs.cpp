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

// The digging man: sky over a cut through the earth, the man waist-deep
// in his hole, a towel knotted round his head, swinging a spade. Over the
// loop the spade goes into the hole, comes up and throws its load onto the
// heap. Drawn in the same outlined, rounded style as the goldfish.
void diggingMan(QPainter& p, const QRectF& f, double t) {
  const QColor outline(70, 40, 24);
  const double ground = f.top() + 41;
  // Sky and a cloud drifting with the loop.
  QLinearGradient sky(0, f.top(), 0, ground);
  sky.setColorAt(0, QColor(120, 190, 240));
  sky.setColorAt(1, QColor(214, 236, 250));
  p.fillRect(QRectF(f.left(), f.top(), f.width(), ground - f.top()), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  const double cx = f.left() + 6 + t * 8;
  p.drawEllipse(QPointF(cx, f.top() + 6), 5, 2.6);
  p.drawEllipse(QPointF(cx + 4, f.top() + 5), 4, 3);
  // The earth: a grass edge, layers and stones.
  QLinearGradient earth(0, ground, 0, f.bottom());
  earth.setColorAt(0, QColor(150, 100, 56));
  earth.setColorAt(1, QColor(104, 66, 36));
  p.fillRect(QRectF(f.left(), ground, f.width(), f.bottom() - ground), earth);
  p.setBrush(QColor(88, 54, 30, 120));
  for (int i = 0; i < 2; ++i) p.drawRect(QRectF(f.left(), ground + 10 + i * 8, f.width(), 1.6));
  p.setBrush(QColor(190, 170, 150));
  for (int i = 0; i < 6; ++i)
    p.drawEllipse(QPointF(f.left() + 3 + noise01(i, 1, 7) * (f.width() - 6), ground + 9 + noise01(i, 2, 7) * 14),
                  1.4, 1.0);
  p.setBrush(QColor(70, 150, 60));
  p.drawRect(QRectF(f.left(), ground - 1, f.width(), 2.2));
  // The heap of dug earth on the right, growing a little with each load.
  p.setPen(QPen(outline, 0.8));
  p.setBrush(QColor(128, 84, 46));
  QPainterPath heap;
  heap.moveTo(f.right() - 14, ground + 0.5);
  heap.quadTo(f.right() - 6, ground - 9 - t * 1.5, f.right() + 1, ground + 0.5);
  heap.closeSubpath();
  p.drawPath(heap);
  // The hole, and the man standing in it up to his waist.
  const QPointF hole(f.left() + 20, ground + 4);
  p.setBrush(QColor(40, 22, 12));
  p.drawEllipse(hole, 15, 4.5);

  // The swing: 0 blade in the hole, 1 blade high over the heap.
  const double lift = 0.5 - 0.5 * std::cos(t * kTau);
  const double lean = 10 - 18 * lift;  // degrees, forward into the hole first
  p.save();
  // What goes into the hole shows only over its dark mouth.
  QPainterPath above;
  above.addRect(QRectF(f.left(), f.top(), f.width(), hole.y() - f.top()));
  above.addEllipse(hole, 15, 4.5);
  above.setFillRule(Qt::WindingFill);
  p.setClipPath(above, Qt::IntersectClip);
  p.translate(hole.x(), hole.y() - 1);
  p.rotate(lean);
  p.scale(1.2, 1.2);
  // Body: a blue work shirt.
  p.setPen(QPen(outline, 0.8));
  p.setBrush(QColor(60, 100, 170));
  p.drawRoundedRect(QRectF(-7, -16, 14, 17), 4, 4);
  p.setBrush(QColor(240, 240, 236));  // the undershirt at the collar
  QPainterPath collar;
  collar.moveTo(-3, -16);
  collar.lineTo(0, -12);
  collar.lineTo(3, -16);
  collar.closeSubpath();
  p.drawPath(collar);
  // Head.
  const QPointF head(0, -23);
  p.setBrush(QColor(250, 206, 164));
  p.drawEllipse(head, 7.5, 7.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 200, 200));  // grey hair over the ears
  p.drawEllipse(QPointF(-7, -22), 1.8, 2.6);
  p.drawEllipse(QPointF(7, -22), 1.8, 2.6);
  p.setBrush(QColor(255, 170, 150));
  p.drawEllipse(QPointF(-4.2, -20.5), 1.6, 1.1);
  p.drawEllipse(QPointF(4.2, -20.5), 1.6, 1.1);
  // The knotted towel round the forehead, its ends flapping.
  p.setPen(QPen(outline, 0.7));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(-7.6, -28.6, 15.2, 3.4), 1.5, 1.5);
  const double flap = std::sin(t * kTau * 2) * 1.5;
  QPainterPath ends;
  ends.moveTo(6.5, -27.5);
  ends.lineTo(11, -30 + flap);
  ends.lineTo(11.5, -27.5 + flap);
  ends.closeSubpath();
  ends.moveTo(6.5, -27);
  ends.lineTo(11.5, -25 - flap);
  ends.lineTo(10.5, -23 - flap);
  ends.closeSubpath();
  p.drawPath(ends);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 110, 200));
  p.drawRect(QRectF(-7, -27.6, 14, 0.9));
  // Face: eyebrows, eyes, nose and a big grey moustache.
  p.setBrush(QColor(40, 30, 24));
  p.drawEllipse(QPointF(-2.6, -22.8), 1.1, 1.3);
  p.drawEllipse(QPointF(2.6, -22.8), 1.1, 1.3);
  p.setPen(QPen(QColor(150, 150, 150), 1.1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-4, -25), QPointF(-1.6, -24.6));
  p.drawLine(QPointF(1.6, -24.6), QPointF(4, -25));
  p.setPen(QPen(outline, 0.6));
  p.setBrush(QColor(236, 160, 120));
  p.drawEllipse(QPointF(0, -21), 1.3, 1.1);
  p.setBrush(QColor(120, 120, 124));
  QPainterPath tache;
  tache.moveTo(0, -20);
  tache.cubicTo(-2, -20.6, -4.5, -19.5, -5, -17.8);
  tache.cubicTo(-3, -18.4, -1.5, -18.6, 0, -18.6);
  tache.cubicTo(1.5, -18.6, 3, -18.4, 5, -17.8);
  tache.cubicTo(4.5, -19.5, 2, -20.6, 0, -20);
  p.drawPath(tache);

  // The spade: from the hands down into the hole, or up with its load.
  const double a = (110 - 150 * lift) * kTau / 360;  // handle direction
  const QPointF hands(4, -8);
  const QPointF tip = hands + QPointF(17 * std::cos(a), 17 * std::sin(a));
  const QPointF back = hands - QPointF(6 * std::cos(a), 6 * std::sin(a));
  p.setPen(QPen(outline, 2.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(back, tip);
  p.setPen(QPen(QColor(176, 122, 62), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(back, tip);
  p.save();
  p.translate(tip);
  p.rotate(std::atan2(tip.y() - hands.y(), tip.x() - hands.x()) * 360 / kTau - 90);
  p.setPen(QPen(QColor(70, 70, 80), 0.7));
  p.setBrush(QColor(200, 205, 215));
  QPainterPath blade;
  blade.moveTo(-3.2, -0.5);
  blade.lineTo(3.2, -0.5);
  blade.lineTo(3.2, 4);
  blade.quadTo(0, 8, -3.2, 4);
  blade.closeSubpath();
  p.drawPath(blade);
  if (lift > 0.4 && lift < 0.9) {  // a load of earth on the blade
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 70, 36));
    p.drawEllipse(QPointF(0, 2.5), 2.6, 1.8);
  }
  p.restore();
  // Hands on the handle, in front of it.
  p.setPen(QPen(outline, 0.6));
  p.setBrush(QColor(250, 206, 164));
  p.drawEllipse(hands, 2.1, 2.1);
  p.drawEllipse(hands + QPointF(5 * std::cos(a), 5 * std::sin(a)), 2.0, 2.0);
  p.restore();

  // Clods thrown at the top of the swing, falling onto the heap.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(110, 70, 36));
  for (int i = 0; i < 3; ++i) {
    const double u = std::fmod(t + 0.45 + i * 0.12, 1.0);
    if (u > 0.55) continue;
    const double k = u / 0.55;
    p.drawEllipse(QPointF(f.left() + 33 + k * 10 + i, ground - 24 - std::sin(k * kTau / 2) * 6 + k * 16), 1.4,
                  1.2);
  }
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
    default:  // an old man in a headband digging a hole, the dirt flying
      diggingMan(p, f, t);
      break;
  }
  p.restore();
  p.setPen(QPen(d.accent, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(f.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The raised back reads as chosen the way a raised face does: the design
// at full strength, warmed a little, inside the selected frame.
void raise(QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      QRgb v = row[x];
      row[x] = qRgb(std::min(255, qRed(v) + 18), std::min(255, qGreen(v) + 8), qBlue(v) * 9 / 10);
    }
  }
  drawSelectedFrame(img, normalCard());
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
