#!/usr/bin/env bash
# Sets up, builds and starts the intro in a window (intro_full: pass "full"); without
# a display, writes the whole intro as a video file instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
program=build/release/intro_window
[ "${1:-}" = full ] && program=build/release/intro_full
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Nothing can be shown here, so the intro is captured to a video file instead.
  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): capturing the whole intro to a video." >&2
  rm -f "$root/intro.mp4" "$root/intro.y4m" "$root/intro.wav"
  build/release/intro_capture -o "$root/intro.mp4"
  if [ -e "$root/intro.mp4" ]; then
    echo "The intro is in $root/intro.mp4"
  else
    echo "The intro is in $root/intro.y4m (pictures) and $root/intro.wav (sound)"
  fi
  cat >&2 <<MSG
To watch it live on a virtual display instead:
  xvfb-run -s "-screen 0 1024x768x24" $root/$program
MSG
  exit 0
fi
exec "$program"
