#!/usr/bin/env bash
# Installs what building and testing the intro needs on a Debian machine, if missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  libsdl2-dev libx11-dev xvfb xdotool imagemagick x11-utils matchbox-window-manager
  openmpt123 libopenmpt-dev libxmp-dev libxfixes-dev libxrandr-dev powermanga-data njam-data
  libpng-dev ffmpeg
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
