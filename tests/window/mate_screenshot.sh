#!/usr/bin/env bash
# Deals Mate (game 39, chosen in the stored settings) in the real window
# under Xvfb, leads a card and checks from a screenshot that the opponent's
# portrait, both hands and the led card stand at their places.
# usage: mate_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert

mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=39\nSoundOut=0\n' \
  >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"

"$ZEM" &
pid=$!
win=$(wait_window "Zem:" "$pid") || { echo "FAIL: no window appeared"; exit 1; }
name=$(xdotool getwindowname "$win")
[[ "$name" == *"メイト"* ]] || fail "the caption is \"$name\", not Mate's"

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

# The start click, then twenty cards 7 ticks apart: the deal is out when the
# tenth card of the computer's hand shows.
click 300 230 1
for _ in $(seq 40); do
  shot "$WORK/deal.png"
  table=$(pixel "$WORK/deal.png" 450 230)
  (( $(distance "$(pixel "$WORK/deal.png" 420 50)" "$table") > 60 )) && break
  sleep 0.3
done
sleep 1
shot "$WORK/dealt.png"
# The human leads the rightmost card of the hand.
click 420 300 0.5
shot "$WORK/mate.png"
[[ -n "$SHOT_OUT" ]] && cp "$WORK/mate.png" "$SHOT_OUT"

table=$(pixel "$WORK/dealt.png" 450 230)
check_card() {  # shot name x y: far from the table colour
  local got
  got=$(pixel "$1" "$3" "$4")
  (( $(distance "$got" "$table") > 60 )) || fail "$2: table colour $got at ($3, $4), nothing there"
}
check_table() {
  local got
  got=$(pixel "$1" "$3" "$4")
  (( $(distance "$got" "$table") <= 30 )) || fail "$2: ($3, $4) shows $got, not the table $table"
}

check_card "$WORK/dealt.png" "the portrait" 550 50
for i in 0 3 6 9; do
  check_card "$WORK/dealt.png" "human hand card $i" $((27 + 40 * i + 20)) 320
  check_card "$WORK/dealt.png" "computer hand card $i" $((27 + 40 * i + 20)) 50
done
check_table "$WORK/dealt.png" "right of the human's hand" 490 300
check_table "$WORK/dealt.png" "between the hands" 450 160
check_table "$WORK/dealt.png" "the empty trick" 50 210
check_card "$WORK/mate.png" "the led card" 50 210
check_card "$WORK/mate.png" "the portrait after the lead" 550 50

press_key "$win" ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

if (( failures )); then
  echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
  exit 1
fi
echo "mate screenshot test passed"
