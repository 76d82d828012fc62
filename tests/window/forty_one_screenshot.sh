#!/usr/bin/env bash
# Deals Forty-One (game 44, chosen in the stored settings) in the real window
# under Xvfb, lays a card when the human is on turn and checks from
# screenshots that the portrait, both hands, the pile and the stock stand at
# their places.
# usage: forty_one_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 44 "*４１*"

# The start click, then twelve cards 7 ticks apart and the first pile card.
click 300 230 1
await_deal "$WORK/deal.xwd" 250 120 96 185
shot "$WORK/dealt.xwd"
check_card "$WORK/dealt.xwd" "the portrait" 550 50
check_card "$WORK/dealt.xwd" "the stock" 540 185
check_card "$WORK/dealt.xwd" "the first pile card" 96 185
check_hand "$WORK/dealt.xwd" "human hand" $((37 + 26)) 53 320 0 5
# The computer may have laid its first card by now.
backs=0
for i in 0 1 2 3 4 5; do
  far "$WORK/dealt.xwd" $((37 + 53 * i + 26)) 50 && backs=$((backs + 1))
done
(( backs >= 5 )) || fail "only $backs cards in the computer's hand"
check_table "$WORK/dealt.xwd" "right of the human's hand" 400 320
check_table "$WORK/dealt.xwd" "below the pile" 100 250

# The computer starts the first deal with a second pile card; then the
# human lays the first card that fits (every card fits on so low a total).
for _ in $(seq 40); do
  sleep 0.3
  shot "$WORK/laid.xwd"
  far "$WORK/laid.xwd" 130 185 && break
done
check_card "$WORK/laid.xwd" "the computer's card on the pile" 130 185
sleep 1.2
click 63 300 0.2
for _ in $(seq 20); do
  shot "$WORK/laid.xwd"
  far "$WORK/laid.xwd" 145 185 && break
  sleep 0.3
done
[[ -n "$SHOT_OUT" ]] && keep "$WORK/laid.xwd" "$SHOT_OUT"
check_card "$WORK/laid.xwd" "the human's card on the pile" 145 185

quit_game

finish "forty-one"
