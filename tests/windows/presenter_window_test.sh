#!/usr/bin/env bash
# intro_window.exe under wine: the noise field in a centred window with a 320x200
# client area, stretched when the window is resized, other keys ignored, Escape and
# a window-manager close ending it with status 0; on a desktop scaled to 200 % (wine's
# DPI at 192) a centred window with a 640x400 client area whose picture has every
# pixel as a sharp 2x2 block; on a desktop that is not in 32-bit colour it fails
# cleanly with status 1 and one line.
# Usage: presenter_window_test.sh PROJECT_ROOT [BUILD_DIR, default build/win64]
set -euo pipefail
root=$(cd "$1" && pwd)
source "$root/tests/windows/presenter_lib.sh"
program="${2:-$root/build/win64}/intro_window.exe"
[ -f "$program" ] || fail "no $program: build it with scripts/windows.sh win64"
out=$(scratch_dir)

start_depth_display 24
start_wine_prefix
no_sound_server
wm_delete_window=$(linux_tool wm_delete_window)

start_intro() {
  "$WINE" "$program" >"$out/stdout" 2>"$out/stderr" &
  intro=$!
  cleanup_pids+=("$intro")
  window=$(wait_window "$title") || fail "no window titled '$title'"
}

# shows_picture SIZE: a fresh screenshot of the window shows the picture at SIZE.
shows_picture() {
  screenshot "$window" "$out/shot.png"
  picture_shown "$out/shot.png" "$1"
}

start_intro
eventually shows_picture 320x200

frames_coming || fail "$why"

# expect_centred_window CLIENT: the window's client area is CLIENT, and the outer
# rectangle, title bar and borders included, is centred: halved into the screen's free
# space, rounded down.
expect_centred_window() {
  local left top width height client_w client_h screen_w screen_h
  read -r left top width height client_w client_h screen_w screen_h <<<"$(window_probe rect "$title")" ||
    fail "the window probe found no window"
  [ "${client_w}x$client_h" = "$1" ] || fail "client area ${client_w}x$client_h, not $1"
  [ "$left" = $(((screen_w - width) >> 1)) ] && [ "$top" = $(((screen_h - height) >> 1)) ] ||
    fail "window of ${width}x$height at $left,$top is not centred on ${screen_w}x$screen_h"
}
expect_centred_window 320x200

# The picture fills the client area whatever its size; a minimised window (an empty
# client area) leaves the program running and drawing when it comes back.
for size in 640x400 500x150; do
  window_probe client "$title" "${size%x*}" "${size#*x}" || fail "could not resize the window to $size"
  eventually shows_picture "$size"
done
window_probe show "$title" minimize
sleep 1
kill -0 "$intro" 2>/dev/null || fail "the program ended while minimised"
window_probe show "$title" restore
eventually shows_picture 500x150

# Another key does nothing; Escape ends the program with status 0.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key space Return a
sleep 0.5
kill -0 "$intro" 2>/dev/null || fail "a key other than Escape ended the program"
xdotool key Escape
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "Escape: status $status"

# The close box, as the window manager reports it.
start_intro
"$wm_delete_window" "$window" || fail "could not send WM_DELETE_WINDOW"
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "WM_DELETE_WINDOW: status $status"

# A desktop scaled to 200 %: the window covers what it covers unscaled, and the
# picture stays sharp (it equals itself shrunk by 2 and enlarged again by sampling).
sharp_2x() {
  local differing
  screenshot "$window" "$out/shot.png"
  picture_shown "$out/shot.png" 640x400 || return 1
  /usr/bin/convert "$out/shot.png" -sample 320x200 -sample 640x400 "$out/resampled.png"
  differing=$(/usr/bin/compare -metric AE "$out/shot.png" "$out/resampled.png" null: 2>&1 || true)
  why="$differing pixels of the picture are not part of a sharp 2x2 block"
  [ "${differing%% *}" = 0 ]
}
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  fail "cannot set wine's DPI"
timeout 20 wineserver -k >/dev/null 2>&1 || true
timeout 20 wineserver -w >/dev/null 2>&1 || true
start_intro
expect_centred_window 640x400
eventually sharp_2x
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "at 192 DPI, Escape: status $status"
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

# Without DirectDraw (wine told not to load ddraw.dll) there is no display.
fails_cleanly "no ddraw.dll" WINEDLLOVERRIDES="$WINEDLLOVERRIDES;ddraw=d"

# A desktop in 16-bit colour: no surface takes the frame's words, so the program
# says it has no display and ends with status 1 instead of drawing.
start_depth_display 16
fails_cleanly "16-bit desktop"

echo "presenter window test passed"
