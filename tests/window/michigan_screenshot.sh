#!/usr/bin/env bash
# Deals Michigan (game 100) in the real window under Xvfb and checks from
# screenshots: the four boodle cards and the human's hand while he antes,
# Pass and Exchange once his chip is on a boodle card, and the played cards
# laid out by suit once the runs begin, with Exchange gone.
# usage: michigan_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 100 "*ミシガン*"
start_deal

# The deal: the human's hand (eleven cards at most), the boodle cards.
wait_for "$WORK/ante.xwd" 230 300 100 || fail "the human's tenth card never came"
for b in 0 1 2 3; do check_card "$WORK/ante.xwd" "boodle card $b" 150 $((60 + 56 * b)); done
far "$WORK/ante.xwd" 460 358 && fail "Pass shows before the ante"
# His chip on the queen of spades: then Pass (and, while the extra hand is
# offered, Exchange). The ante is taken only once the prompt is written,
# which a loaded machine may not have reached when the hand shows, so he
# clicks again until Pass appears; a click on a boodle card after the ante
# does nothing.
anted=0
for _ in $(seq 20); do
  click 150 60 1
  wait_for "$WORK/bid.xwd" 460 358 10 && { anted=1; break; }
done
((anted)) || fail "Pass never showed after the ante"
# Should the bid wait for him, he passes.
sleep 2
click 460 358 1

# Whether any played card shows in the layout: the lower edge of each rank's
# place in each suit's row, below the calls written during the bidding.
layout_shows() {
  local at=() suit rank colour
  for suit in 0 1 2 3; do
    for rank in $(seq 0 12); do at+=($((214 + 27 * rank)) $((71 + 56 * suit))); done
  done
  for colour in $(pixels "$1" "${at[@]}"); do
    (( $(distance "$colour" "$table") > 60 )) && return 0
  done
  return 1
}
played=0
for _ in $(seq 60); do
  shot "$WORK/runs.xwd"
  layout_shows "$WORK/runs.xwd" && { played=1; break; }
  sleep 0.5
done
((played)) || fail "no played card showed in the layout"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/runs.xwd" "$SHOT_OUT"
check_card "$WORK/runs.xwd" "Pass during the runs" 460 358
far "$WORK/runs.xwd" 550 358 && fail "Exchange still shows once the runs begin"
quit_game

finish "Michigan"
