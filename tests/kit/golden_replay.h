// Golden replays: a game played in auto-play from a fixed seed, with what
// every step left the player, compared against a recording kept in
// tests/golden/. A reshaping of the code must leave every recording as it
// is; a replay that changes is a change of behaviour.
//
// A recording is text:
//   zem-golden-replay 2
//   game 15 Klondike
//   seed 12345
//   steps 2048
//   banner <step> won|lost coin <n> game <n> deals <n> wins <n> jackpot <n>
//   ...
//   trace
//   <step> <digest> <what the step changed> ...
//   ...
//   final coin <n> game <n> deals <n> wins <n> jackpot <n>
//
// A step's digest (8 hex digits) covers everything the step leaves: every
// field of the host that holds the game (kit/host_fields.h), the texts
// standing on the window, the pause the step asked for and the texts it
// wrote. After it come the changes, so that a replay that differs can name
// what differs, with both values:
//   Delay=7                  the pause asked for, when it is not the last one's
//   Wrote=120,36,24,#ffff00,until-input,"..."
//                            a text the step wrote onto the window (place,
//                            points, colour, how long it stands: once,
//                            until-next-step or until-input), each time
//   Phase=3 CardRows[3][12]=14 RowRects[2].Top=80
//                            an element of the host that changed
//   Deck=12,5,7,99*49        a row (or a whole field) of which more changed;
//                            v*n stands for n times v
//   Deck=<<1 Deck[51]=99     a row whose elements moved by one place towards
//                            its start (>>: towards its end), and those the
//                            move leaves different
//   StandingTexts#=1 StandingTexts[0]=awaits,Wrote1
//                            the texts standing on the window: whether one
//                            awaits its table's copy or was written over a
//                            later one (awaits, over or -), then the text as
//                            Wrote gives it, or the step's Wrote it is
//
// Recordings are made only by an explicit command (zem_golden_record, see
// tests/golden/README.md); the test never writes one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TForm1;

// Every field of the host that holds the game (FieldRole::Game): cards,
// flags, piles, grids, scores, counters, phase and step, seats, the human's
// wait and the places the pile drawers left. Not the clock's fields, the
// pictures or the standing texts: a click that only ends a text is not a
// move.
uint64_t HostDigest(const TForm1& f);

struct ReplayBanner {
  long step = 0;
  bool won = false;
  int32_t coin = 0, game = 0, deals = 0, wins = 0, jackpot = 0;
  bool operator==(const ReplayBanner&) const = default;
};

struct ReplayStep {
  uint32_t digest = 0;
  std::string changes;  // the step's tokens, as on its line
};

struct Replay {
  int game = 0;
  std::string key;
  uint32_t seed = 0;
  long steps = 0;
  std::vector<ReplayBanner> banners;
  std::vector<ReplayStep> trace;  // one per step
  ReplayBanner final;             // the counters after the last step (step, won unused)
};

// The seed every recording uses.
constexpr uint32_t GoldenSeed = 12345;

// Plays `game` from a fresh host: the seed, the game selected, auto-play at
// level 0, then `steps` steps (HeadlessHost::Step), each one traced. With
// `want`, stops at the first step that differs from it and puts into
// `*differs` what differs there ("" when nothing does).
Replay PlayReplay(int game, const std::string& key, long steps, uint32_t seed = GoldenSeed,
                  const Replay* want = nullptr, std::string* differs = nullptr);
// The number of steps a recording of `game` runs: the step of its third
// banner and a margin, rounded up to a whole 256.
long ReplayLength(int game, uint32_t seed = GoldenSeed);

std::string FormatReplay(const Replay& r);
// False, with `error` saying where, when the text is not a recording.
bool ParseReplay(const std::string& text, Replay& r, std::string& error);

// "" when the replay of `want`'s game matches it, else what differs first:
// the step, and the first of its delay, written texts and host fields that
// differs, with the recorded and the played value; or the banners or the
// final counters.
std::string CheckReplay(const Replay& want);

// The recording's file for a game: <dir>/<NNN>_<Key>.txt.
std::string ReplayFileName(int game, const std::string& key);
