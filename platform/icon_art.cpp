#include "platform/icon_art.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

void PaintZemIcon(QPainter& p) {
  // A card back with a white border, tilted over a second card. The half
  // pixels put the one-pixel lines on whole pixels at the window's size.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(3.5, 2.5, 18, 26), 2, 2);
  p.setBrush(QColor(0, 0, 160));
  p.drawRoundedRect(QRectF(10.5, 4.5, 18, 26), 2, 2);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(12.5, 6.5, 14, 22), 1, 1);
  QPainterPath heart;
  heart.moveTo(19.5, 22);
  heart.cubicTo(12, 16, 15, 10, 19.5, 14);
  heart.cubicTo(24, 10, 27, 16, 19.5, 22);
  p.fillPath(heart, QColor(220, 0, 0));
  p.restore();
}

QImage ZemIconImage(int side) {
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.scale(double(side) / kZemIconSide, double(side) / kZemIconSide);
  PaintZemIcon(p);
  return img;
}
