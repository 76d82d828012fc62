#!/usr/bin/env bash
# The check that keeps scripts/package.sh from packing a program built for
# the tests, on a build made with the test hooks or without: with them it
# refuses the program and its sound module, naming each test switch the
# sources read and each hook they declare; without them it finds nothing.
# usage: test_hooks_test.sh BUILD_DIR with|without
set -uo pipefail
BUILD=$1
SOURCE=$(dirname "$(readlink -f "$0")")/../..
out=$(bash "$SOURCE/scripts/no-test-hooks.sh" "$BUILD" 2>&1)
code=$?
echo "$out"
if [[ $2 == without ]]; then
  [[ $code == 0 && -z $out ]] || { echo "FAIL: a build without the test hooks is refused"; exit 1; }
  echo "test hooks test passed: nothing of the tests in the program"
  exit 0
fi
failures=0
[[ $code == 1 ]] || { echo "FAIL: the check ended with $code, not 1"; failures=1; }
for file in zem zem_sound.so; do
  grep -q "^no-test-hooks.sh: $BUILD/$file is built for the tests: " <<<"$out" ||
    { echo "FAIL: $file is not refused"; failures=1; }
done
names=$(grep -rhoE 'getenv\("ZEM_TEST_[A-Z0-9_]+' "$SOURCE/app" "$SOURCE/platform" | cut -d'"' -f2
        sed -n 's/^ZEM_TEST_HOOK .*(\*\([A-Za-z0-9_]*\)).*/\1/p' "$SOURCE"/app/*.h "$SOURCE"/platform/*.h)
[[ -n $names ]] || { echo "FAIL: no test switches or hooks found in the sources"; exit 1; }
for name in $names; do
  grep -qw -- "$name" <<<"$out" || { echo "FAIL: $name is not named"; failures=1; }
done
(( failures )) && exit 1
echo "test hooks test passed: the check names $(xargs <<<"$names")"
