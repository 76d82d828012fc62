// The table at rest: the loop's test of a game step that changed nothing.
//
// A step at rest changed no field of the host but the clock's (the next
// step's time), drew no number from the generator, left the standing texts
// as they were, played, showed and wrote nothing but its drawing into the
// back buffer, and left the back buffer's pixels as they were. The steps
// read no clock and no pixel, so the same step again, from the same host
// at the same animation frame, would do the same and change nothing: the
// program is at a fixed point until input, a dialog, or anything else that
// draws or changes the host. Meanwhile the tick runs no step and the loop
// sleeps until input; where the step drew a piece that moves with the
// animation frame (a back, a raised or hint-marked card), until the next
// frame, which the step then due shows at once. A step still to run keeps
// its time: input that ends the rest finds it due and it runs at once.
// Never in auto-play, which runs every step as it comes.
#pragma once

enum class Rest {
  None,        // a step may change something: steps run at their times
  UntilInput,  // nothing the loop could run would change anything
  UntilFrame,  // the next step that changes anything is the next frame's
};

Rest CurrentRest();

// The tick calls these around every game step it runs: before it (before
// the texts standing until the step end), and after it and the copy of the
// back buffer to the window (whether there was one: `copied`).
void NoteStepStart();
void NoteStepEnd(bool copied);

// At rest, when the frame has moved on and the step then due would draw a
// frame drawn before at this rest: shows it from memory as the step would
// have (the back buffer, the window, the next step's time) and returns
// true; the step is not run.
bool ShowKeptFrame();

// A fresh host (start-up) has no step behind it.
void ForgetRest();
