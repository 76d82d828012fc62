#!/usr/bin/env bash
# Deals Pyramid in the real window under Xvfb, turns a stock card, clicks a
# free card and checks from a screenshot that the pyramid, the stock and the
# waste stand at their places on the table; then, the table at rest, that
# its backs turn together.
# usage: pyramid_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

# No settings stored: the table is Pyramid's.
start_zem

# The start click, then the 28 cards of the deal, 7 ticks apart: the deal is
# out when the last card of the bottom row shows.
click 300 360 1
await_deal "$WORK/deal.xwd" 560 250 416 320 60 0.5
sleep 0.5
# A stock card onto the waste, then a free card of the bottom row.
click 425 50 1
click 40 330 1
shot "$WORK/pyramid.xwd"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/pyramid.xwd" "$SHOT_OUT"

table=$(pixel "$WORK/pyramid.xwd" 560 250)

# Apex (210, 30), row 1 (180 and 240, 70), bottom row at y 270 from x 30
# (its first card may be gone: a king leaves on its own).
check_card "$WORK/pyramid.xwd" "apex" 236 50
check_card "$WORK/pyramid.xwd" "row 1 left" 200 95
check_card "$WORK/pyramid.xwd" "row 1 right" 270 95
for k in 1 3 6; do check_card "$WORK/pyramid.xwd" "bottom row card $k" $((30 + 60 * k + 26)) 320; done
check_card "$WORK/pyramid.xwd" "stock" 420 60
check_card "$WORK/pyramid.xwd" "waste" 515 60
# Beside the apex and below the bottom row lies bare table.
check_table "$WORK/pyramid.xwd" "left of the apex" 150 50
check_table "$WORK/pyramid.xwd" "right of the apex" 330 50
check_table "$WORK/pyramid.xwd" "below the pyramid" 250 350
check_table "$WORK/pyramid.xwd" "between stock and waste" 476 80

# The player to move, the table rests and its backs turn with the
# animation's frames; after their first round the window shows them again
# from what the X server keeps. In every shot each back shows the frame the
# apex shows, the table above the apex stays bare, and over two seconds the
# frames turn.
sleep 2.5
turned=0
for i in $(seq 12); do
  shot "$WORK/rest$i.xwd"
  for at in "182 72" "242 72" "152 112" "242 152"; do
    # shellcheck disable=SC2086
    alike "$WORK/rest$i.xwd" 212 32 $at 49 36 || fail "shot $i: the back at ($at) shows another frame than the apex"
  done
  check_table "$WORK/rest$i.xwd" "shot $i: above the apex" 236 22
  dark=$(count "$WORK/rest$i.xwd" 212 32 49 36 "r + g + b < 0.1")
  ((dark < 100)) || fail "shot $i: the apex is dark ($dark pixels)"
  ((i > 1)) && differs "$WORK/rest1.xwd" "$WORK/rest$i.xwd" 212 32 49 36 && turned=1
  sleep 0.1
done
((turned)) || fail "the backs did not turn in two seconds"

quit_game

finish "pyramid"
