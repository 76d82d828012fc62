#!/usr/bin/env bash
# Only a running copy keeps another from starting. Whatever a lock file
# holds, wherever in its start the copy that left it was killed, and whatever
# child it forked that is stuck before its exec, the next start opens its
# window; five copies started at once give one window, and the other four
# end at once with exit code 1. A pipe in the lock file's place is named in
# a message, not waited on; with XDG_RUNTIME_DIR unset the lock has a folder
# of its own under $TMPDIR.
# usage: lock_test.sh path/to/zem [path/to/stop_forked.so]

STOP_FORKED=${2:+$(readlink -f "$2")}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1"
LOCK=$XDG_RUNTIME_DIR/ZemRun.lock
# The children that the preload stopped: never left behind.
FORKS=$WORK/forks
end_stopped() { [[ -s "$FORKS" ]] && xargs kill -9 <"$FORKS" 2>/dev/null; rm -f "$FORKS"; }
eval "$(trap -p EXIT | sed "s/^trap -- '/trap -- 'end_stopped; /")"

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
# window shown.
for step in 1 2 3 4; do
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
# the bus library forks a launcher: every such child is stopped for good.
if [[ -n "$STOP_FORKED" ]]; then
  (unset DBUS_SESSION_BUS_ADDRESS
   export LD_PRELOAD=$STOP_FORKED ZEM_TEST_FORK_LOG=$FORKS
   # The sanitizer's run-time comes after the preload, which is harmless.
   export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
   exec "$ZEM") &
  pid=$!
  if wait_window "Zem:" "$pid" own >/dev/null; then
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
told_and_ended $! "a pipe as the lock file" lock-pipe
grep -qF "its lock file $LOCK is a pipe, not a plain file." "$WORK/pipe.err" ||
  fail "the pipe was not named on stderr: $(cat "$WORK/pipe.err")"
rm -f "$LOCK"

# ---- XDG_RUNTIME_DIR unset: a folder of its own under $TMPDIR ----
mkdir -m 1777 "$WORK/tmp"
runtime=$XDG_RUNTIME_DIR
unset XDG_RUNTIME_DIR
TMPDIR=$WORK/tmp opens_window "a start with XDG_RUNTIME_DIR unset"
export XDG_RUNTIME_DIR=$runtime
OWN=$WORK/tmp/ZemRun-$(id -u)
[[ "$(stat -c %a:%u "$OWN" 2>/dev/null)" == "700:$(id -u)" && -f "$OWN/ZemRun.lock" ]] ||
  fail "no lock in a folder of the user's own: $(ls -la "$WORK/tmp")"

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
