#!/usr/bin/env bash
# Deals Mate (game 39, chosen in the stored settings) in the real window
# under Xvfb, leads a card and checks from a screenshot that the opponent's
# portrait, both hands and the led card stand at their places.
# usage: mate_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 39 "*メイト*"

# The start click, then twenty cards 7 ticks apart: the deal is out when the
# tenth card of the computer's hand shows.
click 300 230 1
await_deal "$WORK/deal.xwd" 450 230 420 50
sleep 1
shot "$WORK/dealt.xwd"
# The human leads the rightmost card of the hand.
click 420 300 0.5
shot "$WORK/mate.xwd"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/mate.xwd" "$SHOT_OUT"

table=$(pixel "$WORK/dealt.xwd" 450 230)

check_card "$WORK/dealt.xwd" "the portrait" 550 50
check_hand "$WORK/dealt.xwd" "human hand" $((27 + 20)) 40 320 0 3 6 9
check_hand "$WORK/dealt.xwd" "computer hand" $((27 + 20)) 40 50 0 3 6 9
check_table "$WORK/dealt.xwd" "right of the human's hand" 490 300
check_table "$WORK/dealt.xwd" "between the hands" 450 160
check_table "$WORK/dealt.xwd" "the empty trick" 50 210
check_card "$WORK/mate.xwd" "the led card" 50 210
check_card "$WORK/mate.xwd" "the portrait after the lead" 550 50

quit_game

finish "mate"
