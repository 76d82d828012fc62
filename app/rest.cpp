#include "app/rest.h"

#include <QHash>
#include <QImage>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/host.h"

namespace {

// The program as a step may read or change it, as bytes: the host whole but
// its clock and the owed copy (whether a copy is owed is the drawing's, and
// a step at rest may draw), the standing texts by content, the generator's
// state and the signals. Whole, not field by field, so that a field added
// to the host counts from the start.
struct Moment {
  std::vector<unsigned char> bytes;
  uint64_t drawings = 0, frameDrawings = 0;
};

struct Span {
  size_t at, size;
};

// Sorted by place in the host.
constexpr Span kClock[] = {
    {offsetof(TForm1, NextTickTime), sizeof(TForm1::NextTickTime)},
    {offsetof(TForm1, BackBufferDirty), sizeof(TForm1::BackBufferDirty)},
    {offsetof(TForm1, AnimFrame), sizeof(TForm1::AnimFrame)},
    {offsetof(TForm1, NextAnimTime), sizeof(TForm1::NextAnimTime)},
    {offsetof(TForm1, StandingTexts), sizeof(TForm1::StandingTexts)},
};

template <typename T>
void Append(std::vector<unsigned char>& out, const T& v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

void Take(Moment& m) {
  const TForm1& f = *Form1;
  std::vector<unsigned char>& out = m.bytes;
  out.resize(sizeof(TForm1));
  std::memcpy(out.data(), static_cast<const void*>(&f), sizeof(TForm1));
  for (const Span& s : kClock) std::memset(out.data() + s.at, 0, s.size);
  for (const StandingText& t : f.StandingTexts) {
    Append(out, t.X);
    Append(out, t.Y);
    Append(out, t.Points);
    Append(out, t.Rgb);
    Append(out, t.Until);
    Append(out, t.AwaitsItsTable);
    Append(out, t.OverLaterTable);
    Append(out, t.Text.size());
    out.insert(out.end(), t.Text.begin(), t.Text.end());
  }
  const EngineMarks marks = CurrentEngineMarks();
  Append(out, marks.Generator);
  Append(out, marks.Signals);
  m.drawings = marks.Drawings;
  m.frameDrawings = marks.FrameDrawings;
}

// The back buffer's pixels, as one number.
size_t Picture() {
  const QImage* b = Form1->TableBackBuffer;
  if (!b || b->isNull()) return 0;
  return qHashBits(b->constBits(), static_cast<size_t>(b->sizeInBytes()), 0);
}

bool gStepWatched = false;
Moment gBefore;
// The back buffer as the last step that changed nothing in the host left
// it, and the drawings counted then; none after a step that changed it.
std::optional<size_t> gLastPicture;
uint64_t gLastDrawings = 0;
// The program as the last step at rest left it, after its copy to the
// window, and whether that step drew a piece that moves with the frame.
bool gHeld = false;
Moment gHeldAt;
bool gFrameShows = false;
int32_t gHeldFrame = 0;

}  // namespace

void NoteStepStart() {
  gStepWatched = !AutoPlayOn();
  if (gStepWatched) Take(gBefore);
}

void NoteStepEnd() {
  // Still held here: the step ran at rest only because the frame moved on.
  const bool frameStep = gHeld;
  gHeld = false;
  const std::optional<size_t> last = gLastPicture;
  const uint64_t lastDrawings = gLastDrawings;
  gLastPicture.reset();
  if (!gStepWatched || AutoPlayOn()) return;
  Take(gHeldAt);
  if (gHeldAt.bytes != gBefore.bytes) return;
  // The host is as the step found it; the picture must be too, as the
  // step before this one left it, with nothing drawn in between. The pixels
  // are counted only here, where the host stood still: a step whose state
  // lies partly outside the host (a drawer's mode kept by a game) shows it
  // in what it draws. A step the frame woke was at rest at the frame
  // before and differs from it only by the pieces that move with the
  // frame: at rest again, with no pixels to count.
  if (!frameStep) {
    gLastPicture = Picture();
    gLastDrawings = gHeldAt.drawings;
    if (!last || *last != *gLastPicture || gBefore.drawings != lastDrawings) return;
  }
  gHeld = true;
  gFrameShows = gHeldAt.frameDrawings != gBefore.frameDrawings;
  gHeldFrame = Form1->AnimFrame;
}

Rest CurrentRest() {
  if (!gHeld || AutoPlayOn()) return Rest::None;
  // Nothing may have drawn since, either: a drawing made between steps is
  // one the next step may cover.
  static Moment now;
  Take(now);
  if (now.drawings != gHeldAt.drawings || now.bytes != gHeldAt.bytes) {
    gHeld = false;
    return Rest::None;
  }
  if (!gFrameShows) return Rest::UntilInput;
  // A frame that has moved on since is the next step's to show.
  return Form1->AnimFrame == gHeldFrame ? Rest::UntilFrame : Rest::None;
}

void ForgetRest() {
  gStepWatched = false;
  gHeld = false;
  gLastPicture.reset();
}
