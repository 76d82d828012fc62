#include "app/rest.h"

#include <QHash>
#include <QImage>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/host.h"
#include "app/frame.h"
#include "app/tiles.h"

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
// The run of steps that each left the host as they all found it, nothing
// drawn between them: the host, the back buffer as the last of them at each
// animation frame left it, and the drawings counted at the last one's end.
bool gRun = false;
Moment gRunHost;
std::optional<size_t> gRunPictures[5];
uint64_t gLastDrawings = 0;
// The program as the last step at rest left it, after its copy to the
// window, and whether that step drew a piece that moves with the frame.
bool gHeld = false;
Moment gHeldAt;
bool gFrameShows = false;
int32_t gHeldFrame = 0;

// The frames at rest. A step at rest draws the same table again at each
// frame, only the pieces that move with it differing: once a frame has been
// drawn, it is shown again from memory and the step is not run. Kept are
// the back buffer as the rest began and, for each frame drawn since, where
// the back buffer then differed from it and its pixels there, with what the
// step did besides (its delay to the next step, its copy to the window).
struct Frame {
  bool known = false;
  std::vector<TableRect> rects;
  std::vector<unsigned char> pixels;  // packed
  int32_t delay = 0;
  bool copied = false;
};
// The base is taken at the rest's first frame step, not as the rest
// begins: most rests end at the player's next input before a frame turns.
// Its memory is kept from rest to rest.
QImage gBase;
bool gBaseKept = false;
// What the step that began the rest did besides drawing: the base frame's.
int32_t gRestDelay = 0;
bool gRestCopied = false;
Frame gFrames[5];
// What went to the window when the frames followed one another: where the
// first frame's picture and the second's differ, known once shown.
std::optional<std::vector<TableRect>> gShown[5][5];
// The second frame's pixels there, packed row by row, once kept. Where
// every frame of the rest went to the window, the window's picture is the
// back buffer's but for the standing texts, which lie apart: the places
// shown are then all the back buffer changes by, and the turn from one
// frame to the next is these pixels alone. The memory is kept from rest to
// rest.
std::vector<unsigned char> gTurnPixels[5][5];
bool gTurnKept[5][5] = {};
bool gAllCopied = false;
uint32_t gStepAt = 0;

void ForgetFrames() {
  gBaseKept = false;
  for (Frame& fr : gFrames) fr = Frame{};
  for (auto& row : gShown)
    for (auto& shown : row) shown.reset();
  for (auto& row : gTurnKept)
    for (bool& kept : row) kept = false;
}

// Keeps the frame the step at rest just drew.
void KeepFrame(bool copied) {
  const TForm1& f = *Form1;
  Frame& fr = gFrames[f.AnimFrame];
  if (fr.known || !gBaseKept) return;
  const QImage& back = *f.TableBackBuffer;
  fr.rects = ChangedRects(gBase, back);
  Pack(back, fr.rects, fr.pixels);
  fr.delay = static_cast<int32_t>(static_cast<uint32_t>(f.NextTickTime) - gStepAt);
  fr.copied = copied;
  fr.known = true;
  gAllCopied = gAllCopied && copied;
}

// Whether the back buffer is one a rest can keep frames of.
bool Keepable() {
  const QImage* b = Form1->TableBackBuffer;
  return b && !b->isNull() && gFrameShows;
}

}  // namespace

void NoteStepStart() {
  gStepWatched = !AutoPlayOn();
  gStepAt = gPlatform->TickCount();
  if (gStepWatched) Take(gBefore);
  // The rest's first frame step: the back buffer still shows the frame the
  // rest began at, the base of the frames to keep.
  if (gHeld && !gBaseKept && Keepable()) {
    const QImage& back = *Form1->TableBackBuffer;
    if (gBase.size() == back.size() && gBase.format() == back.format() &&
        gBase.sizeInBytes() == back.sizeInBytes())
      std::memcpy(gBase.bits(), back.constBits(), static_cast<size_t>(back.sizeInBytes()));
    else
      gBase = back.copy();
    gBaseKept = true;
    Frame& base = gFrames[gHeldFrame];
    base = Frame{};
    base.known = true;
    base.delay = gRestDelay;
    base.copied = gRestCopied;
    gAllCopied = gRestCopied;
  }
}

void NoteStepEnd(bool copied) {
  // Still held here: the step ran at rest only because the frame moved on.
  const bool frameStep = gHeld;
  gHeld = false;
  const bool run = gRun;
  gRun = false;
  if (!frameStep) ForgetFrames();
  if (!gStepWatched || AutoPlayOn()) return ForgetFrames();
  Take(gHeldAt);
  if (gHeldAt.bytes != gBefore.bytes) return ForgetFrames();
  // The host is as the step found it; the picture must be too, as the
  // last step of the run at the same animation frame left it, with the
  // same host and nothing drawn between the steps. The frame is the same
  // for the two pictures because a game that steps as slowly as the frames
  // turn draws each step at a new frame. The pixels are counted only here,
  // where the host stood still: a step whose state lies partly outside the
  // host (a drawer's mode kept by a game) shows it in what it draws. A step
  // the frame woke was at rest at the frame before and differs from it only
  // by the pieces that move with the frame: at rest again, with no pixels
  // to count.
  if (!frameStep) {
    if (!run || gBefore.drawings != gLastDrawings || gBefore.bytes != gRunHost.bytes) {
      for (std::optional<size_t>& p : gRunPictures) p.reset();
      gRunHost = gHeldAt;
    }
    gRun = true;
    gLastDrawings = gHeldAt.drawings;
    std::optional<size_t>& drawn = gRunPictures[Form1->AnimFrame];
    const size_t picture = Picture();
    const bool again = drawn && *drawn == picture;
    drawn = picture;
    if (!again) return;
  }
  gHeld = true;
  gFrameShows = gHeldAt.frameDrawings != gBefore.frameDrawings;
  gHeldFrame = Form1->AnimFrame;
  if (!Keepable()) return ForgetFrames();
  if (!frameStep) {
    gRestDelay = static_cast<int32_t>(static_cast<uint32_t>(Form1->NextTickTime) - gStepAt);
    gRestCopied = copied;
  }
  KeepFrame(copied);
}

Rest CurrentRest() {
  if (!gHeld || AutoPlayOn()) return Rest::None;
  // Nothing may have drawn since, either: a drawing made between steps is
  // one the next step may cover.
  static Moment now;
  Take(now);
  if (now.drawings != gHeldAt.drawings || now.bytes != gHeldAt.bytes) {
    gHeld = false;
    ForgetFrames();
    return Rest::None;
  }
  if (!gFrameShows) return Rest::UntilInput;
  // A frame that has moved on since is the next step's to show.
  return Form1->AnimFrame == gHeldFrame ? Rest::UntilFrame : Rest::None;
}

bool ShowKeptFrame() {
  TForm1& f = *Form1;
  if (!gHeld || AutoPlayOn() || f.AnimFrame == gHeldFrame || !gFrames[f.AnimFrame].known ||
      !gFrames[gHeldFrame].known)
    return false;
  // At rest only for the frame: nothing changed or drew since.
  if (CurrentRest() != Rest::None || !gHeld) return false;
  QImage& back = *f.TableBackBuffer;
  if (back.size() != gBase.size() || back.format() != gBase.format()) {
    gHeld = false;
    ForgetFrames();
    return false;
  }
  const Frame& fr = gFrames[f.AnimFrame];
  std::optional<std::vector<TableRect>>& shown = gShown[gHeldFrame][f.AnimFrame];
  bool& turnKept = gTurnKept[gHeldFrame][f.AnimFrame];
  if (turnKept) {
    Unpack(back, *shown, gTurnPixels[gHeldFrame][f.AnimFrame]);
  } else {
    // The frame shown back to the picture the rest began with, then the
    // new frame's own pixels over it: what the step would draw.
    CopyRects(back, gBase, gFrames[gHeldFrame].rects);
    Unpack(back, fr.rects, fr.pixels);
  }
  f.NextTickTime = static_cast<int32_t>(gPlatform->TickCount() + static_cast<uint32_t>(fr.delay));
  // Copied by places, the copy wrote no standing text and changed nothing.
  bool byPlaces = true;
  if (fr.copied) {
    if (shown) {
      CopyBackBufferToWindow(&*shown, true, f.AnimFrame);
    } else {
      // The back buffer changed only where either frame differs from the
      // picture the rest began with.
      std::vector<TableRect> within = gFrames[gHeldFrame].rects;
      within.insert(within.end(), fr.rects.begin(), fr.rects.end());
      shown = CopyBackBufferToWindow(&within, false, f.AnimFrame);
      byPlaces = shown.has_value();
      if (shown && gAllCopied) {
        Pack(back, *shown, gTurnPixels[gHeldFrame][f.AnimFrame]);
        turnKept = true;
      }
    }
  }
  gHeldFrame = f.AnimFrame;
  if (byPlaces) return true;
  // The copy may have drawn (a standing text); anything else it changed
  // ends the rest, as after a step.
  Moment after;
  Take(after);
  if (after.bytes != gHeldAt.bytes) {
    gHeld = false;
    ForgetFrames();
  } else {
    gHeldAt = std::move(after);
  }
  return true;
}

void ForgetRest() {
  gStepWatched = false;
  gHeld = false;
  gRun = false;
  ForgetFrames();
}
