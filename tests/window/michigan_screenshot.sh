#!/usr/bin/env bash
# Deals Michigan (game 100) in the real window under Xvfb and checks from
# screenshots: the four boodle cards and the human's hand while he antes,
# Pass and Exchange once his chip is on a boodle card, and the played cards
# laid out by suit once the runs begin, with Exchange gone.
# usage: michigan_screenshot.sh path/to/zem [screenshot.png]
set -uo pipefail

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh"
source "$(dirname "$(readlink -f "$0")")/common.sh" "$1" import convert

# Polls until the point stands off the table colour; the last shot is $1.
wait_for() {
  for _ in $(seq "${4:-100}"); do
    shot "$1"
    far "$1" "$2" "$3" && return 0
    sleep 0.3
  done
  return 1
}

start_game 100
name=$(xdotool getwindowname "$win")
[[ "$name" == *"ミシガン"* ]] || fail "the caption is \"$name\", not Michigan"
sleep 1
shot "$WORK/wait.png"
table=$(pixel "$WORK/wait.png" 300 200)
click 300 200 1

# The deal: the human's hand (eleven cards at most), the boodle cards.
wait_for "$WORK/ante.png" 230 300 100 || fail "the human's tenth card never came"
for b in 0 1 2 3; do check_card "$WORK/ante.png" "boodle card $b" 150 $((60 + 56 * b)); done
check_table "$WORK/ante.png" "no Pass before the ante" 460 358
# His chip on the queen of spades: then Pass and Exchange.
click 150 60 1
wait_for "$WORK/bid.png" 530 358 100 || fail "Exchange never showed after the ante"
check_card "$WORK/bid.png" "Pass" 460 358
# The bid waits for him (the question is written at (280, 276)); he passes.
sleep 4
click 460 358 1
# The runs: cards laid out by suit in the rows of the boodle cards.
played=0
for _ in $(seq 150); do
  shot "$WORK/runs.png"
  for y in 40 96 152 208; do
    for x in 210 291 372 453 534; do
      far "$WORK/runs.png" "$x" "$y" && played=1
    done
  done
  ((played)) && break
  sleep 0.3
done
((played)) || fail "no played card showed in the layout"
[[ -n "$SHOT_OUT" ]] && cp "$WORK/runs.png" "$SHOT_OUT"
check_table "$WORK/runs.png" "no Exchange once the runs begin" 550 358
quit_game

finish "Michigan"
