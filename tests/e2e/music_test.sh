#!/usr/bin/env bash
# intro_window plays its embedded module through the SDL device layer (disk driver)
# and ends by itself, status 0, once the song has wrapped into order 0 and reached its
# row 56. What the device took must be, frame for frame, what xm_render renders.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
module="$here/../../assets/module.xm"
title="tarvek :: 64k @ kelvarund"

start_display 70
out=$(scratch_dir)

# The song once through (until order 0, row 0 comes round) and where row 56 of order 0 falls.
"$build/xm_render" "$module" -o "$out/song.wav" || fail "xm_render cannot render the module"
tail -c +45 "$out/song.wav" >"$out/song.raw"
song_bytes=$(stat -c %s "$out/song.raw")
row56_frame=$(grep -m 1 '^0,56,' <("$build/xm_render" --timeline "$module") | cut -d, -f3)
[ -n "$row56_frame" ] || fail "the module never reaches row 56 of order 0"
grep -q '^23,' <("$build/xm_render" --timeline "$module") || fail "the module has no order 23, so the intro could not end"
end_ms=$(((song_bytes / 4 + row56_frame) * 1000 / 44100))

started=$(date +%s%N)
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/heard.raw" "$build/intro_window" >"$out/stdout" 2>"$out/stderr" &
intro=$!
cleanup_pids+=("$intro")
wait_window "$title" >/dev/null || fail "no window titled '$title'"
wait_exit "$intro" $((end_ms / 1000 + 30))
ran_ms=$((($(date +%s%N) - started) / 1000000))
[ "$status" = 0 ] || fail "the intro did not end by itself with status 0 (status $status after $ran_ms ms)"
# The disk driver paces itself a little faster than real time; start-up adds a little.
[ "$ran_ms" -ge $((end_ms - 3000)) ] && [ "$ran_ms" -le $((end_ms + 8000)) ] ||
  fail "ended after $ran_ms ms; the song reaches order 0, row 56 again after $end_ms ms"
[ ! -s "$out/stdout" ] || fail "unexpected output: $(cat "$out/stdout")"

heard_bytes=$(stat -c %s "$out/heard.raw")
[ "$heard_bytes" -ge "$song_bytes" ] || fail "the device took $heard_bytes bytes, less than the song's $song_bytes"
cmp -n "$song_bytes" "$out/song.raw" "$out/heard.raw" || fail "the device's audio differs from xm_render's"
[ "$(tr -d '\0' <"$out/song.raw" | head -c 1000 | wc -c)" = 1000 ] || fail "the song is silent"

echo "music test passed: ended after $ran_ms ms (song end rule at $end_ms ms), $song_bytes bytes identical"
