#!/usr/bin/env bash
# Deals Baccarat (game 83), Kabu (97) and Farmer (98) in the real window
# under Xvfb and checks from screenshots: in Baccarat the chip button and
# Draw while the human bets and no Stand, the fifth chip ending the betting
# by itself, then only the buttons his points allow; in Kabu all three
# buttons and the banker's two cards once he bets no more; in Farmer Draw and
# Stand but no chip button, and his second card coming without a click.
# usage: banker_games_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1" import convert

# Starts game $1 with caption $2 and deals its first hand.
deal() {
  start_game "$1" "*$2*"
  start_deal
}

# ---- Baccarat: the bet up to its cap, then the buttons of his points ----
deal 83 "バカラ"
wait_for "$WORK/bet.png" 425 315 150 || fail "Baccarat: the chip button never showed"
check_card "$WORK/bet.png" "Baccarat: Draw while he bets" 480 322
check_table "$WORK/bet.png" "Baccarat: no Stand while he bets" 570 322
check_table "$WORK/bet.png" "Baccarat: no dealer's cards while he bets" 470 80
for _ in 1 2 3 4; do click 425 315 0.5; done
wait_for "$WORK/dealer.png" 470 80 100 || fail "Baccarat: the fifth chip did not end the betting"
# His decision: Draw, Stand or both, never the chip button.
decided=0
for _ in $(seq 100); do
  shot "$WORK/decide.png"
  if far "$WORK/decide.png" 480 322 || far "$WORK/decide.png" 570 322; then
    decided=1
    break
  fi
  sleep 0.3
done
((decided)) || fail "Baccarat: neither Draw nor Stand showed for his decision"
[[ -n "$SHOT_OUT" ]] && cp "$WORK/decide.png" "$SHOT_OUT"
check_table "$WORK/decide.png" "Baccarat: no chip button at his decision" 425 315
check_card "$WORK/decide.png" "Baccarat: his second card" 150 280
quit_game

# ---- Kabu: every button, then the banker's cards ----
deal 97 "カブ"
# The panel shows throughout; the turn marker at the human says he bets.
wait_for "$WORK/kabu.png" 90 270 150 || fail "Kabu: the human's bet never came"
check_card "$WORK/kabu.png" "Kabu: the chip button" 425 315
check_card "$WORK/kabu.png" "Kabu: Draw" 480 322
check_card "$WORK/kabu.png" "Kabu: Stand" 570 322
click 480 322 0.5
wait_for "$WORK/banker.png" 470 80 100 || fail "Kabu: the banker's cards never came"
quit_game

# ---- Farmer: Draw and Stand, no chip button; the second card unasked ----
deal 98 "ファーマー"
wait_for "$WORK/farmer.png" 130 280 100 || fail "Farmer: the human's first card never came"
check_card "$WORK/farmer.png" "Farmer: Draw" 480 322
check_card "$WORK/farmer.png" "Farmer: Stand" 570 322
check_table "$WORK/farmer.png" "Farmer: no chip button" 425 315
wait_for "$WORK/second.png" 170 280 150 || fail "Farmer: his second card never came"
quit_game

finish "banker games"
