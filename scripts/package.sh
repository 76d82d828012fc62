#!/usr/bin/env bash
# Builds a Release tree with Debian's build flags into build-package/, makes
# the Debian package build-package/zem_<version>_<arch>.deb with CPack and
# checks it with lintian, which fails the script on an error. A program that
# holds anything of the tests (the build option ZEM_TEST_HOOKS, or flags
# that have its effect) is not packed.
# usage: package.sh [FOLDER]
# With the folder of a build made already, that build is checked and packed
# as here, into the folder, and nothing is installed or built (the test of
# the refusal runs it so on a build with the test hooks).
set -euo pipefail
BUILD=${1:+$(readlink -f "$1")}
cd "$(dirname "$0")/.."
if [[ -z $BUILD ]]; then
  BUILD=$PWD/build-package
  bash scripts/setup.sh package
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  flags() { dpkg-buildflags --get "$1"; }
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZEM_TESTS=OFF -DZEM_BENCH=OFF \
    -DZEM_TEST_HOOKS=OFF \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
  cmake --build "$BUILD" -j "$(nproc)" >/dev/null
fi
rm -f "$BUILD"/zem_*.deb
held=0
bash scripts/no-test-hooks.sh "$BUILD" || held=$?
if ((held == 1)); then
  echo "package.sh: no package is made of a program built for the tests (ZEM_TEST_HOOKS, in the options or the flags)" >&2
fi
((held == 0)) || exit "$held"
(cd "$BUILD" && cpack >/dev/null)
deb=$(ls "$BUILD"/zem_*.deb)

# Nothing in the package may name the folder it was built in.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
if grep -rlF "$BUILD" "$tree"; then
  echo "package.sh: the files above name the build folder" >&2
  exit 1
fi

# Every tag shown, down to the pedantic ones; an error fails the script.
lintian --display-info --pedantic "$deb"
echo "$deb"
