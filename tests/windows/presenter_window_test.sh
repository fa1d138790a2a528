#!/usr/bin/env bash
# intro_window.exe under wine: the noise field in a centred window with a 320x200
# client area, stretched when the window is resized, other keys ignored, Escape and
# a window-manager close ending it with status 0; on a desktop that is not in 32-bit
# colour it fails cleanly with status 1 and one line.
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

# Centred: the outer rectangle, title bar and borders included, halved into the
# screen's free space, rounded down.
read -r left top width height client_w client_h screen_w screen_h <<<"$(window_probe rect "$title")" ||
  fail "the window probe found no window"
[ "${client_w}x$client_h" = 320x200 ] || fail "client area ${client_w}x$client_h"
[ "$left" = $(((screen_w - width) >> 1)) ] && [ "$top" = $(((screen_h - height) >> 1)) ] ||
  fail "window of ${width}x$height at $left,$top is not centred on ${screen_w}x$screen_h"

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

# Without DirectDraw (wine told not to load ddraw.dll) there is no display.
fails_cleanly "no ddraw.dll" WINEDLLOVERRIDES="$WINEDLLOVERRIDES;ddraw=d"

# A desktop in 16-bit colour: no surface takes the frame's words, so the program
# says it has no display and ends with status 1 instead of drawing.
start_depth_display 16
fails_cleanly "16-bit desktop"

echo "presenter window test passed"
