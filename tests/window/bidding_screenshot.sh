#!/usr/bin/env bash
# The bidding games in the real window under Xvfb, chosen in the stored
# settings: after the deal the hands, the suit buttons and the bid menu
# (five rows at y 200 in Five Hundred, eight at y 130 in Napoleon) show; the
# pass button appears when the human is asked to bid, a click on it passes,
# and the high bidder takes the widow, discards and leads the first trick.
# usage: bidding_screenshot.sh path/to/zem 92|93 [screenshot.png]

GAME=$2
SHOT_OUT=${3:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

case $GAME in
  92) title="  Zem: <4> ５００（ノートランプ）" top=200 rows=5 ;;
  93) title="  Zem: <4> ナポレオン" top=130 rows=8 ;;
  *) echo "FAIL: game $GAME is not one of this script's"; exit 1 ;;
esac
start_game "$GAME" "$title"

# The deal, then the bidding: the human is asked once the pass button shows.
start_deal 0
asked=0
for _ in $(seq 150); do
  sleep 0.2
  shot "$WORK/bid.xwd"
  if far "$WORK/bid.xwd" 555 338; then asked=1; break; fi
done
(( asked )) || fail "the pass button never showed"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/bid.xwd" "$SHOT_OUT"
for seat in 0 1 2; do check_card "$WORK/bid.xwd" "seat $seat's hand" 150 $((7 + 80 * seat + 30)); done
check_card "$WORK/bid.xwd" "the human's hand" 150 290
check_card "$WORK/bid.xwd" "the spade button" 540 30
# The menu's first and last rows, and bare table below it.
check_card "$WORK/bid.xwd" "the menu's first cell" 531 $((top + 11))
check_card "$WORK/bid.xwd" "the menu's last cell" 579 $((top + 22 * (rows - 1) + 11))
check_table "$WORK/bid.xwd" "below the menu" 555 $((top + 22 * rows + 6))
check_table "$WORK/bid.xwd" "no card on the table yet" 480 50

# The pass: a computer seat holds the contract, discards and leads. The
# button also shows for a moment right after the deal, before the bidding,
# when a click on it means nothing: it is clicked until the human has passed.
led=0
for _ in $(seq 150); do
  click 555 338 0.2
  shot "$WORK/play.xwd"
  for seat in 0 1 2; do
    if far "$WORK/play.xwd" 480 $((80 * seat + 50)); then led=1; fi
  done
  (( led )) && break
done
(( led )) || fail "no card was led after the human passed"

quit_game

finish "bidding game $GAME"
