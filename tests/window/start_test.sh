#!/usr/bin/env bash
# The start goes on wherever nothing of another user's is at stake. Where no
# copy can write the settings (a read-only file system, with the lock file an
# earlier run made and without one; a folder of root's, for another user,
# open to him or not; no HOME, and no folder that can be made for one) the
# start reads what is there and says once why nothing is kept and what to
# do, on the error output too; then the
# table, a deal, and Quit, which saves nothing, says nothing more and ends
# with 0; the file stays as it was, and nothing is made where the program
# started. On a file system without locks a name in the abstract socket
# namespace keeps the one copy: a second ends at once with exit code 1,
# saying nothing; a killed copy leaves nothing that blocks the next start,
# and two copies started at one instant give one table. Where no name can
# be held either, each copy starts and says that a second is not kept out.
# A hangup ignored from the start (nohup) stays ignored. A lock file open to
# others is closed to them. A signal while a note of the start is up ends
# the program with 0, without the table, as a Quit right after the start
# would; at a refused
# start's box, with the refusal's 1. Cases that need root, another user or
# a tool that is missing are skipped with a line saying so. ZEM_SHOTS=dir
# keeps the notes' shots.
# usage: start_test.sh path/to/zem path/to/zem_no_locks.so

NO_LOCKS=$(readlink -f "$2")
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import
CONF=$XDG_CONFIG_HOME/Brackenmoy
LOCK=$CONF/ZemRun.lock
# Game 0 of Pyramid, no coins: a stored set whose checksums hold.
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=1\nSoundOut=0\n' \
  >"$WORK/set.conf"

# The note at the start of process $pid ($1 the case): its own window
# titled "Zem", shot to $WORK/$2.png, closed with Return; then its table and
# a deal. Sets win; false, and failed, where either does not come.
note_then_table() {
  local note
  if ! note=$(wait_window "^Zem$" "$pid" own); then
    wait_exit "$pid" 1
    fail "no note at the start with $1 (ended with $rc)"
    return 1
  fi
  import -window root "$WORK/$2.png"
  press_key "$note" Return
  if ! win=$(wait_window "Zem:" "$pid" own); then
    wait_exit "$pid" 1
    fail "no table after the note with $1 (ended with $rc)"
    return 1
  fi
  sleep 0.5
  xdotool mousemove --window "$win" 300 200 click 1
  sleep 0.5
}

# Quit in window $win of process $pid ($1 the case): the program ends with 0
# at once; a note at Quit would hold it.
quits() {
  press_key "$win" ctrl+q
  wait_exit "$pid" 15
  [[ "$rc" == 0 ]] || fail "with $1 Quit ended with $rc (a note at Quit holds it)"
}

# A start that keeps nothing ($1 the case, $2 the reason, $3 the name of its
# shot and error output): the words after them start the program. The note,
# the table, a deal and a Quit that says nothing more; the error output
# says the note's line, "The coins and settings cannot be kept in"
# followed by $2.
kept_nothing() {
  local what=$1 why=$2 name=$3
  shift 3
  "$@" 2>"$WORK/$name.err" &
  pid=$!
  note_then_table "$what" "$name" && quits "$what"
  local line said=
  while IFS= read -r line; do
    [[ "$line" == "Zem: The coins and settings cannot be kept in $why" ]] && said=1
  done <"$WORK/$name.err"
  [[ -n "$said" ]] ||
    fail "with $what the error output was: $(cat "$WORK/$name.err")"
}

# What such a note says of this run, where the file could be read.
READ="Zem starts with what it could read there, and saves nothing."

# ---- a read-only file system, with an earlier run's lock file and without ----
# The settings lie on a tmpfs remounted read-only in a mount namespace of
# their own, which a holder process keeps while the program runs in it; the
# namespace goes with the holder.
if [[ $(id -u) != 0 ]] || ! command -v unshare >/dev/null || ! command -v nsenter >/dev/null; then
  echo "note: not root, or no unshare or nsenter: a read-only file system not tried"
elif ! unshare -m --propagation private mount -t tmpfs zem "$WORK" 2>/dev/null; then
  echo "note: no mount namespace with a tmpfs of its own here: a read-only file system not tried"
else
  mkdir -p "$XDG_CONFIG_HOME"
  for lock in none kept; do
    rm -f "$WORK/ready"
    unshare -m --propagation private sh -c '
      mount -t tmpfs -o mode=755 zem "$1" && mkdir -m 700 "$1/Brackenmoy" &&
        cp "$2" "$1/Brackenmoy/Zem.conf" &&
        if [ "$3" = kept ]; then : >"$1/Brackenmoy/ZemRun.lock"; fi &&
        chmod 600 "$1/Brackenmoy/"* && mount -o remount,ro "$1" && : >"$4" && exec sleep 300
    ' sh "$XDG_CONFIG_HOME" "$WORK/set.conf" "$lock" "$WORK/ready" &
    holder=$!
    for _ in $(seq 100); do [[ -e "$WORK/ready" ]] && break; sleep 0.05; done
    what="a read-only file system (lock file: $lock)"
    if [[ -e "$WORK/ready" ]]; then
      kept_nothing "$what" \
        "~/.config/Brackenmoy/Zem.conf: Its folder ~/.config/Brackenmoy is on a read-only file system. $READ To keep them, set XDG_CONFIG_HOME to a folder of your own that you can write, and copy the settings there (mkdir -p \"\$XDG_CONFIG_HOME/Brackenmoy\" && cp -r $CONF/. \"\$XDG_CONFIG_HOME/Brackenmoy\")." \
        "read-only-$lock" nsenter --target "$holder" --mount --wd="$PWD" "$ZEM"
      cmp -s "/proc/$holder/root$CONF/Zem.conf" "$WORK/set.conf" || fail "with $what the settings changed"
    else
      fail "no read-only file system for $what"
    fi
    kill "$holder"
    wait "$holder" 2>/dev/null
  done
fi

# ---- another user's start: root's settings folder, and no HOME ----
OTHER=()
if [[ $(id -u) != 0 ]] || ! command -v setpriv >/dev/null; then
  echo "note: not root, or no setpriv: root's settings folder and no HOME not tried"
else
  chmod 755 "$WORK"
  P=$WORK/other
  mkdir -p "$P/home/.config/Brackenmoy" "$P/run" "$P/start" "$P/bin"
  # A copy that user can reach wherever the build lies.
  cp "$ZEM" "$(dirname "$ZEM")/zem_sound.so" "$P/bin/"
  cp -r "$(dirname "$ZEM")/Data" "$P/bin/"
  chown -R 65534:65534 "$P/home" "$P/run" "$P/start"
  chmod 700 "$P/run"
  # Left by a start under sudo: root's, and closed to others.
  chown 0:0 "$P/home/.config/Brackenmoy"
  chmod 755 "$P/home/.config/Brackenmoy"
  cp "$WORK/set.conf" "$P/home/.config/Brackenmoy/Zem.conf"
  chmod 644 "$P/home/.config/Brackenmoy/Zem.conf"
  OTHER=(env XDG_RUNTIME_DIR="$P/run" setpriv --reuid=65534 --regid=65534 --clear-groups)
  root_folder="~/.config/Brackenmoy/Zem.conf: Its folder ~/.config/Brackenmoy belongs to another user (user id 0)."
  chown_it="To keep them, make it yours (sudo chown -R \$USER: $P/home/.config/Brackenmoy)."
  kept_nothing "root's settings folder" "$root_folder $READ $chown_it" \
    root-folder env HOME="$P/home" XDG_CONFIG_HOME="$P/home/.config" "${OTHER[@]}" "$P/bin/zem"
  cmp -s "$P/home/.config/Brackenmoy/Zem.conf" "$WORK/set.conf" || fail "root's settings changed"
  [[ "$(ls -A "$P/home/.config/Brackenmoy")" == Zem.conf ]] ||
    fail "root's settings folder holds: $(ls -A "$P/home/.config/Brackenmoy" | tr '\n' ' ')"
  # For root alone, as a start under su without "-" leaves it: nothing in
  # it can be read, and the folder is what the one note names.
  chmod 700 "$P/home/.config/Brackenmoy"
  kept_nothing "root's settings folder for root alone" \
    "$root_folder Zem starts without them, and saves nothing. $chown_it" \
    root-folder-0700 env HOME="$P/home" XDG_CONFIG_HOME="$P/home/.config" "${OTHER[@]}" "$P/bin/zem"
  cmp -s "$P/home/.config/Brackenmoy/Zem.conf" "$WORK/set.conf" || fail "root's settings changed"

  # No HOME: the settings folder would be /.config/Brackenmoy, which only
  # root can make.
  if [[ -e /.config ]]; then
    echo "note: /.config exists: no HOME not tried"
  else
    kept_nothing "no HOME" \
      "/.config/Brackenmoy/Zem.conf: Its folder /.config/Brackenmoy cannot be made (Permission denied). $READ To keep them, set XDG_CONFIG_HOME to a folder of your own that you can write, and Zem starts afresh." \
      no-home env -u HOME -u XDG_CONFIG_HOME -C "$P/start" "${OTHER[@]}" "$P/bin/zem"
    [[ -z "$(ls -A "$P/start")" ]] || fail "a start with no HOME left: $(ls -AR "$P/start" | tr '\n' ' ')"
    [[ -e /.config ]] && fail "a start with no HOME made /.config"
  fi
fi

# ---- a file system without locks ----
# The preload fails every record lock with ENOLCK, as on a network home
# whose lock service is absent: a name in the abstract socket namespace
# keeps the one copy, and nothing of it is left on disk.
NO_LOCKS_ENV=("LD_PRELOAD=$NO_LOCKS" "ZEM_TEST_NO_LOCKS=ENOLCK"
              "ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0")
# A start without locks whose window is its table, with nothing said
# before it ($1 the case). Sets pid and win.
unlocked_start() {
  env "${NO_LOCKS_ENV[@]}" "$ZEM" 2>"$WORK/no-locks.err" &
  pid=$!
  if ! win=$(wait_window "Zem" "$pid" own); then
    wait_exit "$pid" 1
    fail "no window with $1 (ended with $rc)"
    return 1
  fi
  [[ "$(xdotool getwindowname "$win")" == *"Zem:"* && ! -s "$WORK/no-locks.err" ]] ||
    fail "a note at the start with $1: $(cat "$WORK/no-locks.err")"
}
if unlocked_start "no locks"; then
  env "${NO_LOCKS_ENV[@]}" "$ZEM" 2>"$WORK/no-locks-second.err" &
  wait_exit $! 20
  [[ "$rc" == 1 ]] || fail "without locks a second copy ended with $rc, not 1"
  [[ -s "$WORK/no-locks-second.err" ]] && fail "without locks a second copy said: $(cat "$WORK/no-locks-second.err")"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  left=$(ls -A "$CONF" | grep -vx -e Zem.conf -e ZemRun.lock | tr '\n' ' ')
  [[ -z "$left" ]] || fail "a killed copy left in its folder: $left"
  unlocked_start "a killed copy's folder" && quits "a killed copy's folder"
fi
# Two copies started at one instant, 20 times: exactly one table each time.
for round in $(seq 20); do
  env "${NO_LOCKS_ENV[@]}" "$ZEM" 2>/dev/null &
  one=$!
  env "${NO_LOCKS_ENV[@]}" "$ZEM" 2>/dev/null &
  two=$!
  for _ in $(seq 200); do
    kill -0 "$one" 2>/dev/null && kill -0 "$two" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$one" 2>/dev/null; then pid=$one gone=$two; else pid=$two gone=$one; fi
  wait_exit "$gone" 1
  [[ "$rc" == 1 ]] || fail "round $round without locks: a copy of two ended with $rc, not 1"
  if win=$(wait_window "Zem:" "$pid" own); then
    quits "round $round without locks"
  else
    wait_exit "$pid" 1
    fail "round $round without locks: no table (both copies ended, the last with $rc)"
  fi
done

# Nor names: each copy starts, and says so first.
NO_LOCKS_ENV+=("ZEM_TEST_NO_NAMES=EPERM")
NOT_OUT="A second copy of Zem is not kept out while this one runs: Its lock file ~/.config/Brackenmoy/ZemRun.lock cannot be locked (No locks available), and the other way Zem keeps one copy at a time cannot be used here (Operation not permitted)."
copies=()
for copy in first second; do
  env "${NO_LOCKS_ENV[@]}" "$ZEM" 2>"$WORK/no-names-$copy.err" &
  pid=$!
  note_then_table "neither locks nor names ($copy copy)" "no-names-$copy" && copies+=("$pid:$win")
  grep -qxF "Zem: $NOT_OUT" "$WORK/no-names-$copy.err" ||
    fail "without locks or names the $copy copy said: $(cat "$WORK/no-names-$copy.err")"
done
for copy in "${copies[@]}"; do
  pid=${copy%%:*} win=${copy##*:}
  quits "neither locks nor names"
done

# A hangup that was ignored when Zem started, as nohup starts it, stays
# ignored: the table plays on, and Quit ends it with 0.
( trap '' HUP; exec "$ZEM" ) 2>/dev/null &
pid=$!
if win=$(wait_window "Zem:" "$pid" own); then
  kill -HUP "$pid"
  sleep 1
  if kill -0 "$pid" 2>/dev/null; then
    quits "a hangup ignored from the start"
  else
    wait_exit "$pid" 1
    fail "a hangup ignored from the start ended Zem with $rc"
  fi
else
  wait_exit "$pid" 1
  fail "no table with a hangup ignored from the start (ended with $rc)"
fi

# ---- a lock file open to others ----
: >"$LOCK"
chmod 644 "$LOCK"
opens_window "a lock file others can read"
[[ "$(stat -c %a "$LOCK")" == 600 ]] || fail "the lock file was left at mode $(stat -c %a "$LOCK")"

# ---- a signal while a note of the start is up ----
# It closes the note, and the start ends as a Quit right after it would: the
# notes still to come go to the error output rather than wait, the table
# never shows, the program ends with 0, and what is saved is what the start's
# checks made of the file (a hand-edited counter reset, never made good), or
# nothing where the file could not be read. A refused start's box closes
# too, and the start ends with the refusal's 1.
# Signal $2 to process $pid once its note is up ($1 the case): it ends with
# $3 within 15 s, its table never shown.
signalled_at_note() {
  local what=$1 sig=$2 want=$3 shown=
  if ! wait_window "^Zem$" "$pid" own >/dev/null; then
    wait_exit "$pid" 1
    fail "no note at the start with $what (ended with $rc)"
    return 1
  fi
  kill -"$sig" "$pid"
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool search --all --pid "$pid" --onlyvisible --name "Zem:" >/dev/null 2>&1 && shown=1
    sleep 0.1
  done
  wait_exit "$pid" 1
  [[ "$rc" == "$want" ]] || fail "SIG$sig at the note with $what: the program ended with $rc, not $want"
  [[ -z "$shown" ]] || fail "SIG$sig at the note with $what: the table showed"
}
# Coins of 1000 under the checksum of none: edited by hand.
sed 's/^Coin=0$/Coin=1000/' "$WORK/set.conf" >"$WORK/edited.conf"
# Larger than any settings file the program reads.
{ cat "$WORK/set.conf"; head -c 1200000 /dev/zero | tr '\0' '#'; } >"$WORK/large.conf"
for case in "second-copy TERM" "second-copy HUP" "second-copy INT" "unreadable TERM" \
  "refused HUP"; do
  sig=${case#* } case=${case% *}
  err=$WORK/signal-$case-$sig.err
  case $case in
    second-copy)
      what="a second copy not kept out and a hand-edited counter"
      cp "$WORK/edited.conf" "$CONF/Zem.conf"
      # With SIGINT's default, as from a terminal: a script's job in the
      # background starts with it ignored, and so Zem would leave it.
      env --default-signal=INT "${NO_LOCKS_ENV[@]}" "$ZEM" 2>"$err" &
      pid=$!
      signalled_at_note "$what" "$sig" 0
      grep -qF "#001" "$err" ||
        fail "SIG$sig at the note with $what: the counter's note was not told: $(cat "$err")"
      grep -qx "Coin=0" "$CONF/Zem.conf" && grep -qx "SCoin=5707" "$CONF/Zem.conf" ||
        fail "SIG$sig at the note with $what saved: $(tr '\n' ' ' <"$CONF/Zem.conf")" ;;
    unreadable)
      what="a settings file that cannot be read"
      cp "$WORK/large.conf" "$CONF/Zem.conf"
      "$ZEM" 2>"$err" &
      pid=$!
      signalled_at_note "$what" "$sig" 0
      cmp -s "$CONF/Zem.conf" "$WORK/large.conf" ||
        fail "SIG$sig at the note with $what changed the file" ;;
    refused)
      what="a pipe as the lock file"
      rm -f "$LOCK"
      mkfifo "$LOCK"
      "$ZEM" 2>"$err" &
      pid=$!
      signalled_at_note "$what" "$sig" 1
      rm -f "$LOCK" ;;
  esac
done

[[ -n "${ZEM_SHOTS:-}" ]] && cp "$WORK"/*.png "$ZEM_SHOTS"/ 2>/dev/null
(( failures )) && exit 1
echo "start test passed"
