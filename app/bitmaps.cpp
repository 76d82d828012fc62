// The fifteen sheets, read once from the Data folder beside the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "app/frame.h"
#include "app/data_file.h"
#include "app/startup.h"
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

// The header of a bitmap file: the fields its reading needs as the file
// stores them, and the figures made of them, in 64 bits, where no value a
// header can hold overflows.
struct BitmapHeader {
  int64_t fileSize = 0;
  uint32_t pixelsAt = 0, headerSize = 0, compression = 0, colours = 0;
  int32_t width = 0, height = 0;  // height below 0: rows from the top down
  int planes = 0, bits = 0;

  int64_t Rows() const { return height < 0 ? -int64_t{height} : int64_t{height}; }
  // Bytes of one stored row, padded to four.
  int64_t RowBytes() const { return (int64_t{width} * bits + 31) / 32 * 4; }
  // Plain rows (no run-length packing) take a size known from the header.
  bool PlainRows() const { return compression == 0 || compression == 3; }
  // The rows lie whole within the file.
  bool RowsFit() const {
    if (width < 1 || Rows() < 1) return false;
    const int64_t room = fileSize - int64_t{pixelsAt};
    return room >= 0 && Rows() <= room / RowBytes();
  }
};

// The bit depths and packings a bitmap may have, and the depth each
// packing goes with.
bool KnownPacking(const BitmapHeader& h) {
  switch (h.compression) {
    case 0: return h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 ||
                   h.bits == 24 || h.bits == 32;
    case 1: return h.bits == 8 && h.height > 0;
    case 2: return h.bits == 4 && h.height > 0;
    case 3: return h.bits == 16 || h.bits == 32;
    default: return false;
  }
}

// Reads the header of a bitmap file from its first bytes; "" or what is
// wrong. Every field is checked against the others and against the file's
// size, so that what passes can be read without going past the file.
std::string ParseBitmapHeader(const unsigned char* head, size_t got, int64_t fileSize,
                              BitmapHeader& h) {
  h = {};
  h.fileSize = fileSize;
  if (got < 54 || head[0] != 'B' || head[1] != 'M') return "it is not a bitmap";
  h.pixelsAt = Le32(head + 10);
  h.headerSize = Le32(head + 14);
  h.width = static_cast<int32_t>(Le32(head + 18));
  h.height = static_cast<int32_t>(Le32(head + 22));
  h.planes = head[26] | head[27] << 8;
  h.bits = head[28] | head[29] << 8;
  h.compression = Le32(head + 30);
  h.colours = Le32(head + 46);
  // Headers older than the 40-byte one hold other fields at these places.
  if (h.headerSize < 40 || int64_t{h.headerSize} > fileSize - 14) return "it is not a bitmap";
  if (h.planes != 1 || !KnownPacking(h)) return "its header is damaged";
  // The colour table, for the depths that have one, lies between the
  // header and the pixels.
  int64_t table = 0;
  if (h.bits <= 8) {
    const int64_t most = int64_t{1} << h.bits;
    if (h.colours > most) return "its header is damaged";
    table = 4 * (h.colours == 0 ? most : int64_t{h.colours});
  } else if (h.compression == 3 && h.headerSize == 40) {
    table = 12;  // the three colour masks
  }
  if (int64_t{h.pixelsAt} < 14 + int64_t{h.headerSize} + table) return "its header is damaged";
  return "";
}

// The biggest sheet, 505 by 825 pixels, takes 1.2 MiB as the Data generator
// writes it (24 bits a pixel) and 1.6 MiB at 32 bits, the deepest a bitmap
// of plain rows has. Twice that, to a whole MiB, leaves room for any header
// and colour table: a file that says it is bigger is no sheet and is refused
// by its size alone, and a file that grows while it is read is read no
// further than this, on whatever thread reads it.
constexpr int64_t kMaxPictureFile = int64_t{4} << 20;

// The file's first bytes and its size, for the check of a sheet not read yet.
std::string ReadBitmapHeader(const std::string& path, BitmapHeader& h) {
  std::string why;
  off_t size = 0;
  const int fd = OpenDataFile(path, why, &size);
  if (fd < 0) return why;
  if (size > kMaxPictureFile) {
    close(fd);
    return "it is too big";
  }
  unsigned char head[54] = {};
  const ssize_t got = pread(fd, head, sizeof head, 0);
  if (got < 0) why = std::strerror(errno);
  close(fd);
  if (!why.empty()) return why;
  return ParseBitmapHeader(head, static_cast<size_t>(got), size, h);
}

// What is wrong with a picture whose header passed, as a sheet of w by h
// pixels; "" when its pixels lie whole within the file.
std::string CheckShape(const BitmapHeader& head, int w, int h) {
  if (head.width != w || head.Rows() != h)
    return "it is " + std::to_string(head.width) + " by " + std::to_string(head.Rows()) +
           " pixels, not " + std::to_string(w) + " by " + std::to_string(h);
  if (head.pixelsAt >= head.fileSize || (head.PlainRows() && !head.RowsFit()))
    return "it is cut short";
  return "";
}

const unsigned char* Bytes(const std::string& bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

// A picture file read whole into memory and checked as a sheet of w by h.
// It is read, never mapped: what is checked is what is decoded, and a file
// cut, emptied or rewritten while it is read gives fewer or other bytes,
// which the check names, where a mapped file cut short ends the program at
// the first read past its new end. A file whose size is past the cap is
// refused before anything of it is read.
std::string ReadBitmapFile(const std::string& path, int w, int h, std::string& bytes,
                           BitmapHeader& head) {
  bytes.clear();
  std::string why;
  off_t told = 0;
  const int fd = OpenDataFile(path, why, &told);
  if (fd < 0) return why;
  int error = EFBIG;
  if (told <= kMaxPictureFile) {
    bytes.reserve(static_cast<size_t>(told) + 64 * 1024);
    error = ReadToEnd(fd, static_cast<size_t>(kMaxPictureFile), bytes, [&path] {
      if (gPictureReadHook) gPictureReadHook(path);
    });
  }
  close(fd);
  if (error == EFBIG) why = "it is too big";
  else if (error != 0) why = std::strerror(error);
  const auto size = static_cast<int64_t>(bytes.size());
  if (why.empty()) why = ParseBitmapHeader(Bytes(bytes), bytes.size(), size, head);
  if (why.empty()) why = CheckShape(head, w, h);
  return why;
}

}  // namespace

std::string CheckBitmapFile(const std::string& path, int w, int h) {
  BitmapHeader head;
  const std::string why = ReadBitmapHeader(path, head);
  return why.empty() ? CheckShape(head, w, h) : why;
}

namespace {

// Plain 24- and 32-bit bitmaps, the kind the Data folder holds, go straight
// from the file's bytes into the sheet's format, several times faster than
// the general reader, which takes every other kind. `file` holds what `head`
// was read from and checked against. false: not such a file.
bool DecodePlainBitmap(QImage& sheet, const unsigned char* file, const BitmapHeader& head) {
  const bool plain = head.compression == 0 && (head.bits == 24 || head.bits == 32) &&
                     head.RowsFit() && head.Rows() <= INT32_MAX;
  if (!plain) return false;
  const int rows = static_cast<int>(head.Rows());
  // A picture too big to hold in memory is not read.
  QImage image(head.width, rows, QImage::Format_RGB32);
  if (image.isNull()) return false;
  const int step = head.bits / 8;
  for (int y = 0; y < rows; ++y) {
    const int from = head.height < 0 ? y : rows - 1 - y;
    const unsigned char* p = file + head.pixelsAt + head.RowBytes() * from;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Blue, green, red and one more byte, read as one number: the fourth
    // byte is replaced by the opaque alpha the format wants. The last
    // pixel of a row is read byte by byte: the file may end with it.
    int x = 0;
    for (; x < head.width - 1; ++x, p += step)
      out[x] = qFromLittleEndian<uint32_t>(p) | 0xff000000u;
    out[x] = qRgb(p[2], p[1], p[0]);
  }
  sheet = std::move(image);
  return true;
}

// Every other kind of bitmap, through the toolkit's reader.
std::string DecodeAnyBitmap(QImage& sheet, const std::string& bytes, int w, int h) {
  QImage image;
  if (!image.loadFromData(Bytes(bytes), static_cast<int>(bytes.size()), "BMP") ||
      image.size() != QSize(w, h))
    return "it cannot be decoded";
  sheet = image.format() == QImage::Format_RGB32 ? std::move(image)
                                                  : image.convertToFormat(QImage::Format_RGB32);
  return "";
}

}  // namespace

std::string ReadSheet(QImage& sheet, const std::string& path, int w, int h) {
  std::string bytes;
  BitmapHeader head;
  std::string why = ReadBitmapFile(path, w, h, bytes, head);
  if (why.empty() && !DecodePlainBitmap(sheet, Bytes(bytes), head))
    why = DecodeAnyBitmap(sheet, bytes, w, h);
  return why;
}

namespace {

std::runtime_error Unreadable(const std::string& path, const std::string& why) {
  return std::runtime_error("Cannot read the picture file " + path + ": " + why + ".");
}

// A picture file that has changed since the start is told once: one box,
// however many sheets were read from the spoilt folder. Each goes to the
// error output.
bool gPictureTold = false;

void TellUnreadablePicture(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "Zem: %s\n", Unreadable(path, why).what());
  if (gPictureTold) return;
  gPictureTold = true;
  ShowMessageLines("Cannot read the picture file", path, why + ".", "");
}

}  // namespace

// Every file is checked now, so that a missing or damaged one stops the start
// before the window shows. Only the table is decoded now: it is all the first
// paint shows. The other sheets are read when first drawn from, and a game
// never needs most of them.
StartSheets ReadStartSheets(const std::string& programDir) {
  StartSheets read;
  read.dir = programDir + "Data/";
  for (size_t i = 0; i < std::size(kSheets); ++i) {
    const SheetFile& s = kSheets[i];
    const std::string path = read.dir + s.file;
    std::string why;
    if (s.field == &TForm1::TableBackBuffer) {
      // Only the quick reader here: the general one wants the application
      // object, which may not stand yet. A table it cannot take is kept as
      // read, and decoded as the table is installed.
      BitmapHeader head;
      why = ReadBitmapFile(path, s.w, s.h, read.tableFile, head);
      if (why.empty() && DecodePlainBitmap(read.table, Bytes(read.tableFile), head))
        read.tableFile.clear();
    } else {
      why = CheckBitmapFile(path, s.w, s.h);
    }
    if (!why.empty()) {
      read.failedAt = i;
      read.failure = Unreadable(path, why).what();
      break;
    }
  }
  return read;
}

void InstallStartSheets(StartSheets&& read) {
  TForm1& f = *Form1;
  gPictureTold = false;
  for (size_t i = 0; i < std::size(kSheets); ++i) {
    const SheetFile& s = kSheets[i];
    QImage*& field = f.*s.field;
    field = new QImage;
    if (i == read.failedAt) throw std::runtime_error(read.failure);
    const std::string path = read.dir + s.file;
    if (s.field == &TForm1::TableBackBuffer) {
      *field = std::move(read.table);
      if (field->isNull())
        if (const std::string why = DecodeAnyBitmap(*field, read.tableFile, s.w, s.h); !why.empty())
          throw Unreadable(path, why);
      // The clean background and the drag snapshot share the one picture
      // until either is drawn on.
      f.TableBackground = new QImage(*f.TableBackBuffer);
      f.TableSnapshot = new QImage(*f.TableBackBuffer);
      continue;
    }
    AddUnreadSheet(field, [path, w = s.w, h = s.h](QImage& sheet) {
      // Checked again as at the start: the file may have changed since, or
      // change while it is read.
      const std::string why = ReadSheet(sheet, path, w, h);
      if (why.empty()) return;
      // The game goes on, as it would had the sheet been read at the start:
      // a blank sheet of its size, and word of it.
      sheet = QImage(w, h, QImage::Format_RGB32);
      sheet.fill(Qt::white);
      TellUnreadablePicture(path, why);
    });
  }
  CopyBackBufferToWindow();
}

void TForm1::LoadBitmaps() { InstallStartSheets(ReadStartSheets(gPlatform->ProgramDir())); }
