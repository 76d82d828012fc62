# Sourced by scripts that need a virtual X display of their own:
#   source scripts/xvfb-display.sh && start_display || exit 1
# Xvfb picks a free display number itself, so runs side by side never share
# (or kill) one server; a server that does not answer is tried again. Sets
# DISPLAY and XVFB (its process id).
#
# The server runs with -noreset. By default an X server resets itself when
# its last client leaves, and a tester that quits one program and starts the
# next leaves it without clients for a moment: a program that connects
# during the reset gets "could not connect to display", and one connected
# just before it loses its connection. On a loaded machine the reset takes
# long enough for that to happen about once in ten runs.
#
# start_session_bus DIR gives the programs on that display a session bus of
# their own (see there).
start_display() {
  local file attempt
  for attempt in 1 2 3; do
    file=$(mktemp)
    Xvfb -displayfd 5 -screen 0 800x600x24 -nolisten tcp -noreset 5>"$file" 2>/dev/null &
    XVFB=$!
    for _ in $(seq 100); do [[ -s "$file" ]] && break; sleep 0.05; done
    export DISPLAY=:$(head -1 "$file")
    rm -f "$file"
    [[ "$DISPLAY" != ":" ]] && xwininfo -root >/dev/null 2>&1 && return 0
    kill "$XVFB" 2>/dev/null
    wait "$XVFB" 2>/dev/null
    sleep 0.5
  done
  echo "Xvfb did not start" >&2
  return 1
}

# A session bus for the programs this shell starts, as a desktop session has
# one. With none, the first call for it (Qt's accessibility bridge makes one
# as a window shows) has the bus library fork a launcher, "autolaunch", and
# wait for it: a fork of a threaded program, which a sanitizer's run-time may
# leave spinning on a lock forever, and a process that may outlive the
# program. The bus is a dbus-daemon of the caller's own, a job of its shell,
# so a trap that ends the jobs ends it; its configuration, written into the
# folder DIR (made if missing), has it listen there, lets every client do
# anything, and names no folder of services, so that it never starts one
# (the accessibility bus of at-spi2-core would be one). Exports
# DBUS_SESSION_BUS_ADDRESS and sets BUS (its process id).
start_session_bus() {
  local dir=$1
  mkdir -p "$dir"
  cat >"$dir/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  # What it says goes to DIR/log: as root it says each time that it may not
  # raise its limit of open files, which is no matter here.
  dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile --nosyslog \
    --print-address=5 5>"$dir/address" 2>"$dir/log" &
  BUS=$!
  # The address is written whole, once the bus listens.
  for _ in $(seq 100); do [[ -s "$dir/address" ]] && break; sleep 0.05; done
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$dir/address")
  export DBUS_SESSION_BUS_ADDRESS
  [[ -n "$DBUS_SESSION_BUS_ADDRESS" ]] && return 0
  kill "$BUS" 2>/dev/null
  wait "$BUS" 2>/dev/null
  echo "dbus-daemon did not start: $(cat "$dir/log")" >&2
  return 1
}
