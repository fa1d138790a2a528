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

start_display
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
# The disk driver's pace follows its sleeps, which a busy machine stretches: the
# wall clock is checked loosely, the frames the device took closely below.
[ "$ran_ms" -ge $((end_ms - 3000)) ] && [ "$ran_ms" -le $((end_ms + 20000)) ] ||
  fail "ended after $ran_ms ms; the song reaches order 0, row 56 again after $end_ms ms"
[ ! -s "$out/stdout" ] || fail "unexpected output: $(cat "$out/stdout")"

# It ended once the device had played up to row 56 of order 0: the query sees the
# block being heard, the device takes 1,024 frames at a time, and shutting down takes
# a moment in which the device goes on.
end_frame=$((song_bytes / 4 + row56_frame))
heard_whole_song "the device's audio" "$out/heard.raw" "$out/song.raw" "$end_frame"
[ "$(tr -d '\0' <"$out/song.raw" | head -c 1000 | wc -c)" = 1000 ] || fail "the song is silent"

echo "music test passed: ended after $ran_ms ms (song end rule at $end_ms ms), $song_bytes bytes identical after $lead bytes of silence, $played frames played for the end at $end_frame"
