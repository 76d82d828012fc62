#!/usr/bin/env bash
# Deals Pyramid in the real window under Xvfb, turns a stock card, clicks a
# free card and checks from a screenshot that the pyramid, the stock and the
# waste stand at their places on the table.
# usage: pyramid_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert

"$ZEM" &
pid=$!
win=$(wait_table "$pid") || { echo "FAIL: no window appeared"; exit 1; }

# The 600 by 400 table lies at the bottom of the window, under the menu bar.
eval "$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: */WX=/p; s/^ *Absolute upper-left Y: */WY=/p; s/^ *Height: */WH=/p')"
TX=$WX
TY=$((WY + WH - 400))

click() {
  xdotool mousemove $((TX + $1)) $((TY + $2)) click 1
  sleep "${3:-0.3}"
}
shot() { import -window root "$1"; }
# The colour of table point (x, y) in screenshot $1.
pixel() { convert "$1" -format "%[pixel:p{$((TX + $2)),$((TY + $3))}]" info:; }

# The table is a textured green: a point shows the table when its colour
# lies near the table's, a card when it lies far from it.
distance() {  # between two srgb(r,g,b) colours: the sum of the differences
  tr -dc '0-9,' <<<"$1,$2" |
    awk -F, '{ d = 0; for (i = 1; i <= 3; i++) { x = $i - $(i + 3); d += x < 0 ? -x : x }; print d }'
}
# The start click, then the 28 cards of the deal, 7 ticks apart: the deal is
# out when the last card of the bottom row shows.
click 300 360 1
table=
for _ in $(seq 60); do
  shot "$WORK/deal.png"
  table=$(pixel "$WORK/deal.png" 560 250)
  (( $(distance "$(pixel "$WORK/deal.png" 416 320)" "$table") > 60 )) && break
  sleep 0.5
done
sleep 0.5
# A stock card onto the waste, then a free card of the bottom row.
click 425 50 1
click 40 330 1
shot "$WORK/pyramid.png"
[[ -n "$SHOT_OUT" ]] && cp "$WORK/pyramid.png" "$SHOT_OUT"

table=$(pixel "$WORK/pyramid.png" 560 250)
check_card() {  # name x y: a point inside a card is far from the table colour
  local got
  got=$(pixel "$WORK/pyramid.png" "$2" "$3")
  (( $(distance "$got" "$table") > 60 )) || fail "$1: table colour $got at ($2, $3), no card there"
}
check_table() {  # name x y: a point between the places shows the table
  local got
  got=$(pixel "$WORK/pyramid.png" "$2" "$3")
  (( $(distance "$got" "$table") <= 30 )) || fail "$1: ($2, $3) shows $got, not the table $table"
}

# Apex (210, 30), row 1 (180 and 240, 70), bottom row at y 270 from x 30
# (its first card may be gone: a king leaves on its own).
check_card "apex" 236 50
check_card "row 1 left" 200 95
check_card "row 1 right" 270 95
for k in 1 3 6; do check_card "bottom row card $k" $((30 + 60 * k + 26)) 320; done
check_card "stock" 420 60
check_card "waste" 515 60
# Beside the apex and below the bottom row lies bare table.
check_table "left of the apex" 150 50
check_table "right of the apex" 330 50
check_table "below the pyramid" 250 350
check_table "between stock and waste" 476 80

press_key "$win" ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done

if (( failures )); then
  echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
  exit 1
fi
echo "pyramid screenshot test passed"
