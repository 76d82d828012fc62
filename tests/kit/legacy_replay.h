// Recordings of the first format (zem-golden-replay 1): one digest of the
// host a step, over its fields as they were listed by hand. Read only so
// that the recordings made again in the second format are known to follow
// the same course.
#pragma once

#include <string>

bool IsLegacyReplay(const std::string& text);
// "" when the game, replayed, gives the recording's digests, banners and
// final counters; else what differs.
std::string CheckLegacyReplay(const std::string& text);
