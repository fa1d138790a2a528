#!/usr/bin/env bash
# intro_full under a window manager: the window covers the screen, the picture is
# scaled with its aspect ratio kept and centred between black bars, the cursor is
# hidden, and Escape or a window-manager close ends it with status 0.
# Usage: fullscreen_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/xvfb_session.sh"
work=$(mktemp -d)
trap 'stop_session; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
    echo "fullscreen: $*" >&2
    exit 1
}

# The brightest channel value in a region of the screenshot, 0 (black) to 1.
brightest() {
    /usr/bin/convert "$work/screen.png" -crop "$1" +repage -format '%[fx:maxima]' info:
}

# Black everywhere outside the picture rectangle, and picture content along each of
# its four edges (a band two pixels deep just inside).
check_letterbox() {
    local sw=$1 sh=$2 x=$3 y=$4 w=$5 h=$6 region
    local bars=()
    if ((y > 0)); then bars+=("${sw}x${y}+0+0" "${sw}x$((sh - y - h))+0+$((y + h))"); fi
    if ((x > 0)); then bars+=("${x}x${sh}+0+0" "$((sw - x - w))x${sh}+$((x + w))+0"); fi
    for region in "${bars[@]}"; do
        [ "$(brightest "$region")" = 0 ] || fail "${sw}x$sh: bar $region not black"
    done
    for region in "${w}x2+$x+$y" "${w}x2+$x+$((y + h - 2))" "2x$h+$x+$y" "2x$h+$((x + w - 2))+$y"; do
        [ "$(brightest "$region")" != 0 ] || fail "${sw}x$sh: no picture in the band $region"
    done
}

# Waits until the picture shows, so a slow start is not taken for a black screen.
wait_for_picture() {
    local region=$1
    for _ in $(seq 50); do
        /usr/bin/convert x:root "$work/screen.png" 2>/dev/null || true
        [ -s "$work/screen.png" ] && [ "$(brightest "$region")" != 0 ] && return 0
        sleep 0.2
    done
    fail "no picture shown"
}

# One screen size each: screen, expected picture rectangle (x y w h), way out.
cases=(
    "1024x768  0  64 1024  640 escape"     # wider picture than screen: bars above and below
    "1920x1080 96  0 1728 1080 wm_close"   # narrower: bars left and right
    "1280x800  0   0 1280  800 escape"     # same aspect ratio: no bars
)

for case in "${cases[@]}"; do
    read -r size x y w h way <<<"$case"
    sw=${size%x*}
    sh=${size#*x}
    start_display "$size"
    start_window_manager
    [ "$("$build/cursor_probe")" = visible ] || fail "the cursor probe sees no cursor on the bare screen"

    "$build/intro_full" >"$work/out.txt" 2>&1 &
    intro=$!
    window=$(timeout 10 xdotool search --sync --name '^tarvek :: 64k @ kelvarund$' | head -1)
    [ -n "$window" ] || fail "no window"
    wait_for_picture "${w}x${h}+$x+$y"

    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    [ "$geometry" = "0 0 $sw $sh" ] || fail "$size: window at $geometry, not over the whole screen"
    sleep 0.5
    /usr/bin/convert x:root "$work/screen.png"
    check_letterbox "$sw" "$sh" "$x" "$y" "$w" "$h"

    xdotool mousemove $((sw / 3)) $((sh / 3))
    sleep 0.3
    [ "$("$build/cursor_probe")" = hidden ] || fail "$size: cursor shown over the window"

    if [ "$way" = escape ]; then
        xdotool key Escape
    else
        "$build/tests/wm_delete_window" "$window"
    fi
    status=0
    wait_for_exit "$intro" 5 || status=$?
    [ "$status" = 0 ] || fail "$size: $way ended with status $status"
    stop_session
    echo "fullscreen $size ($way): ok"
done

# No display at all: the presenter cannot open, and the program ends at once.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$build/intro_full" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "without a display the program ended with status $status"
echo "fullscreen: all ok"
