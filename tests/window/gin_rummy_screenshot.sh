#!/usr/bin/env bash
# Deals Gin Rummy (game 32, chosen in the stored settings) in the real window
# under Xvfb, takes the human's first card (the up-card when it is offered,
# else one from the stock), throws a card and checks from screenshots that
# the portrait, both hands, the stock, the discard pile and the eleventh
# card stand at their places.
# usage: gin_rummy_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 32 "*ジン・ラミー*"

# The start click, then twenty cards 7 ticks apart and the up-card: the deal
# is out when the up-card shows on the discard pile.
click 300 230 1
await_deal "$WORK/deal.xwd" 300 120 475 185
# The computer has the first option on the up-card; the turn marker then
# points at the human, who is offered the up-card or draws.
for _ in $(seq 40); do
  sleep 0.3
  shot "$WORK/dealt.xwd"
  far "$WORK/dealt.xwd" 270 190 && break
done
check_card "$WORK/dealt.xwd" "the portrait" 380 180
check_card "$WORK/dealt.xwd" "the stock" 540 185
check_card "$WORK/dealt.xwd" "the discard pile" 475 185
check_hand "$WORK/dealt.xwd" "human hand" $((7 + 26)) 53 320 0 3 6 9
check_hand "$WORK/dealt.xwd" "computer hand" $((7 + 26)) 53 50 0 3 6 9
check_table "$WORK/dealt.xwd" "the empty eleventh slot" 563 320
check_table "$WORK/dealt.xwd" "between the scores and the portrait" 300 230

# Take the up-card when PASS is offered beside it, else draw from the stock.
if far "$WORK/dealt.xwd" 445 357; then
  click 470 180 0.6
else
  click 530 175 0.6
fi
shot "$WORK/drawn.xwd"
check_card "$WORK/drawn.xwd" "the eleventh card" 563 320
# The first card of the hand goes onto the pile and the gap closes.
click 33 300 1.2
shot "$WORK/thrown.xwd"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/drawn.xwd" "$SHOT_OUT"
check_table "$WORK/thrown.xwd" "the eleventh slot after the throw" 563 320
check_card "$WORK/thrown.xwd" "the first hand slot after the throw" 33 320

quit_game

finish "gin rummy"
