#!/usr/bin/env bash
# The real program under Xvfb, waiting for the start click: time from start
# to its mapped window against a bare Qt window built here and measured in
# the same run, CPU used over 10 seconds, and resident memory.
# usage: bash scripts/bench-window.sh [build-dir]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-release}
if [[ ! -x "$BUILD/zem" ]]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZEM_TESTS=OFF >/dev/null
  cmake --build "$BUILD" -j "$(nproc)" >/dev/null
fi
ZEM=$(readlink -f "$BUILD/zem")

WORK=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
source scripts/xvfb-display.sh
start_display
cat >"$WORK/bare.cpp" <<'CPP'
#include <QApplication>
#include <QWidget>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Bare Zem:");
  w.setFixedSize(600, 400);
  w.show();
  return app.exec();
}
CPP
# shellcheck disable=SC2046
c++ -O2 -fPIC -std=c++20 "$WORK/bare.cpp" -o "$WORK/bare" $(pkg-config --cflags --libs Qt6Widgets)

run() {
  local t0 pid ms b z hz c0 c1
  export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$WORK/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  xdotool search --name warm-up >/dev/null 2>&1 || true
  # Milliseconds from the start to a visible window titled "...Zem:...".
  start_ms() {
    local t0 t1 pid=$2
    t0=$1
    until xdotool search --onlyvisible --name "Zem:" >/dev/null 2>&1; do sleep 0.002; done
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
  }
  local bare=() zem=()
  for _ in 1 2 3 4 5; do
    for which in bare zem; do
      t0=$(date +%s%N)
      if [[ $which == bare ]]; then "$WORK/bare" & else "$ZEM" & fi
      pid=$!
      ms=$(start_ms "$t0" "$pid")
      if [[ $which == bare ]]; then bare+=("$ms"); else zem+=("$ms"); fi
      kill "$pid"; wait "$pid" 2>/dev/null || true
    done
  done
  median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
  b=$(median "${bare[@]}"); z=$(median "${zem[@]}")
  echo "start-up to the window (median of 5): zem ${z} ms, bare Qt window ${b} ms, ratio $(awk -v z="$z" -v b="$b" 'BEGIN{printf "%.2f", z/b}') (goal 1.2)"

  "$ZEM" &
  pid=$!
  until xdotool search --onlyvisible --name "Zem:" >/dev/null 2>&1; do sleep 0.01; done
  sleep 1
  hz=$(getconf CLK_TCK)
  c0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  c1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo "CPU over 10 s waiting for the start click: $(awk -v d=$((c1 - c0)) -v hz="$hz" 'BEGIN{printf "%.2f", d / hz / 10 * 100}') % of one core (goal 0.5)"
  echo "resident memory: $(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
run
