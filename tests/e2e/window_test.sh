#!/usr/bin/env bash
# intro_window against a virtual display: the picture, resizing, the ways out, the
# temporary files and the start-up failures.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
program="$build/intro_window"
title="tarvek :: 64k @ kelvarund"

start_display
tmp=$(scratch_dir)
out=$(scratch_dir)

start_intro() {
  TMPDIR="$tmp" SDL_AUDIODRIVER=no_such_driver "$program" >"$out/stdout" 2>"$out/stderr" &
  intro=$!
  cleanup_pids+=("$intro")
  window=$(wait_window "$title") ||
    fail "no window titled '$title'; the program $(kill -0 "$intro" 2>/dev/null && echo runs || echo ended)," \
      "its output: $(cat "$out/stdout" "$out/stderr")"
}

# The picture: the noise field fills a 320x200 client area.
start_intro
sleep 1.5
screenshot "$window" "$out/small.png"
[ "$(image_size "$out/small.png")" = "320x200" ] || fail "client area is $(image_size "$out/small.png")"
[ "$(image_colours "$out/small.png")" -gt 8 ] || fail "the picture has $(image_colours "$out/small.png") colours"
[ "$(region_mean "$out/small.png" 320x200+0+0)" -gt 0 ] || fail "the picture is black"
[ -z "$(ls -A "$tmp")" ] || fail "temporary files left while running: $(ls "$tmp")"

# Centred on the 1024x768 screen (no window manager, so no frame around it).
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Position: 352,284" || fail "window not centred: $geometry"

# Resized, the picture is stretched over the whole client area.
xdotool windowsize "$window" 640 400
sleep 1
screenshot "$window" "$out/large.png"
[ "$(image_size "$out/large.png")" = "640x400" ] || fail "resized client area is $(image_size "$out/large.png")"
for region in 320x200+0+0 320x200+320+200 100x100+540+300; do
  [ "$(region_mean "$out/large.png" $region)" -gt 0 ] || fail "region $region of the stretched picture is black"
done

# Another key does nothing; Escape ends the program with status 0.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key space
sleep 0.3
kill -0 "$intro" 2>/dev/null || fail "a key other than Escape ended the program"
xdotool key Escape
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "Escape: status $status"

# A polite close through the window manager protocol ends it with status 0 too.
start_intro
sleep 0.5
"$build/tests/wm_delete_window" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "WM_DELETE_WINDOW: status $status"
[ -z "$(ls -A "$tmp")" ] || fail "temporary files left behind: $(ls "$tmp")"
grep -qx "Error upon initialization" "$out/stdout" || fail "no sound device but no 'Error upon initialization'"
[ "$(grep -c . "$out/stdout")" = 1 ] || fail "unexpected output: $(cat "$out/stdout")"

echo "window test passed"
