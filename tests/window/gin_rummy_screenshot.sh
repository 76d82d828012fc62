#!/usr/bin/env bash
# Deals Gin Rummy (game 32, chosen in the stored settings) in the real window
# under Xvfb, takes the human's first card (the up-card when it is offered,
# else one from the stock), throws a card and checks from screenshots that
# the portrait, both hands, the stock, the discard pile and the eleventh
# card stand at their places.
# usage: gin_rummy_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert

mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=32\nSoundOut=0\n' \
  >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"

"$ZEM" &
pid=$!
win=$(wait_window "Zem:" "$pid") || { echo "FAIL: no window appeared"; exit 1; }
name=$(xdotool getwindowname "$win")
[[ "$name" == *"ジン・ラミー"* ]] || fail "the caption is \"$name\", not Gin Rummy's"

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

# The start click, then twenty cards 7 ticks apart and the up-card: the deal
# is out when the up-card shows on the discard pile.
click 300 230 1
table=
for _ in $(seq 40); do
  shot "$WORK/deal.png"
  table=$(pixel "$WORK/deal.png" 300 120)
  far "$WORK/deal.png" 475 185 && break
  sleep 0.3
done
# The computer has the first option on the up-card; the turn marker then
# points at the human, who is offered the up-card or draws.
for _ in $(seq 40); do
  sleep 0.3
  shot "$WORK/dealt.png"
  far "$WORK/dealt.png" 270 190 && break
done
check_card() {  # shot name x y: far from the table colour
  far "$1" "$3" "$4" || fail "$2: table colour $(pixel "$1" "$3" "$4") at ($3, $4), nothing there"
}
check_table() {
  (( $(distance "$(pixel "$1" "$3" "$4")" "$table") <= 30 )) ||
    fail "$2: ($3, $4) shows $(pixel "$1" "$3" "$4"), not the table $table"
}
check_card "$WORK/dealt.png" "the portrait" 380 180
check_card "$WORK/dealt.png" "the stock" 540 185
check_card "$WORK/dealt.png" "the discard pile" 475 185
for i in 0 3 6 9; do
  check_card "$WORK/dealt.png" "human hand card $i" $((7 + 53 * i + 26)) 320
  check_card "$WORK/dealt.png" "computer hand card $i" $((7 + 53 * i + 26)) 50
done
check_table "$WORK/dealt.png" "the empty eleventh slot" 563 320
check_table "$WORK/dealt.png" "between the scores and the portrait" 300 230

# Take the up-card when PASS is offered beside it, else draw from the stock.
if far "$WORK/dealt.png" 445 357; then
  click 470 180 0.6
else
  click 530 175 0.6
fi
shot "$WORK/drawn.png"
check_card "$WORK/drawn.png" "the eleventh card" 563 320
# The first card of the hand goes onto the pile and the gap closes.
click 33 300 1.2
shot "$WORK/thrown.png"
[[ -n "$SHOT_OUT" ]] && cp "$WORK/drawn.png" "$SHOT_OUT"
check_table "$WORK/thrown.png" "the eleventh slot after the throw" 563 320
check_card "$WORK/thrown.png" "the first hand slot after the throw" 33 320

press_key "$win" ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

if (( failures )); then
  echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
  exit 1
fi
echo "gin rummy screenshot test passed"
