#!/usr/bin/env bash
# xm_render's WAV and benchmark modes: the header and length of what it writes, one
# error line and status 1 for what it cannot read or write, the same bytes from every
# mixing path this CPU has, and the benchmark's report.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
render=$build/xm_render
module="$here/../../assets/module.xm"
work=$(scratch_dir)

# expect_error ARGS...: status 1 and exactly one line on standard error
expect_error() {
  "$render" "$@" >/dev/null 2>"$work/err"
  local got=$?
  [ "$got" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] || fail "xm_render $*: status $got, $(wc -l <"$work/err") error lines"
}

u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }

# Two seconds: exactly 88,200 frames behind a 44-byte header that says so.
"$render" "$module" -o "$work/two.wav" --seconds 2 || fail "cannot render two seconds"
[ "$(stat -c %s "$work/two.wav")" = $((44 + 88200 * 4)) ] || fail "two seconds are $(stat -c %s "$work/two.wav") bytes"
[ "$(head -c 4 "$work/two.wav")" = RIFF ] && [ "$(dd if="$work/two.wav" bs=1 skip=8 count=8 status=none)" = "WAVEfmt " ] ||
  fail "not a RIFF WAVE file"
[ "$(u32 "$work/two.wav" 4)" = $((36 + 88200 * 4)) ] || fail "RIFF size $(u32 "$work/two.wav" 4)"
[ "$(u32 "$work/two.wav" 24)" = 44100 ] || fail "rate $(u32 "$work/two.wav" 24)"
[ "$(u32 "$work/two.wav" 40)" = $((88200 * 4)) ] || fail "data size $(u32 "$work/two.wav" 40)"
[ "$(od -An -tu2 -j 22 -N2 "$work/two.wav" | tr -d ' ')" = 2 ] || fail "not stereo"
[ "$(od -An -tu2 -j 34 -N2 "$work/two.wav" | tr -d ' ')" = 16 ] || fail "not 16-bit"

# Once through: the same audio as the first two seconds, then on to the repeat.
"$render" "$module" -o "$work/song.wav" || fail "cannot render the song"
cmp -n $((88200 * 4)) <(tail -c +45 "$work/song.wav") <(tail -c +45 "$work/two.wav") ||
  fail "the song does not begin with the two-second render"
[ "$(stat -c %s "$work/song.wav")" -gt $((44 + 88200 * 4)) ] || fail "the song is no longer than two seconds"

# Every mixing path gives the plain loop's bytes, for our module and the real XM files.
files=("$module")
for f in /usr/share/games/powermanga/sounds/*.zik /usr/share/games/njam/data/*.xm; do
  [ -f "$f" ] && [ "$(head -c 17 "$f")" = "Extended Module: " ] && files+=("$f")
done
for f in "${files[@]}"; do
  "$render" "$f" -o "$work/plain.wav" --seconds 30 --mix-path plain || fail "plain path on $f"
  for path in avx2 avx512; do
    "$render" "$f" -o "$work/vector.wav" --seconds 30 --mix-path $path 2>/dev/null || continue
    cmp -s "$work/plain.wav" "$work/vector.wav" || fail "the $path path differs from the plain loop on $f"
  done
done

"$render" --bench "$module" >"$work/bench" || fail "--bench failed"
grep -Eq '^best: .* [0-9]+ x real time$' "$work/bench" && grep -Eq '^median: .* [0-9]+ x real time$' "$work/bench" ||
  fail "--bench printed: $(cat "$work/bench")"

printf 'not a module' >"$work/text.xm"
expect_error "$work/missing.xm" -o "$work/x.wav"
expect_error "$work/text.xm" -o "$work/x.wav"
expect_error --bench "$work/text.xm"
expect_error "$module" -o "$work/no/such/dir/x.wav"
expect_error "$module" -o /dev/full --seconds 1
"$render" "$module" >/dev/null 2>&1
[ $? = 2 ] || fail "no mode must be a usage error"
"$render" --bench "$module" -o "$work/x.wav" >/dev/null 2>&1
[ $? = 2 ] || fail "two modes must be a usage error"

echo "xm_render wav test passed"
