# Sourced by the real-window tests:
#   source "$(dirname "$(readlink -f "$0")")/common.sh" path/to/zem tool...
# Skips (77) where a named tool or the Data folder is missing, starts a
# private X display and a session bus of the test's own, and runs from a
# scratch folder with a fresh HOME and runtime folder. Sets ZEM, WORK,
# DISPLAY, XVFB, DBUS_SESSION_BUS_ADDRESS, BUS, FORKS and failures; gives
# fail, wait_window, wait_exit, opens_window, told_and_ended, press_key,
# timed_quit, stop_forks, end_stopped and has_switch. The script runs on
# with -u and pipefail set.
# Whatever it starts ends with it: its jobs at its exit, the rest through
# zem_reaper, which CTest runs it under.

set -uo pipefail
ZEM=$(readlink -f "$1")
shift
for tool in Xvfb dbus-daemon xdotool xwininfo xprop "$@"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [[ ! -f "$(dirname "$ZEM")/Data/A00.dat" ]]; then
  echo "SKIP: no Data folder beside $ZEM"
  exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-display.sh"
start_display || { echo "FAIL: no X display"; exit 1; }

# Qt and the system libraries keep some memory to the end; not ours to report.
export ASAN_OPTIONS=detect_leaks=0
WORK=$(mktemp -d)

# The preload stop_forked (stop_forked.cpp) stops every child that a program
# forks before its exec, for good, as a helper stuck on its way to its own
# program would be, and logs each one's id in $FORKS. stop_forks
# /full/path/to/stop_forked.so sets STOP_FORKS, the words for env that start
# a program so; end_stopped ends those children, and so does the test's end.
FORKS=$WORK/forks
stop_forks() {
  # The sanitizer's run-time comes after the preload, which is harmless.
  STOP_FORKS=("LD_PRELOAD=$1" "ZEM_TEST_FORK_LOG=$FORKS"
              "ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0")
}
end_stopped() { [[ -s "$FORKS" ]] && xargs kill -9 <"$FORKS" 2>/dev/null; rm -f "$FORKS"; }

trap 'end_stopped; kill -9 $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"' EXIT
# A session bus, as a desktop session has one: no program forks the bus
# library's launcher (scripts/xvfb-display.sh).
start_session_bus "$WORK/bus" || { echo "FAIL: no session bus"; exit 1; }
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$WORK/cwd"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$WORK/cwd"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Whether the program or its sound module reads the test switch $1 (a
# ZEM_TEST_ variable): only a build with the test hooks does (cmake
# -DZEM_TEST_HOOKS=ON, as scripts/test.sh builds). Else says that $2, what
# the switch tests, is skipped.
has_switch() {
  grep -qsaF -- "$1" "$ZEM" "$(dirname "$ZEM")/zem_sound.so" && return 0
  echo "SKIP: $2: the program is built without its test switches"
  return 1
}

# Waits for a visible window whose name matches $1 while process $2 runs;
# prints its id. With a third word, "own", only a window of process $2
# itself counts (the program started straight, not through a wrapper).
wait_window() {
  local id owner=()
  [[ "${3:-}" == own ]] && owner=(--all --pid "$2")
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible "${owner[@]}" --name "$1" 2>/dev/null | head -1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for process $1 to end; its exit code in $rc.
wait_exit() {
  local pid=$1 limit=$2
  for _ in $(seq $((limit * 10))); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; rc=$?; return 0; }
    sleep 0.1
  done
  rc=timeout
  kill -9 "$pid" 2>/dev/null
  return 1
}

# A start after $1 (what was left for it) opens its window; then Quit,
# which must end the program with 0. With $2, a command: only the program's
# own window counts (another may still show), and $2 runs before Quit.
opens_window() {
  "$ZEM" &
  pid=$!
  if win=$(wait_window "Zem:" "$pid" ${2:+own}); then
    [[ -n "${2:-}" ]] && "$2"
    press_key "$win" ctrl+q
    wait_exit "$pid" 30
    [[ "$rc" == 0 ]] || fail "after $1 the program ended with $rc"
  else
    wait_exit "$pid" 1
    fail "no window after $1 (ended with $rc)"
  fi
}

# Waits for the table's window of process $1, as wait_window, and then for
# the table to be set. The window shows before the game's first step, which
# comes at the first tick (83 ms after the start); a click before it finds
# no game to take it, as a player's would. Prints the window's id.
wait_table() {
  local id
  id=$(wait_window "Zem:" "$1") || return 1
  sleep 0.3
  echo "$id"
}

# The start-up failure's message box (caption "Zem", window class "Zem") of
# process $1: it comes with no table; Return closes it, and the program then
# ends with exit code $4. $2 names the case; a shot of the screen goes to
# $WORK/$3.png.
told_and_ended() {
  local note class
  if note=$(wait_window "^Zem$" "$1"); then
    xdotool search --onlyvisible --name "Zem:" >/dev/null && fail "a table beside the message for $2"
    class=$(xprop -id "$note" WM_CLASS)
    [[ "$class" == *', "Zem"' ]] || fail "the message for $2 has the window class [$class]"
    import -window root "$WORK/$3.png"
    press_key "$note" Return
    wait_exit "$1" 30
    [[ "$rc" == "$4" ]] || fail "after the message for $2 the program ended with $rc, not $4"
  else
    wait_exit "$1" 1
    fail "no message for $2 (ended with $rc)"
  fi
}

# Presses key $2 in window $1: the window takes the focus, then the key goes
# through the server's own input. (With --window xdotool sends the release
# as a synthetic event once the press has closed the window; the server then
# keeps the key down, and, as it does not reset between programs, repeats it
# into the next one.)
press_key() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key "$2"
}

# Quit in window $win of process $pid, waiting up to 30 s for the end: its
# exit code in rc, the milliseconds it took in ended.
timed_quit() {
  local start
  start=$(date +%s%N)
  press_key "$win" ctrl+q
  wait_exit "$pid" 30
  ended=$(( ($(date +%s%N) - start) / 1000000 ))
}
