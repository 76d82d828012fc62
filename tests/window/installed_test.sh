#!/usr/bin/env bash
# The Debian package made by the package test, unpacked into a scratch root
# as dpkg lays it out and started by its command from another folder with a
# fresh HOME: the window with its caption and its icons, a deal, the sound
# module and the Data folder found beside the program, Quit, and the
# settings saved.
# usage: installed_test.sh path/to/zem PACKAGE_DIR

source "$(dirname "$(readlink -f "$0")")/table.sh" "$1" dpkg-deb xprop
debs=("$2"/zem_*.deb)
[[ -f "${debs[0]}" ]] || { echo "FAIL: no package in $2"; exit 1; }
ROOT=$WORK/root
dpkg-deb -x "${debs[0]}" "$ROOT" || { echo "FAIL: cannot unpack ${debs[0]}"; exit 1; }
ZEM=$ROOT/usr/games/zem
LIB=$ROOT/usr/lib/games/zem
SETTINGS=$XDG_CONFIG_HOME/Brackenmoy/Zem.conf
CAPTION="  Zem: <1> ピラミッド"

# The first start: no settings yet, so Pyramid.
start_zem
[[ "$(xdotool getwindowname "$win")" == "$CAPTION" ]] ||
  fail "caption is [$(xdotool getwindowname "$win")], expected [$CAPTION]"
[[ "$(readlink "/proc/$pid/exe")" == "$LIB/zem" ]] ||
  fail "the running program is $(readlink "/proc/$pid/exe"), not $LIB/zem"

# The start click deals the pyramid; its bottom row shows a card when the
# deal is out, and the deal's sounds have loaded the sound module.
click 300 360 1
await_deal "$WORK/deal.xwd" 560 250 416 320 60 0.5 || fail "no pyramid dealt after the start click"
grep -qF "$LIB/zem_sound.so" "/proc/$pid/maps" || fail "the sound module beside the program was not loaded"

# The window's icon at every size a panel or a task switcher shows, each
# drawn at its size (they come a moment after the window).
want="16 32 48 64 128 256"
for _ in $(seq 20); do
  sizes=$(xprop -len 1000000 -id "$win" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \1):.*/\1/p' | xargs)
  [[ "$sizes" == "$want" ]] && break
  sleep 0.25
done
[[ "$sizes" == "$want" ]] || fail "the window's icon sizes are [$sizes], expected [$want]"

quit_game
if kill -0 "$pid" 2>/dev/null; then
  fail "Quit did not end the program"
else
  wait "$pid"
  rc=$?
  [[ $rc == 0 ]] || fail "Quit exited with $rc"
fi
# One deal counted, Pyramid kept.
for pair in Game=1 SGame=5819 GameNo=1 Coin=0 SCoin=5707; do
  got=$(sed -n "s/^${pair%%=*}=//p" "$SETTINGS" 2>/dev/null)
  [[ "$got" == "${pair#*=}" ]] || fail "stored ${pair%%=*} is [$got], expected ${pair#*=}"
done

if (( failures )); then
  echo "the table after the deal: $WORK/deal.xwd (removed with the scratch folder)"
  exit 1
fi
echo "installed package test passed"
