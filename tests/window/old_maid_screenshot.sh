#!/usr/bin/env bash
# Chooses Old Maid (game 46) through the stored settings, checks from
# screenshots that the three portraits stand side by side at the top right
# until the start click, then deals and checks the four hands and the three
# portraits down the left side.
# usage: old_maid_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 46 "  Zem: <4> ババ抜き"

# Waiting for the start: the portraits side by side at the top right.
learn_table
for k in 0 1 2; do check_card "$WORK/wait.xwd" "waiting portrait $k" $((430 + 60 * k)) 50; done
check_table "$WORK/wait.xwd" "no portrait on the left yet" 40 120

# The start click, then 53 cards 7 ticks apart: the deal is out when the
# human's thirteenth card shows, a second and a half before the first pair
# is thrown away.
click 300 200 0
for _ in $(seq 150); do
  sleep 0.2
  shot "$WORK/dealt.xwd"
  far "$WORK/dealt.xwd" $((110 + 12 * 11 + 40)) 300 && break
done
[[ -n "$SHOT_OUT" ]] && keep "$WORK/dealt.xwd" "$SHOT_OUT"

# Four fanned hands. On a slow machine the shot may come after the first
# pairs have been thrown away, so a hand passes when a card shows anywhere
# along its fan: no hand of 13 or 14 is thrown away whole at once.
fan_shows_card() {  # shot what y
  local x
  for x in $(seq 115 11 300); do far "$1" "$x" "$3" && return 0; done
  fail "$2: no card along the fan at y $3"
}
for seat in 0 1 2; do fan_shows_card "$WORK/dealt.xwd" "seat $seat" $((7 + 80 * seat + 30)); done
fan_shows_card "$WORK/dealt.xwd" "the human" 280
# The portraits down the left side; the top right is bare table again.
for k in 0 1 2; do check_card "$WORK/dealt.xwd" "portrait of seat $k" 40 $((10 + 80 * k + 30)); done
check_table "$WORK/dealt.xwd" "the top right after the deal" 490 60
check_table "$WORK/dealt.xwd" "between the hands and the stock" 470 120

quit_game

finish "old maid"
