// The forms and the platform pointer every part of the program reaches.
#include <QImage>

#include "engine/host.h"
#include "engine/marks.h"
#include "engine/platform.h"

TForm1* Form1 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm7* Form7 = nullptr;
TForm2* Form2 = nullptr;
Platform* gPlatform = nullptr;
EngineMarks gEngineMarks;

EngineMarks CurrentEngineMarks() {
  EngineMarks m = gEngineMarks;
  m.Generator = GeneratorState();
  return m;
}

TForm1::TForm1() {
  // Empty until the first copy of the table, which it then shares; the
  // window shows white meanwhile.
  Image1 = new QImage;
  for (HitRect& r : RowRects) r = HitRect{};
}

TForm1::~TForm1() {
  FormDestroy();
  delete Image1;
  Image1 = nullptr;
}
