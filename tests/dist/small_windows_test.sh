#!/usr/bin/env bash
# The size-oriented Windows flavour, built for 64 bits, under wine: the packed
# resources expand (no error line), the window shows the picture, the null sink hears
# a stretch of xm_render's rendering byte for byte, Escape ends it with 0, and no
# "bas" file is left. The 32-bit release files share every source and flag that
# matters here but cannot run without a 32-bit wine.
# Usage: small_windows_test.sh ROOT BUILD   (BUILD holds the small intro_window.exe;
# ROOT/build/release the Linux xm_render)
set -u
root=$1
exe=$2/intro_window.exe
source "$root/tests/windows/lib.sh"
render=$root/build/release/xm_render
title="tarvek :: 64k @ kelvarund"
out=$(scratch_dir)


"$render" "$root/assets/module.xm" -o "$out/song.wav" || fail "xm_render cannot render the module"
tail -c +45 "$out/song.wav" >"$out/song.raw"

start_display
start_wine_prefix
start_null_sink
temp=$(wine_temp_dir)
parec -d test.monitor --format=s16le --rate=44100 --channels=2 >"$out/heard.raw" 2>/dev/null &
cleanup_pids+=("$!")
sleep 0.5

# One run: start, picture, Escape; sets status.
run_once() {
  "$WINE" "$exe" >"$out/stdout" 2>"$out/stderr" &
  intro=$!
  cleanup_pids+=("$intro")
  window=$(wait_window "$title") || fail "no window titled '$title'"
  sleep 4
  screenshot "$window" "$out/picture.png"
  [ "$(image_colours "$out/picture.png")" -gt 8 ] || fail "the picture has $(image_colours "$out/picture.png") colours"
  [ "$(region_mean "$out/picture.png" 320x200+0+0)" -gt 0 ] || fail "the picture is black"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key Escape
  wait_exit "$intro" 20
}
run_once
# wine has crashed (status 139) while a program with an open sound stream ended
# through ExitProcess; the programs now end with TerminateProcess, which has not shown
# it. Should it come back, it is said aloud and the run made again, once.
if [ "$status" = 139 ]; then
  echo "RERUN: wine crashed as the program ended (status 139): $(tail -n 5 "$out/stderr" | tr -d "\r" | paste -sd " " -); running it again"
  run_once
fi
[ "$status" = 0 ] || fail "Escape: status $status; wine said: $(tail -n 5 "$out/stderr")"
[ ! -s "$out/stdout" ] || fail "unexpected output: $(tr -d '\r' <"$out/stdout")"
[ -z "$(leftover_temp_files "$temp")" ] || fail "left behind: $(leftover_temp_files "$temp")"
stop_started

# The song as the sink heard it, against xm_render's: a stretch of 4096 bytes from
# the first sound on (wine's audio path is only steady enough for a short stretch;
# the Linux release file is compared whole).
found=$(python3 "$root/tests/windows/heard_song.py" "$out/heard.raw" "$out/song.raw" 2>&1) ||
  fail "the sink heard other audio than xm_render's: $found"
echo "small 64-bit Windows build: picture, the song heard identical, Escape with 0, nothing left"
