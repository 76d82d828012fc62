#!/usr/bin/env bash
# A tarball made by git archive from the checkout of a build, unpacked where
# no repository is and configured there, names the commit as the checkout
# does: the same version, 2.0.0+git<date>.<time>.<hash>, as the build's,
# and the same moment (SOURCE_DATE_EPOCH, which dates the package). Its
# package then sorts with the checkouts' and installs over theirs. git and
# CMake run in a time zone far from UTC, where a date told in local time
# would come out another day.
# usage: archive_test.sh BUILD_DIR
set -uo pipefail

BUILD=$(readlink -f "$1")
for tool in git tar cmake; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
SOURCE=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")
if [[ "$(git -C "$SOURCE" rev-parse --show-toplevel 2>/dev/null)" != "$(readlink -f "$SOURCE")" ]]; then
  echo "SKIP: $SOURCE is no git checkout"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export TZ=Pacific/Kiritimati
unset SOURCE_DATE_EPOCH

# What the checkout's commit gives, told by git in UTC.
base=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
read -r epoch stamp hash < <(TZ=UTC0 git -C "$SOURCE" log -1 \
  --date=format-local:%Y%m%d.%H%M%S --format='%ct %cd %H')
want=$base+git$stamp.${hash:0:7}
built=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")
[[ "$built" == "$want" ]] || fail "the build's own version is $built, expected $want"

mkdir "$WORK/src"
git -C "$SOURCE" archive HEAD | tar -x -C "$WORK/src" || { echo "FAIL: git archive"; exit 1; }
grep -qx "$epoch $hash" "$WORK/src/packaging/commit.txt" ||
  fail "the archive's packaging/commit.txt does not name $epoch $hash: $(grep -v '^#' "$WORK/src/packaging/commit.txt")"
if ! cmake -S "$WORK/src" -B "$WORK/build" -DZEM_TESTS=OFF -DZEM_BENCH=OFF >"$WORK/configure.log" 2>&1; then
  cat "$WORK/configure.log"
  echo "FAIL: the archive does not configure"
  exit 1
fi
line=$(grep -m1 -- '^-- Zem ' "$WORK/configure.log")
echo "the archive: ${line#-- }"
expected="-- Zem $want, dated $(LC_ALL=C date -u -R -d "@$epoch")"
[[ "$line" == "$expected" ]] || fail "the archive configures as [${line#-- }], expected [${expected#-- }]"
grep -q "CMake Warning" "$WORK/configure.log" && fail "the archive's configure warns: $(cat "$WORK/configure.log")"

(( failures )) && exit 1
echo "archive test passed: $want"
