#!/usr/bin/env bash
# Sets up, builds and starts the intro in a window (intro_full: pass "full").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
program=build/release/intro_window
[ "${1:-}" = full ] && program=build/release/intro_full
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the intro cannot be shown here.
It is built: $root/$program
To run it under a virtual display and watch nothing, or to capture it:
  xvfb-run -s "-screen 0 1024x768x24" $root/$program
MSG
  exit 1
fi
exec "$program"
