#!/usr/bin/env bash
# Five Card Stud (game 78) and Reversi (game 94) dealt in the real window
# under Xvfb, checked from screenshots: in Five Card Stud every seat's hole
# card and up card, the pot, and on the human's turn the chip, call and drop
# buttons, drop hidden once he has put a chip in; in Reversi twelve cards a
# hand, and eleven after the human's one-click discard.
# usage: stud_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 78
start_deal
wait_for "$WORK/bet.xwd" 550 322 150 || fail "the drop button never showed"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/bet.xwd" "$SHOT_OUT"
for seat in 0 1 2 3; do
  y=$((seat == 3 ? 280 : 7 + 80 * seat + 30))
  # A seat that dropped before the human's turn has no cards left.
  if far "$WORK/bet.xwd" 115 "$y"; then
    check_card "$WORK/bet.xwd" "seat $seat up card" 160 "$y"
  fi
done
check_card "$WORK/bet.xwd" "the human's up card" 160 280
check_card "$WORK/bet.xwd" "the pot" 440 21
check_card "$WORK/bet.xwd" "the chip button" 445 315
check_card "$WORK/bet.xwd" "the call button" 490 322
click 445 315 0.6
shot "$WORK/chip.xwd"
check_table "$WORK/chip.xwd" "no drop button once a chip is in" 570 322
click 490 322 0.6
quit_game

start_game 94
sleep 1
click 300 200 1
# Forty-eight cards go round, the computers discard and the prompt asks for
# the human's: a click on his first card until it is gone. The deal is one
# card a step, so on a busy machine it takes longer: wait for his twelfth.
wait_for "$WORK/reversi.xwd" $((110 + 11 * 11 + 40)) 280 100
sleep 2
shot "$WORK/reversi.xwd"
check_card "$WORK/reversi.xwd" "the human's twelfth card" $((110 + 11 * 11 + 40)) 280
check_table "$WORK/reversi.xwd" "no thirteenth card" $((110 + 11 * 12 + 50)) 280
check_card "$WORK/reversi.xwd" "a computer hand" 120 37
discarded=0
for _ in $(seq 60); do
  click 115 280 0.4
  shot "$WORK/discarded.xwd"
  if ! far "$WORK/discarded.xwd" $((110 + 11 * 11 + 48)) 280; then discarded=1; break; fi
done
(( discarded )) || fail "the human's discard never left his hand"
check_card "$WORK/discarded.xwd" "eleven cards after the discard" $((110 + 10 * 11 + 40)) 280
quit_game

finish "stud and reversi"
