#!/usr/bin/env bash
# The settings file is the player's own, and nothing is written through it
# to anywhere else. Another user's link or file in its place, put there
# while the settings folder was open to others, is not followed or read
# once the start has closed the folder: the start says so once, naming it,
# that this run keeps nothing and what to do, and the file the link leads
# to (or the other user's) keeps what it held through a deal and a Quit
# that says nothing more. A link to the lock
# file is refused unopened, naming it, and the lock stays held. A relative
# HOME is refused, with or without a runtime folder: exit code 1, and
# nothing made where the program started.
# A save writes only where the start read. The settings folder moved aside
# while Zem runs: by the player, the save makes it anew at its path and
# the moved folder keeps what it held; by another user, who put a folder of
# theirs in its place with a link to a file of the player's, Quit says that
# nothing was saved, naming both, and that file keeps what it held. The
# player's own link into a folder others can write is not followed; a
# folder or an ended save's leftover at the new file's name does not stand
# in the save's way (the leftover is cleared).
# ZEM_SHOTS=dir keeps the notes' shots.
# usage: settings_guard_test.sh path/to/zem

source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import
CONF=$XDG_CONFIG_HOME/Brackenmoy
SETTINGS=$CONF/Zem.conf
LOCK=$CONF/ZemRun.lock
mkdir -p "$CONF"
chmod 700 "$CONF"

# A start whose settings are not read ($1 the case): the note first, whose
# line on the error output is $2 after "Zem: The coins and settings could
# not be read from ~/.config/Brackenmoy/Zem.conf: ", ending with what to do;
# while the copy runs a second is refused; then the table, a deal and Quit,
# which says nothing more (the note said that this run keeps nothing) and
# ends with exit code 0. The shot goes to $WORK/$3.png.
settings_refused() {
  "$ZEM" 2>"$WORK/$3.err" &
  pid=$!
  if note=$(wait_window "^Zem$" "$pid"); then
    import -window root "$WORK/$3.png"
    "$ZEM" &
    wait_exit $! 20
    [[ "$rc" == 1 ]] || fail "with $1 a second copy ended with $rc, not 1"
    press_key "$note" Return
    if win=$(wait_window "Zem:" "$pid"); then
      sleep 1
      xdotool mousemove --window "$win" 300 200 click 1
      sleep 1
      # A note at Quit would hold the end.
      press_key "$win" ctrl+q
      wait_exit "$pid" 15
      [[ "$rc" == 0 ]] || fail "with $1 Quit ended with $rc (a note at Quit holds it)"
    else
      fail "no table after the note on $1"
    fi
  else
    wait_exit "$pid" 1
    fail "no note on $1 (ended with $rc)"
  fi
  grep -qxF "Zem: The coins and settings could not be read from ~/.config/Brackenmoy/Zem.conf: $2" \
    "$WORK/$3.err" || fail "with $1 the error output was: $(cat "$WORK/$3.err")"
}
# What the note of a file not read says of this run.
NOTHING="Zem starts without them, leaves the file as it is, and saves nothing."

# ---- another user's link, planted while the folder was open ----
if [[ $(id -u) == 0 ]]; then
  printf 'the player'"'"'s own words\n' >"$WORK/victim.txt"
  cp "$WORK/victim.txt" "$WORK/victim.kept"
  chmod 777 "$CONF"
  ln -s "$WORK/victim.txt" "$SETTINGS"
  chown -h 65534:65534 "$SETTINGS"
  settings_refused "another user's link" \
    "It is a link that belongs to another user (user id 65534), which Zem does not follow. $NOTHING Remove it (rm $SETTINGS) to start afresh, or put a copy of the file it leads to in its place (mv $SETTINGS $SETTINGS.old && cp $SETTINGS.old $SETTINGS)." \
    foreign-link
  cmp -s "$WORK/victim.txt" "$WORK/victim.kept" || fail "the file another user's link leads to was written"
  [[ -L "$SETTINGS" ]] || fail "another user's link was replaced"
  [[ "$(stat -c %a "$CONF")" == 755 ]] || fail "the settings folder was left at $(stat -c %a "$CONF")"
  rm -f "$SETTINGS"
  chmod 700 "$CONF"

  # Another user's file, which may hold anything: not read, and left as it is.
  printf '[General]\nCoin=7\n' >"$SETTINGS"
  cp "$SETTINGS" "$WORK/theirs.kept"
  chown 65534:65534 "$SETTINGS"
  settings_refused "another user's file" \
    "It is a file that belongs to another user (user id 65534). $NOTHING Move it aside (mv $SETTINGS $SETTINGS.old), and Zem makes a new one of your own." \
    foreign-file
  cmp -s "$SETTINGS" "$WORK/theirs.kept" || fail "another user's file was written"
  rm -f "$SETTINGS"
else
  echo "note: not root: another user's link and file not tried"
fi

# ---- a link to the lock file ----
ln -s ZemRun.lock "$SETTINGS"
settings_refused "a link to the lock file" \
  "It leads to the lock file $LOCK, which Zem does not open. $NOTHING Move it aside (mv $SETTINGS $SETTINGS.old), and Zem makes a new one of your own." \
  lock-link
[[ -L "$SETTINGS" && -f "$LOCK" && ! -s "$LOCK" ]] || fail "the lock file was written: $(ls -la "$CONF")"
rm -f "$SETTINGS"

# ---- a save writes only where the start read ----
# Game 0 of Pyramid, no coins: a stored set whose checksums hold.
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=1\nSoundOut=0\n' \
  >"$WORK/set.conf"
# What a save after one deal over that set holds: every stored value once,
# and the game counted.
saved_after_deal() {
  [[ "$(sed -n 's/=.*//p' "$1" | LC_ALL=C sort | tr '\n' ' ')" == \
     "Coin Debt Game GameNo Jackpot SCoin SDebt SGame SJackpot SoundOut " &&
     "$(sed -n 's/^Game=//p' "$1")" == 1 ]]
}

# Starts the program over the settings as they stand, which it reads with
# no note ($1 the case, $2 the name of its shot and error output): its table,
# a deal, command $3 while it runs (if one is given), and Quit. Sets pid;
# false, and failed, where the table does not come first.
played() {
  "$ZEM" 2>"$WORK/$2.err" &
  pid=$!
  if ! win=$(wait_window "Zem" "$pid" own); then
    wait_exit "$pid" 1
    fail "no window with $1 (ended with $rc)"
    return 1
  fi
  if [[ "$(xdotool getwindowname "$win")" != *"Zem:"* ]]; then
    fail "a note at the start with $1: $(cat "$WORK/$2.err")"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    return 1
  fi
  sleep 0.5
  xdotool mousemove --window "$win" 300 200 click 1
  sleep 0.5
  [[ -z "${3:-}" ]] || "$3"
  press_key "$win" ctrl+q
}

# After played: Quit ends the program with 0 at once, as no note holds it.
saved_quietly() {
  wait_exit "$pid" 15
  [[ "$rc" == 0 ]] || fail "with $1 Quit ended with $rc (a note at Quit holds it)"
}

# After played: Quit's note that nothing was saved ($1 the case), shot to
# $WORK/$2.png, its error line the last words, $3; Return ends the program
# with 0.
told_at_quit() {
  local note line said=
  if note=$(wait_window "^Zem$" "$pid" own); then
    import -window root "$WORK/$2.png"
    press_key "$note" Return
  else
    fail "no note at Quit with $1"
  fi
  wait_exit "$pid" 15
  [[ "$rc" == 0 ]] || fail "with $1 the program ended with $rc"
  while IFS= read -r line; do
    [[ "$line" == "Zem: The coins and settings could not be saved to "*": $3" ]] && said=1
  done <"$WORK/$2.err"
  [[ -n "$said" ]] && ! grep -q "cannot start" "$WORK/$2.err" ||
    fail "with $1 the error output was: $(cat "$WORK/$2.err")"
}

# The settings folder moved aside while Zem runs, Zem.conf the player's own
# link to real.conf beside it: by another user, through a folder they can
# write, who puts a folder of theirs in its place holding a link to a file
# of the player's; then by the player.
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
  printf 'the player'"'"'s own words\n' >"$WORK/victim.txt"
  cp "$WORK/victim.txt" "$WORK/victim.kept"
  cp "$WORK/set.conf" "$CONF/real.conf"
  ln -s real.conf "$SETTINGS"
  chmod 755 "$WORK"
  chmod 777 "$XDG_CONFIG_HOME"
  replaced_by_another() {
    setpriv --reuid=65534 --regid=65534 --clear-groups sh -c \
      'mv "$1" "$1.aside" && mkdir "$1" && ln -s "$2" "$1/Zem.conf"' sh "$CONF" "$WORK/victim.txt" ||
      fail "the other user could not replace the settings folder"
  }
  if played "the settings folder replaced by another user" replaced-folder replaced_by_another; then
    told_at_quit "the settings folder replaced by another user" replaced-folder \
      "Its folder ~/.config/Brackenmoy was replaced while Zem ran, and the folder there now belongs to another user (user id 65534)."
  fi
  cmp -s "$WORK/victim.txt" "$WORK/victim.kept" || fail "the file another user's link leads to was written"
  [[ -L "$SETTINGS" ]] || fail "another user's link in their folder was replaced"
  rm -rf "$CONF" "$CONF.aside"
  mkdir -m 700 "$CONF"
  chmod 755 "$XDG_CONFIG_HOME"
else
  echo "note: not root, or no setpriv: the settings folder replaced by another user not tried"
fi
cp "$WORK/set.conf" "$CONF/real.conf"
ln -s real.conf "$SETTINGS"
moved_by_player() { mv "$CONF" "$CONF.aside"; }
played "the settings folder moved by the player" moved-folder moved_by_player &&
  saved_quietly "the settings folder moved by the player"
[[ -f "$SETTINGS" && ! -L "$SETTINGS" ]] && saved_after_deal "$SETTINGS" ||
  fail "no whole set saved at the moved folder's path: $(ls -la "$CONF" 2>&1)"
cmp -s "$CONF.aside/real.conf" "$WORK/set.conf" || fail "the moved folder's settings were written"
rm -rf "$CONF.aside"
mkdir -p -m 700 "$CONF"

# The player's own link into a folder others can write, not sticky.
SHARED=$(readlink -f "$WORK")/shared
mkdir "$SHARED"
chmod 777 "$SHARED"
cp "$WORK/set.conf" "$SHARED/Zem.conf"
rm -f "$SETTINGS"
ln -s "$SHARED/Zem.conf" "$SETTINGS"
settings_refused "a link into a folder others can write" \
  "It leads into $SHARED, a folder that other users can write, which Zem does not follow. $NOTHING Close that folder to them (chmod go-w $SHARED)." \
  shared-link
cmp -s "$SHARED/Zem.conf" "$WORK/set.conf" || fail "the file in a folder others can write was written"
[[ -L "$SETTINGS" ]] || fail "the link into a folder others can write was replaced"
rm -f "$SETTINGS"

# A folder at the name every save of an earlier version made, and the new
# file of a save whose program ended before its rename.
cp "$WORK/set.conf" "$SETTINGS"
HOST=$(hostname | sed 's/[^A-Za-z0-9-]/_/g')
mkdir "$SETTINGS.$HOST.new"
sh -c 'exit 0' &
dead=$!
wait "$dead"
echo "half a set" >"$SETTINGS.$HOST.$dead-0badc0de.new"
played "an earlier save's leftovers" leftovers && saved_quietly "an earlier save's leftovers"
saved_after_deal "$SETTINGS" || fail "no whole set saved beside the leftovers: $(tr '\n' ' ' <"$SETTINGS")"
[[ -d "$SETTINGS.$HOST.new" ]] || fail "the folder at an earlier new file's name went"
[[ -e "$SETTINGS.$HOST.$dead-0badc0de.new" ]] && fail "an ended save's new file was left"
rmdir "$SETTINGS.$HOST.new"

# ---- a relative HOME ----
mkdir -p "$WORK/start"
for runtime in "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "-u XDG_RUNTIME_DIR"; do
  # shellcheck disable=SC2086 # the environment's words
  (cd "$WORK/start" && exec env -u XDG_CONFIG_HOME $runtime HOME=h "$ZEM" 2>"$WORK/relative.err") &
  told_and_ended $! "a relative HOME ($runtime)" relative-home 1
  grep -qF "Zem cannot start: the settings folder h/.config/Brackenmoy is not a full path" \
    "$WORK/relative.err" || fail "a relative HOME ($runtime) was said as: $(cat "$WORK/relative.err")"
  [[ -z "$(ls -A "$WORK/start")" ]] ||
    fail "a start with a relative HOME ($runtime) left: $(ls -AR "$WORK/start" | tr '\n' ' ')"
done

[[ -n "${ZEM_SHOTS:-}" ]] && cp "$WORK"/*.png "$ZEM_SHOTS"/ 2>/dev/null
(( failures )) && exit 1
echo "settings guard test passed"
