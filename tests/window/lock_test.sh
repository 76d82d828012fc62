#!/usr/bin/env bash
# Only a running copy keeps another from starting. Whatever a lock file
# holds, wherever in its start the copy that left it was killed, and whatever
# child it forked that is stuck before its exec, the next start opens its
# window; five copies started at once give one window, and the other four
# end at once with exit code 1. A pipe in the lock file's place is named in
# a message, not waited on, and the start ends with exit code 1. The lock
# lies beside the settings file in every environment: copies started with
# any two runtime folders (set, unset, missing, relative, another user's),
# from two folders, share it, and nothing is made where they start; nothing
# another user puts in the temporary folder stops a start; two users each
# have their own.
# usage: lock_test.sh path/to/zem [path/to/stop_forked.so]

STOP_FORKED=${2:+$(readlink -f "$2")}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1"
CONF=$XDG_CONFIG_HOME/Brackenmoy
LOCK=$CONF/ZemRun.lock
mkdir -p "$CONF"
chmod 700 "$CONF"

# ---- lock files no running copy holds ----
: >"$LOCK"
opens_window "an empty lock file"
head -c 4096 /dev/urandom >"$LOCK"
opens_window "a lock file of random bytes"
sh -c 'exit 0' &
dead=$!
wait "$dead"
printf '%s\nzem\n%s\n' "$dead" "$(hostname)" >"$LOCK"
opens_window "a lock file naming a dead process"

# ---- a copy killed at each step of its start ----
# Steps: 1 the lock file opened, 2 locked, 3 the application made, 4 the
# window shown (LockStep in platform/instance_lock.h).
steps="1 2 3 4"
has_switch ZEM_TEST_START_STOP "a copy killed at each step of its start" || steps=
for step in $steps; do
  ZEM_TEST_START_STOP=$step "$ZEM" &
  pid=$!
  wait_exit "$pid" 30
  [[ "$rc" == 137 ]] || fail "the start stopped at step $step ended with $rc"
  [[ -e "$LOCK" ]] || fail "no lock file left at step $step"
  opens_window "a copy killed at step $step of its start"
done
# And by the clock, wherever the start happens to be.
for delay in 0 0.01 0.03 0.1 0.3; do
  "$ZEM" &
  pid=$!
  sleep "$delay"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  opens_window "a copy killed ${delay}s into its start"
done

# ---- a child forked before the kill, stopped before its exec ----
# The toolkit's accessibility bridge asks for the session bus, and with none
# (the test's own is left out here) the bus library forks a launcher: every
# such child is stopped for good.
if [[ -n "$STOP_FORKED" ]]; then
  stop_forks "$STOP_FORKED"
  (unset DBUS_SESSION_BUS_ADDRESS
   exec env "${STOP_FORKS[@]}" "$ZEM") &
  pid=$!
  if wait_window "Zem:" "$pid" own >/dev/null; then
    # The bridge asks for the bus once the window is up, sooner or later as
    # the machine is busy: the kill waits for that child.
    for _ in $(seq 100); do
      [[ -s "$FORKS" ]] && break
      sleep 0.1
    done
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    stopped=$(cat "$FORKS" 2>/dev/null)
    [[ -n "$stopped" ]] || fail "no child was forked: the stuck child is not tried"
    for c in $stopped; do
      [[ "$(ps -o stat= -p "$c")" == T* ]] || fail "the forked child $c is not stopped"
    done
    # The killed copy's window stays on the display while a child of it
    # holds the connection: the children go before the key, which that
    # window takes otherwise.
    opens_window "a copy killed while the children it forked are stopped" end_stopped
  else
    fail "no window with every forked child stopped"
  fi
  end_stopped
fi

# ---- a pipe in the lock file's place: named, not waited on ----
rm -f "$LOCK"
mkfifo "$LOCK"
"$ZEM" 2>"$WORK/pipe.err" &
told_and_ended $! "a pipe as the lock file" lock-pipe 1
grep -qF "its lock file $LOCK is a pipe, not a plain file." "$WORK/pipe.err" ||
  fail "the pipe was not named on stderr: $(cat "$WORK/pipe.err")"
# The refusal said, and no display to show it on: still the refusal's code.
env -u DISPLAY -u WAYLAND_DISPLAY "$ZEM" 2>"$WORK/pipe-nodisplay.err"
code=$?
[[ "$code" == 1 ]] || fail "a refusal with no display ended with $code, not 1"
grep -qF "its lock file $LOCK is a pipe" "$WORK/pipe-nodisplay.err" ||
  fail "a refusal with no display was not said: $(cat "$WORK/pipe-nodisplay.err")"
rm -f "$LOCK"

# ---- one lock in every environment ----
# A first copy started with XDG_RUNTIME_DIR set, unset, naming a folder that
# is missing (which the toolkit then makes), relative (a folder of that name
# where the copy starts) or another user's: a second copy started with any
# of them, from another folder, ends at once with exit code 1, saying
# nothing, and neither leaves anything where it started.
runtime=$XDG_RUNTIME_DIR
mkdir -p "$WORK/a/run" "$WORK/b/run"
chmod 700 "$WORK/a/run" "$WORK/b/run"
# "-" for unset.
RUNTIMES=("$runtime" - "$WORK/missing" run)
if [[ $(id -u) == 0 ]]; then
  mkdir -m 700 "$WORK/others"
  chown 65534:65534 "$WORK/others"
  RUNTIMES+=("$WORK/others")
fi
runtime_is() { if [[ $1 == - ]]; then unset XDG_RUNTIME_DIR; else export XDG_RUNTIME_DIR=$1; fi; }
second_copies() {
  local second
  for second in "${RUNTIMES[@]}"; do
    (cd "$WORK/b" && runtime_is "$second" && exec "$ZEM" 2>"$WORK/second.err") &
    wait_exit $! 20
    [[ "$rc" == 1 ]] || fail "a second copy ($second) beside the first ($first) ended with $rc, not 1"
    [[ -s "$WORK/second.err" ]] && fail "a second copy ($second) said: $(cat "$WORK/second.err")"
  done
}
cd "$WORK/a"
for first in "${RUNTIMES[@]}"; do
  rm -rf "$WORK/missing"
  runtime_is "$first"
  opens_window "a first copy with XDG_RUNTIME_DIR $first" second_copies
done
cd "$WORK/cwd"
for d in a b; do
  [[ "$(ls -A "$WORK/$d")" == run && -z "$(ls -A "$WORK/$d/run")" ]] ||
    fail "a start from $d left: $(ls -AR "$WORK/$d" | tr '\n' ' ')"
done
[[ "$(stat -c %a:%u "$CONF" 2>/dev/null)" == "700:$(id -u)" && -f "$CONF/ZemRun.lock" ]] ||
  fail "no lock in the settings folder: $(ls -la "$CONF" 2>&1)"
[[ -e "$runtime/ZemRun.lock" ]] && fail "a lock in the runtime folder"
unset XDG_RUNTIME_DIR

# ---- another user's things where the lock once went: no matter ----
# Each name the lock used in the temporary folder, taken by another user
# first, as a folder, a file, a pipe or a link; and another user's lock file
# in the user's own folder there.
mkdir -m 1777 "$WORK/tmp"
if [[ $(id -u) == 0 ]]; then
  SQUAT=$WORK/tmp/ZemRun-0
  for kind in folder file pipe link "lock file"; do
    rm -rf "$SQUAT"
    case $kind in
      folder) mkdir -m 700 "$SQUAT" ;;
      file) echo x >"$SQUAT" ;;
      pipe) mkfifo -m 666 "$SQUAT" ;;
      link) ln -s "$WORK/tmp" "$SQUAT" ;;
      "lock file") mkdir -m 700 "$SQUAT" && echo x >"$SQUAT/ZemRun.lock" ;;
    esac
    if [[ $kind == "lock file" ]]; then
      chown 65534:65534 "$SQUAT/ZemRun.lock"
    else
      chown -h 65534:65534 "$SQUAT"
    fi
    TMPDIR=$WORK/tmp opens_window "another user's $kind at $SQUAT"
  done
  rm -rf "$SQUAT"
fi

# ---- two users on one machine, neither with a runtime folder ----
# Run as root: the second user is "nobody", with a home and a copy of the
# program of its own; each has its lock, and each its second copy refused.
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
  chmod 755 "$WORK"
  P=$WORK/player
  mkdir -p "$P/home" "$P/bin"
  cp "$ZEM" "$(dirname "$ZEM")/zem_sound.so" "$P/bin/"
  cp -r "$(dirname "$ZEM")/Data" "$P/bin/"
  chown -R 65534:65534 "$P"
  PLAYER=(env HOME="$P/home" XDG_CONFIG_HOME="$P/home/.config" TMPDIR="$WORK/tmp"
          setpriv --reuid=65534 --regid=65534 --clear-groups "$P/bin/zem")
  TMPDIR=$WORK/tmp "$ZEM" &
  mine=$!
  (cd "$P" && exec "${PLAYER[@]}") &
  theirs=$!
  if win=$(wait_window "Zem:" "$mine" own) && note=$(wait_window "Zem:" "$theirs" own); then
    (cd "$P" && exec "${PLAYER[@]}") &
    wait_exit $! 20
    [[ "$rc" == 1 ]] || fail "the second user's second copy ended with $rc, not 1"
    [[ -f "$P/home/.config/Brackenmoy/ZemRun.lock" ]] ||
      fail "no lock in the second user's settings"
    for w in "$note:$theirs" "$win:$mine"; do
      press_key "${w%%:*}" ctrl+q
      wait_exit "${w##*:}" 30
      [[ "$rc" == 0 ]] || fail "a copy of two users ended with $rc"
    done
  else
    fail "two users: not a window each"
  fi
else
  echo "note: not root, or no setpriv: two users not tried"
fi
export XDG_RUNTIME_DIR=$runtime

# ---- five copies at once: one window ----
pids=()
for _ in 1 2 3 4 5; do
  "$ZEM" &
  pids+=($!)
done
winner=
for _ in $(seq 300); do
  running=()
  for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && running+=("$p"); done
  if (( ${#running[@]} == 1 )) && xdotool search --onlyvisible --name "Zem:" >/dev/null; then
    winner=${running[0]}
    break
  fi
  (( ${#running[@]} == 0 )) && break
  sleep 0.1
done
if [[ -n "$winner" ]]; then
  windows=$(xdotool search --onlyvisible --name "Zem:" | wc -l)
  [[ "$windows" == 1 ]] || fail "five copies at once gave $windows windows"
  for p in "${pids[@]}"; do
    [[ "$p" == "$winner" ]] && continue
    wait "$p"
    code=$?
    [[ "$code" == 1 ]] || fail "a copy beside the running one ended with $code"
  done
  win=$(xdotool search --onlyvisible --name "Zem:" | head -1)
  press_key "$win" ctrl+q
  wait_exit "$winner" 30
  [[ "$rc" == 0 ]] || fail "the one copy of five ended with $rc"
else
  fail "five copies at once: not exactly one left running with a window"
fi

if (( failures )); then
  [[ -n "${ZEM_SHOTS:-}" ]] && cp "$WORK"/*.png "$ZEM_SHOTS"/ 2>/dev/null
  exit 1
fi
echo "lock test passed"
