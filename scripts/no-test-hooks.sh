#!/usr/bin/env bash
# Refuses a program built for the tests: names what the program and its
# sound module in BUILD_DIR hold of the test switches (ZEM_TEST_...), the
# hooks they set (app/test_hooks.h) and the exports for tests alone
# (app/games.h), and exits 1; exits 0 when they hold none. Only a build
# with the CMake option ZEM_TEST_HOOKS has them, and scripts/package.sh
# packs no such program.
# usage: no-test-hooks.sh BUILD_DIR | FILE...
# Given files rather than a build's folder, it looks at those: the objects
# of a few of the program's sources, say.
set -euo pipefail
if (($# == 1)) && [[ -d $1 ]]; then
  files=("$1/zem" "$1/zem_sound.so")
else
  files=("$@")
fi
SOURCE=$(dirname "$(readlink -f "$0")")/..
hooks=$(sed -n 's/^ZEM_TEST_HOOK .*(\*\([A-Za-z0-9_]*\)).*/\1/p' "$SOURCE"/app/*.h "$SOURCE"/platform/*.h)
# Symbol names hold them within longer words: matched anywhere.
pattern="ZEM_TEST_[A-Z0-9_]*$(printf '|%s' $hooks GameStandIn TemplateGames)"
status=0
for file in "${files[@]}"; do
  [[ -f "$file" ]] || { echo "no-test-hooks.sh: no $file" >&2; exit 2; }
  held=$({ grep -aoE "$pattern" "$file" || true; } | sort -u | xargs)
  if [[ -n "$held" ]]; then
    echo "no-test-hooks.sh: $file is built for the tests: it holds $held" >&2
    status=1
  fi
done
exit "$status"
