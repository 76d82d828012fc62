// Reading a sound file, once: the file is read whole into memory (refused by
// its size first when that says it is too big, or once it grows past that
// while it is read), checked there, and its samples are handed on as they
// were checked, so that what plays is what was checked whatever happens to
// the file afterwards; the sound library is given those samples, never the
// file. A file that would not play (empty, cut short, not a wave file, a
// format that does not play) gives the default beep instead, as a missing
// one does.
#pragma once

#include <string>

#include "app/test_hooks.h"

// A sound as it plays: whole frames of `channels` interleaved samples, each
// of one of the kinds below, in the machine's own byte order. A wave file's
// 24-bit samples come as 32-bit ones, a kind the sound library takes.
struct WaveSound {
  enum class Sample { UInt8, Int16, Int32, Float };
  Sample sample = Sample::Int16;
  int channels = 0;
  int rate = 0;  // frames a second
  std::string frames;
};

// The biggest of the Data folder's sounds takes about 64 KiB; a file of
// sixteen times that is still a sound effect, and twelve of them cost
// little memory and a moment's reading. A bigger file is no sound effect:
// refused by its size before anything of it is read, or, should it grow
// while it is read, once it has passed this, a piece past it at most.
constexpr long kMaxWaveFile = 1024L * 1024;

// "" with `sound` filled when the file at `path` is a wave file that plays,
// else what is wrong (and `sound` is left empty).
std::string ReadWaveFile(const std::string& path, WaveSound& sound);

// Called once a sound file has been read and has passed its check, before
// its sound is handed on. Tests put another file in its place here, to
// prove that what plays is what was checked.
ZEM_TEST_HOOK void (*gWaveCheckedHook)(const std::string& path) = nullptr;

// Called after each piece of a sound file is read. Tests make the file grow
// here, to prove that it is read no further than a sound effect reaches.
ZEM_TEST_HOOK void (*gWaveReadHook)(const std::string& path) = nullptr;
