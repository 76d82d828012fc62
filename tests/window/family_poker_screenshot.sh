#!/usr/bin/env bash
# Deals Family Poker (game 74, chosen in the stored settings) in the real
# window under Xvfb and checks from screenshots: the four hands of five and
# the pot; with nothing marked only the stand-pat button, with a card marked
# only the exchange button; after the draw the chip, call and drop buttons on
# the human's turn; his drop clears his hand.
# usage: family_poker_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert
mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=74\nSoundOut=0\n' \
  >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"

"$ZEM" &
pid=$!
win=$(wait_window "Zem:" "$pid") || { echo "FAIL: no window appeared"; exit 1; }
name=$(xdotool getwindowname "$win")
[[ "$name" == *"ファミリーポーカー"* ]] || fail "the caption is \"$name\", not Family Poker's"

eval "$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: */WX=/p; s/^ *Absolute upper-left Y: */WY=/p; s/^ *Height: */WH=/p')"
TX=$WX
TY=$((WY + WH - 400))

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
check_thing() {  # name shot x y: far from the table colour
  far "$2" "$3" "$4" || fail "$1: table colour $(pixel "$2" "$3" "$4") at ($3, $4), nothing there"
}
check_table() {
  (( $(distance "$(pixel "$2" "$3" "$4")" "$table") <= 30 )) ||
    fail "$1: ($3, $4) shows $(pixel "$2" "$3" "$4"), not the table $table"
}
# Polls until the point stands off the table colour; the last shot is $1.
wait_for() {
  for _ in $(seq "${4:-100}"); do
    shot "$1"
    far "$1" "$2" "$3" && return 0
    sleep 0.3
  done
  return 1
}

sleep 1
shot "$WORK/wait.png"
table=$(pixel "$WORK/wait.png" 300 200)

# The start click: every seat antes, twenty cards go round and the seats
# draw in turn; the human's turn shows the stand-pat button.
click 300 200 1
wait_for "$WORK/draw.png" 550 307 150 || fail "the stand-pat button never showed"
for seat in 0 1 2; do
  check_thing "seat $seat first card" "$WORK/draw.png" 120 $((7 + 80 * seat + 30))
  check_thing "seat $seat fifth card" "$WORK/draw.png" $((110 + 44 + 40)) $((7 + 80 * seat + 30))
  check_table "seat $seat has no sixth card" "$WORK/draw.png" $((110 + 55 + 50)) $((7 + 80 * seat + 30))
done
check_thing "human's first card" "$WORK/draw.png" 120 280
check_thing "human's fifth card" "$WORK/draw.png" $((110 + 44 + 40)) 280
check_thing "the pot" "$WORK/draw.png" 440 21
check_table "no exchange button with nothing marked" "$WORK/draw.png" 470 307

# A card marked: the exchange button instead of stand pat.
click 115 280 0.6
shot "$WORK/marked.png"
check_thing "the exchange button" "$WORK/marked.png" 470 307
check_table "no stand-pat button with a card marked" "$WORK/marked.png" 570 307
click 490 307 0.3

# The round after the draw: his chip, call and drop buttons.
wait_for "$WORK/bet.png" 550 322 150 || fail "the drop button never showed"
[[ -n "$SHOT_OUT" ]] && cp "$WORK/bet.png" "$SHOT_OUT"
check_thing "the chip button" "$WORK/bet.png" 445 315
check_thing "the call button" "$WORK/bet.png" 470 322
check_thing "the human's fifth card after the draw" "$WORK/bet.png" $((110 + 44 + 40)) 280
check_table "no stand-pat button in the betting" "$WORK/bet.png" 570 307
click 550 322 1.5
shot "$WORK/dropped.png"
check_table "the human's hand after his drop" "$WORK/dropped.png" 120 280

xdotool key --window "$win" ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

if (( failures )); then
  echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
  exit 1
fi
echo "family poker screenshot test passed"
