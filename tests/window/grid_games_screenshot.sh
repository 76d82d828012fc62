#!/usr/bin/env bash
# The grid games in the real window under Xvfb, chosen in the stored
# settings and played by hand for a moment:
#   51  Sevens: the four sevens laid out in column 6 after the deal, the
#       human's hand along the bottom; on the human's turn a click on PASS
#       counts the pass.
#   49  Concentration: 52 backs on the board; on the human's turn a click
#       turns a card up, and after a second click both are turned back or
#       taken.
# usage: grid_games_screenshot.sh path/to/zem 51|49 [screenshot.png]

GAME=$2
SHOT_OUT=${3:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_one_of "$GAME" 51 ７並べ 49 神経衰弱

# Grid place p's visible corner (what the next column and row leave of it).
place_x() { echo $((110 + ($1 % 13) * 35 + 2)); }
place_y() { echo $((7 + ($1 / 13) * 56 + 2)); }
face_up() {  # shot place: the place shows a face, not a back or the table
  (( $(white "$1" "$(place_x "$2")" "$(place_y "$2")" 30 50) > 600 ))
}
back_at() {  # shot place: a back (blue) lies there
  (( $(count "$1" "$(place_x "$2")" "$(place_y "$2")" 30 50 "b > r + 0.3") > 600 ))
}

click 300 200 0
case $GAME in
51)
  # Thirteen rounds of four cards, 7 ticks apart, then the sevens go out.
  for _ in $(seq 60); do
    sleep 0.25
    tshot "$WORK/dealt.xwd"
    all=1
    for r in 0 1 2 3; do face_up "$WORK/dealt.xwd" $((r * 13 + 6)) || all=0; done
    (( all )) && break
  done
  for r in 0 1 2 3; do
    face_up "$WORK/dealt.xwd" $((r * 13 + 6)) || fail "no seven in column 6 of row $r"
  done
  (( $(white "$WORK/dealt.xwd" 112 260 150 40) > 1500 )) || fail "the human's hand is not along the bottom"
  until_shot "$WORK/turn.xwd" 20 human_turn || fail "the human never came on turn"
  [[ -n "$SHOT_OUT" ]] && keep "$WORK/turn.xwd" "$SHOT_OUT"
  # The human's pass count, beside the turn icon: 0 before the pass, 1 for
  # the rest of the deal after it. (The "PASS" call itself stands only half
  # a second, too short to catch for sure on a loaded machine.)
  click 460 357 0
  changed=0
  for _ in $(seq 20); do
    sleep 0.2
    tshot "$WORK/pass.xwd"
    differs "$WORK/turn.xwd" "$WORK/pass.xwd" 78 304 24 14 && {
      changed=1
      break
    }
  done
  (( changed )) || fail "the human's pass count did not change after PASS"
  [[ -n "$SHOT_OUT" ]] && keep "$WORK/pass.xwd" "${SHOT_OUT%.png}-pass.png"
  ;;
49)
  # 52 cards, 7 ticks apart, face down onto the board in place order. The
  # stock lies under the last two places, so place 49 tells the deal is
  # nearly out.
  for _ in $(seq 80); do
    sleep 0.25
    tshot "$WORK/dealt.xwd"
    back_at "$WORK/dealt.xwd" 49 && break
  done
  sleep 0.5
  tshot "$WORK/dealt.xwd"
  # Seat 0 may have turned its first card up by now.
  for p in 0 12 26 39 51; do
    back_at "$WORK/dealt.xwd" $p || face_up "$WORK/dealt.xwd" $p || fail "no card at place $p"
  done
  until_shot "$WORK/turn.xwd" 60 human_turn || fail "the human never came on turn"
  # The first two places still on the board.
  picks=()
  for p in $(seq 0 51); do
    back_at "$WORK/turn.xwd" "$p" && picks+=("$p")
    (( ${#picks[@]} == 2 )) && break
  done
  (( ${#picks[@]} == 2 )) || fail "fewer than two cards on the board"
  click $(($(place_x "${picks[0]}") + 10)) $(($(place_y "${picks[0]}") + 20))
  tshot "$WORK/first.xwd"
  face_up "$WORK/first.xwd" "${picks[0]}" || fail "the first click turned nothing up"
  click $(($(place_x "${picks[1]}") + 10)) $(($(place_y "${picks[1]}") + 20)) 0
  # Both show for half a second, then go to the human's taken cards along
  # the bottom (he turns again) or back face down, and the turn passes on.
  ended=0
  for _ in $(seq 40); do
    sleep 0.25
    tshot "$WORK/after.xwd"
    if (( $(white "$WORK/after.xwd" 112 260 60 40) > 800 )) || ! human_turn "$WORK/after.xwd"; then
      ended=1
      break
    fi
  done
  (( ended )) || fail "the human's turn did not end after two cards"
  [[ -n "$SHOT_OUT" ]] && keep "$WORK/after.xwd" "$SHOT_OUT"
  ;;
esac

quit_game

finish "grid game $GAME"
