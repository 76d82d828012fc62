// The sound effects live in a module of their own beside the program, so
// that the sound library and the many libraries it pulls in are loaded when
// the first sound plays rather than at every start. The program reaches the
// module through these three functions, looked up by name.
#pragma once

extern "C" {

// Makes the twelve effects of folder `dir` (ending in a slash) ready. Each
// file is read once and checked, and what plays is what was read, from
// memory: a missing or bad one plays as the default beep.
void* ZemSoundOpen(const char* dir);
// Plays effect n, cutting off the one playing. Returns 0 when the caller
// should give the default beep instead.
int ZemSoundPlay(void* bank, int n);
void ZemSoundClose(void* bank);
}
