#!/usr/bin/env bash
# Picture against sound on Linux: intro_window plays the whole show through SDL into
# a PulseAudio null sink whose monitor is recorded with the time of every piece, and
# logs when each new position is shown (INTRO_FRAME_LOG). For every row change the
# picture must come no more than 20 ms (one block) before the row is heard and not
# long after it: the median within +-20 ms, the 5th and 95th percentiles within
# +-40 ms. The show must still end by itself where the song reaches row 56 of
# order 0 again.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# The null sink's helpers live with the wine tests; they stop what they start.
source "$here/../windows/lib.sh"
module="$here/../../assets/module.xm"
title="tarvek :: 64k @ kelvarund"
command -v pulseaudio >/dev/null && command -v parec >/dev/null || fail "pulseaudio and parec are needed"

out=$(scratch_dir)
"$build/xm_render" "$module" -o "$out/song.wav" || fail "xm_render cannot render the module"
tail -c +45 "$out/song.wav" >"$out/song.raw"
"$build/xm_render" --timeline "$module" >"$out/timeline.csv" || fail "xm_render gives no timeline"
song_bytes=$(stat -c %s "$out/song.raw")
row56_frame=$(grep -m 1 '^0,56,' "$out/timeline.csv" | cut -d, -f3)
end_ms=$(((song_bytes / 4 + row56_frame) * 1000 / 44100))

start_display
start_null_sink
python3 "$here/sync_offsets.py" record test.monitor "$out/heard.raw" "$out/times" 2>/dev/null &
cleanup_pids+=("$!")
# The recording runs once the monitor's silence arrives.
for _ in $(seq 100); do [ -s "$out/times" ] && break; sleep 0.1; done
[ -s "$out/times" ] || fail "the sink's monitor records nothing"

load_before=$(cut -d' ' -f1 /proc/loadavg)
started=$(date +%s%N)
SDL_AUDIODRIVER=pulseaudio INTRO_FRAME_LOG=1 "$build/intro_window" >"$out/stdout" 2>"$out/shown" &
intro=$!
cleanup_pids+=("$intro")
wait_window "$title" >/dev/null || fail "no window titled '$title'"
if [ -n "${SYNC_DEBUG:-}" ]; then sleep 10; pactl list sink-inputs >"$SYNC_DEBUG/pactl.txt" 2>&1; fi
wait_exit "$intro" $((end_ms * 2 / 1000 + 30))
ran_ms=$((($(date +%s%N) - started) / 1000000))
load_after=$(cut -d' ' -f1 /proc/loadavg)
[ "$status" = 0 ] || fail "the intro did not end by itself with status 0 (status $status after $ran_ms ms)"
[ ! -s "$out/stdout" ] || fail "unexpected output: $(cat "$out/stdout")"
[ "$ran_ms" -ge $((end_ms - 3000)) ] && [ "$ran_ms" -le $((end_ms * 2)) ] ||
  fail "ended after $ran_ms ms; the song reaches order 0, row 56 again after $end_ms ms"
sleep 0.3
stop_started
[ -z "${SYNC_DEBUG:-}" ] || cp "$out"/* "$SYNC_DEBUG/"

result=$(python3 "$here/sync_offsets.py" measure "$out/heard.raw" "$out/times" "$out/song.raw" \
  "$out/timeline.csv" "$out/shown" linux --check) || fail "picture against sound: $result"
echo "sync test passed: $result (load average $load_before before, $load_after after; ran $ran_ms ms)"
