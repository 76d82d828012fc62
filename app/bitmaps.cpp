// The fifteen sheets, read once from the Data folder beside the program.
#include <QImage>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/frame.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace {

struct SheetFile {
  QImage* TForm1::*field;
  const char* file;
  int w, h;  // the size the drawers' layout of the sheet needs
};

// In the order they are loaded; the table picture fills three fields.
constexpr SheetFile kSheets[] = {
    {&TForm1::TableBackBuffer, "A00.dat", 600, 400},   {&TForm1::GlyphSheet, "B00.dat", 300, 346},
    {&TForm1::LargeFaceSheet, "C00.dat", 505, 825},    {&TForm1::LargeFaceSheetAlt, "C01.dat", 505, 825},
    {&TForm1::FaceSheet, "C02.dat", 365, 529},         {&TForm1::FaceSheetAlt, "C03.dat", 365, 529},
    {&TForm1::LargeMaskSheet, "CX00.dat", 505, 825},   {&TForm1::MaskSheet, "CX01.dat", 365, 529},
    {&TForm1::PortraitSheet, "D00.dat", 360, 360},     {&TForm1::IndexSheet, "E00.dat", 169, 177},
    {&TForm1::AboutPicture, "F00.dat", 400, 160},      {&TForm1::BidGlyphSheet, "G00.dat", 241, 221},
    {&TForm1::BackSheet, "C04.dat", 365, 529},
};

uint32_t Le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// What is wrong with a bitmap file before its pixels are read: not a
// bitmap, another size than its sheet's layout, or shorter than its header
// says. "" when it looks whole.
std::string CheckBitmapFile(const std::string& path, int w, int h) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::strerror(errno);
  unsigned char head[54] = {};
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  if (got < sizeof head || head[0] != 'B' || head[1] != 'M' || Le32(head + 14) < 40)
    return "it is not a bitmap";
  const int32_t width = static_cast<int32_t>(Le32(head + 18));
  const int32_t height = static_cast<int32_t>(Le32(head + 22));
  const int bits = head[28] | head[29] << 8;
  const uint32_t compression = Le32(head + 30);
  if (width != w || (height != h && height != -h))
    return "it is " + std::to_string(width) + " by " + std::to_string(height < 0 ? -height : height) +
           " pixels, not " + std::to_string(w) + " by " + std::to_string(h);
  // Plain rows (no run-length packing) have a size known from the header.
  if (compression == 0 || compression == 3) {
    const int64_t row = (int64_t{w} * bits + 31) / 32 * 4;
    if (size < int64_t{Le32(head + 10)} + row * h) return "it is cut short";
  }
  return "";
}

// Decodes a checked file into `sheet`; "" or what went wrong.
std::string ReadSheet(QImage& sheet, const std::string& path) {
  if (!sheet.load(QString::fromStdString(path), "BMP")) return "it cannot be decoded";
  if (sheet.format() != QImage::Format_RGB32) sheet = sheet.convertToFormat(QImage::Format_RGB32);
  return "";
}

std::runtime_error Unreadable(const std::string& path, const std::string& why) {
  return std::runtime_error("Cannot read the picture file " + path + ": " + why + ".");
}

}  // namespace

void TForm1::LoadBitmaps() {
  const std::string dir = gPlatform->ProgramDir() + "Data/";
  // Every file is checked now, so that a missing or damaged one stops the
  // start before the window shows. Only the table is decoded now: it is all
  // the first paint shows. The other sheets are read when first drawn from,
  // and a game never needs most of them.
  for (const SheetFile& s : kSheets) {
    QImage*& field = this->*s.field;
    field = new QImage;
    const std::string path = dir + s.file;
    if (const std::string why = CheckBitmapFile(path, s.w, s.h); !why.empty())
      throw Unreadable(path, why);
    if (s.field == &TForm1::TableBackBuffer) {
      if (const std::string why = ReadSheet(*field, path); !why.empty()) throw Unreadable(path, why);
      // The clean background and the drag snapshot share the one picture
      // until either is drawn on.
      TableBackground = new QImage(*TableBackBuffer);
      TableSnapshot = new QImage(*TableBackBuffer);
      continue;
    }
    AddUnreadSheet(field, [path, w = s.w, h = s.h](QImage& sheet) {
      const std::string why = ReadSheet(sheet, path);
      if (why.empty()) return;
      // Changed since the start: a blank sheet of its size, and word of it.
      sheet = QImage(w, h, QImage::Format_RGB32);
      sheet.fill(Qt::white);
      ShowMessageLines("Cannot read the picture file", path, why + ".", "");
    });
  }
  CopyBackBufferToWindow();
}
