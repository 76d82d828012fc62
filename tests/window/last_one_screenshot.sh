#!/usr/bin/env bash
# Deals Last One (game 95) or Dobon (96) in the real window under Xvfb and
# checks from screenshots: the human's hand, the stock, the turned-up pile,
# PASS and the call label above it, and the suit icons; then his clicks (a
# card, else PASS, a suit after an eight) move the play on.
# usage: last_one_screenshot.sh path/to/zem game [screenshot.png]

GAME=${2:-95}
SHOT_OUT=${3:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

case "$GAME" in
  95) caption="ラストワン" ;;
  96) caption="ドボン" ;;
  *) echo "FAIL: game $GAME is neither Last One nor Dobon"; exit 1 ;;
esac

start_game "$GAME" "*$caption*"
start_deal

# The deal and the starter: the human's first card and the pile.
await_far "$WORK/dealt.xwd" 130 290 550 120 || fail "the hand or the pile never showed"
check_card "$WORK/dealt.xwd" "the stock" 550 210
check_card "$WORK/dealt.xwd" "seat 0's hand" 130 40
check_card "$WORK/dealt.xwd" "PASS" 460 307
check_card "$WORK/dealt.xwd" "the call above PASS" 460 287
check_card "$WORK/dealt.xwd" "the spade icon" 540 30

# By hand: each card of his hand from the right, else PASS, and a suit
# icon in case his eight asks for one; the play must move on from the deal.
for _ in 1 2 3; do
  for x in 159 148 137 126 115; do click "$x" 290 0.1; done
  click 460 307 0.1
  click 540 30 1
done
shot "$WORK/play.xwd"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/play.xwd" "$SHOT_OUT"
differs "$WORK/dealt.xwd" "$WORK/play.xwd" ||
  fail "nothing moved after his clicks"
quit_game

finish "$caption"
