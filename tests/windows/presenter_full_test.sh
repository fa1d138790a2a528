#!/usr/bin/env bash
# intro_full.exe under wine. On wine's own X desktop no 320x200 mode exists: the
# program keeps the desktop's 1024x768 and shows the picture enlarged three times
# (960x600), sharp and centred, black around it; Escape ends it with status 0 and the
# mode unchanged. In a wine virtual desktop, which offers 320x200, it switches to that
# mode and shows the noise field with the cursor hidden; other keys are ignored,
# Escape and a close request end it with status 0 and put the desktop back in its
# previous mode.
# Usage: presenter_full_test.sh PROJECT_ROOT [BUILD_DIR, default build/win64]
set -euo pipefail
root=$(cd "$1" && pwd)
source "$root/tests/windows/presenter_lib.sh"
program="${2:-$root/build/win64}/intro_full.exe"
[ -f "$program" ] || fail "no $program: build it with scripts/windows.sh win64"
out=$(scratch_dir)

start_depth_display 24
start_wine_prefix
no_sound_server
cursor_probe=$(linux_tool cursor_probe)

# letterboxed: a screenshot of the whole screen is 1024x768 with the picture at
# 960x600+32+84: the noise field's colours inside, every pixel of it a sharp 3x3
# block (the picture equals itself shrunk by 3 and enlarged again by sampling), and
# black all around.
letterboxed() {
  local shot=$out/screen.png picture=$out/picture.png resampled=$out/resampled.png differing border
  import -window root "$shot" 2>/dev/null || return 1
  /usr/bin/convert "$shot" -crop 960x600+32+84 +repage "$picture"
  picture_shown "$picture" 960x600 || return 1
  /usr/bin/convert "$picture" -sample 320x200 -sample 960x600 "$resampled"
  differing=$(/usr/bin/compare -metric AE "$picture" "$resampled" null: 2>&1 || true)
  why="$differing pixels of the picture are not part of a sharp 3x3 block"
  [ "${differing%% *}" = 0 ] || return 1
  for border in 1024x84+0+0 1024x84+0+684 32x600+0+84 32x600+992+84; do
    why="the border $border is not black"
    [ "$(/usr/bin/convert "$shot" -crop "$border" +repage -format '%[max]' info:)" = 0 ] || return 1
  done
}

# No 320x200 mode on the plain desktop: the picture letterboxed in the desktop's own
# mode, which is the same after Escape.
"$WINE" "$program" >"$out/stdout" 2>"$out/stderr" &
intro=$!
cleanup_pids+=("$intro")
window=$(wait_window "$title") || fail "without a 320x200 mode: no window titled '$title'"
eventually letterboxed
[ "$(window_probe screen)" = 1024x768 ] || fail "the letterboxed picture changed the screen to $(window_probe screen)"
xdotool key Escape
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "without a 320x200 mode, Escape: status $status"
[ "$(window_probe screen)" = 1024x768 ] || fail "after the letterboxed picture the screen is $(window_probe screen)"

# From here on every program runs in a virtual desktop of 1024x768, kept open by a
# program that waits, so that its mode can be read after the intro has ended.
"$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
"$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
timeout 20 wineserver -k >/dev/null 2>&1 || true
timeout 20 wineserver -w >/dev/null 2>&1 || true
window_probe hold 300 &
cleanup_pids+=("$!")
desktop=$(wait_window "Default - Wine desktop") || fail "no virtual desktop"

screen_is() {
  why="the screen is $(window_probe screen), not $1"
  [ "$(window_probe screen)" = "$1" ]
}

cursor_is() {
  why="the cursor is $("$cursor_probe"), not $1"
  [ "$("$cursor_probe")" = "$1" ]
}

# shows_picture: a fresh screenshot of the intro's window shows the picture, unscaled.
shows_picture() {
  screenshot "$window" "$out/shot.png"
  picture_shown "$out/shot.png" 320x200
}

start_intro() {
  "$WINE" "$program" >"$out/stdout" 2>"$out/stderr" &
  intro=$!
  cleanup_pids+=("$intro")
  window=$(wait_window "$title") || fail "no window titled '$title'"
  eventually screen_is 320x200
}

xdotool mousemove 200 200
eventually cursor_is visible   # the probe can see a cursor at all

# Escape: the picture in the 320x200 mode, frames coming, no cursor, other keys
# ignored; then status 0 and the desktop back at 1024x768.
start_intro
eventually shows_picture
frames_coming || fail "$why"

# Another program's window in front: wine minimises the intro and puts the desktop
# mode back. Brought back to the front, it has the 320x200 mode again, and the
# surfaces lost meanwhile are restored and drawn into.
window_probe front 2 || fail "the window probe could not come to the front"
window_probe show "$title" restore || fail "could not bring the intro back to the front"
eventually screen_is 320x200
eventually shows_picture
eventually frames_coming
xdotool mousemove 100 100
eventually cursor_is hidden
xdotool key space Return a
sleep 0.5
kill -0 "$intro" 2>/dev/null || fail "a key other than Escape ended the program"
xdotool key Escape
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "Escape: status $status"
eventually screen_is 1024x768

# A close request, as from the task list or another program.
start_intro
window_probe close "$title" || fail "could not post WM_CLOSE"
wait_exit "$intro" 10
[ "$status" = 0 ] || fail "WM_CLOSE: status $status"
eventually screen_is 1024x768

echo "presenter full test passed"
