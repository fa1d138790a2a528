#!/usr/bin/env bash
# Installs what is missing, builds only the program it runs and starts the intro in a
# window (full screen: pass "full"). Without a display it writes the whole intro to
# intro.mp4 in the project folder instead and says how to watch it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
program=intro_window
[ "${1:-}" = full ] && program=intro_full
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  bash scripts/setup.sh run
  bash scripts/build.sh build/release --target "$program" -DCMAKE_BUILD_TYPE=Release
  exec "build/release/$program"
fi

# Nothing can be shown here, so the intro is captured to a video file instead.
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): writing the whole intro to a video." >&2
bash scripts/setup.sh capture
bash scripts/build.sh build/release --target intro_capture -DCMAKE_BUILD_TYPE=Release
rm -f "$root/intro.mp4" "$root/intro.y4m" "$root/intro.wav"
build/release/intro_capture -o "$root/intro.mp4"
if [ -e "$root/intro.mp4" ]; then
  echo "The intro is in $root/intro.mp4"
  play="any video player, e.g.  ffplay $root/intro.mp4  or  mpv $root/intro.mp4"
else
  echo "The intro is in $root/intro.y4m (pictures) and $root/intro.wav (sound)"
  play="ffplay or mpv (the sound is the .wav beside it)"
fi
cat <<MSG
To watch it, copy it to a computer with a screen and open it with $play.
To run the intro itself, run this same command in a desktop session on a machine with a
screen (Linux with X11 or Wayland):  bash scripts/run.sh   (full screen: bash scripts/run.sh full)
MSG
