#!/usr/bin/env bash
# The README's first command on a machine without a display, run in a copy of the project
# so the user's own intro.mp4 and build are left alone: it must build only the capture
# tool, write the whole intro as a video, say where it is and how to watch it.
set -euo pipefail
root=$(cd "$1" && pwd)
copy=$(mktemp -d)
log=$copy.log
trap 'rm -rf "$copy" "$log"' EXIT
fail() {
  echo "FAIL: headless run: $*"
  exit 1
}
# The user's video, if there is one, must be the same file with the same bytes afterwards.
user_video() { [ -e "$root/intro.mp4" ] && stat -c '%i %s %Y' "$root/intro.mp4" || echo none; }
before=$(user_video)

tar -C "$root" --exclude=./build --exclude=./.git --exclude='./intro.*' -cf - . | tar -C "$copy" -xf -
env -u DISPLAY -u WAYLAND_DISPLAY bash "$copy/scripts/run.sh" >"$log" 2>&1 || { cat "$log"; fail "run.sh failed"; }
[ "$(user_video)" = "$before" ] || fail "the project's own intro.mp4 was touched"

grep -q "The intro is in $copy/intro.mp4" "$log" || { cat "$log"; fail "no word of where the video is"; }
grep -q "ffplay $copy/intro.mp4" "$log" && grep -q "bash scripts/run.sh" "$log" ||
  { cat "$log"; fail "no word of how to watch it or run it on a screen"; }
# Only what the first command runs is built: no tests, no benchmarks.
for extra in tests/unit_tests bench/mixer_bench xm_render; do
  [ ! -e "$copy/build/release/$extra" ] || fail "the first run built $extra as well"
done

frames=$("$copy/build/release/intro_capture" --dry-run | sed -n 's/.*dry run: \([0-9]*\) frames.*/\1/p')
streams=$(ffprobe -v error -show_entries stream=codec_name,width,height,nb_frames -of csv=p=0 "$copy/intro.mp4")
echo "$streams" | grep -qx "h264,1280,800,$frames" || fail "video stream: $streams (want $frames frames)"
echo "$streams" | grep -q "^aac," || fail "no AAC stream: $streams"
echo "headless run: intro.mp4 with $frames frames, $(du -m "$copy/intro.mp4" | cut -f1) MB"
