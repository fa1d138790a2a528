#!/usr/bin/env bash
# The README's first command on a machine without a display: it must write the whole
# intro as a video and say where. Checks the file's streams and its frame count.
set -euo pipefail
root=$1
cd "$root"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/run.sh >"$log" 2>&1 || { cat "$log"; exit 1; }
grep -q "The intro is in $root/intro.mp4" "$log" || { cat "$log"; echo "no word of where the video is"; exit 1; }
frames=$(build/release/intro_capture --dry-run | sed -n 's/.*dry run: \([0-9]*\) frames.*/\1/p')
streams=$(ffprobe -v error -show_entries stream=codec_name,width,height,nb_frames -of csv=p=0 intro.mp4)
echo "$streams" | grep -qx "h264,1280,800,$frames" || { echo "video stream: $streams (want $frames frames)"; exit 1; }
echo "$streams" | grep -q "^aac," || { echo "no AAC stream: $streams"; exit 1; }
rm -f intro.mp4
echo "headless run: intro.mp4 with $frames frames"
