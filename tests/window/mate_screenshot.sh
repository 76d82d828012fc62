#!/usr/bin/env bash
# Deals Mate (game 39, chosen in the stored settings) in the real window
# under Xvfb, leads a card and checks from a screenshot that the opponent's
# portrait, both hands and the led card stand at their places.
# usage: mate_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh"
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert

start_game 39
name=$(xdotool getwindowname "$win")
[[ "$name" == *"メイト"* ]] || fail "the caption is \"$name\", not Mate's"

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

quit_game

finish "mate"
