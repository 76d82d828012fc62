#!/usr/bin/env bash
# scripts/test.sh ends what a CTest run of its own left running, names it and
# fails, and touches nothing else: a copy of the build's program that was
# started by hand, outside the run, plays on. A stand-in for ctest plays the
# runs in a built folder of a stand-in program, a copy of sleep; each case
# says what the stand-in does:
#   clean    every run passes and leaves nothing: exit 0, nothing named;
#   leaves   the headless run leaves the program running;
#   retried  a window test fails once, and its second try leaves the program
#            running: tried again, the leftover named, exit 1;
#   reaped   a window test's own zem_reaper ended something: named with the
#            test's name from the log, exit 1.
# usage: left_running_test.sh path/to/test.sh path/to/zem_reaper

TEST_SH=$(readlink -f "$1")
REAPER=$(readlink -f "$2")
set -uo pipefail
WORK=$(mktemp -d)
hand=
trap '[[ -n "$hand" ]] && kill -9 "$hand" 2>/dev/null; rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

BUILT=$WORK/build
mkdir -p "$BUILT/tests/window" "$WORK/bin"
ln -s "$REAPER" "$BUILT/tests/window/zem_reaper"
cp "$(command -v sleep)" "$BUILT/zem"
cat >"$WORK/bin/ctest" <<'EOF'
#!/usr/bin/env bash
# Runs in the built folder, as ctest would; $CASE says what this run does.
mkdir -p Testing/Temporary
: >Testing/Temporary/LastTest.log
run=headless
[[ " $* " == *" -L window "* ]] && run=window
[[ " $* " == *" --rerun-failed "* ]] && run=retry
# A test that forgot its child: the program runs on once the run has ended.
# The run ends only once the child has taken its exec, so that what is named
# is its own command line, never the one it is on its way from.
leave() {
  ./zem 300 </dev/null >/dev/null 2>&1 &
  echo $! >>"$PIDS"
  for _ in $(seq 500); do
    [[ "$(tr '\0' ' ' <"/proc/$!/cmdline" 2>/dev/null)" == "./zem 300 " ]] && break
    sleep 0.01
  done
}
case "$CASE:$run" in
  leaves:headless | retried:retry) leave ;;
  retried:window) exit 8 ;;
  reaped:window)
    printf '%s\n' '1/1 Test: window.table' \
      'zem_reaper: left running by the test, ended: 4242 Xvfb :9' >Testing/Temporary/LastTest.log ;;
esac
exit 0
EOF
chmod +x "$WORK/bin/ctest"

# The copy a player started by hand: not below the run, nor below any CTest
# (its shell has gone, as a desktop's launcher goes).
hand=$(setsid bash -c '"$1" 300 </dev/null >/dev/null 2>&1 & echo $!' sh "$BUILT/zem")

for case in clean leaves retried reaped; do
  export CASE=$case PIDS=$WORK/$case.pids
  : >"$PIDS"
  PATH=$WORK/bin:$PATH bash "$TEST_SH" "$BUILT" >"$WORK/$case.out" 2>&1
  code=$?
  want=1
  [[ $case == clean ]] && want=0
  [[ $code == "$want" ]] ||
    fail "$case: test.sh ended with $code, not $want: $(cat "$WORK/$case.out")"
  while read -r pid; do
    grep -qxF "test.sh: left running after the tests, ended: $pid ./zem 300" "$WORK/$case.out" ||
      fail "$case: the leftover $pid was not named: $(cat "$WORK/$case.out")"
    kill -0 "$pid" 2>/dev/null && fail "$case: the leftover $pid still runs"
  done <"$PIDS"
  if [[ $case == clean ]]; then
    grep -q "left running" "$WORK/$case.out" &&
      fail "clean: something was named: $(cat "$WORK/$case.out")"
  fi
  if [[ $case == retried ]]; then
    grep -qF "test.sh: a real-window test failed once; trying it again:" "$WORK/$case.out" ||
      fail "retried: no second try said: $(cat "$WORK/$case.out")"
  fi
  if [[ $case == reaped ]]; then
    grep -qxF "window.table: zem_reaper: left running by the test, ended: 4242 Xvfb :9" \
      "$WORK/$case.out" ||
      fail "reaped: the window test's leftover was not named: $(cat "$WORK/$case.out")"
  fi
  kill -0 "$hand" 2>/dev/null || { fail "$case: the copy started by hand was ended"; hand=; break; }
done

(( failures )) && exit 1
echo "left running test passed"
