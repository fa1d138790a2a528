#!/usr/bin/env bash
# intro_full on a display that offers a 320x200 mode: it switches to that mode and
# shows the picture unscaled; Escape puts the previous mode back and ends it with
# status 0. Usage: full_mode_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib.sh"
work=$(scratch_dir)
export SDL_AUDIODRIVER=dummy

fail() {
    echo "full_mode: $*" >&2
    exit 1
}

brightest() {
    /usr/bin/convert "$work/screen.png" -crop "$1" +repage -format '%[fx:maxima]' info:
}

start_display
start_window_manager
"$build/display_mode" add 320 200
[ "$("$build/display_mode")" = 1024x768 ] || fail "adding a mode switched to it"

"$build/intro_full" >/dev/null 2>&1 &
intro=$!
cleanup_pids+=("$intro")
window=$(timeout 10 xdotool search --sync --name '^tarvek :: 64k @ kelvarund$' | head -1 || true)
[ -n "$window" ] || fail "no window"
for _ in $(seq 50); do
    [ "$("$build/display_mode")" = 320x200 ] && break
    sleep 0.2
done
[ "$("$build/display_mode")" = 320x200 ] || fail "the display is in $("$build/display_mode"), not 320x200"

# Unscaled: picture content up to the last row and column of the 320x200 mode.
shown=0
for _ in $(seq 50); do
    /usr/bin/convert x:root "$work/screen.png"
    if [ "$(brightest 320x1+0+199)" != 0 ] && [ "$(brightest 1x200+319+0)" != 0 ]; then
        shown=1
        break
    fi
    sleep 0.2
done
((shown)) || fail "the picture does not fill the 320x200 mode"

xdotool key Escape
wait_exit "$intro" 5
[ "$status" = 0 ] || fail "Escape ended it with status $status"
[ "$("$build/display_mode")" = 1024x768 ] || fail "the display stayed in $("$build/display_mode")"
echo "full_mode: ok"
