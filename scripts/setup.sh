#!/usr/bin/env bash
# Installs what building and testing the intro needs on a Debian machine, if missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  libsdl2-dev libx11-dev xvfb xdotool imagemagick x11-utils matchbox-window-manager
  openmpt123 libopenmpt-dev libxmp-dev libxfixes-dev libxrandr-dev powermanga-data njam-data
  libpng-dev ffmpeg
)
bash "$(dirname "$0")/install.sh" "${packages[@]}"
