// The one game host every game step works on, by the short name the game
// files use for it.
#pragma once

#include "engine/host.h"

inline TForm1& F() { return *Form1; }
