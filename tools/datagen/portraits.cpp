// Six characters in six expressions: at rest, acting, winning, mildly
// pleased, losing, dismayed. Drawn at four times the size and reduced, so
// the lines stay smooth at 60 x 60 and the faces read at half size.
#include <QPainterPath>
#include <cmath>

#include "art.h"

namespace gen {
namespace {

// The style picks the shapes in backHair and frontHair, and also decides brow colour and weight,
// the colour of the glasses frame and who wears a collar or stripe. Giving a second character an
// existing style brings all of that along.
enum Hair { Bald, Twintails, Spiky, Long, Buzz, CatGirl };

// The table below fills this by position, so a field added or moved here must be matched in each
// of its rows. bg is the centre of the backdrop and bg2 its rim; hair also colours the beard,
// while the moustache has a fixed off-white.
struct Character {
  QColor bg, bg2, skin, hair, clothes;
  Hair style;
  bool glasses, moustache, beard, bigEyes;
  QColor iris;
};

// The index is the column in the portrait sheet, so reordering the rows changes which face stands
// in each column.
const Character kCast[6] = {
    // 0: the careful old gentleman
    {QColor(120, 170, 160), QColor(70, 120, 115), QColor(246, 214, 180), QColor(236, 236, 236), QColor(90, 70, 120),
     Bald, true, true, false, false, QColor(60, 40, 30)},
    // 1: the cheerful girl, also the hint mascot
    {QColor(255, 190, 220), QColor(230, 130, 180), QColor(255, 226, 206), QColor(240, 90, 150), QColor(255, 255, 255),
     Twintails, false, false, false, true, QColor(200, 40, 120)},
    // 2: the sporty boy with a cap
    {QColor(150, 200, 255), QColor(80, 140, 230), QColor(240, 200, 160), QColor(40, 36, 40), QColor(40, 110, 220),
     Spiky, false, false, false, false, QColor(40, 40, 60)},
    // 3: the cool lady with glasses
    {QColor(190, 235, 190), QColor(110, 180, 120), QColor(250, 220, 200), QColor(70, 40, 110), QColor(40, 40, 48),
     Long, true, false, false, false, QColor(90, 40, 120)},
    // 4: the big bearded fellow
    {QColor(255, 200, 110), QColor(230, 140, 50), QColor(226, 170, 120), QColor(150, 60, 20), QColor(30, 130, 70),
     Buzz, false, false, true, false, QColor(50, 30, 20)},
    // 5: the quick cat-eared kid
    {QColor(240, 240, 120), QColor(190, 200, 40), QColor(255, 230, 210), QColor(250, 200, 60), QColor(230, 60, 50),
     CatGirl, false, false, false, true, QColor(30, 150, 90)},
};

// The values double as row numbers of the sheet: portrait() casts its plain int to this type, so
// the order must stay as it is.
enum Mood { Rest, Acting, Winning, Pleased, Losing, Dismayed };

const QColor kInk(40, 28, 28);

// Leaves its pen and an empty brush set on the painter. Code that fills a shape afterwards has to
// set its own brush first.
void stroke(QPainter& p, QColor c, double w) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

// Painted before shoulders, neck and head, which then cover the middle of these shapes. The head
// spans x 13 to 47 and y 16.5 to 51.5, so only what reaches beyond it shows as hair behind the
// face.
void backHair(QPainter& p, const Character& ch) {
  p.setPen(Qt::NoPen);
  p.setBrush(ch.hair);
  switch (ch.style) {
    case Twintails:
      p.drawEllipse(QPointF(11, 36), 7, 12);
      p.drawEllipse(QPointF(49, 36), 7, 12);
      p.setBrush(QColor(255, 240, 90));
      p.drawEllipse(QPointF(14, 23), 3, 3);
      p.drawEllipse(QPointF(46, 23), 3, 3);
      // The round of hair goes on after the ties and overlaps them. Their centres lie about 17.5
      // units from its own, and with their radius of 3 only a narrow edge shows past its radius of
      // 19.
      p.setBrush(ch.hair);
      p.drawEllipse(QPointF(30, 30), 19, 19);
      break;
    case Long: {
      QPainterPath h;
      h.moveTo(11, 30);
      h.cubicTo(10, 10, 50, 10, 49, 30);
      h.lineTo(52, 58);
      h.lineTo(8, 58);
      h.closeSubpath();
      p.drawPath(h);
      break;
    }
    case CatGirl: {
      QPolygonF l, r;
      l << QPointF(13, 22) << QPointF(14, 5) << QPointF(27, 16);
      r << QPointF(47, 22) << QPointF(46, 5) << QPointF(33, 16);
      p.drawPolygon(l);
      p.drawPolygon(r);
      p.setBrush(QColor(255, 170, 190));
      QPolygonF li, ri;
      li << QPointF(16, 18) << QPointF(16, 9) << QPointF(23, 15);
      ri << QPointF(44, 18) << QPointF(44, 9) << QPointF(37, 15);
      p.drawPolygon(li);
      p.drawPolygon(ri);
      // Back to the hair colour, so that the round of hair drawn last hides the bases of both
      // ears, pink insides included.
      p.setBrush(ch.hair);
      p.drawEllipse(QPointF(30, 31), 19, 18);
      break;
    }
    // Bald, Spiky and Buzz have nothing behind the head; their hair comes entirely from frontHair.
    default:
      break;
  }
}

// Hair over the crown from ear to ear, ending in a zigzag of locks.
void fringe(QPainter& p, double sideY, double crownY, std::initializer_list<QPointF> locks) {
  // Fills with the pen and brush the caller has set. The crown curve ends at the right ear, so the
  // locks must be listed from right to left or the outline would cross itself.
  QPainterPath bang;
  bang.moveTo(12, sideY);
  // The curve reaches only three quarters of the way from sideY to crownY: with 32 and 10 its top
  // is at 0.25 * 32 + 0.75 * 10 = 15.5, just above the head's top at 16.5.
  bang.cubicTo(10, crownY, 50, crownY, 48, sideY);
  for (QPointF l : locks) bang.lineTo(l);
  bang.closeSubpath();
  p.drawPath(bang);
}

// Painted after the head and ears but before brows and eyes, so locks that hang low over the
// forehead never hide the expression.
void frontHair(QPainter& p, const Character& ch) {
  p.setPen(Qt::NoPen);
  p.setBrush(ch.hair);
  switch (ch.style) {
    case Bald:
      p.drawEllipse(QPointF(13.5, 32), 3.5, 6);
      p.drawEllipse(QPointF(46.5, 32), 3.5, 6);
      p.setBrush(QColor(255, 255, 255, 120));
      p.drawEllipse(QPointF(24, 21), 4, 2);  // shine on the head
      break;
    case Twintails: {
      fringe(p, 32, 10, {{44, 26}, {39, 29}, {34, 24}, {28, 28}, {22, 24}, {17, 29}});
      break;
    }
    case Spiky: {
      QPolygonF s;
      s << QPointF(11, 33) << QPointF(9, 18) << QPointF(16, 19) << QPointF(16, 9) << QPointF(23, 14) << QPointF(28, 5)
        << QPointF(33, 13) << QPointF(41, 7) << QPointF(42, 16) << QPointF(50, 16) << QPointF(49, 33) << QPointF(44, 25)
        << QPointF(36, 27) << QPointF(30, 23) << QPointF(23, 27) << QPointF(16, 25);
      p.drawPolygon(s);
      // cap worn backwards: a red band
      p.setBrush(QColor(220, 40, 40));
      // Angles are in sixteenths of a degree, counter-clockwise from the right. From 20 to 160
      // degrees the chord keeps the top of the ellipse, y 10 to about 17, and the tips of the
      // spikes stand out above it.
      p.drawChord(QRectF(12, 10, 36, 22), 20 * 16, 140 * 16);
      break;
    }
    case Long: {
      QPainterPath bang;
      bang.moveTo(12, 36);
      bang.cubicTo(9, 10, 51, 10, 48, 36);
      // The lower edge returns in two curves that meet at (30, 21), which makes the parting in the
      // middle of the forehead.
      bang.cubicTo(44, 26, 36, 22, 30, 21);
      bang.cubicTo(26, 25, 20, 27, 12, 36);
      p.drawPath(bang);
      break;
    }
    case Buzz: {
      QPainterPath top;
      top.moveTo(12, 30);
      top.cubicTo(12, 12, 48, 12, 48, 30);
      top.cubicTo(40, 22, 20, 22, 12, 30);
      p.drawPath(top);
      p.setBrush(QColor(240, 240, 240));
      p.drawRect(QRectF(12.5, 23, 35, 4));  // headband
      p.setBrush(QColor(220, 30, 30));
      p.drawEllipse(QPointF(30, 25), 2, 2);
      break;
    }
    case CatGirl: {
      fringe(p, 33, 11, {{42, 25}, {36, 28}, {30, 22}, {24, 28}, {18, 25}});
      break;
    }
  }
}

// Winning and Losing replace the eye with a line drawing and return early. The other moods share
// the open eye below and only vary its size, gaze and lids.
void eye(QPainter& p, const Character& ch, QPointF c, Mood m, bool left) {
  switch (m) {
    case Winning: {  // happy closed arcs
      QPainterPath a;
      a.moveTo(c + QPointF(-3.2, 1));
      a.quadTo(c + QPointF(0, -4), c + QPointF(3.2, 1));
      stroke(p, kInk, 1.6);
      p.drawPath(a);
      return;
    }
    case Losing: {  // squeezed shut: > <
      // Mirrors the chevron so that both points face the nose: the left eye becomes > and the
      // right one <.
      const double d = left ? 1 : -1;
      QPainterPath a;
      a.moveTo(c + QPointF(-3 * d, -2.2));
      a.lineTo(c + QPointF(2.8 * d, 0));
      a.lineTo(c + QPointF(-3 * d, 2.2));
      stroke(p, kInk, 1.5);
      p.drawPath(a);
      return;
    }
    default:
      break;
  }
  double rx = ch.bigEyes ? 3.2 : 2.6, ry = ch.bigEyes ? 4.2 : 3.2;
  // Widened before the iris is sized, since the iris is a fraction of rx. For ordinary eyes rx
  // goes from 2.6 to 3.1 while the iris shrinks from about 2.0 to 1.4, which leaves white all
  // round it.
  if (m == Dismayed) rx += 0.5, ry += 0.6;
  p.setPen(QPen(kInk, 0.8));
  p.setBrush(Qt::white);
  p.drawEllipse(c, rx, ry);
  // Both eyes get the same shift, with y growing downwards. In Acting they look up and to the
  // right, towards the thought bubble that extras adds.
  QPointF look(0, 0.4);
  if (m == Acting) look = QPointF(1.3, -1.0);
  if (m == Dismayed) look = QPointF(0, 0);
  const double ir = m == Dismayed ? rx * 0.45 : rx * 0.78;
  p.setPen(Qt::NoPen);
  p.setBrush(ch.iris);
  p.drawEllipse(c + look, ir, m == Dismayed ? ir : ry * 0.78);
  p.setBrush(QColor(15, 10, 10));
  p.drawEllipse(c + look, ir * 0.55, ir * 0.55);
  p.setBrush(Qt::white);
  p.drawEllipse(c + look + QPointF(-ir * 0.35, -ir * 0.45), ir * 0.3, ir * 0.3);
  if (m == Pleased) {  // a smug lower lid
    p.setBrush(ch.skin);
    // The upper half of a larger ellipse in skin colour hides the eye from just below its centre
    // to past its lower rim. It must follow the iris and pupil, or they would show through the
    // lid.
    p.drawChord(QRectF(c.x() - rx - 1, c.y() + 0.2, 2 * rx + 2, 2 * ry + 2), 0, 180 * 16);
    stroke(p, kInk, 1.0);
    p.drawArc(QRectF(c.x() - rx, c.y() - 0.3, 2 * rx, ry * 1.4), 20 * 16, 140 * 16);
  }
  // upper lash line
  stroke(p, kInk, 1.3);
  p.drawArc(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), 20 * 16, 140 * 16);
}

void brows(QPainter& p, const Character& ch, Mood m) {
  const QColor c = ch.style == Bald ? QColor(200, 200, 200) : ch.hair.darker(130);
  const double w = ch.style == Bald || ch.style == Buzz ? 2.2 : 1.5;
  stroke(p, c, w);
  // Negative offsets raise an end. Losing puts the inner ends at 25.5 and the outer ones at 28.5,
  // so the brows climb towards the middle; Rest keeps both at 27.5.
  double inner = 0, outer = 0;  // vertical offsets of the brow ends
  switch (m) {
    case Acting: inner = 1.5, outer = -0.5; break;     // frowning in thought
    case Winning: inner = -1, outer = -1; break;
    case Pleased: inner = 0.5, outer = -1; break;
    case Losing: inner = -2, outer = 1; break;          // sad slant
    case Dismayed: inner = -2.5, outer = 0; break;
    default: break;
  }
  const double y = 27.5;
  p.drawLine(QPointF(20, y + outer), QPointF(27, y + inner));
  p.drawLine(QPointF(40, y + outer), QPointF(33, y + inner));
}

void mouth(QPainter& p, Mood m) {
  const QPointF c(30, 43);
  switch (m) {
    case Rest: {
      stroke(p, kInk, 1.4);
      // From 200 to 340 degrees is the bottom of the ellipse, which gives a slight smile.
      p.drawArc(QRectF(c.x() - 4, c.y() - 4, 8, 5), 200 * 16, 140 * 16);
      break;
    }
    case Acting: {
      stroke(p, kInk, 1.4);
      p.drawLine(c + QPointF(-2.5, 0.5), c + QPointF(3, -0.5));
      break;
    }
    case Winning: {
      QPainterPath d;
      d.moveTo(c + QPointF(-6, -2));
      d.quadTo(c + QPointF(0, 10), c + QPointF(6, -2));
      d.closeSubpath();
      p.setPen(QPen(kInk, 1.2));
      p.setBrush(QColor(150, 30, 40));
      p.drawPath(d);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 120, 130));
      p.drawEllipse(c + QPointF(0, 3), 3, 1.6);
      break;
    }
    case Pleased: {
      stroke(p, kInk, 1.4);
      QPainterPath s;
      s.moveTo(c + QPointF(-4.5, -1));
      s.quadTo(c + QPointF(0, 2.5), c + QPointF(4.5, -2.5));
      p.drawPath(s);
      break;
    }
    case Losing: {
      QPainterPath w;
      w.moveTo(c + QPointF(-5, 3));
      w.quadTo(c + QPointF(0, -4), c + QPointF(5, 3));
      stroke(p, kInk, 1.6);
      p.drawPath(w);
      break;
    }
    case Dismayed: {
      QPainterPath w;
      w.moveTo(c + QPointF(-5, 1));
      // Four arcs, each 2.5 wide, join into a wavy line from -5 to 5. The control point lies
      // alternately above and below the line, so even steps bulge up and odd ones down.
      for (int i = 0; i < 4; ++i) w.quadTo(c + QPointF(-3.75 + 2.5 * i, i % 2 ? 2.5 : -0.5), c + QPointF(-2.5 + 2.5 * i, 1));
      stroke(p, kInk, 1.3);
      p.drawPath(w);
      break;
    }
  }
}

// Runs after the mouth, so the moustache lies over its upper part, and after the eyes, so the
// lenses tint them.
void extras(QPainter& p, const Character& ch, Mood m) {
  if (ch.moustache) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 245));
    p.drawEllipse(QPointF(26, 40), 4.5, 2.2);
    p.drawEllipse(QPointF(34, 40), 4.5, 2.2);
  }
  if (ch.beard) {
    QPainterPath b;
    b.moveTo(14, 38);
    b.cubicTo(16, 56, 44, 56, 46, 38);
    b.cubicTo(42, 48, 36, 47, 30, 47);
    b.cubicTo(24, 47, 18, 48, 14, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(ch.hair);
    p.drawPath(b);
  }
  if (ch.glasses) {
    p.setPen(QPen(ch.style == Bald ? QColor(140, 100, 40) : QColor(150, 20, 60), 1.2));
    p.setBrush(QColor(255, 255, 255, 40));
    // The lenses are centred on the same points portrait() passes to eye(); move both together.
    p.drawEllipse(QPointF(23.5, 34), 5, 4.3);
    p.drawEllipse(QPointF(36.5, 34), 5, 4.3);
    p.drawLine(QPointF(28.5, 33.5), QPointF(31.5, 33.5));
  }
  // blush for the happy moods
  if (m == Winning || m == Pleased || m == Rest) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 120, m == Rest ? 50 : 110));
    p.drawEllipse(QPointF(19.5, 40), 3.2, 1.8);
    p.drawEllipse(QPointF(40.5, 40), 3.2, 1.8);
  }
  switch (m) {
    case Acting: {  // a thought bubble
      p.setPen(QPen(QColor(90, 90, 110), 0.8));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(49, 9), 9, 6);
      p.drawEllipse(QPointF(43, 18), 1.8, 1.8);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 60, 90));
      for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(49 + 3.3 * i, 9), 1.1, 1.1);
      break;
    }
    case Winning: {  // sparkles
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 250, 160));
      for (QPointF s : {QPointF(8, 10), QPointF(52, 14), QPointF(49, 46)}) {
        QPolygonF star;
        for (int i = 0; i < 8; ++i) {
          // Long and short radii alternate every 45 degrees, which makes a star with four points:
          // up, down, left and right.
          double a = i * M_PI / 4, r = i % 2 ? 1.4 : 4.5;
          star << s + QPointF(r * std::cos(a), r * std::sin(a));
        }
        p.drawPolygon(star);
      }
      break;
    }
    case Pleased: {  // humming a little tune
      const QColor c(230, 50, 110);
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      // Confines the shift and tilt to the note's head; the stem and flag that follow use plain
      // portrait coordinates.
      p.save();
      p.translate(49, 15);
      p.rotate(-20);
      p.drawEllipse(QPointF(0, 0), 2.6, 1.9);
      p.restore();
      p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(51.2, 14.6), QPointF(51.2, 5));
      QPainterPath flag;
      flag.moveTo(51.2, 5);
      flag.quadTo(56, 7, 55, 11);
      p.setBrush(Qt::NoBrush);
      p.drawPath(flag);
      break;
    }
    case Losing: {  // tears and a gloomy shade
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(60, 70, 160, 70));
      // The shade covers only the forehead, from y 15 to 22.5, and so stays clear of the brows.
      p.drawChord(QRectF(13, 15, 34, 30), 30 * 16, 120 * 16);
      p.setBrush(QColor(90, 180, 255));
      for (double x : {22.0, 38.0}) {
        QPainterPath t;
        t.moveTo(x - 1.4, 36);
        t.lineTo(x + 1.4, 36);
        t.lineTo(x + 2, 46);
        t.quadTo(x, 49, x - 2, 46);
        t.closeSubpath();
        p.drawPath(t);
      }
      break;
    }
    case Dismayed: {  // a big sweat drop
      QPainterPath d;
      d.moveTo(47, 18);
      d.quadTo(52, 26, 49.5, 28);
      d.quadTo(45, 29, 45.5, 25);
      d.closeSubpath();
      p.setPen(QPen(QColor(40, 110, 200), 0.8));
      p.setBrush(QColor(170, 220, 255));
      p.drawPath(d);
      stroke(p, QColor(60, 60, 120), 1);
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(21 + i * 3, 17), QPointF(21 + i * 3, 21));
      break;
    }
    default:
      break;
  }
}

// Both arguments must be 0 to 5, as who indexes the cast unchecked. The layers are painted from
// back to front, so the order of the calls decides what covers what.
QImage portrait(int who, int mood) {
  const Character& ch = kCast[who];
  const Mood m = static_cast<Mood>(mood);
  // A new image holds undefined pixels; the backdrop fill below covers the full square and so
  // takes the place of a clear.
  QImage big(240, 240, QImage::Format_RGB32);
  {
    // The inner block ends the painter before the picture is read for scaling.
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on everything is measured in final pixels, 0 to 60, including the fixed
    // coordinates in the helpers.
    p.scale(4, 4);
    QRadialGradient bg(QPointF(30, 26), 44);
    QColor b1 = ch.bg, b2 = ch.bg2;
    if (m == Losing || m == Dismayed) b1 = b1.darker(115), b2 = b2.darker(125);
    if (m == Winning) b1 = b1.lighter(112);
    bg.setColorAt(0, b1);
    bg.setColorAt(1, b2);
    p.fillRect(QRectF(0, 0, 60, 60), bg);
    backHair(p, ch);
    // shoulders and clothes
    p.setPen(QPen(ch.clothes.darker(150), 0.8));
    p.setBrush(ch.clothes);
    // The ellipse runs from y 50 to 82; the image edge cuts it off at 60, which leaves just the
    // shoulders.
    p.drawEllipse(QPointF(30, 66), 24, 16);
    if (ch.style == Twintails || ch.style == Spiky) {  // sailor collar or sports stripe
      p.setPen(Qt::NoPen);
      p.setBrush(ch.style == Twintails ? QColor(40, 60, 140) : QColor(255, 255, 255));
      QPolygonF col;
      col << QPointF(17, 53) << QPointF(30, 60) << QPointF(43, 53) << QPointF(45, 56) << QPointF(30, 64) << QPointF(15, 56);
      p.drawPolygon(col);
      if (ch.style == Twintails) {
        p.setBrush(QColor(220, 30, 60));
        p.drawEllipse(QPointF(30, 60), 3, 2);
      }
    }
    // neck and head
    p.setPen(Qt::NoPen);
    p.setBrush(ch.skin.darker(110));
    p.drawRect(QRectF(26, 46, 8, 8));
    p.setPen(QPen(ch.skin.darker(140), 0.8));
    p.setBrush(ch.skin);
    p.drawEllipse(QPointF(30, 34), 17, 17.5);
    // ears
    p.drawEllipse(QPointF(13, 35), 2.5, 3.5);
    p.drawEllipse(QPointF(47, 35), 2.5, 3.5);
    frontHair(p, ch);
    brows(p, ch, m);
    eye(p, ch, QPointF(23.5, 34), m, true);
    eye(p, ch, QPointF(36.5, 34), m, false);
    // nose
    stroke(p, ch.skin.darker(150), 1);
    p.drawLine(QPointF(30, 37), QPointF(29.3, 39));
    mouth(p, m);
    extras(p, ch, m);
    // a thin frame so the portrait sits well on any table
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.setBrush(Qt::NoBrush);
    // The half-unit inset puts the one-unit line exactly on the outermost pixels of the reduced
    // picture. Drawn last, it also trims hair and clothes that reach the edge.
    p.drawRect(QRectF(0.5, 0.5, 59, 59));
  }
  return big.scaled(60, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// Characters run across and moods down: character 2 in mood 4 (Losing) lands at (120, 240). Six
// tiles of 60 fill the 360 each way.
QImage makePortraitSheet() {
  QImage sheet = newSheet(360, 360);
  for (int who = 0; who < 6; ++who)
    for (int mood = 0; mood < 6; ++mood) pasteTile(sheet, portrait(who, mood), QPoint(60 * who, 60 * mood));
  return sheet;
}

}  // namespace gen
