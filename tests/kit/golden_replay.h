// Golden replays: a game played in auto-play from a fixed seed, with a
// digest of the host after every step, compared against a recording kept
// in tests/golden/. A reshaping of the code must leave every recording as it
// is; a replay that changes is a change of behaviour.
//
// A recording is text:
//   zem-golden-replay 1
//   game 15 Klondike
//   seed 12345
//   steps 2048
//   banner <step> won|lost coin <n> game <n> deals <n> wins <n> jackpot <n>
//   ...
//   digests
//   <the state digest of steps 1, 2, ... as 8 hex digits, 16 to a line>
//   final coin <n> game <n> deals <n> wins <n> jackpot <n>
//
// Recordings are made only by an explicit command (zem_golden_record, see
// tests/golden/README.md); the test never writes one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TForm1;

// Every field of the host that holds the game: cards, flags, piles, grids,
// scores, counters, phase and step, seats, and the places the pile drawers
// left. Not the clock's fields (next step and animation times, the
// animation frame), the pictures, or whether a copy to the window is owed.
uint64_t HostDigest(const TForm1& f);

struct ReplayBanner {
  long step = 0;
  bool won = false;
  int32_t coin = 0, game = 0, deals = 0, wins = 0, jackpot = 0;
  bool operator==(const ReplayBanner&) const = default;
};

struct Replay {
  int game = 0;
  std::string key;
  uint32_t seed = 0;
  long steps = 0;
  std::vector<ReplayBanner> banners;
  std::vector<uint32_t> digests;  // one per step
  ReplayBanner final;             // the counters after the last step (step, won unused)
};

// The seed every recording uses.
constexpr uint32_t GoldenSeed = 12345;

// Plays `game` from a fresh host: the seed, the game selected, auto-play at
// level 0, then `steps` steps (HeadlessHost::Step), each one digested.
Replay PlayReplay(int game, const std::string& key, long steps, uint32_t seed = GoldenSeed);
// The number of steps a recording of `game` runs: the step of its third
// banner and a margin, rounded up to a whole 256.
long ReplayLength(int game, uint32_t seed = GoldenSeed);

std::string FormatReplay(const Replay& r);
// False, with `error` saying where, when the text is not a recording.
bool ParseReplay(const std::string& text, Replay& r, std::string& error);

// "" when `got` matches `want`, else what differs first: the first step
// whose digest differs (with the banners up to there), or the banners or
// final counters.
std::string CompareReplays(const Replay& want, const Replay& got);

// The recording's file for a game: <dir>/<NNN>_<Key>.txt.
std::string ReplayFileName(int game, const std::string& key);
