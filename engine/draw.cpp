// Cards, numbers, portraits, icons and buttons, cut out of the sheets by
// their grids and copied into the back buffer.
#include <QImage>
#include <QRect>

#include "engine/engine.h"
#include "engine/host.h"
#include "engine/marks.h"

namespace {

constexpr int CardW = 53, CardH = 67, CardPitchX = 52, CardPitchY = 66;
constexpr int LargeW = 73, LargeH = 104, LargePitchX = 72, LargePitchY = 103;
constexpr int IndexW = 13, IndexH = 23, IndexPitchX = 12, IndexPitchY = 22;

// (left, top, right, bottom), right and bottom exclusive.
QRect Box(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

// Column and row of a code in the face grids of both sizes.
void FaceCell(int32_t card, int& col, int& row) {
  if (card < 52) {
    const int suit = card / 13, rank = card % 13;
    col = rank % 7;
    row = 2 * suit + rank / 7;
  } else {
    col = 6;
    row = 2 * card - 103;
  }
}

void Plain(QImage* sheet, const QRect& dr, const QRect& sr) {
  if (!Form1->TableBackBuffer || !sheet) return;
  CopyRectPlain(*Form1->TableBackBuffer, dr, *sheet, sr);
}

void Masked(QImage* mask, QImage* pic, const QRect& dr, const QRect& sr) {
  if (!Form1->TableBackBuffer || !mask || !pic) return;
  CopyRectMasked(*Form1->TableBackBuffer, dr, *mask, *pic, sr);
}

void DrawLarge(int32_t card, int x, int y, int alt) {
  int col, row;
  FaceCell(card, col, row);
  const QRect sr(LargePitchX * col, LargePitchY * row, LargeW, LargeH);
  Masked(Form1->LargeMaskSheet, alt ? Form1->LargeFaceSheetAlt : Form1->LargeFaceSheet,
         QRect(x, y, LargeW, LargeH), sr);
}

void DrawIndex(int32_t card, int x, int y, int alt) {
  int col, row;
  if (card < 52) {
    col = card % 13;
    row = card / 13;
  } else {
    col = 13;
    row = card - 52;
  }
  if (alt) row += 4;
  Plain(Form1->IndexSheet, QRect(x, y, IndexW, IndexH),
        QRect(IndexPitchX * col, IndexPitchY * row, IndexW, IndexH));
}

// The hint picture: a half-size portrait that blinks and bobs with the card.
void DrawHintPicture(int x, int y, int f) {
  DrawPortraitHalf(1, (Form1->AnimFrame / 2) % 2, x + 10, y + 20 - 3 * f);
}

// The top of a normal card at rest (0), raised (1) or hint-marked (2).
int CardTop(int y, int lift, int f) {
  if (lift == 1) return y - 5 - 5 * f;
  if (lift == 2) return y - 3 - 3 * f;
  return y;
}

void DrawNormal(int32_t card, int x, int y, int mark, int alt) {
  const int f = Form1->AnimFrame % 4;
  if (card < 54 || (card == MarkerCode && alt)) {
    int col, row;
    FaceCell(card, col, row);
    const int lift = (alt && card < 54) ? 1 : (mark == 1 && card != MarkerCode) ? 2 : 0;
    // A raised or hint-marked card bobs with the frame.
    if (lift != 0) ++gEngineMarks.FrameDrawings;
    Masked(Form1->MaskSheet, alt ? Form1->FaceSheetAlt : Form1->FaceSheet,
           QRect(x, CardTop(y, lift, f), CardW, CardH),
           QRect(CardPitchX * col, CardPitchY * row, CardW, CardH));
    if (!alt && mark == 1) DrawHintPicture(x, y, f);
  } else if (card == BackCode) {
    const int col = alt ? 5 : Form1->AnimFrame;
    const int lift = alt ? 1 : mark == 1 ? 2 : 0;
    // At rest it shows the frame's picture of the back; raised, it bobs.
    ++gEngineMarks.FrameDrawings;
    Masked(Form1->MaskSheet, Form1->BackSheet, QRect(x, CardTop(y, lift, f), CardW, CardH),
           QRect(CardPitchX * col, CardPitchY * Form1->CardBackDesign, CardW, CardH));
    if (mark == 1) DrawHintPicture(x, y, f);
  } else if (card == MarkerCode) {
    Masked(Form1->MaskSheet, Form1->BackSheet, QRect(x, y, CardW, CardH),
           QRect(CardPitchX * 6, CardPitchY * Form1->CardBackDesign, CardW, CardH));
  }
  // 56 and above: no card.
}

// Nine (or two) digit positions with blank leading digits; the glyphs are
// 10 pixels apart and 13 wide, so each covers the right edge of the one before.
void DrawDigits(int32_t value, int x, int y, int row, int label, int positions,
                bool minus) {
  const int r = row == 1 ? 13 : 0;
  if (label >= 1 && label <= 3)
    Plain(Form1->GlyphSheet, QRect(x, y, 40, 13), Box(80 + 40 * label, r, 120 + 40 * label, r + 13));
  const bool negative = value < 0;
  // The magnitude, safe for the most negative value too.
  uint32_t m = negative ? 0u - uint32_t(value) : uint32_t(value);
  int digits[9];
  for (int i = positions - 1; i >= 0; --i) {
    digits[i] = int(m % 10);
    m /= 10;
  }
  int first = positions - 1;
  for (int i = 0; i < positions - 1; ++i)
    if (digits[i] != 0) {
      first = i;
      break;
    }
  for (int i = 0; i < positions; ++i) {
    const int gx = i < first ? 100 : 10 * digits[i];
    Plain(Form1->GlyphSheet, QRect(x + 40 + 10 * i, y, 13, 13), Box(gx, r, gx + 10, r + 13));
  }
  if (minus && negative)
    Plain(Form1->GlyphSheet, QRect(x + 30 + 10 * first, y, 13, 13), Box(110, r, 120, r + 13));
}

}  // namespace

void DrawCard(int32_t card, int x, int y, int mark, int size, int alt) {
  if (size == 1) {
    if (card >= 0 && card <= MarkerCode) DrawLarge(card, x, y, alt);
  } else if (size == 2) {
    if (card >= 0 && card <= MarkerCode) DrawIndex(card, x, y, alt);
  } else if (card >= 0) {
    DrawNormal(card, x, y, mark, alt);
  }
  Form1->BackBufferDirty = 1;
}

void DrawNumber9(int32_t value, int x, int y, int row, int label) {
  DrawDigits(value, x, y, row, label, 9, true);
  Form1->BackBufferDirty = 1;
}

void DrawNumber2(int32_t value, int x, int y, int row, int label) {
  DrawDigits(value < 0 ? 0 : value > 99 ? 99 : value, x, y, row, label, 2, false);
  Form1->BackBufferDirty = 1;
}

void DrawPortrait(int column, int row, int x, int y) {
  Plain(Form1->PortraitSheet, QRect(x, y, 60, 60), QRect(60 * column, 60 * row, 60, 60));
  Form1->BackBufferDirty = 1;
}

void DrawPortraitHalf(int column, int row, int x, int y) {
  Plain(Form1->PortraitSheet, QRect(x, y, 30, 30), QRect(60 * column, 60 * row, 60, 60));
  Form1->BackBufferDirty = 1;
}

void DrawIcon20(int icon, int x, int y) {
  Plain(Form1->GlyphSheet, QRect(x, y, 20, 20), Box(20 * icon, 26, 20 * icon + 20, 46));
  Form1->BackBufferDirty = 1;
}

void DrawButton(int picture, int state, int x, int y) {
  if (picture < 20)
    Plain(Form1->GlyphSheet, QRect(x, y, 60, 15),
          Box(60 * state, 46 + 15 * picture, 60 * state + 60, 61 + 15 * picture));
  else
    Plain(Form1->GlyphSheet, QRect(x, y, 60, 30),
          Box(120 + 60 * state, 46 + 30 * (picture - 20), 180 + 60 * state,
              76 + 30 * (picture - 20)));
  Form1->BackBufferDirty = 1;
}

void DrawIconButton(int icon, int state, int x, int y) {
  Plain(Form1->GlyphSheet, QRect(x, y, 30, 30),
        Box(120 + 30 * icon, 136 + 30 * state, 150 + 30 * icon, 166 + 30 * state));
  Form1->BackBufferDirty = 1;
}


void DrawRankCorner(int value, int x, int y) {
  if (value < 1 || value > 13) return;
  TForm1& f = *Form1;
  if (!f.TableBackBuffer || !f.LargeMaskSheet || !f.LargeFaceSheet) return;
  const int r = value == 1 ? RankAce : RankTwo + value - 2;
  CopyRectMasked(*f.TableBackBuffer, QRect(x, y, 14, 17), *f.LargeMaskSheet, *f.LargeFaceSheet,
                 QRect(72 * (r % 7), 103 * (r / 7), 14, 17));
  f.BackBufferDirty = 1;
}
