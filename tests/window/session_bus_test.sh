#!/usr/bin/env bash
# The program forks nothing on its way to the table, as in a desktop session
# with a session bus: every child it would fork is stopped before its exec
# (the preload stop_forked), and still the table is painted, a deal comes
# out and Quit ends the program with 0, with no child forked at all. The
# toolkit's accessibility bridge asks for the session bus as the window
# shows; it finds the test's own bus, which starts no service, and the
# program stays on it. With no bus the bus library forks its launcher and
# the window waits for it: a launcher stuck before its exec leaves the
# window mapped and never painted.
# usage: session_bus_test.sh path/to/zem path/to/stop_forked.so

STOP_FORKED=$(readlink -f "$2")
source "$(dirname "$(readlink -f "$0")")/table.sh" "$1" dbus-send

bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    "org.freedesktop.DBus.$1" ${2:+"string:$2"} | sed -n 's/^ *\(string\|uint32\) "\{0,1\}\([^"]*\)"\{0,1\}$/\2/p'
}
services=$(bus ListActivatableNames | grep -vx org.freedesktop.DBus)
[[ -z "$services" ]] || fail "the test's bus would start services: $services"

# start_zem runs $ZEM: here a script that starts the program with the
# preload, beside a link to the program's Data folder.
stop_forks "$STOP_FORKED"
mkdir "$WORK/stopped"
ln -s "$(dirname "$ZEM")/Data" "$WORK/stopped/Data"
printf '#!/usr/bin/env bash\nexec env%s %q\n' "$(printf ' %q' "${STOP_FORKS[@]}")" "$ZEM" \
  >"$WORK/stopped/zem"
chmod +x "$WORK/stopped/zem"
ZEM=$WORK/stopped/zem

# No settings stored: Pyramid, dealt with its sounds. The deal is out when
# the last card of the bottom row shows.
start_zem
learn_table
click 300 360 1
await_deal "$WORK/deal.xwd" 560 250 416 320 60 0.5 || fail "no pyramid dealt after the start click"
on_bus=
for name in $(bus ListNames | grep '^:'); do
  [[ "$(bus GetConnectionUnixProcessID "$name" 2>/dev/null)" == "$pid" ]] && on_bus=$name
done
[[ -n "$on_bus" ]] || fail "the program is not on the test's session bus"
press_key "$win" ctrl+q
wait_exit "$pid" 30
[[ "$rc" == 0 ]] || fail "Quit ended the program with $rc"
[[ -s "$FORKS" ]] && fail "the program forked $(wc -l <"$FORKS") children, stopped before their exec"

(( failures )) && exit 1
echo "session bus test passed"
