// The check every sound file passes before it is handed to the sound
// library: a file that would not play (empty, cut short, not a wave file,
// a format the library does not decode) gives the default beep instead, as a
// missing one does, and never reaches the library's decoder, which can leave
// the program unable to end on such a file.
#pragma once

#include <string>

// "" when the file is a wave file the library plays, else what is wrong.
std::string CheckWaveFile(const std::string& path);
