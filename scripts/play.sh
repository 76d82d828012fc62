#!/usr/bin/env bash
# Installs what is missing, builds Zem (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZEM_TESTS=OFF -DZEM_TEST_HOOKS=OFF >/dev/null
cmake --build build-release -j "$(nproc)" >/dev/null
exec build-release/zem "$@"
