// The sound effects live in a module of their own beside the program, so
// that the sound library and the many libraries it pulls in are loaded when
// the first sound plays rather than at every start. The program reaches the
// module through these three functions, looked up by name.
#pragma once

extern "C" {

// Makes the twelve effects of folder `dir` (ending in a slash) ready, and
// returns at once: the files are read on the module's own thread, as the
// first thing it does, so that every sound asked for is played after they
// are. Each file is read once and checked, and what plays is what was read,
// from memory: a missing or bad one plays as the default beep, which the
// module asks for by calling `beep`, on its own thread.
void* ZemSoundOpen(const char* dir, void (*beep)());
// Plays effect n, cutting off the one playing; or calls the beep given at
// the open, when effect n does not play.
void ZemSoundPlay(void* bank, int n);
// Ends the reading of the files, where it still goes on, and the playing.
void ZemSoundClose(void* bank);
}
