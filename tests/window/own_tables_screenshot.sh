#!/usr/bin/env bash
# The games with tables of their own in the real window under Xvfb, chosen in
# the stored settings and played by hand for a moment:
#   54  Usunoro: the human's four cards along the bottom and the three TAKE
#       tokens; a token grabbed before anyone holds four of a kind shows
#       "Miss !" and the first letter of the penalty strip.
#   56  Pig's Tail: the spiral of backs with no deal; on the human's turn,
#       with an empty hand, a click on the spiral's outer card lays it.
#   61  War: the four piles after the deal; a click on the human's pile
#       turns a card at every seat.
#   64  Donuts: no deal, the stock in the middle; on the human's turn, with
#       an empty hand, a click on the stock lays its top card on the ring.
#   84  Chicken Run: the computers' piles and the human's thirteen clubs; a
#       click on a club plays it, and the three computer cards follow.
#   85  Same: the four stocks; a click turns a card onto every up-pile, and
#       a click on seat 0's up-pile at once is the human's call, whose
#       verdict shows in yellow (right) or red (false).
# usage: own_tables_screenshot.sh path/to/zem 54|56|61|64|84|85 [screenshot.png]

GAME=$2
SHOT_OUT=${3:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_one_of "$GAME" 54 うすのろまぬけ 56 プタのしっぽ 61 戦争 64 ドーナツ 84 チキンラン 85 セイム

# In table shots: the backs' blue, a text's yellow and red (this yellow, in
# table pixels, stands for table.sh's, which reads whole-screen shots).
blue() { count "$1" "$2" "$3" "$4" "$5" "b > r + 0.3"; }
yellow() { count "$1" "$2" "$3" "$4" "$5" "r > 0.8 && g > 0.8 && b < 0.3"; }
red() { count "$1" "$2" "$3" "$4" "$5" "r > 0.8 && g < 0.3 && b < 0.3"; }
hand_of_four() { (( $(white "$1" 152 255 215 55) > 6000 )); }
spiral_laid() { (( $(blue "$1" 118 36 45 55) > 1000 )); }
# Piles, not the fanned hands of the deal.
piles_out() {
  (( $(blue "$1" 112 262 45 55) > 1000 )) && (( $(blue "$1" 112 22 45 55) > 1000 )) &&
    (( $(blue "$1" 200 262 80 55) < 100 ))
}
human_turned() { (( $(white "$1" 432 260 45 55) > 1000 )); }
ring_started() { (( $(white "$1" 200 12 115 60) > 1000 )); }

sleep 1
click 300 200
case $GAME in
54)
  until_shot "$WORK/dealt.xwd" 20 hand_of_four || fail "the human's four cards are not along the bottom"
  for t in 0 1 2; do
    (( $(blue "$WORK/dealt.xwd" 82 $((52 + 80 * t)) 56 11) > 150 )) || fail "token $t is not there"
  done
  # Once the deal is over (a second and a half after the last card) a grab
  # is too early: "Miss !" in yellow for about a second, then the point.
  sleep 2
  click 110 58 0
  miss() { (( $(yellow "$1" 385 255 170 50) > 500 )); }
  seen=0
  for _ in $(seq 20); do
    tshot "$WORK/miss.xwd"
    miss "$WORK/miss.xwd" && { seen=1; break; }
  done
  (( seen )) || fail "no \"Miss !\" after the early grab"
  strip() { (( $(count "$1" 10 320 15 19 "r > 0.9 && g > 0.9 && b > 0.85") > 60 )); }
  until_shot "$WORK/point.xwd" 10 strip || fail "no penalty letter for the human"
  shown="$WORK/point.xwd"
  ;;
56)
  until_shot "$WORK/laid.xwd" 10 spiral_laid || fail "no spiral of backs"
  (( $(white "$WORK/laid.xwd" 112 260 150 40) < 200 )) || fail "cards were dealt to the human"
  until_shot "$WORK/turn.xwd" 30 human_turn || fail "the human never came on turn"
  # The outer card, or, should a computer have laid it, the inner one.
  area=(118 36 40 18)
  at=(117 34)
  if (( $(blue "$WORK/turn.xwd" "${area[@]}") < 500 )); then
    area=(218 110 8 60)
    at=(220 150)
  fi
  # Laid, it shows on the pile, whose picture (the count, the top card) does
  # not change while the turn waits for him. The spiral itself tells less:
  # a card taken from it may uncover the backs of others where it lay.
  laid() { differs "$WORK/turn.xwd" "$1" 505 85 90 120; }
  # The marker at his seat means his click is taken: one click lays the card.
  click "${at[@]}"
  until_shot "$WORK/played.xwd" 5 laid || fail "the spiral's outer card was not laid"
  shown="$WORK/played.xwd"
  ;;
61)
  until_shot "$WORK/dealt.xwd" 20 piles_out || fail "the piles are not out"
  # The round waits for the click a second and a half after the deal.
  for _ in 1 2 3 4 5; do
    sleep 1
    click 136 293
    until_shot "$WORK/turned.xwd" 1 human_turned && break
  done
  human_turned "$WORK/turned.xwd" || fail "the human's click turned no card"
  for s in 0 1 2; do
    (( $(white "$WORK/turned.xwd" 432 $((20 + 80 * s)) 45 55) > 1000 )) || fail "seat $s turned no card"
  done
  shown="$WORK/turned.xwd"
  ;;
64)
  tshot "$WORK/start.xwd"
  (( $(blue "$WORK/start.xwd" 345 85 45 55) > 1000 )) || fail "no stock in the middle"
  until_shot "$WORK/turn.xwd" 30 human_turn || fail "the human never came on turn"
  (( $(white "$WORK/turn.xwd" 112 260 150 40) < 200 )) || fail "the human holds cards at his first turn"
  ring_before=$(white "$WORK/turn.xwd" 130 10 200 170)
  click 370 115
  grew() { (( $(white "$1" 130 10 200 170) != ring_before )); }
  until_shot "$WORK/played.xwd" 5 grew || fail "the stock's card did not go to the ring"
  shown="$WORK/played.xwd"
  ;;
84)
  clubs() { (( $(white "$1" 302 262 180 60) > 6000 )) && (( $(blue "$1" 112 22 45 55) > 1000 )); }
  until_shot "$WORK/dealt.xwd" 20 clubs || fail "the human's clubs and the computers' piles are not out"
  # The trick waits for the human a second after the deal.
  played() { (( $(white "$1" 172 262 45 55) > 1000 )); }
  for _ in 1 2 3 4 5; do
    sleep 1
    click 305 300
    until_shot "$WORK/played.xwd" 1 played && break
  done
  played "$WORK/played.xwd" || fail "the human's click played no club"
  all_played() {
    local s
    for s in 0 1 2 3; do (( $(white "$1" 172 $((22 + 80 * s)) 45 55) > 1000 )) || return 1; done
  }
  until_shot "$WORK/trick.xwd" 3 all_played || fail "the computers' cards did not follow"
  shown="$WORK/trick.xwd"
  ;;
85)
  stocks() {
    local s
    for s in 0 1 2 3; do (( $(blue "$1" 112 $((22 + 80 * s)) 45 55) > 1000 )) || return 1; done
  }
  until_shot "$WORK/dealt.xwd" 20 stocks || fail "the four stocks are not out"
  # Seats 1 and 2 are not in the call, whose two piles show raised.
  turned() { (( $(white "$1" 182 102 45 55) > 1000 )) && (( $(white "$1" 182 182 45 55) > 1000 )); }
  # "セイム" in yellow ends where "-- Next -->", also yellow, goes on; the
  # false call's "セイム エラー" is red.
  verdict() {
    (( $(red "$1" 240 280 320 50) > 300 )) ||
      { (( $(yellow "$1" 240 280 140 50) > 300 )) && (( $(yellow "$1" 400 280 80 50) < 20 )); }
  }
  # A click turns the cards (the table waits for it a second after the
  # deal); a click on seat 0's up-pile within the window is the call.
  ok=0
  for _ in 1 2 3 4 5; do
    sleep 1
    click 400 200 0.25
    click 205 50 0
    until_shot "$WORK/called.xwd" 2 verdict && { ok=1; break; }
  done
  (( ok )) || fail "the human's call showed no verdict"
  turned "$WORK/called.xwd" || fail "no cards on the up-piles"
  shown="$WORK/called.xwd"
  ;;
esac
[[ -n "$SHOT_OUT" ]] && keep "$shown" "$SHOT_OUT"

quit_game
finish "own table $GAME"
