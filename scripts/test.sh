#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-ci/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build-ci -DZEM_SANITIZE=ON >/dev/null
cmake --build build-ci -j "$(nproc)"
cd build-ci
status=0
# Every test but the real-window ones runs once: they are deterministic, so a
# test that fails once has a fault to find.
ctest -j "$(nproc)" --output-on-failure -LE window || status=1
# The real-window tests (label "window") run the real program on a virtual X
# server with real timing, after the rest so that the machine is quieter. One
# that fails is tried once more, and the log says so; failing twice fails.
if ! ctest -j 2 --output-on-failure -L window; then
  echo "test.sh: a real-window test failed once; trying it again:" >&2
  ctest --output-on-failure --rerun-failed || status=1
fi
exit "$status"
