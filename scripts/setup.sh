#!/usr/bin/env bash
# Installs the Debian packages that a task on Zem needs, each task only its
# own: quiet and quick when everything is there already; safe to run any
# number of times.
# usage: setup.sh [build|test|package]...
#   build    build Zem and run it (the default)
#   test     build everything, the tests too, and run them all: the
#            real-window tests and the package test included
#   package  build the Debian package and check it with lintian
set -euo pipefail

# Building and running: the compiler, Qt, and what the Data generator draws
# from (tools/CMakeLists.txt says which file each one gives). The program
# talks to the X server itself through libxcb.
BUILD=(
  build-essential cmake
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins libxcb1-dev
  fonts-ipafont-gothic
  kdegames-card-data-kf5 fonts-noto-color-emoji fonts-dejavu-core fonts-dejavu-extra espeak-ng
)
# The tests: the unit test and benchmark libraries, a virtual X server, a
# session bus beside it (dbus-daemon, which brings dbus-send) so that no
# program forks the bus library's launcher, the tools that drive the real
# window and look at it, and what the package tests check the package with
# (git names the version a checkout's package should have, and packs the
# tarball whose version is checked; man shows the manual page), a user
# database of a test's own files (libnss-wrapper) for the groups a player
# may have, and setfacl (acl) for the ACLs that open a folder to others.
TEST=(
  libgtest-dev googletest libbenchmark-dev
  xvfb xauth dbus-daemon imagemagick x11-utils x11-apps xdotool libx11-dev strace
  dpkg-dev file desktop-file-utils appstream git man-db libnss-wrapper acl
)
# The package: git, which names the commit of a checkout in the package's
# version (without it a clone's package is plain 2.0.0, which sorts before
# every commit's of that version and installs over none of them), Debian's
# build flags and CPack's look-up of the libraries the binaries need
# (dpkg-dev, file), and the check.
PACKAGE=(git dpkg-dev file lintian)

PACKAGES=()
for need in "${@:-build}"; do
  case $need in
    build) PACKAGES+=("${BUILD[@]}") ;;
    test) PACKAGES+=("${BUILD[@]}" "${TEST[@]}") ;;
    package) PACKAGES+=("${BUILD[@]}" "${PACKAGE[@]}") ;;
    *) echo "usage: setup.sh [build|test|package]..." >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
# Each once, in the order named.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')

echo "Installing: ${missing[*]}"
SUDO=()
[[ $(id -u) -eq 0 ]] || SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
