#include "kit/synthetic_sheets.h"

#include "engine/host.h"

namespace kit {

QRgb CellColour(uint32_t salt, int col, int row) {
  uint32_t h = salt * 0x9E3779B1u ^ uint32_t(col + 1) * 0x85EBCA77u ^
               uint32_t(row + 1) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  uint32_t rgb = h & 0xFFFFFF;
  // Black and white are the colours of the mask and its corners, so a hash landing on either is
  // replaced.
  if (rgb == 0 || rgb == 0xFFFFFF) rgb = 0x123456;
  return 0xFF000000u | rgb;
}

QImage GridSheet(int width, int height, int pitchX, int pitchY, uint32_t salt,
                 bool corners) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const bool corner = corners && x % pitchX < 2 && y % pitchY < 2;
      line[x] = corner ? 0xFF000000u : CellColour(salt, x / pitchX, y / pitchY);
    }
  }
  return img;
}

QImage MaskSheet(int width, int height, int pitchX, int pitchY) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = x % pitchX < 2 && y % pitchY < 2 ? 0xFFFFFFFFu : 0xFF000000u;
  }
  return img;
}

namespace {

// Region numbers of the glyph sheet's map; each region one colour.
int GlyphRegion(int x, int y) {
  // The tests run in order and each relies on those above having failed: pixel (70, 80) passes the
  // first two and gives 3000 + 34 / 15 * 10 + 70 / 60 = 3021.
  if (y < 26) return 1000 + (y / 13) * 100 + x / 10;  // digits, blank, minus, labels
  if (y < 46) return 2000 + x / 20;                   // 20 x 20 icons
  if (x < 120) return 3000 + (y - 46) / 15 * 10 + x / 60;  // label pictures
  if (y < 136) return 4000 + (y - 46) / 30 * 10 + (x - 120) / 60;  // buttons
  if (y < 196) return 5000 + (y - 136) / 30 * 10 + (x - 120) / 30;  // icon buttons
  return 6000 + (y - 196) / 15 * 10 + (x - 120) / 60;  // second label column
}

}  // namespace

QImage GlyphSheet() {
  QImage img(300, 346, QImage::Format_RGB32);
  for (int y = 0; y < 346; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < 300; ++x) line[x] = CellColour(7, GlyphRegion(x, y), 0);
  }
  return img;
}

ShownCounter ShownWinCounter(const QImage& window) {
  // A place's colour is its glyph's (DrawDigits): digit d of row r is region
  // 1000 + 100r + d, the blank leading place 1000 + 100r + 10.
  auto glyph = [](int row, int column) { return CellColour(7, 1000 + 100 * row + column, 0); };
  ShownCounter shown;
  for (int i = 0; i < 9; ++i) {
    const QRgb c = window.pixel(409 + 45 + 10 * i, 376);
    int row = 0, column = 0;
    // Tries columns 0 to 10 of row 0, then of row 1; row reaches 2 only when no glyph matches.
    while (row < 2 && glyph(row, column) != c)
      if (++column > 10) column = 0, ++row;
    if (row == 2 || (i > 0 && row != shown.row)) return {};
    shown.row = row;
    // A blank leaves the value alone, so seven blanks, a 4 and a 2 read as 42, and nine blanks as
    // 0.
    if (column < 10) shown.value = 10 * shown.value + column;
  }
  return shown;
}

SyntheticSheets::SyntheticSheets() {
  QImage table(600, 400, QImage::Format_RGB32);
  table.fill(TableColour);
  backBuffer = table;
  background = table.copy();
  snapshot = table.copy();
  window = table.copy();
  backBuffer.detach();
  glyph = GlyphSheet();
  // The pitches must equal those of the mask sheets below, or the black corners would not lie
  // under the white ones. Differing salts keep a face distinct from its alternate.
  largeFace = GridSheet(505, 825, 72, 103, 1, true);
  largeFaceAlt = GridSheet(505, 825, 72, 103, 2, true);
  face = GridSheet(365, 529, 52, 66, 3, true);
  faceAlt = GridSheet(365, 529, 52, 66, 4, true);
  back = GridSheet(365, 529, 52, 66, 5, true);
  index = GridSheet(169, 177, 12, 22, 6, false);
  portrait = GridSheet(360, 360, 60, 60, 8, false);
  bidGlyph = GridSheet(300, 200, 30, 20, 9, false);
  about = GridSheet(300, 200, 300, 200, 10, false);
  largeMask = MaskSheet(505, 825, 72, 103);
  mask = MaskSheet(365, 529, 52, 66);
}

// The form receives pointers to this object's members, so they must be cleared before the object
// goes.
void SyntheticSheets::Install(TForm1& f) {
  f.TableBackBuffer = &backBuffer;
  f.TableBackground = &background;
  f.TableSnapshot = &snapshot;
  f.GlyphSheet = &glyph;
  f.LargeFaceSheet = &largeFace;
  f.LargeFaceSheetAlt = &largeFaceAlt;
  f.FaceSheet = &face;
  f.FaceSheetAlt = &faceAlt;
  f.IndexSheet = &index;
  f.BidGlyphSheet = &bidGlyph;
  f.PortraitSheet = &portrait;
  f.AboutPicture = &about;
  f.LargeMaskSheet = &largeMask;
  f.MaskSheet = &mask;
  f.BackSheet = &back;
  f.Image1 = &window;
}

SheetHost::SheetHost() : saved_(Form1) {
  Form1 = new TForm1;
  // Read before Install overwrites Image1, since the destructor has to hand this picture back to
  // the form.
  ownWindow_ = Form1->Image1;
  sheets.Install(*Form1);
}

SheetHost::~SheetHost() {
  // The sheets are ours, not the form's to free.
  TForm1* f = Form1;
  f->TableBackBuffer = f->TableBackground = f->TableSnapshot = f->GlyphSheet = nullptr;
  f->LargeFaceSheet = f->LargeFaceSheetAlt = f->FaceSheet = f->FaceSheetAlt = nullptr;
  f->IndexSheet = f->BidGlyphSheet = f->PortraitSheet = f->AboutPicture = nullptr;
  f->LargeMaskSheet = f->MaskSheet = f->BackSheet = nullptr;
  f->Image1 = ownWindow_;
  delete f;
  Form1 = saved_;
}

QRgb SyntheticSheets::FaceColour(int card) const {
  // A suit fills two rows, seven cards then six: card 33 is suit 2, rank 7, so column 0, row 5.
  // The jokers take the free seventh column, in rows 1 and 3.
  const int col = card < 52 ? card % 13 % 7 : 6;
  const int row = card < 52 ? 2 * (card / 13) + card % 13 / 7 : 2 * card - 103;
  return face.pixel(52 * col + 26, 66 * row + 33);
}

QRgb SyntheticSheets::BackColour(int frame, int design) const {
  return back.pixel(52 * frame + 26, 66 * design + 33);
}

QRgb SyntheticSheets::MarkerAltColour() const { return faceAlt.pixel(52 * 6 + 26, 66 * 7 + 33); }

}  // namespace kit
