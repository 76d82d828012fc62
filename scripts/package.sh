#!/usr/bin/env bash
# Builds a Release tree with Debian's build flags into build-package/, makes
# the Debian package build-package/zem_<version>_<arch>.deb with CPack and
# checks it with lintian, which fails the script on an error. A program that
# holds anything of the tests (the build option ZEM_TEST_HOOKS, or flags
# that have its effect) is not packed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DZEM_TESTS=OFF -DZEM_BENCH=OFF \
  -DZEM_TEST_HOOKS=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build-package -j "$(nproc)" >/dev/null
rm -f build-package/zem_*.deb
if ! bash scripts/no-test-hooks.sh build-package; then
  echo "package.sh: no package is made of a program built for the tests (ZEM_TEST_HOOKS, in the options or the flags)" >&2
  exit 1
fi
(cd build-package && cpack >/dev/null)
deb=$(ls build-package/zem_*.deb)

# Nothing in the package may name the folder it was built in.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
if grep -rlF "$PWD/build-package" "$tree"; then
  echo "package.sh: the files above name the build folder" >&2
  exit 1
fi

# Every tag shown, down to the pedantic ones; an error fails the script.
lintian --display-info --pedantic "$deb"
echo "$deb"
