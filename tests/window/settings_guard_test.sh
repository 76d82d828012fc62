#!/usr/bin/env bash
# The settings file is the player's own, and nothing is written through it
# to anywhere else. Another user's link in its place, put there while the
# settings folder was open to others, is not followed once the start has
# closed the folder: the start says so, naming it, and the file the link
# leads to keeps what it held through a deal and Quit. A link to the lock
# file is refused unopened, naming it, and the lock stays held. A relative
# HOME is refused, with or without a runtime folder: exit code 1, and
# nothing made where the program started.
# usage: settings_guard_test.sh path/to/zem

source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import
CONF=$XDG_CONFIG_HOME/Brackenmoy
SETTINGS=$CONF/Zem.conf
LOCK=$CONF/ZemRun.lock
mkdir -p "$CONF"
chmod 700 "$CONF"

# A start whose settings are not read ($1 the case): the note first, saying
# $2 on the error output as well; while the copy runs a second is refused;
# then the table, a deal and Quit, which says the file was left as it was,
# with exit code 0. Shots go to $WORK/$3.png and $WORK/$3-quit.png.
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
      # Quit says that the coins are not saved there, and ends.
      press_key "$win" ctrl+q
      if note=$(wait_window "^Zem$" "$pid"); then
        import -window root "$WORK/$3-quit.png"
        press_key "$note" Return
      else
        fail "no note at Quit on $1"
      fi
      wait_exit "$pid" 30
      [[ "$rc" == 0 ]] || fail "with $1 the program ended with $rc"
    else
      fail "no table after the note on $1"
    fi
  else
    wait_exit "$pid" 1
    fail "no note on $1 (ended with $rc)"
  fi
  grep -qF "$2" "$WORK/$3.err" || fail "with $1 the error output was: $(cat "$WORK/$3.err")"
}

# ---- another user's link, planted while the folder was open ----
if [[ $(id -u) == 0 ]]; then
  printf 'the player'"'"'s own words\n' >"$WORK/victim.txt"
  cp "$WORK/victim.txt" "$WORK/victim.kept"
  chmod 777 "$CONF"
  ln -s "$WORK/victim.txt" "$SETTINGS"
  chown -h 65534:65534 "$SETTINGS"
  settings_refused "another user's link" \
    "Zem: The coins and settings could not be read from ~/.config/Brackenmoy/Zem.conf: It is a link that belongs to another user (user id 65534), which Zem does not follow." \
    foreign-link
  cmp -s "$WORK/victim.txt" "$WORK/victim.kept" || fail "the file another user's link leads to was written"
  [[ -L "$SETTINGS" ]] || fail "another user's link was replaced"
  [[ "$(stat -c %a "$CONF")" == 755 ]] || fail "the settings folder was left at $(stat -c %a "$CONF")"
  rm -f "$SETTINGS"
  chmod 700 "$CONF"
else
  echo "note: not root: another user's link not tried"
fi

# ---- a link to the lock file ----
ln -s ZemRun.lock "$SETTINGS"
settings_refused "a link to the lock file" \
  "It leads to the lock file $LOCK, which Zem does not open." lock-link
[[ -L "$SETTINGS" && -f "$LOCK" && ! -s "$LOCK" ]] || fail "the lock file was written: $(ls -la "$CONF")"
rm -f "$SETTINGS"

# ---- a relative HOME ----
mkdir -p "$WORK/start"
for runtime in "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "-u XDG_RUNTIME_DIR"; do
  # shellcheck disable=SC2086 # the environment's words
  (cd "$WORK/start" && exec env -u XDG_CONFIG_HOME $runtime HOME=h "$ZEM" 2>"$WORK/relative.err") &
  told_and_ended $! "a relative HOME ($runtime)" relative-home 1
  grep -qF "Zem cannot start: the folder of its lock file h/.config/Brackenmoy is not a full path" \
    "$WORK/relative.err" || fail "a relative HOME ($runtime) was said as: $(cat "$WORK/relative.err")"
  [[ -z "$(ls -A "$WORK/start")" ]] ||
    fail "a start with a relative HOME ($runtime) left: $(ls -AR "$WORK/start" | tr '\n' ' ')"
done

if (( failures )); then
  [[ -n "${ZEM_SHOTS:-}" ]] && cp "$WORK"/*.png "$ZEM_SHOTS"/ 2>/dev/null
  exit 1
fi
echo "settings guard test passed"
