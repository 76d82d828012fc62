// The rectangle copies every drawer is built on, and the texts written onto
// the window: the banners', and those that stand there over later copies.
// These are the only functions that touch the pixels of the sheets.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "engine/host.h"
#include "engine/marks.h"
#include "engine/platform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

struct UnreadSheet {
  QImage* sheet;
  std::function<void(QImage&)> read;
};
std::vector<UnreadSheet> gUnread;

bool Is32(const QImage& img) { return img.depth() == 32; }

// A same-sized copy clipped to both pictures: the part of dr whose source
// pixels lie inside src and whose destination pixels lie inside dst. Returns
// false when nothing is left.
struct Span {
  int dx, dy, sx, sy, w, h;
};

bool ClipSpan(const QImage& dst, const QRect& dr, const QImage& src, const QRect& sr,
              Span& s) {
  int dx = dr.x(), dy = dr.y(), sx = sr.x(), sy = sr.y();
  int w = dr.width(), h = dr.height();
  // Left and top: move both corners in step.
  int cut = std::max({0, -dx, -sx});
  dx += cut, sx += cut, w -= cut;
  cut = std::max({0, -dy, -sy});
  dy += cut, sy += cut, h -= cut;
  w = std::min({w, dst.width() - dx, src.width() - sx});
  h = std::min({h, dst.height() - dy, src.height() - sy});
  if (w <= 0 || h <= 0) return false;
  s = {dx, dy, sx, sy, w, h};
  return true;
}

// One row of the masked copy; the three rows never overlap.
inline __attribute__((always_inline)) void AndOrLoop(uint32_t* __restrict d,
                                                     const uint32_t* __restrict m,
                                                     const uint32_t* __restrict c, int w) {
  for (int i = 0; i < w; ++i) d[i] = (d[i] & m[i]) | c[i];
}

// Kept out of line: inlined into its caller the compiler no longer
// vectorizes it.
__attribute__((noinline)) void AndOrRowChecked(uint32_t* __restrict d,
                                               const uint32_t* __restrict m,
                                               const uint32_t* __restrict c, int w) {
  AndOrLoop(d, m, c, w);
}

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer the three rows are checked whole before the
// loop, which then runs without a check per pixel (the cards are most of
// what the tests draw); a row that fails its check goes through the
// per-pixel loop, which reports the first bad pixel as ever.
__attribute__((noinline, no_sanitize_address)) void AndOrRowUnchecked(
    uint32_t* __restrict d, const uint32_t* __restrict m, const uint32_t* __restrict c, int w) {
  AndOrLoop(d, m, c, w);
}

bool Poisoned(const void* p, size_t bytes) {
  return __asan_region_is_poisoned(const_cast<void*>(p), bytes) != nullptr;
}

void AndOrRow(uint32_t* d, const uint32_t* m, const uint32_t* c, int w) {
  const size_t bytes = size_t(w > 0 ? w : 0) * 4;
  if (Poisoned(d, bytes) || Poisoned(m, bytes) || Poisoned(c, bytes))
    AndOrRowChecked(d, m, c, w);
  else
    AndOrRowUnchecked(d, m, c, w);
}
#else
void AndOrRow(uint32_t* d, const uint32_t* m, const uint32_t* c, int w) {
  AndOrRowChecked(d, m, c, w);
}
#endif

QImage As32(const QImage& img) {
  return Is32(img) ? img : img.convertToFormat(QImage::Format_RGB32);
}

// Rows of a same-sized copy. Two pictures never share their pixels once dst
// is written to (bits() detaches it), so only a copy within one picture can
// overlap; memcpy is what the sanitizers check at full speed, memmove byte
// by byte.
void CopyRows(uchar* d, qsizetype ds, const uchar* p, qsizetype ps, size_t bytes, int rows,
              bool samePicture) {
  if (!samePicture && ds == ps && size_t(ds) == bytes) {
    std::memcpy(d, p, bytes * size_t(rows));
    return;
  }
  for (int row = 0; row < rows; ++row, d += ds, p += ps) {
    if (samePicture)
      std::memmove(d, p, bytes);
    else
      std::memcpy(d, p, bytes);
  }
}

// A stretched copy (the digits, the half portrait) as the painter draws it,
// kept: the same few tiles are stretched again on every redraw, and a
// painter costs far more than the copy. The key holds the sheet's cache key,
// which changes whenever its pixels do.
struct Stretched {
  qint64 sheet;
  int sx, sy, sw, sh, w, h;
  QImage::Format format;
  QImage tile;
};
std::vector<Stretched> gStretched;

const QImage& StretchedTile(const QImage& src, const QRect& sr, const QSize& size,
                            QImage::Format format) {
  const qint64 key = src.cacheKey();
  for (const Stretched& t : gStretched)
    if (t.sheet == key && t.sx == sr.x() && t.sy == sr.y() && t.sw == sr.width() &&
        t.sh == sr.height() && t.w == size.width() && t.h == size.height() &&
        t.format == format)
      return t.tile;
  // A handful of tiles are in use at a time; sheets read again leave theirs
  // behind, so the list starts over rather than grow.
  if (gStretched.size() >= 256) gStretched.clear();
  QImage tile(size, format);
  {
    QPainter p(&tile);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(QPoint(0, 0), size), src, sr);
  }
  gStretched.push_back({key, sr.x(), sr.y(), sr.width(), sr.height(), size.width(),
                        size.height(), format, std::move(tile)});
  return gStretched.back().tile;
}

}  // namespace

void AddUnreadSheet(QImage* sheet, std::function<void(QImage& sheet)> read) {
  gUnread.push_back({sheet, std::move(read)});
}

void UseSheet(const QImage& sheet) {
  for (auto it = gUnread.begin(); it != gUnread.end(); ++it) {
    if (it->sheet != &sheet) continue;
    UnreadSheet found = std::move(*it);
    gUnread.erase(it);
    found.read(*found.sheet);
    return;
  }
}

void ForgetSheet(const QImage* sheet) {
  std::erase_if(gUnread, [sheet](const UnreadSheet& u) { return u.sheet == sheet; });
}

void CopyRectPlain(QImage& dst, const QRect& dr, const QImage& src, const QRect& sr) {
  UseSheet(src);
  if (dr.isEmpty() || sr.isEmpty() || dst.isNull() || src.isNull()) return;
  ++gEngineMarks.Drawings;
  if (dr.size() == sr.size() && Is32(dst) && Is32(src)) {
    Span s;
    if (!ClipSpan(dst, dr, src, sr, s)) return;
    const bool same = &dst == &src;
    const qsizetype ds = dst.bytesPerLine(), ps = src.bytesPerLine();
    uchar* d = dst.bits() + s.dy * ds + 4 * s.dx;
    const uchar* p = src.constBits() + s.sy * ps + 4 * s.sx;
    CopyRows(d, ds, p, ps, size_t(s.w) * 4, s.h, same);
    return;
  }
  // Stretched from wholly inside src to wholly inside dst: the kept tile,
  // copied as it is.
  if (Is32(dst) && Is32(src) && &dst != &src && dst.rect().contains(dr) &&
      src.rect().contains(sr)) {
    const QImage& tile = StretchedTile(src, sr, dr.size(), dst.format());
    const qsizetype ds = dst.bytesPerLine();
    uchar* d = dst.bits() + dr.y() * ds + 4 * dr.x();
    CopyRows(d, ds, tile.constBits(), tile.bytesPerLine(), size_t(dr.width()) * 4,
             dr.height(), false);
    return;
  }
  // Stretched (digits, the half portrait): the painter's default scaling,
  // which is the fast nearest-pixel one.
  QPainter p(&dst);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(dr, src, sr);
}

void CopyRectMasked(QImage& dst, const QRect& dr, const QImage& mask, const QImage& pic,
                    const QRect& sr) {
  UseSheet(mask);
  UseSheet(pic);
  if (dr.isEmpty() || sr.isEmpty() || dst.isNull() || mask.isNull() || pic.isNull())
    return;
  ++gEngineMarks.Drawings;
  if (dr.size() == sr.size() && Is32(dst) && Is32(mask) && Is32(pic)) {
    Span s, sp;
    if (!ClipSpan(dst, dr, mask, sr, s)) return;
    if (!ClipSpan(dst, dr, pic, sr, sp)) return;
    // Both sheets of a pair have the same size; clip to the smaller anyway.
    s.w = std::min(s.w, sp.w);
    s.h = std::min(s.h, sp.h);
    // Row addresses by stride: one detach check per picture, not per row.
    const qsizetype ds = dst.bytesPerLine(), ms = mask.bytesPerLine(), cs = pic.bytesPerLine();
    uchar* d = dst.bits() + s.dy * ds + 4 * s.dx;
    const uchar* m = mask.constBits() + s.sy * ms + 4 * s.sx;
    const uchar* c = pic.constBits() + s.sy * cs + 4 * s.sx;
    for (int row = 0; row < s.h; ++row, d += ds, m += ms, c += cs)
      AndOrRow(reinterpret_cast<uint32_t*>(d), reinterpret_cast<const uint32_t*>(m),
               reinterpret_cast<const uint32_t*>(c), s.w);
    return;
  }
  // Differing sizes or formats: the painter's raster operations do the same.
  if (!Is32(dst)) return;
  QPainter p(&dst);
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(dr, As32(mask), sr);
  p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  p.drawImage(dr, As32(pic), sr);
}

namespace {

bool WindowShown() { return Form1 && Form1->Image1 && !Form1->Image1->isNull(); }

void PaintWindowText(int x, int y, int pointSize, uint32_t rgb, const std::string& utf8) {
  ++gEngineMarks.Drawings;
  QPainter p(Form1->Image1);
  QFont font(QStringLiteral("IPA P Gothic"));
  // Points at 96 dots per inch: the text stands where it should on any screen.
  font.setPixelSize(pointSize * 96 / 72);
  p.setFont(font);
  p.setPen(QColor(QRgb(rgb & 0xFFFFFF)));
  p.setBackgroundMode(Qt::TransparentMode);
  // (x, y) is the top-left corner of the text, so write at its baseline.
  const int ascent = p.fontMetrics().ascent();
  p.drawText(x, y + ascent, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

std::function<void(const WrittenText&)> gTextWatcher;

// Writes a text straight onto what the window shows.
void WriteOnWindow(int x, int y, int pointSize, uint32_t rgb, const std::string& utf8) {
  if (!WindowShown()) return;
  // Written over what the window shows, not over a fresh copy of the table:
  // written twice, its edges blend twice.
  ++gEngineMarks.Signals;
  PaintWindowText(x, y, pointSize, rgb, utf8);
  if (gPlatform) gPlatform->RepaintTable();
}

}  // namespace

void WatchWrittenTexts(std::function<void(const WrittenText&)> watcher) {
  gTextWatcher = std::move(watcher);
}

void WindowText(int x, int y, int pointSize, uint32_t rgb, const std::string& utf8) {
  if (gTextWatcher) gTextWatcher({x, y, pointSize, rgb, utf8, false, Stand::UntilNextStep});
  WriteOnWindow(x, y, pointSize, rgb, utf8);
}

void StandWindowText(int x, int y, int pointSize, uint32_t rgb, const std::string& utf8,
                     Stand until) {
  TForm1& f = *Form1;
  if (until == Stand::UntilInput && AutoPlayOn()) until = Stand::UntilNextStep;
  std::erase_if(f.StandingTexts, [x, y](const StandingText& t) { return t.X == x && t.Y == y; });
  f.StandingTexts.push_back(StandingText{.X = x,
                                         .Y = y,
                                         .Points = pointSize,
                                         .Rgb = rgb,
                                         .Text = utf8,
                                         .Until = until,
                                         .AwaitsItsTable = f.BackBufferDirty == 1});
  if (gTextWatcher) gTextWatcher({x, y, pointSize, rgb, utf8, true, until});
  WriteOnWindow(x, y, pointSize, rgb, utf8);
}

void WriteStandingTexts() {
  if (!WindowShown()) return;
  for (StandingText& t : Form1->StandingTexts) {
    PaintWindowText(t.X, t.Y, t.Points, t.Rgb, t.Text);
    if (t.AwaitsItsTable)
      t.AwaitsItsTable = false;
    else
      t.OverLaterTable = true;
  }
}

void EndStandingTexts(Stand until) {
  TForm1& f = *Form1;
  bool owed = false;
  std::erase_if(f.StandingTexts, [&](const StandingText& t) {
    if (t.Until != until) return false;
    owed = owed || until == Stand::UntilInput || t.OverLaterTable;
    return true;
  });
  if (owed) f.BackBufferDirty = 1;
}

namespace {

// The whole of src over the whole of dst, replacing it.
void CopyWhole(QImage* dst, const QImage* src) {
  if (!dst || !src) return;
  ++gEngineMarks.Drawings;
  QPainter p(dst);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, *src);
}

}  // namespace

void SaveTableSnapshot() { CopyWhole(Form1->TableSnapshot, Form1->TableBackBuffer); }

void RestoreTableSnapshot() { CopyWhole(Form1->TableBackBuffer, Form1->TableSnapshot); }

void ShowTableNow() {
  TForm1& f = *Form1;
  if (!f.Image1 || !f.TableBackBuffer) return;
  CopyWhole(f.Image1, f.TableBackBuffer);
  WriteStandingTexts();
  if (gPlatform) gPlatform->RepaintTable();
}
