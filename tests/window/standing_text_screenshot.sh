#!/usr/bin/env bash
# Eights (game 71) in the real window: the human's PASS while the stock holds
# cards is refused with "パス出来ません。", which must still be on the table
# two seconds later, through the redraws of his turn, and gone after his
# next key.
# usage: standing_text_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

# Yellow pixels where the refusal is written, (120, 341) and to the right.
refusal_pixels() { yellow "$1" 120 341 300 26; }

start_game 71
start_deal

# His turn: the turn icon beside his hand.
await_far "$WORK/turn.xwd" 90 270 || fail "the human's turn never came"

click 460 307 2
shot "$WORK/refused.xwd"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/refused.xwd" "$SHOT_OUT"
(( $(refusal_pixels "$WORK/refused.xwd") > 100 )) ||
  fail "the refusal is not on the table two seconds after the click"

press_key "$win" x
sleep 0.5
shot "$WORK/after_key.xwd"
(( $(refusal_pixels "$WORK/after_key.xwd") == 0 )) || fail "the refusal stayed after his key"
quit_game

finish "standing text"
