// The program's icon as one drawing: the window carries it at every size a
// desktop shows, the About box at 32 pixels, and the Data generator paints
// the desktop's icon files (every size, and the scalable one) from the same
// strokes.
#pragma once

class QImage;
class QPainter;

// The side of the square the icon is drawn in; scale the painter to draw it
// at another size.
constexpr int kZemIconSide = 32;

// Paints the icon into the square (0, 0) to (kZemIconSide, kZemIconSide) of
// the painter's coordinates, over whatever is there.
void PaintZemIcon(QPainter& p);

// The icon drawn at side by side pixels on a transparent square.
QImage ZemIconImage(int side);
