#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-ci/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-ci -DZEM_SANITIZE=ON >/dev/null
cmake --build build-ci -j "$(nproc)"
cd build-ci
# The window tests share the machine with a virtual X server; one retry keeps a
# slow start of that server from failing the run (a real fault fails twice).
ctest -j "$(nproc)" --output-on-failure --repeat until-pass:2
