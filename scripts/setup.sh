#!/usr/bin/env bash
# Installs the Debian packages Zem needs to build, test, run and package, and
# any more named as arguments. Quiet and quick when everything is there
# already; safe to run any number of times.
set -euo pipefail

PACKAGES=(
  build-essential cmake
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins
  libgtest-dev googletest libbenchmark-dev
  fonts-ipafont-gothic
  kdegames-card-data-kf5 fonts-noto-color-emoji fonts-dejavu-core fonts-dejavu-extra espeak-ng
  xvfb xauth imagemagick x11-utils x11-apps xdotool libx11-dev strace
  file desktop-file-utils appstream
  "$@"
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=()
[[ $(id -u) -eq 0 ]] || SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
