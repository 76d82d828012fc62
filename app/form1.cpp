// The main form's loop and input: the tick, game selection, mouse, menus,
// keys and the openers of the dialogs.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "app/frame.h"
#include "app/rest.h"
#include "app/startup.h"
#include "app/tiles.h"
#include "app/titles.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "app/games.h"

namespace {

// Milliseconds until tick count `due` is passed: one after it; 0 if it is.
int32_t UntilPassed(uint32_t now, int32_t due) {
  return std::max(0, static_cast<int32_t>(static_cast<uint32_t>(due) - now + 1u));
}

// Whether a standing text may lie in one of the rectangles: a text is taken
// to reach from its corner to the table's right edge, two of its pixel
// heights down, more than any line of it does.
bool NearStandingText(const std::vector<TableRect>& rects) {
  for (const StandingText& t : Form1->StandingTexts) {
    const int x = t.X - 2, y = t.Y - 2, bottom = t.Y + 2 * (t.Points * 96 / 72) + 2;
    for (const TableRect& r : rects)
      if (r.X + r.W > x && r.Y + r.H > y && r.Y < bottom) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<TableRect>> CopyBackBufferToWindow(const std::vector<TableRect>* within,
                                                             bool exactly, int frame) {
  TForm1& f = *Form1;
  if (f.TableBackBuffer && f.Image1) {
    const QImage& src = *f.TableBackBuffer;
    QImage& dst = *f.Image1;
    if (dst.isNull()) {
      // The first copy shares the picture; whichever of the two is drawn on
      // first takes a copy of its own then.
      dst = src;
    } else if (dst.constBits() == src.constBits()) {
      // Still the one picture: nothing to copy.
    } else if (src.size() == dst.size() && src.format() == dst.format() &&
               src.bytesPerLine() == dst.bytesPerLine()) {
      // Only what differs is copied and shown again: the same picture is
      // not sent to the screen twice. A standing text differs from the
      // table under it, so its place comes fresh from the table every time
      // and it is written once over it.
      std::vector<TableRect> changed;
      if (within && !NearStandingText(*within)) {
        // The standing texts lie apart from all that may have changed:
        // they stand on the window as they were.
        if (exactly) {
          changed = *within;
        } else {
          for (const TableRect& area : *within) {
            const std::vector<TableRect> part = ChangedRects(dst, src, area);
            changed.insert(changed.end(), part.begin(), part.end());
          }
        }
        CopyRects(dst, src, changed);
        if (changed.empty() || (frame >= 0 && exactly && gPlatform->ShowTableFrame(frame, changed)))
          return changed;
        gPlatform->RepaintTableRects(changed);
        if (frame >= 0) gPlatform->KeepTableFrame(frame, changed);
        return changed;
      }
      changed = ChangedRects(dst, src);
      CopyRects(dst, src, changed);
      WriteStandingTexts();
      if (!changed.empty()) gPlatform->RepaintTableRects(changed);
      return std::nullopt;
    } else {
      QPainter p(&dst);
      p.drawImage(0, 0, src);
    }
  }
  WriteStandingTexts();
  gPlatform->RepaintTable();
  return std::nullopt;
}

bool NothingToStep() {
  const TForm1& f = *Form1;
  if (f.GameNo < 1 || f.GameNo > GameCount) return false;  // the tick selects game 1
  if (!GameHasIdle(f.GameNo)) return true;
  return f.Phase == PhaseWaitStart && !AutoPlayOn();
}

int32_t MillisecondsUntilNextWake() {
  const TForm1& f = *Form1;
  if (NothingToStep()) return -1;
  if (AutoPlayOn() && f.AutoPlayLevel != 2) return 0;
  const uint32_t now = gPlatform->TickCount();
  switch (CurrentRest()) {
    case Rest::UntilInput:
      return -1;
    case Rest::UntilFrame:
      // The frame shows in the step: one wake for both.
      return std::max(UntilPassed(now, f.NextAnimTime), UntilPassed(now, f.NextTickTime));
    case Rest::None:
      break;
  }
  return std::min(UntilPassed(now, f.NextTickTime), UntilPassed(now, f.NextAnimTime));
}

void TForm1::AppIdle(bool& done) {
  if (!QuitRequested && ModalBusy == 0) Tick();
  // Closing the window on QuitRequested is the platform's, right after this.
  done = false;
}

void TForm1::Tick() {
  if (TimePassed(gPlatform->TickCount(), NextAnimTime)) {
    NextAnimTime = static_cast<int32_t>(gPlatform->TickCount() + kAnimPeriod);
    if (++AnimFrame > 4) AnimFrame = 0;
  }
  // A step due while the table is at rest would change nothing: it does not
  // run (nor, then, does the next step's time move).
  const bool due = TimePassed(gPlatform->TickCount(), NextTickTime);
  const bool step = due && !ShowKeptFrame() && CurrentRest() == Rest::None;
  const int32_t coins = Coin;
  if (step) {
    NoteStepStart();
    EndStandingTexts(Stand::UntilNextStep);
    SetTickDelay(5);
    if (GameNo >= 1 && GameNo <= GameCount) {
      CallGameIdle(GameNo);
    } else {
      GameNo = 1;
      SelectGame();
    }
  }
  const bool copy = BackBufferDirty == 1;
  if (copy) {
    CopyBackBufferToWindow();
    BackBufferDirty = 0;
  }
  if (step) NoteStepEnd(copy);
  // A finished game's result is kept at once, not only at close: a kill or
  // a power cut later loses no coin. A win is kept from the step that counts
  // it, which may come a step before its banner.
  if (TakeBannerShown() || Coin != coins) SaveAfterBanner();
}

void TForm1::SelectGame() {
  gPlatform->SetCaption(GameTitles(GameNo));
  SelectionDeals = 0;
  SelectionWins = 0;
  Turn = 0;
  RivalFace = RandomRange(0, 5);
  // Four distinct faces for the four seats, each drawn again until it differs
  // from those before it.
  for (int seat = 0; seat < 4; ++seat) {
    bool taken;
    do {
      OpponentFaces[seat] = RandomRange(0, 5);
      taken = std::find(OpponentFaces, OpponentFaces + seat, OpponentFaces[seat]) !=
              OpponentFaces + seat;
    } while (taken);
  }
}

void TForm1::Image1MouseDown(int x, int y) {
  EndStandingTexts(Stand::UntilInput);
  if (PointInRect(x, y, 0, 0, 600, 400) && Phase == PhaseWaitStart) {
    SetTickDelay(1);
    PhaseStep = StartRequested;
    Phase = PhaseSetUp;
  }
  HintButtonDispatch(x, y);
  CallGameMouseDown(GameNo, x, y);
}

void TForm1::Image1MouseMove(int x, int y) {
  if (GameNo >= 7 && GameNo <= 29) CallGameMouseMove(GameNo, x, y);
}

void TForm1::Image1MouseUp(int x, int y) {
  if (GameNo >= 7 && GameNo <= 29) CallGameMouseUp(GameNo, x, y);
}

void TForm1::HintButtonDispatch(int x, int y) {
  if (Phase == PhasePlay && GameNo <= 29) CallGameHintButton(GameNo, x, y);
}

void TForm1::HintMenuDispatch() {
  if (Phase == PhasePlay && GameNo <= 29) CallGameMenuHint(GameNo);
}

void TForm1::Start1Click() {
  EndStandingTexts(Stand::UntilInput);
  PhaseStep = Phase == PhaseWaitStart ? StartRequested : 0;
  Phase = PhaseSetUp;
}

void TForm1::Hint1Click() {
  EndStandingTexts(Stand::UntilInput);
  HintMenuDispatch();
}

void TForm1::Quit2Click() { QuitRequested = true; }

void TForm1::AppActivate() { AppActive = 1; }

void TForm1::AppDeactivate() { AppActive = 0; }

void TForm1::FormKeyPress(char key) {
  EndStandingTexts(Stand::UntilInput);
  if (AutoPlayStep < 4 && key == AutoPlayKeys[AutoPlayStep]) {
    ++AutoPlayStep;
    return;
  }
  if (AutoPlayStep == 4 && key >= '0' && key <= '2') {
    AutoPlayStep = 5;
    AutoPlayLevel = key - '0';
    for (int i = 0; i <= AutoPlayLevel; ++i) gPlatform->Beep();
    return;
  }
  AutoPlayStep = 0;
  AutoPlayLevel = 0;
}

void TForm1::Preferences1Click() {
  EndStandingTexts(Stand::UntilInput);
  const int32_t before = GameNo;
  Form7->CheckBox1 = SoundOut != 0;
  Form7->Rate = GameNo - 1;
  Form7->Card = CardBackDesign;
  ShowModal(&Platform::ShowPreferences);
  if (GameNo != before) {
    SelectGame();
    PhaseStep = 0;
    Phase = PhaseSetUp;
  }
}

void TForm1::AboutPyramid1Click() {
  EndStandingTexts(Stand::UntilInput);
  Form3->TimerEnabled = true;
  ShowModal(&Platform::ShowAbout);
  Form3->TimerEnabled = false;
}
