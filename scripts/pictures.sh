#!/usr/bin/env bash
# Remakes the README's pictures from the current sources: one frame of each of four
# scenes, as intro_capture composes it at 60 frames a second, every pixel doubled.
#   pictures.sh                               builds intro_capture in build/release, writes docs/
#   pictures.sh --capture PROGRAM --out DIR   takes that intro_capture, writes into DIR
# The frames are stored as palette PNGs: the canvas has one palette of 256 colours, so
# this keeps every pixel in less than half the space of intro_capture's RGB files.
# Each stored picture is compared with the capture it came from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# file name and frame at 60 fps: the four opening titles at full size just before they
# leave (13.2 s, order 3), the point cloud halfway through its morphs (28.3 s, order 8),
# the interference rings (55 s, order 16) and the closing line (78.3 s, order 23).
PICTURES=(
  "titles.png 790"
  "cloud.png 1700"
  "rings.png 3300"
  "ending.png 4700"
)

usage() {
  echo "usage: pictures.sh [--capture PROGRAM --out DIR]" >&2
  exit 2
}

capture=
out=
while (($#)); do
  case $1 in
    --capture) (($# >= 2)) || usage; capture=$2; shift 2 ;;
    --out) (($# >= 2)) || usage; out=$2; shift 2 ;;
    *) usage ;;
  esac
done
if [ -z "$capture" ] && [ -z "$out" ]; then
  bash "$root/scripts/setup.sh" run
  bash "$root/scripts/install.sh" libpng-dev imagemagick
  bash "$root/scripts/build.sh" "$root/build/release" --target intro_capture -DCMAKE_BUILD_TYPE=Release
  capture=$root/build/release/intro_capture
  out=$root/docs
elif [ -z "$capture" ] || [ -z "$out" ]; then
  usage
fi
[ -x "$capture" ] || { echo "pictures.sh: no program $capture" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "${PICTURES[@]}"; do
  read -r name frame <<<"$entry"
  "$capture" --frame "$frame" --fps 60 --scale 2 -o "$work/frame.png" >/dev/null
  # ImageMagick's own convert, not another program of that name earlier on PATH. No
  # dates or other text, so the same frame gives the same file.
  /usr/bin/convert "$work/frame.png" -strip -define png:exclude-chunks=date,time \
    -define png:compression-level=9 "PNG8:$work/$name"
  differing=$(/usr/bin/compare -metric AE "$work/frame.png" "$work/$name" null: 2>&1) || true
  if [ "$differing" != 0 ]; then
    echo "pictures.sh: $name: $differing pixels changed in the palette PNG" >&2
    exit 1
  fi
  mv "$work/$name" "$out/$name"
  echo "$out/$name: frame $frame, $(stat -c %s "$out/$name") bytes"
done
