#!/usr/bin/env bash
# Twelve sound files at the cap, the most a sound effect's file may take, in
# the program's own Data folder: Pyramid dealt with the sound on reads them
# all at the first sound, and the program answers throughout: a window
# manager's pings, sent all through the deal, are each answered within a
# second and a half, and the deal comes out in time. The memory at its peak
# stays under 150 MiB, and Quit ends the program in under 2 s, with 0 and
# not through the watchdog.
#
# No sound device is needed: under a test's display there is none, and the
# files are read all the same.
# usage: sound_load_test.sh path/to/zem path/to/zem_wm_ping

source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"
PING=$(readlink -f "$2")
BUILT=$(dirname "$ZEM")
PROGRAM=$WORK/program
mkdir -p "$PROGRAM" "$XDG_CONFIG_HOME/Brackenmoy"
cp "$ZEM" "$BUILT/zem_sound.so" "$PROGRAM/"
cp -r "$BUILT/Data" "$PROGRAM/"
ZEM=$PROGRAM/zem

# RIFF, WAVE, a format of 16-bit mono at 22050 a second, and a data chunk
# of all the rest: silence, 1 MiB in all.
for n in $(seq 27000 27011); do
  printf 'RIFF\xf8\xff\x0f\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\xd4\xff\x0f\x00' \
    >"$PROGRAM/Data/$n.dat"
  truncate -s 1M "$PROGRAM/Data/$n.dat"
done
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=1\nSoundOut=1\n' \
  >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"

# A figure of process $1: from /proc/$1/$3 (status), the number after "$2:".
figure() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/${3:-status}"; }

start_zem 2>"$WORK/err"
xdotool windowfocus --sync "$win" 2>/dev/null
learn_table
# The first sound, and with it the reading, comes with the deal's first card.
"$PING" "$win" 8 >"$WORK/ping" &
pinging=$!
start=$(date +%s%N)
click 300 200 0
await_deal "$WORK/deal.xwd" 560 250 416 320 100 0.2 || fail "the deal did not come out"
dealt=$(( ($(date +%s%N) - start) / 1000000 ))
wait "$pinging" || fail "the pings were not sent"
pings=$(cat "$WORK/ping")
echo "dealt in $dealt ms; pings: $pings"
[[ "$pings" =~ ^longest\ ([0-9]+)\ ms,\ ([0-9]+)\ of\ ([0-9]+)\ unanswered$ ]] ||
  fail "no figures from the pings: $pings"
longest=${BASH_REMATCH[1]:-99999} unanswered=${BASH_REMATCH[2]:-1}
((unanswered == 0 && longest < 1500)) || fail "the window did not answer throughout: $pings"
((dealt < 15000)) || fail "the deal took $dealt ms to come out"

read=$(( $(figure "$pid" rchar io) >> 20 ))
peak=$(( $(figure "$pid" VmHWM) >> 10 ))
((read >= 12)) || fail "only $read MiB read: the sounds were not read"
((peak < 150)) || fail "$peak MiB resident at the peak"
grep -q "does not play" "$WORK/err" && fail "a sound at the cap was refused: $(grep "does not play" "$WORK/err")"

timed_quit
[[ "$rc" == 0 ]] || fail "the program ended with $rc"
((ended < 2000)) || fail "Quit took $ended ms"
grep -q "took too long" "$WORK/err" && fail "the end was the watchdog's"
echo "$read MiB read, $peak MiB at most, ended in $ended ms"

((failures == 0)) || exit 1
echo "sound load test passed"
