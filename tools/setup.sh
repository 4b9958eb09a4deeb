#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and playing Morvane need.
# Quiet and quick when everything is already there; works as root or through sudo.
set -euo pipefail

# Optional groups, named on the command line: "bench" for the measurements in tools/bench,
# "fuzz" for the fuzz targets in fuzz/, "a11y" for the accessibility tree dump in tools/a11y.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick
  desktop-file-utils appstream dpkg-dev file xdotool
  fonts-dejavu-core fonts-wine
  dbus at-spi2-core
)
for group in "$@"; do
  case "$group" in
    bench) packages+=(libx11-dev libxdamage-dev linux-perf aisleriot) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    a11y) packages+=(python3-gi gir1.2-atspi-2.0) ;;
    *) echo "setup: unknown package group '$group' (known: bench, fuzz, a11y)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
