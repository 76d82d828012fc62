// Shared drawing helpers of the Data generator: card silhouettes, tile
// composition, pixel fonts, emoji and text, and the sheet writers.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

namespace gen {

// A card outline with rounded corners. Row insets are mirrored on every
// corner so the left and right (and top and bottom) border lines of a tile
// are identical: a tile drawn beside another agrees on the shared line.
struct Silhouette {
  int w = 0, h = 0;
  std::vector<int> inset;  // corner rows from the top: first inside x
  bool inside(int x, int y) const;
  bool onEdge(int x, int y) const;  // inside, with a neighbour outside
};

const Silhouette& normalCard();  // 53 x 67
const Silhouette& largeCard();   // 73 x 104

// Blacks out everything outside the silhouette and draws the one-pixel
// outline in `line`, so every tile of a sheet shares the same border.
void finishCardTile(QImage& tile, const Silhouette& s, QColor line);
// The frame of a selected (raised) card, faces and backs alike.
void drawSelectedFrame(QImage& tile, const Silhouette& s);
// White outside, black inside.
QImage maskTile(const Silhouette& s);

// A sheet of tiles at a pitch one pixel smaller than the tile.
struct Grid {
  int tileW, tileH, pitchX, pitchY, cols, rows;
  int sheetW() const { return pitchX * (cols - 1) + tileW; }
  int sheetH() const { return pitchY * (rows - 1) + tileH; }
  QPoint at(int c, int r) const { return {pitchX * c, pitchY * r}; }
};
constexpr Grid kFaceGrid{53, 67, 52, 66, 7, 8};
constexpr Grid kLargeGrid{73, 104, 72, 103, 7, 8};
constexpr Grid kIndexGrid{13, 23, 12, 22, 14, 8};
constexpr Grid kBidGrid{13, 23, 12, 22, 20, 10};

QImage newSheet(int w, int h, QColor fill = Qt::black);
void pasteTile(QImage& sheet, const QImage& tile, QPoint at);

// Suits in sheet order: 0 spade, 1 heart, 2 diamond, 3 club.
bool suitIsRed(int suit);
QColor suitColor(int suit);
// A vector pip of the suit centred in r.
void drawSuitPip(QPainter& p, int suit, const QRectF& r, QColor fill);
QString rankText(int k);  // k 0 two .. 8 ten, 9 J, 10 Q, 11 K, 12 A

// Hand-drawn pixel fonts: crisp at their own size, whatever fonts exist.
// Draws text with its top-left at (x, y), each lit pixel a `scale` square.
// Returns the width in pixels.
int pixelText(QPainter& p, int x, int y, const QString& text, QColor c, int scale = 1,
              bool big = false);
int pixelTextWidth(const QString& text, int scale = 1, bool big = false);

// Text in a named family, fitted into a rectangle (shrunk until it fits).
QFont fitFont(const QString& family, const QString& text, QSizeF box, int weight,
              double maxPx, double stretch = 100);
void drawFitted(QPainter& p, const QRectF& r, const QString& text, QColor c,
                int weight = QFont::Bold, double maxPx = 40, int flags = Qt::AlignCenter,
                const QString& family = "DejaVu Sans");
// One colour emoji centred in r, scaled to fit; false if the font is missing.
bool drawEmoji(QPainter& p, const QRectF& r, const QString& emoji, double opacity = 1.0);
bool haveFamily(const QString& family);

// Deterministic noise for textures.
uint32_t hash32(uint32_t x);
double noise01(int x, int y, uint32_t seed);

// Writes a BMP (32-bit), failing loudly.
void writeBmp(const QImage& img, const QString& path);

// Sheet makers. The face makers fill the sheets of both sets and sizes.
struct FaceSheets {
  QImage c00, c01, c02, c03, cx00, cx01, e00;
};
FaceSheets makeFaceSheets(QString* notice);
QImage makeBackSheet();
QImage backTile(int design, int frame);  // 53 x 67, finished
QImage makePortraitSheet();
QImage makeGlyphSheet();
QImage makeBidGlyphSheet();
QImage makeTable();
QImage makeAbout(const FaceSheets& faces, const QImage& portraits);

// Sounds: 16-bit PCM mono at 22050 Hz.
constexpr int kRate = 22050;
std::vector<int16_t> makeSound(int n);
void writeWav(const std::vector<int16_t>& s, const QString& path);

// The program's icon for the desktop, in an icon theme's folder THEME:
// SIDExSIDE/apps/NAME.png for each side, and scalable/apps/NAME.svg.
void writeIcons(const QString& theme, const QString& name, const std::vector<int>& sides);

}  // namespace gen
