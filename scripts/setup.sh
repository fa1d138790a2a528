#!/usr/bin/env bash
# Installs the Debian packages a task needs, if missing: setup.sh [run|capture|test]
#   run      building the intro and running it in a window
#   capture  that, plus writing the intro as a video (the first run without a display)
#   test     everything the tests, benchmarks and oracles add (the default)
set -euo pipefail
run=(build-essential cmake ninja-build pkg-config libsdl2-dev)
capture=(ffmpeg libpng-dev)
test=(
  googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  libx11-dev xvfb xdotool imagemagick x11-utils matchbox-window-manager
  openmpt123 libopenmpt-dev libxmp-dev libxfixes-dev libxrandr-dev powermanga-data njam-data
  pulseaudio pulseaudio-utils
)
case ${1:-test} in
  run) packages=("${run[@]}") ;;
  capture) packages=("${run[@]}" "${capture[@]}") ;;
  test) packages=("${run[@]}" "${capture[@]}" "${test[@]}") ;;
  *) echo "usage: setup.sh [run|capture|test]" >&2; exit 2 ;;
esac
bash "$(dirname "$0")/install.sh" "${packages[@]}"
