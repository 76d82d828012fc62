// A refused click of the shedding games that lay onto a discard pile (Eights,
// Last One and Dobon) is answered on the window, never by a change of state.
#pragma once

#include <cstdint>

enum SheddingRefusal : int32_t {
  ChooseASuit,  // a click off the suit icons while a suit must be named
  CannotPass,
  NoStock,
  CannotLay,
};

// The refusal's message at (120, y) in 18-point yellow, standing until the
// player's next input; the step that waits for him comes again after
// `ticks`.
void RefuseClick(SheddingRefusal r, int y, int ticks);
