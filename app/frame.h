// What the window needs of the frame besides the TForm1 handlers.
//
// The loop: the platform never spins. It calls Form1->AppIdle(done) when it
// wakes and after every input event, then, if Form1->QuitRequested is set,
// closes the window (which runs Form1->FormClose()); otherwise it arms one
// single-shot timer for MillisecondsUntilNextWake() and sleeps until that
// timer or the next input event (only the input when it is -1).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform.h"

// The hidden key sequence that switches auto-play on, before its level digit
// ("0", "1" or "2").
constexpr char AutoPlayKeys[5] = "zem!";

// Milliseconds between the animation frames of the backs and marked cards.
constexpr int32_t kAnimPeriod = 166;

// Nothing to step: the current game waits for its start click, where its
// step does nothing unless auto-play deals by itself, or it has no idle step
// (a number the registry has no row for). Only input can change that, so
// the loop sleeps until input comes; the animation frame shows only in what
// a step draws, so it need not run meanwhile either. A text standing until
// the next step (StandWindowText) needs no wake of its own: it stays on the
// window, as any text does, until the next copy of the table.
bool NothingToStep();

// Milliseconds until the next game step or animation frame is due: 0 when
// one is due now, always 0 in auto-play without pauses (levels 0 and 1),
// and -1 when nothing is to step.
int32_t MillisecondsUntilNextWake();

// Copies the back buffer into the window's picture and repaints what
// changed. `within`: the only places the back buffer may have changed since
// the last copy (null: anywhere); `exactly`: the places that did, where the
// two pictures differ. Where no standing text lies near them, it returns
// the places it copied and repainted, the texts left standing as they were;
// otherwise nothing (the whole table compared, the texts written again).
// `frame`, at rest: the animation frame now shown, which the window keeps
// where it was repainted and, given `exactly`, shows from what it kept
// (the places are then those it kept of the frame at this rest).
std::optional<std::vector<TableRect>> CopyBackBufferToWindow(
    const std::vector<TableRect>* within = nullptr, bool exactly = false, int frame = -1);


// True when tick count `now` is past `due` (signed difference, so the wrap of
// the 32-bit count after 49.7 days does no harm).
inline bool TimePassed(uint32_t now, int32_t due) {
  return static_cast<int32_t>(now - static_cast<uint32_t>(due)) > 0;
}
