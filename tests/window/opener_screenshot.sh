#!/usr/bin/env bash
# Deals Progressive Jackpot (game 76) in the real window under Xvfb and
# follows its opener test: "Next Pot" and the hand that opens stand on the
# table before the first deal; after the deal the test either asks the
# human "ベットしますか？" in a yes/no box over the table (Cancel: he passes,
# "PASS" beside him, and the game goes on), or a seat opens and the opening
# round offers him chip, call and drop, or all four pass and the coming
# requirement shows again.
# usage: opener_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 76

# Yellow pixels of the table text in the rectangle (x, y, width, height).
question() { xdotool search --onlyvisible --name '^Zem$' 2>/dev/null | head -1; }

sleep 0.5
learn_table
(( $(yellow "$WORK/wait.xwd" 250 311 120 20) > 40 )) || fail "no \"Next Pot\" before the first deal"
(( $(yellow "$WORK/wait.xwd" 250 335 250 30) > 40 )) || fail "no requirement under \"Next Pot\""

click 300 200 1
outcome=""
for _ in $(seq 120); do
  box=$(question)
  if [[ -n "$box" ]]; then
    shot "$WORK/question.xwd"
    [[ -n "$SHOT_OUT" ]] && keep "$WORK/question.xwd" "$SHOT_OUT"
    check_card "$WORK/question.xwd" "the human's hand under the question" 120 280
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Escape
    sleep 1
    [[ -z "$(question)" ]] || fail "the question stayed open after Cancel"
    shot "$WORK/passed.xwd"
    (( $(yellow "$WORK/passed.xwd" 320 265 80 30) > 40 )) || fail "no PASS beside the human after his no"
    outcome="asked"
    break
  fi
  shot "$WORK/play.xwd"
  if far "$WORK/play.xwd" 445 315; then
    outcome="opened"
    check_card "$WORK/play.xwd" "the call button" 470 322
    check_card "$WORK/play.xwd" "the drop button" 550 322
    break
  fi
  if (( $(yellow "$WORK/play.xwd" 250 311 120 20) > 40 )); then
    outcome="all passed"
    break
  fi
  sleep 0.2
done
[[ -n "$outcome" ]] || fail "neither a question, the opening round nor a hand all passed"
[[ -n "$SHOT_OUT" && "$outcome" != asked ]] && keep "$WORK/play.xwd" "$SHOT_OUT"
echo "the opener test: $outcome"

quit_game
finish "opener"
