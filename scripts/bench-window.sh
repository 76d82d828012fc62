#!/usr/bin/env bash
# The real program under Xvfb with a session bus of its own, waiting for the
# start click, against a bare Qt 6 QWidget window built here with the same
# compiler flags:
#   - start-up: time from the start of the process to the X server's
#     MapNotify of its window, seen by a small X client that starts the
#     program itself (no polling); RUNS interleaved runs of each, medians
#     and their ratio;
#   - resident memory 3 s after the start;
#   - CPU and wake-ups per second over 10 s of waiting (context switches of
#     all the program's threads);
#   - mid-game: each game of GAMES stored as chosen, dealt with a click,
#     SETTLE seconds for the deal and the computer's turns until the player
#     is to move, then CPU and wake-ups per second over 10 s of the player
#     thinking (SHOTS=dir keeps a screenshot of each table at the end).
# usage: bash scripts/bench-window.sh [build-dir]   (default build-release)
#        RUNS=40 bash scripts/bench-window.sh      (default 25 runs of each)
#        GAMES="15 62" SETTLE=30 bash scripts/bench-window.sh
#        MIDGAME_ONLY=1 GAMES=93 bash scripts/bench-window.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-release}
RUNS=${RUNS:-25}
GAMES=${GAMES-1 15 62 65 37 100 74 93}
SETTLE=${SETTLE:-20}
MIDGAME_ONLY=${MIDGAME_ONLY:-0}
if [[ ! -x "$BUILD/zem" ]]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZEM_TESTS=OFF -DZEM_BENCH=OFF >/dev/null
  cmake --build "$BUILD" -j "$(nproc)" >/dev/null
fi
ZEM=$(readlink -f "$BUILD/zem")
cache() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
TYPE=$(cache CMAKE_BUILD_TYPE)

WORK=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
source scripts/xvfb-display.sh
start_display
# Both programs ask for the session bus as their windows show. A desktop
# session has one; without it each start would fork the bus library's
# launcher, a cost no player pays (or, where dbus-x11 is installed, start
# a bus that outlives the run and serves the runs after it).
start_session_bus "$WORK/bus"

# The bare window, built by CMake with the build's own type and flags.
if ((!MIDGAME_ONLY)); then
  mkdir -p "$WORK/bare"
  cat >"$WORK/bare/bare.cpp" <<'CPP'
#include <QApplication>
#include <QWidget>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Bare Zem:");
  w.setFixedSize(600, 400);
  w.show();
  return app.exec();
}
CPP
  cat >"$WORK/bare/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Bare LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(bare bare.cpp)
target_link_libraries(bare PRIVATE Qt6::Widgets)
CMAKE
  cmake -S "$WORK/bare" -B "$WORK/bare/build" -DCMAKE_BUILD_TYPE="$TYPE" \
    -DCMAKE_CXX_FLAGS="$(cache CMAKE_CXX_FLAGS)" >/dev/null
  cmake --build "$WORK/bare/build" >/dev/null
  BARE=$WORK/bare/build/bare
fi

# The spy: starts a program and prints the milliseconds from just before its
# exec to the MapNotify of its first top-level window, then ends it (or with
# --keep leaves it running and prints its process id after the time).
cat >"$WORK/spy.c" <<'C'
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
int main(int argc, char** argv) {
  int keep = argc > 1 && !strcmp(argv[1], "--keep");
  char** cmd = argv + 1 + keep;
  Display* d = XOpenDisplay(0);
  if (!d || !*cmd) return 2;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  double t0 = now();
  pid_t pid = fork();
  if (pid == 0) {
    execv(cmd[0], cmd);
    _exit(127);
  }
  int fd = ConnectionNumber(d);
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && !e.xmap.override_redirect) {
        double ms = now() - t0;
        if (keep) {
          printf("%.1f %d\n", ms, (int)pid);
        } else {
          printf("%.1f\n", ms);
          kill(pid, SIGTERM);
          waitpid(pid, 0, 0);
        }
        return 0;
      }
    }
    if (now() - t0 > 30000 || waitpid(pid, 0, WNOHANG) == pid) break;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval tv = {0, 100000};
    select(fd + 1, &set, 0, 0, &tv);
  }
  kill(pid, SIGKILL);
  fprintf(stderr, "spy: no window from %s\n", cmd[0]);
  return 1;
}
C
cc -O2 "$WORK/spy.c" -o "$WORK/spy" -lX11

# A desktop session keeps its runtime folder, where the lock lives, in
# memory (/run/user/N). The lock file is written through to its disk before
# the window may show; in a folder on disk that flush alone cost 20 to 50 ms
# here, a price no player pays. So the runtime folder is in memory here too.
RUN=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK" "$RUN"' EXIT
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$RUN
mkdir -p "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

LOAD0=$(cut -d' ' -f1-3 /proc/loadavg)
if ((!MIDGAME_ONLY)); then
  # One warm-up each, so that neither pays for a cold file cache.
  "$WORK/spy" "$BARE" >/dev/null
  "$WORK/spy" "$ZEM" >/dev/null
  bare=() zem=()
  for _ in $(seq "$RUNS"); do
    for which in bare zem; do
      program=$BARE
      [[ $which == zem ]] && program=$ZEM
      if ms=$("$WORK/spy" "$program"); then
        eval "$which+=(\"\$ms\")"
      else
        echo "note: a run of $which showed no window" >&2
      fi
    done
  done
  median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
  b=$(median "${bare[@]}")
  z=$(median "${zem[@]}")
  echo "load average before the runs: $LOAD0 (a busy machine slows both, zem the more)"
  echo "start-up to the mapped window, median of ${#zem[@]} and ${#bare[@]} interleaved runs:"
  echo "  zem $z ms, bare Qt window $b ms, ratio $(awk -v z="$z" -v b="$b" 'BEGIN {printf "%.2f", z / b}') (goal 1.2)"
  echo "  zem runs:  $(printf '%s ' $(printf '%s\n' "${zem[@]}" | sort -g))"
  echo "  bare runs: $(printf '%s ' $(printf '%s\n' "${bare[@]}" | sort -g))"
fi

# Each thread of process $1: its id, CPU time (ns) and context switches.
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null) $(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status" 2>/dev/null)"
  done | awk 'NF == 3'
}
# The CPU time (ns) and context switches between two of those: a thread
# born since counts whole, one ended since (a start-up helper) is left out,
# so that its time does not come off the others'.
spent() {
  awk 'NR == FNR {c[$1] = $2; w[$1] = $3; next} {dc += $2 - c[$1]; dw += $3 - w[$1]} END {printf "%.0f %.0f\n", dc, dw}' "$1" "$2"
}

waiting() {  # $1: label, $2: program, $3 and $4: the goals to print
  local pid cpu woken
  read -r _ pid < <("$WORK/spy" --keep "$2")
  sleep 3
  local rss
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  threads "$pid" >"$WORK/before"
  sleep 10
  threads "$pid" >"$WORK/after"
  read -r cpu woken < <(spent "$WORK/before" "$WORK/after")
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  printf '%s: resident %d MB 3 s after start%s, while waiting %.2f %% of a core, %.1f wake-ups/s%s\n' \
    "$1" $((rss / 1024)) "${3:-}" "$(awk -v d="$cpu" 'BEGIN {print d / 1e7 / 10}')" \
    "$(awk -v d="$woken" 'BEGIN {print d / 10}')" "${4:-}"
}
if ((!MIDGAME_ONLY)); then
  waiting zem "$ZEM" " (goal under 40)" " (goal 0)"
  waiting "bare Qt window" "$BARE"
fi

# Mid-game, the player to move: game $1 stored as chosen (sound off), the
# start click in the middle of the table, SETTLE seconds, then 10 s.
midgame() {
  local pid win cpu woken WX WY WH
  mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
  printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=%s\nSoundOut=0\n' "$1" \
    >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"
  read -r _ pid < <("$WORK/spy" --keep "$ZEM")
  win=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  eval "$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: */WX=/p; s/^ *Absolute upper-left Y: */WY=/p; s/^ *Height: */WH=/p')"
  # The table is set at the first tick; a click before it finds no game.
  sleep 1
  xdotool mousemove $((WX + 300)) $((WY + WH - 200)) click 1
  sleep "$SETTLE"
  threads "$pid" >"$WORK/before"
  sleep 10
  threads "$pid" >"$WORK/after"
  read -r cpu woken < <(spent "$WORK/before" "$WORK/after")
  [[ -n "${SHOTS:-}" ]] && mkdir -p "$SHOTS" && import -window root "$SHOTS/game$1.png"
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  printf '  game %3d: %.2f %% of a core, %.1f wake-ups/s\n' "$1" \
    "$(awk -v d="$cpu" 'BEGIN {print d / 1e7 / 10}')" "$(awk -v d="$woken" 'BEGIN {print d / 10}')"
}
if [[ -n "$GAMES" ]]; then
  echo "load average before the mid-game runs: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "mid-game, the player to move ($SETTLE s after the start click), 10 s each (goal: under 0.3 % and at most 7 wake-ups/s):"
  for game in $GAMES; do midgame "$game"; done
fi
