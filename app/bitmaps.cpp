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
