#!/usr/bin/env bash
# A flood against the name that keeps one copy on a file system without
# locks (the preload zem_no_locks): three connect-and-close loops of another
# user's (of the player's own where the test is not root), as fast as they
# go on what processor the rest leaves them, at the name the running copy
# listens at. Meanwhile a second start ends
# at once with exit code 1, saying nothing; the window answers a window
# manager's pings, sent every 50 ms for three seconds, each within 100 ms;
# and Quit, the flood still on, ends the program with 0 in under 3 s (the
# processor shared with the flood), not through the watchdog.
# usage: flood_test.sh path/to/zem path/to/zem_no_locks.so path/to/zem_wm_ping path/to/zem_flood

NO_LOCKS=$(readlink -f "$2")
PING=$(readlink -f "$3")
FLOOD_BUILT=$(readlink -f "$4")
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1"
NO_LOCKS_ENV=("LD_PRELOAD=$NO_LOCKS" "ZEM_TEST_NO_LOCKS=ENOLCK"
              "ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0")
OTHER=()
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
  OTHER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  echo "note: not root, or no setpriv: the flood is the player's own"
fi
# Where that user can run it, wherever the build lies.
chmod 755 "$WORK"
cp "$FLOOD_BUILT" "$WORK/zem_flood"

env "${NO_LOCKS_ENV[@]}" "$ZEM" 2>"$WORK/err" &
pid=$!
if ! win=$(wait_table "$pid"); then
  wait_exit "$pid" 1
  fail "no table (ended with $rc): $(cat "$WORK/err")"
  exit 1
fi
# The name as the kernel lists the copy's listening sockets: "@" and the
# name of an abstract one, beside an inode of a socket the copy holds open.
held=" $(find "/proc/$pid/fd" -lname 'socket:*' -printf '%l ' | tr -dc '0-9 ') "
name=$(awk -v held="$held" '$4 == "00010000" && $8 ~ /^@/ && index(held, " " $7 " ") {
  print substr($8, 2) }' /proc/net/unix)
[[ "$name" =~ ^[^[:space:]]+$ ]] || { fail "the copy listens at no one name: [$name]"; exit 1; }

# At a lower priority: the loops take every processor the window and the X
# server leave idle, but do not hold them back when they wake, so what is
# measured is how the copy takes the connections, not the processor's share.
nice -n 10 "${OTHER[@]}" "$WORK/zem_flood" "$name" 3 20 >"$WORK/flood" &
flood=$!
sleep 0.5

env "${NO_LOCKS_ENV[@]}" "$ZEM" 2>"$WORK/second.err" &
wait_exit $! 20
[[ "$rc" == 1 ]] || fail "in the flood a second copy ended with $rc, not 1"
[[ -s "$WORK/second.err" ]] && fail "in the flood a second copy said: $(cat "$WORK/second.err")"

"$PING" "$win" 3 >"$WORK/ping" || fail "the pings were not sent"
pings=$(cat "$WORK/ping")
[[ "$pings" =~ ^longest\ ([0-9]+)\ ms,\ ([0-9]+)\ of\ ([0-9]+)\ unanswered$ ]] ||
  fail "no figures from the pings: $pings"
longest=${BASH_REMATCH[1]:-99999} unanswered=${BASH_REMATCH[2]:-1}
((unanswered == 0 && longest <= 100)) ||
  fail "in the flood the window did not answer in time: $pings"

kill -0 "$flood" 2>/dev/null || fail "the flood ended before Quit"
timed_quit
[[ "$rc" == 0 ]] || fail "in the flood Quit ended the program with $rc"
((ended < 3000)) || fail "in the flood Quit took $ended ms"
grep -q "took too long" "$WORK/err" && fail "in the flood the end was the watchdog's"
kill "$flood"
wait "$flood"
connected=$(awk '{print $1}' "$WORK/flood")
echo "pings: $pings; Quit in $ended ms; flood: ${connected:-no} connections"
((${connected:-0} >= 1000)) || fail "the flood did not reach the name: $(cat "$WORK/flood")"

((failures == 0)) || exit 1
echo "flood test passed"
