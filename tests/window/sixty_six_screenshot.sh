#!/usr/bin/env bash
# Deals Sixty-six (game 37, chosen in the stored settings) in the real window
# under Xvfb and checks from a screenshot, once the computer has led, that
# both hands, the led card, the up-card, the stock, the CLOSE button and the
# opponent's portrait stand at their places; then answers the lead and
# checks that the trick is taken off the table (the human's card leaves its
# place). Every check waits for the state it checks: a loaded machine may
# paint, deal and play seconds late.
# usage: sixty_six_screenshot.sh path/to/zem [screenshot.png]

SHOT_OUT=${2:-}
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1"

start_game 37 "*６６*"

# The table beside the human's hand, and the empty-place marker at the
# trick's place, as the waiting table shows them.
learn_table 60 230
wait_for "$WORK/waiting.xwd" 206 156 20 || fail "no empty-place marker at the trick's place"
marker=$(pixel "$WORK/waiting.xwd" 206 156)
# A card's face is white near its top edge.
face_at() { (( $(distance "$(pixel "$1" "$2" "$3")" "srgb(255,255,255)") < 40 )); }
# The computer's hand: its places that show a back, neither the bare table
# nor the marker.
backs_in() {
  local p backs=0
  for p in $(pixels "$1" 63 50 116 50 169 50 222 50 275 50 328 50); do
    (( $(distance "$p" "$table") > 60 && $(distance "$p" "$marker") > 60 )) && backs=$((backs + 1))
  done
  echo "$backs"
}

# The start click; twelve cards 7 ticks apart, the up-card, then the
# computer leads the first trick into its trick place, out of its hand: the
# led card and the hand's five backs, whenever a busy machine shows them.
click 300 230 1
led=0
for _ in $(seq 60); do
  shot "$WORK/led.xwd"
  if face_at "$WORK/led.xwd" 206 156; then
    led=1
    (( $(backs_in "$WORK/led.xwd") == 5 )) && break
  fi
  sleep 0.3
done
(( led )) || fail "the computer led no card"
[[ -n "$SHOT_OUT" ]] && keep "$WORK/led.xwd" "$SHOT_OUT"

check_card "$WORK/led.xwd" "the portrait" 550 50
check_hand "$WORK/led.xwd" "human hand" $((37 + 26)) 53 320 0 1 2 3 4 5
# Five backs and the empty place of the led card.
backs=$(backs_in "$WORK/led.xwd")
(( backs == 5 )) || fail "the computer's hand shows $backs cards, not 5"
check_card "$WORK/led.xwd" "the up-card" 476 200
check_card "$WORK/led.xwd" "the stock" 546 200
check_card "$WORK/led.xwd" "the CLOSE button" 460 357
check_table "$WORK/led.xwd" "right of the human's hand" 420 300
check_table "$WORK/led.xwd" "between the trick and the up-card" 250 120

# Answer the lead: the cards are tried from the right until one is taken
# (the rules refuse a card of another suit while the hand holds the led
# suit); the trick then leaves the table for its winner's pile.
# A taken card shows in the human's place for a second and a half, then the
# trick is taken off the table, which a busy machine's screenshots, a second
# or more apart, may see first: the led card has left its place then (or
# another lies there, led to the next trick). A refused card changes neither.
taken() {
  shot "$1"
  face_at "$1" 136 156 || differs "$1" "$WORK/led.xwd" 186 160 40 50
}
answer=0
for x in 328 275 222 169 116 63; do
  click "$x" 300 0
  end=$((SECONDS + 6))
  while ((SECONDS < end)); do
    sleep 0.25
    taken "$WORK/answer.xwd" && { answer=1; break 2; }
  done
done
(( answer )) || fail "no answer was taken"
cleared=0
for _ in $(seq 30); do
  shot "$WORK/after.xwd"
  # Only the human's place tells: whoever took the trick, the computer may
  # lead the next one a few ticks later, sooner than a busy machine takes
  # a screenshot, while the human's place stays empty until he plays.
  face_at "$WORK/after.xwd" 136 156 || { cleared=1; break; }
  sleep 0.3
done
(( cleared )) || fail "the trick stayed on the table"

quit_game

finish "sixty-six"
