#!/usr/bin/env bash
# Deals Family Poker (game 74, chosen in the stored settings) in the real
# window under Xvfb and checks from screenshots: the four hands of five and
# the pot; with nothing marked only the stand-pat button, with a card marked
# only the exchange button; after the draw the chip, call and drop buttons on
# the human's turn; his drop clears his hand.
# usage: family_poker_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 74 "*ファミリーポーカー*"

# The start click: every seat antes, twenty cards go round and the seats
# draw in turn; the human's turn shows the stand-pat button.
start_deal
wait_for "$WORK/draw.xwd" 550 307 150 || fail "the stand-pat button never showed"
for seat in 0 1 2; do
  check_card "$WORK/draw.xwd" "seat $seat first card" 120 $((7 + 80 * seat + 30))
  check_card "$WORK/draw.xwd" "seat $seat fifth card" $((110 + 44 + 40)) $((7 + 80 * seat + 30))
  check_table "$WORK/draw.xwd" "seat $seat has no sixth card" $((110 + 55 + 50)) $((7 + 80 * seat + 30))
done
check_card "$WORK/draw.xwd" "human's first card" 120 280
check_card "$WORK/draw.xwd" "human's fifth card" $((110 + 44 + 40)) 280
check_card "$WORK/draw.xwd" "the pot" 440 21
check_table "$WORK/draw.xwd" "no exchange button with nothing marked" 470 307

# A card marked: the exchange button instead of stand pat. The button shows
# two seconds before his clicks are taken, which the turn marker at his
# seat tells.
until_shot "$WORK/turn.xwd" 10 human_turn || fail "the turn marker never showed at the human's draw"
click 115 280 0.6
shot "$WORK/marked.xwd"
check_card "$WORK/marked.xwd" "the exchange button" 470 307
check_table "$WORK/marked.xwd" "no stand-pat button with a card marked" 570 307
click 490 307 0.3

# The round after the draw: his chip, call and drop buttons.
wait_for "$WORK/bet.xwd" 550 322 150 || fail "the drop button never showed"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/bet.xwd" "$SHOT_OUT"
check_card "$WORK/bet.xwd" "the chip button" 445 315
check_card "$WORK/bet.xwd" "the call button" 470 322
check_card "$WORK/bet.xwd" "the human's fifth card after the draw" $((110 + 44 + 40)) 280
check_table "$WORK/bet.xwd" "no stand-pat button in the betting" 570 307
click 550 322 1.5
shot "$WORK/dropped.xwd"
check_table "$WORK/dropped.xwd" "the human's hand after his drop" 120 280

quit_game

finish "family poker"
