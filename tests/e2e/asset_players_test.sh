#!/usr/bin/env bash
# The embedded assets in independent programs: the module renders in openmpt123 and
# loads in libopenmpt with our order and channel counts, a song length within one
# row of ours and a safe, audible level in every order; ImageMagick opens the font
# image as a 320x200 colour-mapped TGA. Usage: asset_players_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# openmpt123 writes module.xm.wav beside its input.
cp "$root/assets/module.xm" "$work/module.xm"
openmpt123 --quiet --render --samplerate 44100 --no-float --force "$work/module.xm" >/dev/null
wav_bytes=$(stat -c %s "$work/module.xm.wav")
((wav_bytes > 44 + 79 * 44100 * 4)) || fail "openmpt123 rendered only $wav_bytes bytes"
echo "openmpt123 rendered $wav_bytes bytes"

[ -x "$build/module_probe" ] || fail "$build/module_probe is missing (libopenmpt-dev not installed?)"
probe=$("$build/module_probe" "$root/assets/module.xm")
echo "$probe"
value() { awk -v key="$1" '$1 == key { print $2 }' <<<"$probe"; }
[ "$(value orders)" = 24 ] || fail "libopenmpt reports $(value orders) orders"
[ "$(value channels)" = 4 ] || fail "libopenmpt reports $(value channels) channels"

# Ours: 24 orders x 64 rows x 3 ticks of 2.5/144 s, no tempo changes: 80 s. One row
# is 3 x 2.5/144 s.
awk -v s="$(value seconds)" 'BEGIN { ours = 24 * 64 * 3 * 2.5 / 144; row = 3 * 2.5 / 144
  d = s - ours; if (d < 0) d = -d; printf "song length: libopenmpt %.3f s, ours %.3f s\n", s, ours
  exit !(d <= row) }' || fail "song lengths differ by more than one row"

# No clipping, with headroom to spare, and no order left silent.
peak=$(value peak)
((peak < 26000)) || fail "peak $peak leaves less than 2 dB of headroom"
quiet=$(awk '$1 == "order" && $4 < 400 { print $2 }' <<<"$probe")
[ -z "$quiet" ] || fail "orders with an RMS below 400: $quiet"

format=$(identify -format '%m %w %h %z %r' "$root/assets/font.tga")
echo "identify: $format"
[[ $format == "TGA 320 200 8 PseudoClass"* ]] || fail "the font image is not a 320x200 colour-mapped TGA"
echo "assets play and open in independent programs"
