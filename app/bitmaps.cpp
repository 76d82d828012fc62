// The fifteen sheets, read once from the Data folder beside the program.
#include <QImage>
#include <QString>
#include <stdexcept>

#include "app/frame.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace {

void LoadSheet(QImage*& field, const std::string& dir, const char* file) {
  field = new QImage;
  const std::string path = dir + file;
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
  LoadSheet(GlyphSheet, dir, "B00.dat");
  LoadSheet(LargeFaceSheet, dir, "C00.dat");
  LoadSheet(LargeFaceSheetAlt, dir, "C01.dat");
  LoadSheet(FaceSheet, dir, "C02.dat");
  LoadSheet(FaceSheetAlt, dir, "C03.dat");
  LoadSheet(LargeMaskSheet, dir, "CX00.dat");
  LoadSheet(MaskSheet, dir, "CX01.dat");
  LoadSheet(PortraitSheet, dir, "D00.dat");
  LoadSheet(IndexSheet, dir, "E00.dat");
  LoadSheet(AboutPicture, dir, "F00.dat");
  LoadSheet(BidGlyphSheet, dir, "G00.dat");
  LoadSheet(BackSheet, dir, "C04.dat");
  CopyBackBufferToWindow();
}
