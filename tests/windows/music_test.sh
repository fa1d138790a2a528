#!/usr/bin/env bash
# intro_window.exe under wine with a PulseAudio null sink: the music goes out through
# waveOut, the sink hears xm_render's rendering of the module, and the intro ends by
# itself with status 0 once the played position has gone through every order into
# order 0 and its row 56, some 80 to 95 seconds after launch; it takes the 1 ms timer
# period before its first frame and gives it back at that end (wine's relay log).
# Usage: music_test.sh ROOT (build/win64 built, and the Linux build in build/release
# or $INTRO_LINUX_BUILD).
set -u
root=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
exe=$root/build/win64/intro_window.exe
# The Linux build gives the reference rendering.
render=${INTRO_LINUX_BUILD:-$root/build/release}/xm_render
module=$root/assets/module.xm
title="tarvek :: 64k @ kelvarund"
out=$(scratch_dir)

"$render" "$module" -o "$out/song.wav" || fail "xm_render cannot render the module"
tail -c +45 "$out/song.wav" >"$out/song.raw"
song_bytes=$(stat -c %s "$out/song.raw")
row56_frame=$(grep -m 1 '^0,56,' <("$render" --timeline "$module") | cut -d, -f3)
[ -n "$row56_frame" ] || fail "the module never reaches row 56 of order 0"
end_ms=$(((song_bytes / 4 + row56_frame) * 1000 / 44100))

start_display
start_wine_prefix
start_null_sink
# The recording keeps the time each piece arrived, for picture against sound below,
# on the clock of wine's performance counter.
python3 "$root/tests/e2e/sync_offsets.py" record test.monitor "$out/heard.raw" "$out/times" monotonic_raw 2>/dev/null &
cleanup_pids+=("$!")
# The recording runs once the monitor's silence arrives.
for _ in $(seq 100); do [ -s "$out/times" ] && break; sleep 0.1; done
[ -s "$out/times" ] || fail "the sink's monitor records nothing"

relay_timer_calls
started=$(date +%s%N)
INTRO_FRAME_LOG=1 WINEDEBUG=-all,+relay "$WINE" "$exe" >"$out/stdout" 2>"$out/stderr" &
intro=$!
cleanup_pids+=("$intro")
wait_window "$title" >/dev/null || fail "no window titled '$title'"
wait_exit "$intro" $((end_ms * 5 / 2 / 1000 + 10))
ran_ms=$((($(date +%s%N) - started) / 1000000))
[ "$status" = 0 ] || fail "the intro did not end by itself with status 0 (status $status after $ran_ms ms)"
[ ! -s "$out/stdout" ] || fail "unexpected output: $(tr -d '\r' <"$out/stdout")"
expect_timer_period "the end of the song" "$out/stderr"
# Wine takes some seconds to start the program, and on a busy machine its audio
# thread misses deadlines: the sink then plays silence and the device's position,
# which the song follows, waits: runs of 117 to 177 s were seen beside other builds
# (load average 12 to 21) where a quiet machine needs about 85 s. A wrong format or
# rate shows in the bytes below.
[ "$ran_ms" -ge $((end_ms - 3000)) ] && [ "$ran_ms" -le $((end_ms * 5 / 2)) ] ||
  fail "ended after $ran_ms ms; the song reaches order 0, row 56 again after $end_ms ms"
stop_started

# The sink's monitor hears silence, then the song. On a busy machine the capture
# loses pieces and the playback pauses, so only a stretch of 4096 bytes from the
# first sound on is compared byte for byte; besides it, the capture must hold a good
# part of the song's sound.
found=$(python3 "$root/tests/windows/heard_song.py" "$out/heard.raw" "$out/song.raw" 2>&1) ||
  fail "the sink heard other audio than xm_render's: $found"
read -r heard_at song_at <<<"$found"
sound_frames=$(od -An -v -tx4 -w4 "$out/heard.raw" | grep -c -v ' 00000000$')
[ "$sound_frames" -ge $((song_bytes / 4 / 4)) ] ||
  fail "the sink heard only $sound_frames frames of sound; the song has $((song_bytes / 4))"
# Picture against sound, as on Linux (tests/e2e/sync_test.sh): measured and shown,
# not bounded, since waveOut's played count is the device's own.
"$render" --timeline "$module" >"$out/timeline.csv"
offsets=$(python3 "$root/tests/e2e/sync_offsets.py" measure "$out/heard.raw" "$out/times" "$out/song.raw" \
  "$out/timeline.csv" "$out/stderr" wine 2>&1) || fail "picture against sound could not be measured: $offsets"
echo "picture against sound: $offsets (load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo "music test passed: timer period 1 ms to the end, ended after $ran_ms ms (order 0, row 56 at $end_ms ms of song), 4096 bytes identical (recording byte $heard_at = song byte $song_at), $sound_frames frames of sound heard"
