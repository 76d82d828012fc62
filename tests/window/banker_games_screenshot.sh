#!/usr/bin/env bash
# Deals Baccarat (game 83), Kabu (97) and Farmer (98) in the real window
# under Xvfb and checks from screenshots: in Baccarat the chip button and
# Draw while the human bets and no Stand, the fifth chip ending the betting
# by itself, then only the buttons his points allow; in Kabu all three
# buttons and the banker's two cards once he bets no more; in Farmer Draw and
# Stand but no chip button, and his second card coming without a click.
# usage: banker_games_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

# Starts game $1 with caption $2 and deals its first hand.
deal() {
  start_game "$1" "*$2*"
  start_deal
}

# ---- Baccarat: the bet up to its cap, then the buttons of his points ----
deal 83 "バカラ"
wait_for "$WORK/bet.xwd" 425 315 150 || fail "Baccarat: the chip button never showed"
check_card "$WORK/bet.xwd" "Baccarat: Draw while he bets" 480 322
check_table "$WORK/bet.xwd" "Baccarat: no Stand while he bets" 570 322
check_table "$WORK/bet.xwd" "Baccarat: no dealer's cards while he bets" 470 80
for _ in 1 2 3 4; do click 425 315 0.5; done
wait_for "$WORK/dealer.xwd" 470 80 100 || fail "Baccarat: the fifth chip did not end the betting"
# His decision: Draw, Stand or both, never the chip button.
decided=0
for _ in $(seq 100); do
  shot "$WORK/decide.xwd"
  if far "$WORK/decide.xwd" 480 322 || far "$WORK/decide.xwd" 570 322; then
    decided=1
    break
  fi
  sleep 0.3
done
((decided)) || fail "Baccarat: neither Draw nor Stand showed for his decision"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/decide.xwd" "$SHOT_OUT"
check_table "$WORK/decide.xwd" "Baccarat: no chip button at his decision" 425 315
check_card "$WORK/decide.xwd" "Baccarat: his second card" 150 280
quit_game

# ---- Kabu: every button, then the banker's cards ----
deal 97 "カブ"
# The panel shows throughout; the turn marker at the human says he bets.
wait_for "$WORK/kabu.xwd" 90 270 150 || fail "Kabu: the human's bet never came"
check_card "$WORK/kabu.xwd" "Kabu: the chip button" 425 315
check_card "$WORK/kabu.xwd" "Kabu: Draw" 480 322
check_card "$WORK/kabu.xwd" "Kabu: Stand" 570 322
click 480 322 0.5
wait_for "$WORK/banker.xwd" 470 80 100 || fail "Kabu: the banker's cards never came"
quit_game

# ---- Farmer: Draw and Stand, no chip button; the second card unasked ----
deal 98 "ファーマー"
wait_for "$WORK/farmer.xwd" 130 280 100 || fail "Farmer: the human's first card never came"
check_card "$WORK/farmer.xwd" "Farmer: Draw" 480 322
check_card "$WORK/farmer.xwd" "Farmer: Stand" 570 322
check_table "$WORK/farmer.xwd" "Farmer: no chip button" 425 315
wait_for "$WORK/second.xwd" 170 280 150 || fail "Farmer: his second card never came"
quit_game

finish "banker games"
