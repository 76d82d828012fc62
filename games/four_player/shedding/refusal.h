// A refused click of the shedding games that lay onto a discard pile (Eights,
// Last One and Dobon) is answered on the window, never by a change of state.
// The mouse-down handler only remembers the refusal in PickRow; the step that
// waits for the human writes it once the window shows a fresh copy of the
// table (the back buffer copied over it), so the text always lies on the
// table the click was made on and not under a later redraw.
#pragma once

#include <cstdint>

enum SheddingRefusal : int32_t {
  NoRefusal = 0,
  ChooseASuit,  // a click off the suit icons while a suit must be named
  CannotPass,
  NoStock,
  CannotLay,
};

// Remembers the refusal and asks for the next step at once.
void RefuseClick(SheddingRefusal r);
// The refusal remembered, if any, written at (120, y) in 18-point yellow; it
// shows for `humanDelay` ticks. True while one is being written: the step
// does nothing else (it comes again next tick while the back buffer still
// waits to be copied).
bool WritePendingRefusal(int y, int humanDelay);
