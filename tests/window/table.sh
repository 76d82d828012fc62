# Sourced by the real-window tests of a game's table (before common.sh,
# which leaves the folder of the scripts):
#   start_game N     stores game N as chosen, starts Zem and waits for its
#                    window; sets pid, win, and TX, TY: the table's top left
#                    corner on the screen.
#   click x y [s]    a click at table point (x, y), then s seconds (0.3).
#   shot file        the whole screen into file.
#   pixel file x y   the colour at table point (x, y): srgb(r,g,b).
#   distance a b     between two colours: the sum of the differences.
#   far file x y     something other than the table colour ($table) is there.
#   await_far file x y [x y ...]
#                    screenshots into file until something other than the
#                    table shows at every point; false after 30 s.
#   yellow file x y w h
#                    the yellow pixels (a text's) in the rectangle.
#   check_card file what x y, check_table file what x y: fail unless a card
#                    (anything far from the table colour), or the bare
#                    table, shows at (x, y).
#   quit_game        Ctrl+Q, and waits for the program to end.
#   finish what      the test's verdict from $failures.

start_game() {
  mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
  printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=%s\nSoundOut=0\n' "$1" \
    >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"
  "$ZEM" &
  pid=$!
  win=$(wait_table "$pid") || { echo "FAIL: no window appeared"; exit 1; }
  eval "$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: */WX=/p; s/^ *Absolute upper-left Y: */WY=/p; s/^ *Height: */WH=/p')"
  TX=$WX
  TY=$((WY + WH - 400))
}

click() {
  xdotool mousemove $((TX + $1)) $((TY + $2)) click 1
  sleep "${3:-0.3}"
}
shot() { import -window root "$1"; }
pixel() { convert "$1" -format "%[pixel:p{$((TX + $2)),$((TY + $3))}]" info:; }
distance() {
  tr -dc '0-9,' <<<"$1,$2" |
    awk -F, '{ d = 0; for (i = 1; i <= 3; i++) { x = $i - $(i + 3); d += x < 0 ? -x : x }; print d }'
}
far() { (( $(distance "$(pixel "$1" "$2" "$3")" "$table") > 60 )); }
await_far() {
  local file=$1 i all
  shift
  local -a at=("$@")
  for _ in $(seq 100); do
    shot "$file"
    all=1
    for ((i = 0; i < ${#at[@]}; i += 2)); do
      far "$file" "${at[i]}" "${at[i + 1]}" || { all=0; break; }
    done
    ((all)) && return 0
    sleep 0.3
  done
  return 1
}
yellow() {
  convert "$1" -crop "$4x$5+$((TX + $2))+$((TY + $3))" +repage -fuzz 15% -fill white \
    -opaque '#ffff00' -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:
}
check_card() {
  local got
  got=$(pixel "$1" "$3" "$4")
  (( $(distance "$got" "$table") > 60 )) || fail "$2: table colour $got at ($3, $4), nothing there"
}
check_table() {
  local got
  got=$(pixel "$1" "$3" "$4")
  (( $(distance "$got" "$table") <= 30 )) || fail "$2: ($3, $4) shows $got, not the table $table"
}

quit_game() {
  press_key "$win" ctrl+q
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}

finish() {
  if (( failures )); then
    echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
    exit 1
  fi
  echo "$1 screenshot test passed"
}
