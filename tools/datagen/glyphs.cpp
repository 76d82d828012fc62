// The glyph sheet (digits, number labels, icons, label pictures, buttons)
// and the bid-menu glyphs.
#include <QPainterPath>
#include <cmath>

#include "art.h"

namespace gen {
namespace {

constexpr int kGlyphW = 300, kGlyphH = 346;
const QColor kPanel(18, 30, 26);
const QColor kDigit[2] = {QColor(255, 214, 40), QColor(120, 230, 255)};
const QColor kLabelText[2] = {QColor(255, 240, 170), QColor(190, 245, 255)};

const QString kLatin = "DejaVu Sans";
const QString kJapanese = "IPAGothic";

void digits(QPainter& p, int row) {
  const int r = row * 13;
  p.fillRect(0, r, 120, 13, kPanel);
  // Ink in columns 2 to 6 of each 10-pixel cell: the cell is stretched to 13
  // and overlapped by the next one from column 7, and a minus in front
  // covers columns 0 and 1.
  for (int d = 0; d < 10; ++d) pixelText(p, 10 * d + 2, r + 1, QString::number(d), kDigit[row], 1, true);
  pixelText(p, 112, r + 1, "-", kDigit[row], 1, true);
}

void numberLabel(QPainter& p, int row, int label, const QString& word) {
  const QRect box(80 + 40 * label, 13 * row, 40, 13);
  p.fillRect(box, kPanel);
  p.save();
  QFont f = fitFont(kLatin, word, QSizeF(36, 11), QFont::Bold, 11, 90);
  p.setFont(f);
  p.setPen(kLabelText[row]);
  p.drawText(box.adjusted(1, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, word);
  p.restore();
}

// The icons and icon buttons are copied onto the table without a mask, so
// each tile carries the felt of the place where it is drawn most: its round
// shape then sits on the table instead of in a dark square.
const QImage& felt() {
  static const QImage table = makeTable();
  return table;
}

void feltUnder(QPainter& p, const QRectF& box, QPoint place) {
  p.drawImage(box.topLeft(), felt(), QRect(place, box.size().toSize()));
}

// A soft shadow under a rounded shape, falling down and to the right.
void shadow(QPainter& p, const QRectF& r, double radius) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(QColor(0, 0, 0, 34));
    p.drawRoundedRect(r.translated(0.6 + 0.4 * i, 0.8 + 0.4 * i).adjusted(-0.5 * i + 0.5, -0.5 * i + 0.5, 0, 0),
                      radius + i * 0.5, radius + i * 0.5);
  }
  p.restore();
}

// A round badge with an arrow pointing at angle (0 down, 180 up), on the
// felt beside a seat's portrait, where the turn marker of the top seat
// stands.
void arrowIcon(QPainter& p, int i, double angleDeg, QColor ink) {
  const QRectF box(20 * i, 26, 20, 20);
  feltUnder(p, box, QPoint(80, 20));
  const QRectF disc = box.adjusted(0.5, 0.5, -1.5, -1.5);
  shadow(p, disc, disc.width() / 2);
  p.save();
  p.setPen(QPen(QColor(8, 16, 12), 1));
  p.setBrush(kPanel);
  p.drawEllipse(disc);
  p.translate(disc.center());
  p.rotate(angleDeg);
  QPolygonF arrow;
  arrow << QPointF(0, 7) << QPointF(-6, 0) << QPointF(-2.5, 0) << QPointF(-2.5, -6.5) << QPointF(2.5, -6.5)
        << QPointF(2.5, 0) << QPointF(6, 0);
  p.setPen(QPen(ink.darker(250), 1));
  p.setBrush(ink);
  p.drawPolygon(arrow);
  p.restore();
}

void penaltyStrip(QPainter& p) {
  const QString kana = QString::fromUtf8("うすのろまぬけ");
  for (int i = 0; i < 7; ++i) {
    QRectF box(80 + 15 * i, 26, 15, 19);
    p.fillRect(box, QColor(250, 246, 232));
    p.setPen(QColor(150, 120, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    drawFitted(p, box.adjusted(1, 1, -1, -1), kana.mid(i, 1), QColor(200, 20, 30), QFont::Bold, 13, Qt::AlignCenter,
               kJapanese);
  }
}

// A label or button plate: dark blue normally, bright amber when lit, so
// the state shows at a glance even for per-seat indicators.
void plate(QPainter& p, const QRectF& box, bool lit, const QString& word, bool japanese = false) {
  p.save();
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  if (lit) {
    g.setColorAt(0, QColor(255, 240, 120));
    g.setColorAt(0.5, QColor(255, 196, 40));
    g.setColorAt(1, QColor(230, 130, 10));
  } else {
    g.setColorAt(0, QColor(70, 96, 170));
    g.setColorAt(0.5, QColor(36, 58, 128));
    g.setColorAt(1, QColor(20, 32, 80));
  }
  p.fillRect(box, g);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(lit ? QColor(150, 40, 0) : QColor(10, 14, 40));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  p.setPen(lit ? QColor(255, 255, 210) : QColor(120, 150, 220));
  p.drawLine(box.topLeft() + QPointF(1, 1), box.topRight() + QPointF(-2, 1));
  p.setRenderHint(QPainter::Antialiasing, true);
  if (!word.isEmpty()) {
    QRectF inner = box.adjusted(3, 1, -3, -1);
    const int lines = word.count('\n') + 1;
    QFont f = fitFont(japanese ? kJapanese : kLatin, word, inner.size(), QFont::Bold,
                      std::min(12.0, inner.height() / lines), 88);
    p.setFont(f);
    if (!lit) {
      p.setPen(QColor(0, 0, 30));
      p.drawText(inner.translated(1, 1), Qt::AlignCenter, word);
    }
    p.setPen(lit ? QColor(90, 20, 0) : QColor(255, 255, 255));
    p.drawText(inner, Qt::AlignCenter, word);
  }
  p.restore();
}

void chip(QPainter& p, QPointF c, double r) {
  p.setPen(QPen(QColor(90, 0, 0), 1));
  p.setBrush(QColor(200, 30, 40));
  p.drawEllipse(c, r, r);
  p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 6; ++i) {
    double a0 = i * 60 + 15;
    p.drawArc(QRectF(c.x() - r + 1.8, c.y() - r + 1.8, 2 * r - 3.6, 2 * r - 3.6), static_cast<int>(a0 * 16), 16 * 16);
  }
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.setBrush(QColor(225, 60, 60));
  p.drawEllipse(c, r * 0.5, r * 0.5);
}

void iconButton(QPainter& p, int k, bool lit) {
  // The suit selector's places, the chip button's and the hint button's.
  static const QPoint kPlace[6] = {{525, 15}, {555, 15}, {525, 45}, {555, 45}, {410, 300}, {540, 120}};
  const QRectF box(120 + 30 * k, 136 + 30 * lit, 30, 30);
  p.save();
  feltUnder(p, box, kPlace[k]);
  QRectF face = box.adjusted(1.5, 1.5, -2.5, -2.5);
  shadow(p, face, 5);
  QRadialGradient g(face.center() - QPointF(4, 5), 24);
  if (lit) {
    g.setColorAt(0, QColor(255, 250, 180));
    g.setColorAt(1, QColor(255, 180, 20));
  } else {
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(200, 204, 210));
  }
  p.setPen(QPen(lit ? QColor(200, 60, 0) : QColor(90, 96, 110), lit ? 2 : 1));
  p.setBrush(g);
  p.drawRoundedRect(face, 5, 5);
  const QRectF in = face.adjusted(5, 5, -5, -5);
  static const int suitOf[4] = {0, 1, 2, 3};
  if (k < 4) {
    drawSuitPip(p, suitOf[k], in, suitColor(k));
  } else if (k == 4) {
    chip(p, face.center(), 9.5);
  } else {
    p.setFont(fitFont(kLatin, "!?", in.size(), QFont::Black, 20));
    p.setPen(lit ? QColor(170, 30, 0) : QColor(30, 80, 200));
    p.drawText(face, Qt::AlignCenter, "!?");
  }
  p.restore();
}

struct LabelWord {
  int number;
  const char* word;
  bool japanese;
};

}  // namespace

QImage makeGlyphSheet() {
  QImage img = newSheet(kGlyphW, kGlyphH);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int row = 0; row < 2; ++row) {
    p.setRenderHint(QPainter::Antialiasing, false);
    digits(p, row);
    p.setRenderHint(QPainter::Antialiasing, true);
    numberLabel(p, row, 1, row == 0 ? "WIN" : "COIN");
    numberLabel(p, row, 2, "GAME");
    numberLabel(p, row, 3, "POT");
  }
  arrowIcon(p, 0, 0, QColor(255, 214, 40));    // IconTurn: down, towards the human
  arrowIcon(p, 1, -90, QColor(255, 214, 40));
  arrowIcon(p, 2, 180, QColor(120, 230, 255));  // IconTurnReverse: up
  arrowIcon(p, 3, 90, QColor(120, 230, 255));
  penaltyStrip(p);

  const LabelWord first[20] = {
      {0, "KNOCK", false},   {1, "GIN", false},      {2, "PASS", false},  {3, "TAKE", false},
      {4, "CLOSE", false},   {5, "MELD", false},     {6, "DRAW", false},  {7, "STAND", false},
      {8, "", false},        {9, "PAGE ONE", false}, {10, "DOUBT", false}, {11, "SWAP ALL", false},
      {12, "STOP", false},   {13, "PLAY", false},    {14, "RUMMY", false}, {15, "ギフト", true},
      {16, "", false},       {17, "", false},        {18, "", false},     {19, "", false},
  };
  for (const auto& l : first)
    for (int s = 0; s < 2; ++s)
      plate(p, QRectF(60 * s, 46 + 15 * l.number, 60, 15), s, QString::fromUtf8(l.word), l.japanese);

  const char* buttons[3] = {"CAPTURE\nTRAIL", "BUILD", "PAIR\nBUILD"};
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) plate(p, QRectF(120 + 60 * s, 46 + 30 * i, 60, 30), s, buttons[i]);

  for (int k = 0; k < 6; ++k)
    for (int s = 0; s < 2; ++s) iconButton(p, k, s);

  const LabelWord second[6] = {
      {10, "CALL", false}, {11, "DROP", false}, {12, "LAST ONE", false},
      {13, "どぼん", true}, {14, "", false},    {15, "切り札変更", true},
  };
  for (const auto& l : second)
    for (int s = 0; s < 2; ++s)
      plate(p, QRectF(120 + 60 * s, 46 + 15 * l.number, 60, 15), s, QString::fromUtf8(l.word), l.japanese);
  return img;
}

// Bid glyphs: the number over the trump (spade, club, diamond, heart, NT);
// the greyed twins 110 pixels lower.
QImage makeBidGlyphSheet() {
  QImage img = newSheet(kBidGrid.sheetW(), kBidGrid.sheetH());
  static const int suitOfColumn[4] = {0, 3, 2, 1};
  for (int grey = 0; grey < 2; ++grey)
    for (int h = 0; h < 5; ++h)
      for (int g = 0; g < kBidGrid.cols; ++g) {
        QImage t(13, 23, QImage::Format_RGB32);
        t.fill(grey ? QColor(150, 156, 150) : QColor(252, 252, 244));
        QPainter p(&t);
        QColor ink = h < 4 ? suitColor(suitOfColumn[h]) : QColor(20, 90, 40);
        if (grey) ink = QColor(205, 208, 205);
        const QString n = QString::number(g + 1);
        pixelText(p, (13 - pixelTextWidth(n) + 1) / 2, 3, n, grey ? QColor(205, 208, 205) : QColor(20, 20, 30));
        if (h < 4) {
          p.setRenderHint(QPainter::Antialiasing);
          drawSuitPip(p, suitOfColumn[h], QRectF(2, 12, 9, 9), ink);
        } else {
          pixelText(p, 1, 13, "N", ink);
          pixelText(p, 7, 13, "T", ink);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(110, 110, 118));
        p.drawRect(0, 0, 12, 22);
        p.end();
        pasteTile(img, t, kBidGrid.at(g, h + 5 * grey));
      }
  return img;
}

}  // namespace gen
