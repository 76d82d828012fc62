// Reading a sound file, once: the file is read whole into memory (refused by
// its size first when that says it is too big), checked there, and its
// samples are handed on as they were checked, so that what plays is what was
// checked whatever happens to the file afterwards; the sound library is
// given those samples, never the file. A file that would not play (empty,
// cut short, not a wave file, a format that does not play) gives the default
// beep instead, as a missing one does.
#pragma once

#include <string>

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

// "" with `sound` filled when the file at `path` is a wave file that plays,
// else what is wrong (and `sound` is left empty).
std::string ReadWaveFile(const std::string& path, WaveSound& sound);

// Called once a sound file has been read and has passed its check, before
// its sound is handed on. Tests put another file in its place here, to
// prove that what plays is what was checked.
extern void (*gWaveCheckedHook)(const std::string& path);
