// The engine's own side of CurrentEngineMarks (engine.h): the counts its
// files add to as they draw, sound and show, and the generator's state.
#pragma once

#include <cstdint>

#include "engine/engine.h"

extern EngineMarks gEngineMarks;
uint64_t GeneratorState();
