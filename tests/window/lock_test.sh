#!/usr/bin/env bash
# Only a running copy keeps another from starting. Whatever a lock file
# holds, and wherever in its start the copy that left it was killed, the
# next start opens its window; five copies started at once give one window,
# and the other four end at once with exit code 1.
# usage: lock_test.sh path/to/zem

source "$(dirname "$(readlink -f "$0")")/common.sh" "$1"
LOCK=$XDG_RUNTIME_DIR/ZemRun.lock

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

(( failures )) && exit 1
echo "lock test passed"
