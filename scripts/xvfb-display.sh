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
