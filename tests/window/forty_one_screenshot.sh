#!/usr/bin/env bash
# Deals Forty-One (game 44, chosen in the stored settings) in the real window
# under Xvfb, lays a card when the human is on turn and checks from
# screenshots that the portrait, both hands, the pile and the stock stand at
# their places.
# usage: forty_one_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert

mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=44\nSoundOut=0\n' \
  >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"

"$ZEM" &
pid=$!
win=$(wait_window "Zem:" "$pid") || { echo "FAIL: no window appeared"; exit 1; }
name=$(xdotool getwindowname "$win")
[[ "$name" == *"４１"* ]] || fail "the caption is \"$name\", not Forty-One's"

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
check_card() {  # shot name x y: far from the table colour
  far "$1" "$3" "$4" || fail "$2: table colour $(pixel "$1" "$3" "$4") at ($3, $4), nothing there"
}
check_table() {
  (( $(distance "$(pixel "$1" "$3" "$4")" "$table") <= 30 )) ||
    fail "$2: ($3, $4) shows $(pixel "$1" "$3" "$4"), not the table $table"
}

# The start click, then twelve cards 7 ticks apart and the first pile card.
click 300 230 1
table=
for _ in $(seq 40); do
  shot "$WORK/deal.png"
  table=$(pixel "$WORK/deal.png" 250 120)
  far "$WORK/deal.png" 96 185 && break
  sleep 0.3
done
shot "$WORK/dealt.png"
check_card "$WORK/dealt.png" "the portrait" 550 50
check_card "$WORK/dealt.png" "the stock" 540 185
check_card "$WORK/dealt.png" "the first pile card" 96 185
for i in 0 5; do
  check_card "$WORK/dealt.png" "human hand card $i" $((37 + 53 * i + 26)) 320
done
# The computer may have laid its first card by now.
backs=0
for i in 0 1 2 3 4 5; do
  far "$WORK/dealt.png" $((37 + 53 * i + 26)) 50 && backs=$((backs + 1))
done
(( backs >= 5 )) || fail "only $backs cards in the computer's hand"
check_table "$WORK/dealt.png" "right of the human's hand" 400 320
check_table "$WORK/dealt.png" "below the pile" 100 250

# The computer starts the first deal with a second pile card; then the
# human lays the first card that fits (every card fits on so low a total).
for _ in $(seq 40); do
  sleep 0.3
  shot "$WORK/laid.png"
  far "$WORK/laid.png" 130 185 && break
done
check_card "$WORK/laid.png" "the computer's card on the pile" 130 185
sleep 1.2
click 63 300 0.2
for _ in $(seq 20); do
  shot "$WORK/laid.png"
  far "$WORK/laid.png" 145 185 && break
  sleep 0.3
done
[[ -n "$SHOT_OUT" ]] && cp "$WORK/laid.png" "$SHOT_OUT"
check_card "$WORK/laid.png" "the human's card on the pile" 145 185

press_key "$win" ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

if (( failures )); then
  echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
  exit 1
fi
echo "forty-one screenshot test passed"
