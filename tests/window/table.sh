# Sourced by the real-window tests of a game's table, with the words for
# common.sh (which it sources, and which leaves the folder of the scripts):
#   source "$(dirname "$(readlink -f "$0")")/table.sh" path/to/zem tool...
# It gives:
#   start_zem        starts Zem with the settings stored now (none: Pyramid)
#                    and waits for its window and the table's first paint
#                    (which follows the game's first step); sets pid, win,
#                    and TX, TY: the table's top left corner on the screen.
#   start_game N [caption]
#                    stores game N as chosen and runs start_zem; with a
#                    caption (a pattern: "*Name*" for a part), fails unless
#                    the window's caption matches it.
#   start_one_of N n caption [n caption ...]
#                    start_game N with the caption of a four-player game
#                    ("  Zem: <4> caption") paired with N in the list; a
#                    game not in the list fails the test.
#   learn_table [x y]
#                    a second for the table to be drawn, then, once the
#                    table picture itself shows at (x, y) (300, 200), its
#                    colour there into $table; the shot is $WORK/wait.xwd.
#   painted file x y the shot shows the table picture's own colour (Data's
#                    A00.dat) at (x, y): the table is painted, and bare there.
#   start_deal [s]   learn_table, then the start click at (300, 200) and s
#                    seconds (1).
#   click x y [s]    a click at table point (x, y), then s seconds (0.3).
#   shot file        the whole screen into file, as xwd dumps it: quick to
#                    take, and read straight from its bytes (shot.pl).
#   tshot file       shot, of which keep takes the table alone.
#   keep file dest   a PNG of the shot for a person to look at.
#   pixel file x y   the colour at table point (x, y): srgb(r,g,b).
#   pixels file x y [x y ...]
#                    pixel for each point, one a line, from one look.
#   distance a b     between two colours: the sum of the differences.
#   far file x y     something other than the table colour ($table) is there.
#   await_far file x y [x y ...]
#                    screenshots into file until something other than the
#                    table shows at every point; false after 60 shots, half
#                    a second apart.
#   wait_for file x y [tries]
#                    screenshots into file until something other than the
#                    table shows at (x, y); false after tries (100) shots,
#                    half a second apart.
#   await_deal file tx ty x y [tries] [pause]
#                    while a deal goes out: screenshots into file, taking the
#                    table colour at (tx, ty) from each, until something else
#                    shows at (x, y); false after tries (40) shots, pause
#                    (0.5) seconds apart.
#   yellow file x y w h
#                    the yellow pixels (a text's) in the rectangle.
#   count file x y w h test, white file x y w h
#                    the pixels of the table's rectangle that pass the
#                    colour test (an -fx expression in r, g and b), or white.
#   human_turn file  in a table shot: the turn icon beside the human's
#                    counters shows.
#   until_shot file s test...
#                    table shots into file until the test holds on it;
#                    false after s seconds.
#   differs file file [x y w h]
#                    some pixel of the two shots differs (in the table's
#                    rectangle; else anywhere on the screen).
#   alike file x y x2 y2 w h
#                    the w by h at table point (x, y) of the shot shows what
#                    the w by h at (x2, y2) does, pixel for pixel.
#   check_card file what x y, check_table file what x y: fail unless a card
#                    (anything far from the table colour), or the bare
#                    table, shows at (x, y).
#   check_hand file what x dx y i...
#                    check_card for slot i of a hand, at (x + dx * i, y), for
#                    each i given; each named "what card i".
#   quit_game        Ctrl+Q, and waits for the program to end.
#   finish what      the test's verdict from $failures.

SHOT_PL=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/shot.pl
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@" xwd perl convert

start_zem() {
  "$ZEM" &
  pid=$!
  win=$(wait_table "$pid") || { echo "FAIL: no window appeared"; exit 1; }
  # The 600 by 400 table lies at the bottom of the window, under the menu bar.
  eval "$(xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: */WX=/p; s/^ *Absolute upper-left Y: */WY=/p; s/^ *Height: */WH=/p')"
  TX=$WX
  TY=$((WY + WH - 400))
  # The window shows black, or white, until the program first copies its
  # table into it, after the game's first step has drawn; on a loaded
  # machine that may come seconds after the window, and a click before it
  # finds no game to take it. Some of these points lie bare in every game.
  local at=(5 200 300 5 595 200 300 395 150 130 450 130 150 270 450 270 300 200) want seen i
  local end=$((SECONDS + 30))
  want=($(perl "$SHOT_PL" picture "$(table_picture)" "${at[@]}"))
  while ((SECONDS < end)); do
    shot "$WORK/first.xwd"
    seen=($(pixels "$WORK/first.xwd" "${at[@]}"))
    for i in "${!want[@]}"; do
      [[ "${seen[i]:-}" == "${want[i]}" ]] && return 0
    done
    sleep 0.25
  done
  echo "FAIL: the table was not painted in 30 seconds"
  exit 1
}

start_game() {
  mkdir -p "$XDG_CONFIG_HOME/Brackenmoy"
  printf '[General]\nCoin=0\nSCoin=5707\nDebt=0\nSDebt=5707\nJackpot=500000\nSJackpot=43382\nGame=0\nSGame=5707\nGameNo=%s\nSoundOut=0\n' "$1" \
    >"$XDG_CONFIG_HOME/Brackenmoy/Zem.conf"
  start_zem
  if [[ -n "${2:-}" ]]; then
    local name
    name=$(xdotool getwindowname "$win")
    [[ "$name" == $2 ]] || fail "the caption is \"$name\", not $2"
  fi
}

start_one_of() {
  local game=$1
  shift
  while (($# >= 2)); do
    [[ "$1" == "$game" ]] && { start_game "$game" "  Zem: <4> $2"; return; }
    shift 2
  done
  echo "FAIL: game $game is not one of this script's"
  exit 1
}

# The table picture, which the program paints the bare table with.
table_picture() { echo "$(dirname "$(readlink -f "$ZEM")")/Data/A00.dat"; }
declare -A PICTURE_AT=()
painted() {
  local at="$2 $3"
  [[ -n "${PICTURE_AT[$at]:-}" ]] || PICTURE_AT[$at]=$(perl "$SHOT_PL" picture "$(table_picture)" "$2" "$3")
  [[ "$(pixel "$1" "$2" "$3")" == "${PICTURE_AT[$at]}" ]]
}
learn_table() {
  local x=${1:-300} y=${2:-200}
  sleep 1
  # Learned from the table picture as painted: not from a window that shows
  # black or white before the first paint, nor from whatever covers the
  # point for a moment.
  local end=$((SECONDS + 20))
  while ((SECONDS < end)); do
    shot "$WORK/wait.xwd"
    painted "$WORK/wait.xwd" "$x" "$y" && break
    sleep 0.25
  done
  table=${PICTURE_AT["$x $y"]}
  painted "$WORK/wait.xwd" "$x" "$y" ||
    fail "the bare table did not show at ($x, $y) in 20 seconds: $(pixel "$WORK/wait.xwd" "$x" "$y"), not $table"
}
start_deal() {
  learn_table
  click 300 200 "${1:-1}"
}

click() {
  xdotool mousemove $((TX + $1)) $((TY + $2)) click 1
  sleep "${3:-0.3}"
}
# The shots that keep is to cut to the table.
declare -A TABLE_SHOTS=()
shot() {
  unset "TABLE_SHOTS[$1]"
  xwd -root -silent -out "$1"
}
tshot() { shot "$1" && TABLE_SHOTS[$1]=1; }
keep() {
  local crop=()
  [[ -n "${TABLE_SHOTS[$1]:-}" ]] && crop=(-crop "600x400+$TX+$TY" +repage)
  convert "xwd:$1" "${crop[@]}" "png:$2"
}
pixels() {
  local file=$1 at=()
  shift
  while (($# >= 2)); do
    at+=($((TX + $1)) $((TY + $2)))
    shift 2
  done
  perl "$SHOT_PL" colours "$file" "${at[@]}"
}
pixel() { pixels "$@"; }
distance() {
  local rgb='([0-9]+),([0-9]+),([0-9]+)' a b i d=0
  [[ "$1" =~ $rgb ]] || return 1
  a=("${BASH_REMATCH[@]:1}")
  [[ "$2" =~ $rgb ]] || return 1
  b=("${BASH_REMATCH[@]:1}")
  for i in 0 1 2; do
    d=$((d + (a[i] > b[i] ? a[i] - b[i] : b[i] - a[i])))
  done
  echo "$d"
}
far() { (( $(distance "$(pixel "$1" "$2" "$3")" "$table") > 60 )); }
# What these wait for takes seconds (a deal, the computers' turns), and
# stays: half a second between shots costs little time and less work.
# shots_until_far file tries x y [x y ...]
shots_until_far() {
  local file=$1 tries=$2 seen colour all
  shift 2
  for _ in $(seq "$tries"); do
    shot "$file"
    seen=($(pixels "$file" "$@"))
    all=$(( ${#seen[@]} == $# / 2 ))
    for colour in "${seen[@]}"; do
      (( $(distance "$colour" "$table") > 60 )) || { all=0; break; }
    done
    ((all)) && return 0
    sleep 0.5
  done
  return 1
}
await_far() {
  local file=$1
  shift
  shots_until_far "$file" 60 "$@"
}
wait_for() { shots_until_far "$1" "${4:-100}" "$2" "$3"; }
await_deal() {
  local seen
  for _ in $(seq "${6:-40}"); do
    shot "$1"
    seen=($(pixels "$1" "$2" "$3" "$4" "$5"))
    table=${seen[0]:-}
    (( $(distance "${seen[1]:-}" "$table") > 60 )) && return 0
    sleep "${7:-0.5}"
  done
  return 1
}
yellow() {
  convert "xwd:$1" -crop "$4x$5+$((TX + $2))+$((TY + $3))" +repage -fuzz 15% -fill white \
    -opaque '#ffff00' -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:
}
# Cut to the table, as the rectangle of a shot of the table alone was.
count() {
  perl "$SHOT_PL" count "$1" $((TX + $2)) $((TY + $3)) \
    $(($4 < 600 - $2 ? $4 : 600 - $2)) $(($5 < 400 - $3 ? $5 : 400 - $3)) "$6"
}
white() { count "$1" "$2" "$3" "$4" "$5" "r > 0.92 && g > 0.92 && b > 0.92"; }
human_turn() { (( $(count "$1" 80 258 22 24 "r > 0.9 && g > 0.7 && b < 0.3") > 15 )); }
until_shot() {
  local file=$1 secs=$2
  shift 2
  for _ in $(seq $((secs * 4))); do
    tshot "$file"
    "$@" "$file" && return 0
    sleep 0.25
  done
  return 1
}
differs() {
  if (($# > 2)); then
    perl "$SHOT_PL" differ "$1" "$2" $((TX + $3)) $((TY + $4)) "$5" "$6"
  else
    perl "$SHOT_PL" differ "$1" "$2"
  fi
}
alike() {
  perl "$SHOT_PL" alike "$1" $((TX + $2)) $((TY + $3)) $((TX + $4)) $((TY + $5)) "$6" "$7"
}
check_card() {
  local got
  got=$(pixel "$1" "$3" "$4")
  (( $(distance "$got" "$table") > 60 )) || fail "$2: table colour $got at ($3, $4), nothing there"
}
check_hand() {
  local file=$1 what=$2 x=$3 dx=$4 y=$5 i
  shift 5
  for i in "$@"; do check_card "$file" "$what card $i" $((x + dx * i)) "$y"; done
}
check_table() {
  local got
  got=$(pixel "$1" "$3" "$4")
  (( $(distance "$got" "$table") <= 30 )) || fail "$2: ($3, $4) shows $got, not the table $table"
}

quit_game() {
  press_key "$win" ctrl+q
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}

finish() {
  if (( failures )); then
    echo "see the screenshot: ${SHOT_OUT:-(pass a path to keep it)}"
    exit 1
  fi
  echo "$1 screenshot test passed"
}
