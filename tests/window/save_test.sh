#!/usr/bin/env bash
# The real program keeps the player's coins whatever happens to its files:
# a won game's coin through a kill that follows its banner, a save killed
# at any of its steps, a read-only settings folder (with the lock file an
# earlier run made, and without one: the coins are read, and the start says
# once that nothing is kept), a stale settings lock from another
# machine and a sound file that is empty. Permissions are tried as an ordinary user (the
# "nobody" account when the test runs as root, which no permission stops).
# usage: save_test.sh path/to/zem

source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import
SETTINGS=$XDG_CONFIG_HOME/Brackenmoy/Zem.conf
mkdir -p "$(dirname "$SETTINGS")"

setting() { sed -n "s/^$1=//p" "$2" 2>/dev/null; }

# The checksum a stored counter carries.
checksum() {
  local text=$1 n=${#1} h=2683 i c
  for ((i = 0; i < n; i++)); do
    c=$(printf '%d' "'${text:i:1}")
    h=$(((c * c + h) % 100000 + c * n * 15))
  done
  echo "$h"
}

# A stored set: coins $1, games $2, the chosen game $3 (1 if not given).
settings_file() {
  printf '[General]\nSoundOut=1\nCoin=%s\nSCoin=%s\nDebt=0\nSDebt=%s\nJackpot=500000\nSJackpot=%s\nGame=%s\nSGame=%s\nGameNo=%s\n' \
    "$1" "$(checksum "$1")" "$(checksum 0)" "$(checksum 500000)" "$2" "$(checksum "$2")" "${3:-1}"
}

# Every counter of file $1 with the checksum it must have.
whole_set() {
  local name v
  for name in Coin Debt Jackpot Game; do
    v=$(setting "$name" "$1")
    [[ -n "$v" && "$(setting "S$name" "$1")" == "$(checksum "$v")" ]] || return 1
  done
}

# Starts the program ($@ before it: an environment), waits for its table and
# deals once, which counts one more game. Sets pid and win.
start_and_deal() {
  "$@" "$ZEM" &
  pid=$!
  win=$(wait_window "Zem:" "$pid") || return 1
  sleep 1
  xdotool mousemove --window "$win" 300 200 click 1
  sleep 0.5
}

quit() { press_key "$win" ctrl+q; }

# ---- a save cut off after any step leaves the old set or the new ----
# Steps: 1 the new file made, 2-12 its lines, 13 flushed, 14 closed,
# 15 renamed over the old one, 16 the folder flushed.
settings_file 12 40 >"$WORK/old.conf"
stops="1 7 13 14 15 16"
has_switch ZEM_TEST_SAVE_STOP "a save cut off after a step" || stops=
for stop in $stops; do
  cp "$WORK/old.conf" "$SETTINGS"
  if start_and_deal env ZEM_TEST_SAVE_STOP=$stop; then
    quit
    wait_exit "$pid" 30
    [[ "$rc" == 137 ]] || fail "the save stopped at step $stop ended with $rc"
    if cmp -s "$SETTINGS" "$WORK/old.conf"; then
      (( stop < 15 )) || fail "after step $stop of the save the old set is still there"
    elif whole_set "$SETTINGS" && [[ "$(setting Game "$SETTINGS")" == 41 ]]; then
      (( stop >= 15 )) || fail "the new set is there before its rename (step $stop)"
    else
      fail "a save stopped at step $stop left a mixed set: $(tr '\n' ' ' <"$SETTINGS")"
    fi
    # The next start takes what is there without a note and saves anew.
    "$ZEM" &
    pid=$!
    if win=$(wait_window "Zem" "$pid"); then
      [[ "$(xdotool getwindowname "$win")" == *"Zem:"* ]] ||
        fail "a note at the start after a save stopped at step $stop"
      quit
      wait_exit "$pid" 30
      [[ "$rc" == 0 ]] && whole_set "$SETTINGS" || fail "no clean save after the one stopped at step $stop"
      ls "$(dirname "$SETTINGS")" | grep -q '\.new$' && fail "a half-made file is left after step $stop"
    else
      fail "no start after a save stopped at step $stop"
      kill -9 "$pid" 2>/dev/null
    fi
  else
    fail "no table for the save stopped at step $stop"
    kill -9 "$pid" 2>/dev/null
  fi
done

# ---- a game won, then a kill: the next start has its coin ----
# Auto-play at full speed plays Esu Appu (game 14), which it mostly wins;
# each end banner saves. Once the file holds a coin more the program is
# killed, as a power cut would end it.
settings_file 12 40 14 >"$SETTINGS"
"$ZEM" &
pid=$!
if win=$(wait_table "$pid"); then
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool type --delay 50 'zem!0'
  for _ in $(seq 600); do
    (( $(setting Coin "$SETTINGS") > 12 )) && break
    sleep 0.1
  done
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  coin=$(setting Coin "$SETTINGS")
  games=$(setting Game "$SETTINGS")
  if whole_set "$SETTINGS" && (( coin > 12 && games > 40 )); then
    echo "after the kill: $coin coins, $games games"
    # The next start takes them without a note, shows them and keeps them.
    "$ZEM" &
    pid=$!
    if win=$(wait_window "Zem" "$pid"); then
      [[ "$(xdotool getwindowname "$win")" == *"Zem:"* ]] || fail "a note at the start after the kill"
      sleep 0.5
      import -window root "$WORK/after-kill.png"
      quit
      wait_exit "$pid" 30
      [[ "$rc" == 0 && "$(setting Coin "$SETTINGS")" == "$coin" &&
         "$(setting Game "$SETTINGS")" == "$games" ]] ||
        fail "the start after the kill did not keep $coin coins and $games games"
    else
      fail "no start after the kill"
      kill -9 "$pid" 2>/dev/null
    fi
  else
    fail "no coin kept through a kill after the banners: $(tr '\n' ' ' <"$SETTINGS")"
  fi
else
  fail "no table for the game played to its banner"
  kill -9 "$pid" 2>/dev/null
fi

# ---- a settings lock left by another machine does not hold Quit ----
settings_file 12 40 >"$SETTINGS"
printf '4242\nzem\nanother-host\n' >"$SETTINGS.lock"
if start_and_deal; then
  quit
  wait_exit "$pid" 10 || fail "Quit waited on another machine's settings lock"
  [[ "$rc" == 0 && "$(setting Game "$SETTINGS")" == 41 ]] || fail "no save beside a foreign settings lock"
else
  fail "no table beside a foreign settings lock"
fi
rm -f "$SETTINGS.lock"

# ---- an empty sound file: the default beep, and the program still ends ----
mkdir -p "$WORK/quiet"
cp "$ZEM" "$(dirname "$ZEM")/zem_sound.so" "$WORK/quiet/"
cp -r "$(dirname "$ZEM")/Data" "$WORK/quiet/"
: >"$WORK/quiet/Data/27007.dat"
"$WORK/quiet/zem" 2>"$WORK/quiet.err" &
pid=$!
if win=$(wait_window "Zem:" "$pid"); then
  xdotool windowfocus --sync "$win" 2>/dev/null
  sleep 1
  xdotool mousemove --window "$win" 300 200 click 1  # the deal plays sound 7
  sleep 2
  quit
  wait_exit "$pid" 20 || fail "the program did not end after an empty sound file"
  [[ "$rc" == 0 ]] || fail "with an empty sound file the program ended with $rc"
  grep -q "27007.dat does not play: it is empty" "$WORK/quiet.err" ||
    fail "the empty sound file was not noticed: $(cat "$WORK/quiet.err")"
else
  wait_exit "$pid" 1
  fail "no table with an empty sound file (ended with $rc): $(cat "$WORK/quiet.err")"
fi

# ---- as an ordinary user: a read-only settings folder, with and without a lock file ----
PLAYER=()
if [[ $(id -u) == 0 ]]; then
  if command -v setpriv >/dev/null; then
    PLAYER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$WORK"
  else
    echo "note: no setpriv, permissions not tried"
    PLAYER=(skip)
  fi
fi
if [[ "${PLAYER[*]}" != skip ]]; then
  P=$WORK/player
  mkdir -p "$P/home/.config/Brackenmoy" "$P/new/.config/Brackenmoy" "$P/cwd" "$P/bin"
  # A copy the ordinary user can reach wherever the build lies.
  cp "$ZEM" "$(dirname "$ZEM")/zem_sound.so" "$P/bin/"
  cp -r "$(dirname "$ZEM")/Data" "$P/bin/"
  PLAYER_ZEM=$P/bin/zem
  settings_file 12 40 >"$P/home/.config/Brackenmoy/Zem.conf"
  cp "$P/home/.config/Brackenmoy/Zem.conf" "$WORK/player-old.conf"
  cp "$WORK/player-old.conf" "$P/new/.config/Brackenmoy/Zem.conf"
  # The lock file an earlier run made beside the settings.
  : >"$P/home/.config/Brackenmoy/ZemRun.lock"
  chmod 600 "$P/home/.config/Brackenmoy/ZemRun.lock"
  [[ $(id -u) == 0 ]] && chown -R 65534:65534 "$P"
  chmod 555 "$P/home/.config/Brackenmoy" "$P/new/.config/Brackenmoy"
  as_player() { (cd "$P/cwd" && env HOME="$P/$1" XDG_CONFIG_HOME="$P/$1/.config" "${@:2}"); }
  ZEM_BUILT=$ZEM
  ZEM=$PLAYER_ZEM

  # A read-only settings folder, with the lock file an earlier run made and
  # without one: the start reads the coins, says once that this run keeps
  # nothing, and plays; Quit saves nothing and says nothing more.
  for home in home new; do
    what="a read-only settings folder ($home: $(ls "$P/$home/.config/Brackenmoy" | tr '\n' ' '))"
    as_player "$home" "${PLAYER[@]}" "$ZEM" 2>"$WORK/read-only-$home.err" &
    pid=$!
    if note=$(wait_window "^Zem$" "$pid"); then
      import -window root "$WORK/read-only-$home.png"
      press_key "$note" Return
      if win=$(wait_window "Zem:" "$pid"); then
        sleep 1
        xdotool mousemove --window "$win" 300 200 click 1
        sleep 0.5
        quit
        # A note at Quit would hold the end.
        wait_exit "$pid" 30
        [[ "$rc" == 0 ]] || fail "with $what Quit ended with $rc"
      else
        fail "no table after the note on $what"
      fi
    else
      wait_exit "$pid" 1
      fail "no note on $what (ended with $rc)"
    fi
    grep -qxF "Zem: The coins and settings cannot be kept in ~/.config/Brackenmoy/Zem.conf: Its folder ~/.config/Brackenmoy cannot be written to (Permission denied). Zem starts with what it could read there, and saves nothing. To keep them, make it writable (chmod u+w $P/$home/.config/Brackenmoy)." \
      "$WORK/read-only-$home.err" || fail "with $what the error output was: $(cat "$WORK/read-only-$home.err")"
    cmp -s "$P/$home/.config/Brackenmoy/Zem.conf" "$WORK/player-old.conf" ||
      fail "the settings changed in $what"
  done
  ZEM=$ZEM_BUILT
fi

if (( failures )); then
  [[ -n "${ZEM_SHOTS:-}" ]] && cp "$WORK"/*.png "$ZEM_SHOTS"/ 2>/dev/null
  exit 1
fi
echo "save test passed"
