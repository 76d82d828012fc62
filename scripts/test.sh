#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and with the test hooks, into build-ci/ and
# runs every test. What a test left running fails the run, named: what
# zem_reaper ended after a real-window test, and what was still running
# below a CTest run once that run had ended.
# usage: test.sh [FOLDER]
# With the folder of a build made already, its tests run as here, and
# nothing is installed or built.
set -euo pipefail
if (($#)); then
  cd "$1"
else
  cd "$(dirname "$0")/.."
  bash scripts/setup.sh test
  cmake -S . -B build-ci -DZEM_SANITIZE=ON -DZEM_TEST_HOOKS=ON >/dev/null
  cmake --build build-ci -j "$(nproc)"
  cd build-ci
fi
status=0

# The window tests' own subreaper, which the build makes.
REAPER=$PWD/tests/window/zem_reaper
[[ -x "$REAPER" ]] || { echo "test.sh: no $REAPER, which runs the tests" >&2; exit 1; }
LEFT=$(mktemp)
trap 'rm -f "$LEFT"' EXIT

# What zem_reaper ended after a real-window test of the last CTest run,
# passed or not: that test left it running, a fault to find.
reaped() {
  awk '/^[0-9]+\/[0-9]+ Test: / {test = $3} /^zem_reaper: left running/ {print test ": " $0; found = 1}
       END {exit !found}' Testing/Temporary/LastTest.log >&2 && status=1
  return 0
}

# Runs ctest with these words below zem_reaper, so that whatever its tests
# start stays below the run, orphans too; whatever still runs there once
# ctest has ended is ended with it, named here, and fails the run. Nothing
# outside is looked at: a copy of this build that someone plays meanwhile
# is none of the run's. The status is ctest's.
ctest_below_reaper() {
  local code=0
  : >"$LEFT"
  "$REAPER" --left "$LEFT" ctest "$@" || code=$?
  if [[ -s "$LEFT" ]]; then
    sed 's/^/test.sh: left running after the tests, ended: /' "$LEFT" >&2
    status=1
  fi
  return "$code"
}

# Every test but the real-window ones runs once: they are deterministic, so a
# test that fails once has a fault to find.
ctest_below_reaper -j "$(nproc)" --output-on-failure -LE window || status=1
# The real-window tests (label "window") run the real program on a virtual X
# server with real timing, after the rest so that the machine is quieter. One
# that fails is tried once more, and the log says so; failing twice fails.
if ! ctest_below_reaper -j 2 --output-on-failure -L window; then
  reaped
  echo "test.sh: a real-window test failed once; trying it again:" >&2
  ctest_below_reaper --output-on-failure --rerun-failed || status=1
fi
reaped
exit "$status"
