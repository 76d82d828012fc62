// The fifteen sheets, read once from the Data folder beside the program.
#include <QFile>
#include <QImage>
#include <QString>
#include <stdexcept>

#include "app/frame.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace {

uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Uncompressed 24- and 32-bit bitmaps, the kind the Data folder holds, read
// straight into RGB32: the general reader takes several times as long, and
// this is most of the start-up's own work. Anything else is left to it.
bool ReadPlainBitmap(const std::string& path, QImage& out) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  const auto* d = reinterpret_cast<const unsigned char*>(data.constData());
  const qsizetype size = data.size();
  if (size < 54 || d[0] != 'B' || d[1] != 'M') return false;
  const uint32_t offset = Le32(d + 10);
  const uint32_t headerSize = Le32(d + 14);
  const int32_t width = static_cast<int32_t>(Le32(d + 18));
  const int32_t rawHeight = static_cast<int32_t>(Le32(d + 22));
  const int bits = d[28] | (d[29] << 8);
  const uint32_t compression = Le32(d + 30);
  if (headerSize < 40 || compression != 0 || (bits != 24 && bits != 32)) return false;
  if (width <= 0 || width > 16384 || rawHeight == 0 || rawHeight < -16384 || rawHeight > 16384)
    return false;
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  const qsizetype stride = (static_cast<qsizetype>(width) * bits + 31) / 32 * 4;
  if (offset > size || (size - offset) / stride < height) return false;
  QImage image(width, height, QImage::Format_RGB32);
  const int step = bits / 8;
  for (int y = 0; y < height; ++y) {
    // Rows are stored from the bottom up unless the height is negative.
    const unsigned char* src = d + offset + stride * (rawHeight > 0 ? height - 1 - y : y);
    auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, src += step) dst[x] = qRgb(src[2], src[1], src[0]);
  }
  out = std::move(image);
  return true;
}

void LoadSheet(QImage*& field, const std::string& dir, const char* file) {
  field = new QImage;
  const std::string path = dir + file;
  if (ReadPlainBitmap(path, *field)) return;
  if (!field->load(QString::fromStdString(path), "BMP"))
    throw std::runtime_error("Cannot read the picture file " + path);
  if (field->format() != QImage::Format_RGB32) *field = field->convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void TForm1::LoadBitmaps() {
  const std::string dir = gPlatform->ProgramDir() + "Data/";
  // The table picture three times over: back buffer, clean background and the
  // drag snapshot, each its own copy.
  LoadSheet(TableBackBuffer, dir, "A00.dat");
  TableBackground = new QImage(TableBackBuffer->copy());
  TableSnapshot = new QImage(TableBackBuffer->copy());
  const struct {
    QImage* TForm1::*field;
    const char* file;
  } sheets[] = {
      {&TForm1::GlyphSheet, "B00.dat"},     {&TForm1::LargeFaceSheet, "C00.dat"},
      {&TForm1::LargeFaceSheetAlt, "C01.dat"}, {&TForm1::FaceSheet, "C02.dat"},
      {&TForm1::FaceSheetAlt, "C03.dat"},   {&TForm1::LargeMaskSheet, "CX00.dat"},
      {&TForm1::MaskSheet, "CX01.dat"},     {&TForm1::PortraitSheet, "D00.dat"},
      {&TForm1::IndexSheet, "E00.dat"},     {&TForm1::AboutPicture, "F00.dat"},
      {&TForm1::BidGlyphSheet, "G00.dat"},  {&TForm1::BackSheet, "C04.dat"},
  };
  for (const auto& s : sheets) LoadSheet(this->*s.field, dir, s.file);
  CopyBackBufferToWindow();
}
