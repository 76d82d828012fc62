// Sheets for drawing tests in which every tile (every glyph region) has its
// own colour, so a test reads back which tile landed where. Masks are black
// with a white 2 x 2 corner at each tile's top-left, and the matching faces
// are black there, so a masked copy shows the table through those corners.
#pragma once

#include <QImage>

#include <cstdint>

class TForm1;

namespace kit {

// A colour of its own for cell (col, row) of the sheet named by salt; never
// black or white.
QRgb CellColour(uint32_t salt, int col, int row);

// Every pixel (x, y) gets CellColour(salt, x / pitchX, y / pitchY); with
// corners set, the top-left 2 x 2 pixels of each cell are black.
QImage GridSheet(int width, int height, int pitchX, int pitchY, uint32_t salt,
                 bool corners);
// Black with white top-left 2 x 2 corners in every cell.
QImage MaskSheet(int width, int height, int pitchX, int pitchY);
// The glyph sheet: one colour per digit, blank, minus, label, icon, label
// picture, button and icon button region.
QImage GlyphSheet();

// The right-hand counter of the table's bottom line (nine digit places from
// (409, 370)) as `window` shows it, read by the colours of GlyphSheet(): the
// glyph row its digits are drawn in (0 the selection's wins, 1 the coins)
// and its number. Row -1 where a place shows no digit or blank of the row
// the others show: a sheet that draws every digit alike reads as that.
struct ShownCounter {
  int row = -1;
  int32_t value = 0;
};
ShownCounter ShownWinCounter(const QImage& window);

constexpr QRgb TableColour = 0xFF106030;

// All fifteen sheets at their real sizes, plus the window picture, owned here
// and put into the host's fields by Install.
struct SyntheticSheets {
  QImage backBuffer, background, snapshot, glyph, largeFace, largeFaceAlt, face, faceAlt,
      index, bidGlyph, portrait, about, largeMask, mask, back, window;
  SyntheticSheets();
  void Install(TForm1& f);
  // The colour at the centre of a normal-size tile, to check which tile a
  // drawer put down: a face (jokers 52 and 53 included), a back frame of a
  // design, and the alternate sheet's empty-place marker.
  QRgb FaceColour(int card) const;
  QRgb BackColour(int frame, int design) const;
  QRgb MarkerAltColour() const;
};

// A fresh Form1 holding the synthetic sheets for the life of the object; the
// previous Form1 comes back afterwards.
class SheetHost {
 public:
  SheetHost();
  ~SheetHost();
  SheetHost(const SheetHost&) = delete;
  SheetHost& operator=(const SheetHost&) = delete;
  SyntheticSheets sheets;

 private:
  TForm1* saved_;
  QImage* ownWindow_ = nullptr;
};

}  // namespace kit
