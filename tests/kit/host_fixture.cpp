#include "host_fixture.h"

#include <QImage>

#include "app/frame.h"
#include "app/rest.h"
#include "app/startup.h"
#include "engine/engine.h"

namespace {

struct SheetShape {
  QImage* TForm1::*field;
  int w, h;
  QRgb fill;
};

// Table green, white faces over black masks, so a masked card shows white.
constexpr QRgb kTable = 0xff007a3d, kFace = 0xffffffff, kMask = 0xff000000, kOther = 0xff808080;

const SheetShape kSheets[] = {
    {&TForm1::TableBackBuffer, 600, 400, kTable},  {&TForm1::TableBackground, 600, 400, kTable},
    {&TForm1::TableSnapshot, 600, 400, kTable},    {&TForm1::GlyphSheet, 300, 346, kOther},
    {&TForm1::LargeFaceSheet, 505, 825, kFace},    {&TForm1::LargeFaceSheetAlt, 505, 825, kFace},
    {&TForm1::FaceSheet, 365, 529, kFace},         {&TForm1::FaceSheetAlt, 365, 529, kFace},
    {&TForm1::LargeMaskSheet, 505, 825, kMask},    {&TForm1::MaskSheet, 365, 529, kMask},
    {&TForm1::PortraitSheet, 360, 360, kOther},    {&TForm1::IndexSheet, 169, 177, kOther},
    {&TForm1::AboutPicture, 400, 160, kOther},     {&TForm1::BidGlyphSheet, 300, 300, kOther},
    {&TForm1::BackSheet, 365, 529, kOther},
};

}  // namespace

void InstallSyntheticSheets() {
  // Made once; every host gets shallow copies that detach when drawn on.
  static const std::vector<QImage> prototypes = [] {
    std::vector<QImage> v;
    for (const SheetShape& s : kSheets) {
      QImage img(s.w, s.h, QImage::Format_RGB32);
      img.fill(s.fill);
      // The back's animation frames lie side by side, a card's width apart:
      // each a shade of its own, so that a turning back shows.
      if (s.field == &TForm1::BackSheet)
        for (int x = 0; x < s.w; ++x)
          for (int y = 0; y < s.h; ++y) img.setPixel(x, y, kOther + 0x0b0b0b * static_cast<QRgb>(x / 52));
      v.push_back(img);
    }
    return v;
  }();
  for (size_t i = 0; i < std::size(kSheets); ++i) {
    QImage*& field = Form1->*kSheets[i].field;
    delete field;
    field = new QImage(prototypes[i]);
  }
  CopyBackBufferToWindow();
}

HeadlessHost::HeadlessHost(int gameNo, uint32_t seed) {
  gPlatform = &platform;
  CreateForms();
  InitApplicationWith(&InstallSyntheticSheets);
  RandomSeed(seed);
  Select(gameNo);
}

HeadlessHost::~HeadlessHost() {
  DestroyForms();
  gPlatform = nullptr;
}

void HeadlessHost::Select(int gameNo) {
  Form1->GameNo = gameNo;
  Form1->SelectGame();
  Form1->PhaseStep = PhaseFirstStep;
  Form1->Phase = PhaseSetUp;
}

void HeadlessHost::Idle() {
  bool done = false;
  Form1->AppIdle(done);
}

void HeadlessHost::Step() {
  // Time passes as the loop sleeps: to the next step's time; at rest, to the
  // frame the step then due shows, or, with nothing to run until input, by a
  // frame's time, as the player thinks.
  const TForm1& f = *Form1;
  auto reach = [this](int32_t due) {
    if (!TimePassed(platform.now, due)) platform.now = static_cast<uint32_t>(due) + 1;
  };
  switch (CurrentRest()) {
    case Rest::None:
      reach(f.NextTickTime);
      break;
    case Rest::UntilFrame:
      reach(f.NextTickTime);
      reach(f.NextAnimTime);
      break;
    case Rest::UntilInput:
      platform.now += kAnimPeriod;
      break;
  }
  Idle();
}

void HeadlessHost::RunTicks(int n) {
  for (int i = 0; i < n; ++i) Step();
}

bool HeadlessHost::RunUntil(const std::function<bool()>& pred, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

bool HeadlessHost::RunToBanner(int maxSteps) {
  return RunUntil([this] { return f().Phase == PhaseWon || f().Phase == PhaseLost; }, maxSteps);
}

void HeadlessHost::MouseDown(int x, int y) {
  Form1->Image1MouseDown(x, y);
  Idle();
}

void HeadlessHost::MouseMove(int x, int y) {
  Form1->Image1MouseMove(x, y);
  Idle();
}

void HeadlessHost::MouseUp(int x, int y) {
  Form1->Image1MouseUp(x, y);
  Idle();
}

void HeadlessHost::Click(int x, int y) {
  MouseDown(x, y);
  MouseUp(x, y);
}

void HeadlessHost::Drag(int x0, int y0, int x1, int y1) {
  MouseDown(x0, y0);
  for (int i = 1; i <= 4; ++i) MouseMove(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
  MouseUp(x1, y1);
}

void HeadlessHost::Key(char c) {
  Form1->FormKeyPress(c);
  Idle();
}

void HeadlessHost::Start() {
  Form1->Start1Click();
  Idle();
}

void HeadlessHost::Hint() {
  Form1->Hint1Click();
  Idle();
}

namespace {

bool Stands(const std::string& text, Stand until) {
  for (const StandingText& t : Form1->StandingTexts)
    if (t.Text == text && t.Until == until) return true;
  return false;
}

}  // namespace

bool HeadlessHost::StandsUntilInput(const std::string& text) {
  return Stands(text, Stand::UntilInput);
}

bool HeadlessHost::StandsUntilNextStep(const std::string& text) {
  return Stands(text, Stand::UntilNextStep);
}

void HeadlessHost::StartAutoPlay(int level) {
  for (int i = 0; i < 4; ++i) Key(AutoPlayKeys[i]);
  Key(static_cast<char>('0' + level));
}
