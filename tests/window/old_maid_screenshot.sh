#!/usr/bin/env bash
# Chooses Old Maid (game 46) through the stored settings, checks from
# screenshots that the three portraits stand side by side at the top right
# until the start click, then deals and checks the four hands and the three
# portraits down the left side.
# usage: old_maid_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert
mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=46\nSoundOut=0\n' \
  >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"

"$ZEM" &
pid=$!
win=$(wait_window "Zem:" "$pid") || { echo "FAIL: no window appeared"; exit 1; }
name=$(xdotool getwindowname "$win")
[[ "$name" == "  Zem: <4> ババ抜き" ]] || fail "caption is [$name]"

eval "$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: */WX=/p; s/^ *Absolute upper-left Y: */WY=/p; s/^ *Height: */WH=/p')"
TX=$WX
TY=$((WY + WH - 400))

shot() { import -window root "$1"; }
pixel() { convert "$1" -format "%[pixel:p{$((TX + $2)),$((TY + $3))}]" info:; }
distance() {  # between two srgb(r,g,b) colours: the sum of the differences
  tr -dc '0-9,' <<<"$1,$2" |
    awk -F, '{ d = 0; for (i = 1; i <= 3; i++) { x = $i - $(i + 3); d += x < 0 ? -x : x }; print d }'
}
# name shot x y: a point inside a card or portrait is far from the table colour.
check_thing() {
  local got
  got=$(pixel "$2" "$3" "$4")
  (( $(distance "$got" "$table") > 60 )) || fail "$1: table colour $got at ($3, $4)"
}
check_table() {
  local got
  got=$(pixel "$2" "$3" "$4")
  (( $(distance "$got" "$table") <= 30 )) || fail "$1: ($3, $4) shows $got, not the table $table"
}

# Waiting for the start: the portraits side by side at the top right.
sleep 1
shot "$WORK/wait.png"
table=$(pixel "$WORK/wait.png" 300 200)
for k in 0 1 2; do check_thing "waiting portrait $k" "$WORK/wait.png" $((430 + 60 * k)) 50; done
check_table "no portrait on the left yet" "$WORK/wait.png" 40 120

# The start click, then 53 cards 7 ticks apart: the deal is out when the
# human's thirteenth card shows, a second and a half before the first pair
# is thrown away.
xdotool mousemove $((TX + 300)) $((TY + 200)) click 1
for _ in $(seq 150); do
  sleep 0.2
  shot "$WORK/dealt.png"
  (( $(distance "$(pixel "$WORK/dealt.png" $((110 + 12 * 11 + 40)) 300)" "$table") > 60 )) && break
done
[[ -n "$SHOT_OUT" ]] && cp "$WORK/dealt.png" "$SHOT_OUT"

# Four fanned hands: the first and the twelfth card of each.
for seat in 0 1 2; do
  y=$((7 + 80 * seat + 30))
  check_thing "seat $seat first card" "$WORK/dealt.png" 120 $y
  check_thing "seat $seat twelfth card" "$WORK/dealt.png" $((110 + 11 * 11 + 40)) $y
done
check_thing "human's first card" "$WORK/dealt.png" 120 280
check_thing "human's twelfth card" "$WORK/dealt.png" $((110 + 11 * 11 + 40)) 280
# The portraits down the left side; the top right is bare table again.
for k in 0 1 2; do check_thing "portrait of seat $k" "$WORK/dealt.png" 40 $((10 + 80 * k + 30)); done
check_table "the top right after the deal" "$WORK/dealt.png" 490 60
check_table "between the hands and the stock" "$WORK/dealt.png" 470 120

press_key "$win" ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

if (( failures )); then
  echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
  exit 1
fi
echo "old maid screenshot test passed"
