#!/usr/bin/env bash
# The dealt card's sound changed between its check and its playing, in the
# real program: its test switch ZEM_TEST_SOUND_SWAP names a folder whose
# file of the same name takes a sound file's place as soon as that file is
# checked. In its place come a pipe and a wave whose header claims 4 GiB (a
# sparse file). Pyramid is dealt with the sound on, the card's sound asked
# for at every card; the program keeps to what it checked: it reads no more
# of the files, takes no more memory and ends as soon on Quit as it does
# with its sounds left alone, and the table is dealt meanwhile.
#
# No sound device is needed, and none is looked at: under a test's display
# there is none, so what reaches a device is not checked here (the unit
# tests show that what the module hands on is what was checked). What is
# checked is all that a file read again by name would show without one:
# the bytes read, the memory and the end.
# usage: sound_swap_test.sh path/to/zem

source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"
has_switch ZEM_TEST_SOUND_SWAP "a sound file changed after its check" || exit 77
BUILT=$(dirname "$ZEM")
PROGRAM=$WORK/program
SWAP=$WORK/swap
mkdir -p "$PROGRAM" "$XDG_CONFIG_HOME/Brackenmoy"
cp "$ZEM" "$BUILT/zem_sound.so" "$PROGRAM/"
ZEM=$PROGRAM/zem

# A figure of process $1: from /proc/$1/$3 (status), the number after "$2:".
figure() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/${3:-status}"; }

# Pyramid dealt with the sound on and the files of $SWAP put in place of
# the sounds checked; then Quit. Sets read (bytes read, in MiB), peak (the
# most memory resident, in MiB) and ended (the end's time, in ms).
run() {
  rm -rf "$PROGRAM/Data"
  cp -r "$BUILT/Data" "$PROGRAM/"
  printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=1\nSoundOut=1\n' \
    >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"
  ZEM_TEST_SOUND_SWAP=$SWAP start_zem 2>"$WORK/err"
  xdotool windowfocus --sync "$win" 2>/dev/null
  start_deal
  await_deal "$WORK/deal.xwd" 560 250 416 320 60 0.5 || fail "$1: the deal did not come out"
  # Time for a file read again to show in the figures.
  sleep 3
  read=$(( $(figure "$pid" rchar io) >> 20 ))
  peak=$(( $(figure "$pid" VmHWM) >> 10 ))
  timed_quit
  [[ "$rc" == 0 ]] || fail "$1: the program ended with $rc"
  grep -q "took too long" "$WORK/err" && fail "$1: the end was the watchdog's"
  grep -q "27007.dat does not play" "$WORK/err" && fail "$1: the card's sound was refused at its check"
  echo "$1: $read MiB read, $peak MiB at most, ended in $ended ms"
}

mkdir -p "$SWAP"
run "sounds left alone"
read0=$read peak0=$peak ended0=$ended

mkfifo "$SWAP/27007.dat"
run "a pipe"
[[ -p "$PROGRAM/Data/27007.dat" ]] || fail "the pipe did not take the sound's place"
((read < read0 + 16 && peak < peak0 + 64)) || fail "with a pipe: $read MiB read, $peak MiB at most"
((ended < ended0 + 1000)) || fail "with a pipe the end took $ended ms ($ended0 ms without)"

# RIFF, WAVE, a format of 16-bit mono at 22050 a second, and a data chunk
# that claims 4 GiB less a few bytes; the file itself 4 GiB, with no blocks.
rm -f "$SWAP/27007.dat"
printf 'RIFF\xf8\xff\xff\xffWAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\xf0\xff\xff\xff' \
  >"$SWAP/27007.dat"
truncate -s 4G "$SWAP/27007.dat"
run "a wave of 4 GiB"
[[ $(stat -c %s "$PROGRAM/Data/27007.dat") == 4294967296 ]] ||
  fail "the wave of 4 GiB did not take the sound's place"
((read < read0 + 16 && peak < peak0 + 64)) || fail "with a wave of 4 GiB: $read MiB read, $peak MiB at most"
((ended < ended0 + 1000)) || fail "with a wave of 4 GiB the end took $ended ms ($ended0 ms without)"

((failures == 0)) || exit 1
echo "sound swap test passed"
