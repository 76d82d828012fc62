#!/usr/bin/env bash
# Starts the built program under Xvfb from a scratch working directory with a
# fresh HOME and checks what a player would see and keep.
# usage: window_test.sh path/to/zem

source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import
SETTINGS=$XDG_CONFIG_HOME/Brackenmoy/Zem.conf
CAPTION="  Zem: <1> ピラミッド"

setting() { sed -n "s/^$1=//p" "$SETTINGS" 2>/dev/null; }

# ---- first start: window, caption, size, second copy, Quit ----
"$ZEM" &
pid=$!
if win=$(wait_window "Zem:" "$pid"); then
  name=$(xdotool getwindowname "$win")
  [[ "$name" == "$CAPTION" ]] || fail "caption is [$name], expected [$CAPTION]"
  width=$(xwininfo -id "$win" | sed -n 's/^ *Width: //p')
  height=$(xwininfo -id "$win" | sed -n 's/^ *Height: //p')
  # The table is 600 by 400 under the menu bar.
  [[ "$width" == 600 ]] || fail "window width $width"
  (( height > 400 && height < 440 )) || fail "window height $height"
  import -window root "$WORK/shot.png" || fail "no screenshot"
  [[ -s "$WORK/shot.png" ]] || fail "empty screenshot"

  "$ZEM" &
  second=$!
  wait_exit "$second" 30
  [[ "$rc" == 1 ]] || fail "second copy exited with $rc, expected 1"

  press_key "$win" ctrl+q
  wait_exit "$pid" 30
  [[ "$rc" == 0 ]] || fail "Quit exited with $rc"
  [[ -f "$SETTINGS" ]] || fail "no settings written at $SETTINGS"
  for pair in Coin=0 SCoin=5707 Jackpot=500000 SJackpot=43382 GameNo=1 SoundOut=1 \
              Game=0 SGame=5707 Debt=0 SDebt=5707; do
    got=$(setting "${pair%%=*}")
    [[ "$got" == "${pair#*=}" ]] || fail "stored ${pair%%=*} is [$got], expected ${pair#*=}"
  done
else
  fail "no window appeared"
  kill -9 "$pid" 2>/dev/null
fi

# ---- a stored value that is not a number: its default, the reset's note ----
printf '[General]\nCoin=abc\nSCoin=5819\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=2\nSoundOut=1\n' >"$SETTINGS"
"$ZEM" &
pid=$!
if win=$(wait_window "^Zem$" "$pid"); then
  press_key "$win" Return
  if win=$(wait_window "Zem:" "$pid"); then
    press_key "$win" ctrl+q
    wait_exit "$pid" 30
    [[ "$rc" == 0 && "$(setting Coin)" == 0 && "$(setting SCoin)" == 5707 &&
       "$(setting GameNo)" == 2 ]] || fail "a bad stored value was not taken as its default"
  else
    fail "no table after the note on a bad stored value"
  fi
else
  fail "no note on a bad stored value"
  kill -9 "$pid" 2>/dev/null
fi

# ---- every other ending runs the same saving close ----
# The window manager's close box sends WM_DELETE_WINDOW; there is no window
# manager here, so a small client sends it the same way.
WMCLOSE=$WORK/wmclose
printf '%s\n' '#include <X11/Xlib.h>' '#include <stdlib.h>' \
  'int main(int c, char** v) {' \
  '  Display* d = XOpenDisplay(0); if (!d || c < 2) return 2;' \
  '  XEvent e = {0}; Window w = (Window)strtoul(v[1], 0, 0);' \
  '  e.xclient.type = ClientMessage; e.xclient.window = w; e.xclient.format = 32;' \
  '  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);' \
  '  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);' \
  '  XSendEvent(d, w, False, NoEventMask, &e); XCloseDisplay(d); return 0; }' |
  cc -x c - -o "$WMCLOSE" -lX11 2>/dev/null || WMCLOSE=

for ending in TERM INT HUP wm-close; do
  [[ $ending == wm-close && -z "$WMCLOSE" ]] && { echo "note: no X11 headers, wm-close not tried"; continue; }
  rm -f "$SETTINGS"
  # A script's job in the background starts with SIGINT ignored, and Zem
  # leaves a signal ignored from the start ignored: it starts here as from
  # a terminal, with the signal's default.
  env --default-signal=INT "$ZEM" &
  pid=$!
  if win=$(wait_window "Zem:" "$pid"); then
    if [[ $ending == wm-close ]]; then "$WMCLOSE" "$win"; else kill -"$ending" "$pid"; fi
    wait_exit "$pid" 30
    [[ "$rc" == 0 ]] || fail "$ending exited with $rc"
    [[ "$(setting SCoin)" == 5707 && "$(setting GameNo)" == 1 ]] ||
      fail "$ending did not save the settings"
  else
    fail "no window before $ending"
  fi
done

# ---- a lock left by a killed copy does not block the next start ----
"$ZEM" &
pid=$!
wait_window "Zem:" "$pid" >/dev/null || fail "no window on the third run"
kill -9 "$pid"; wait "$pid" 2>/dev/null
opens_window "a killed copy"

# ---- a missing picture file: its message, exit 2, nothing saved ----
rm -f "$SETTINGS"
mkdir -p "$WORK/bare"
cp "$ZEM" "$WORK/bare/zem"
"$WORK/bare/zem" &
pid=$!
if win=$(wait_window "^Zem$" "$pid"); then
  import -window root "$WORK/missing.png"
  press_key "$win" Return
  wait_exit "$pid" 30
  [[ "$rc" == 2 ]] || fail "missing picture exited with $rc, not 2"
  [[ ! -f "$SETTINGS" ]] || fail "settings written after a failed start"
else
  fail "no message for a missing picture file"
fi

# ---- sounds come from the Data folder beside the program ----
# A "data" folder in the current directory must not be looked at.
if command -v strace >/dev/null; then
  rm -f "$SETTINGS"
  mkdir -p "$WORK/cwd/data"
  strace -f -e trace=%file -o "$WORK/trace" "$ZEM" &
  pid=$!
  if win=$(wait_window "Zem:" "$pid"); then
    # A click before the first tick has set the table finds no game, and
    # under strace on a busy machine the deal may come late: click again
    # each second until the sound is looked for.
    for _ in $(seq 20); do
      xdotool mousemove --window "$win" 300 200 click 1
      sleep 1
      grep -q "\"$(dirname "$ZEM")/Data/27007.dat\"" "$WORK/trace" && break
    done
    press_key "$win" ctrl+q
    wait_exit "$pid" 30
    grep -q "\"$(dirname "$ZEM")/Data/27007.dat\"" "$WORK/trace" ||
      fail "the dealt cards' sound was not looked for beside the program"
    ! grep -q '"data/27\|cwd/data/27' "$WORK/trace" || fail "a sound was looked for in the current folder"
  else
    fail "no window under strace"
  fi
else
  echo "note: no strace, the sound files' place not checked"
fi

# ---- no display to open: one line says so, exit 2 ----
# A display number nobody serves, and no display at all.
free=60000
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done
for display in ":$free" unset; do
  if [[ $display == unset ]]; then
    env -u DISPLAY -u WAYLAND_DISPLAY "$ZEM" 2>"$WORK/display.err"
  else
    DISPLAY=$display "$ZEM" 2>"$WORK/display.err"
  fi
  code=$?
  [[ "$code" == 2 ]] || fail "with the display $display the program ended with $code, not 2"
  [[ $(wc -l <"$WORK/display.err") == 1 &&
     "$(cat "$WORK/display.err")" == "Zem cannot start: the display cannot be opened ("*")." ]] ||
    fail "with the display $display it said: $(cat "$WORK/display.err")"
done
grep -q "DISPLAY is not set" "$WORK/display.err" || fail "no display set was not said so"

# ---- the display going away (a session ending) still saves ----
rm -f "$SETTINGS"
"$ZEM" &
pid=$!
if wait_window "Zem:" "$pid" >/dev/null; then
  kill "$XVFB"
  wait_exit "$pid" 30
  [[ "$rc" == 0 ]] || fail "the end of the display ended the program with $rc"
  [[ "$(setting SCoin)" == 5707 ]] || fail "the end of the display did not save the settings"
else
  fail "no window before the display ended"
fi

if (( failures )); then
  [[ -n "${ZEM_SHOTS:-}" ]] && cp "$WORK"/*.png "$ZEM_SHOTS"/ 2>/dev/null
  exit 1
fi
echo "window test passed"
