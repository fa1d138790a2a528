#!/usr/bin/env bash
# intro_full under a window manager: the window covers the screen, the picture is
# scaled with its aspect ratio kept and centred between black bars, the cursor is
# hidden, and Escape or a window-manager close ends it with status 0.
# Usage: fullscreen_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/lib.sh"
work=$(scratch_dir)
export SDL_AUDIODRIVER=dummy

fail() {
    echo "fullscreen: $*" >&2
    exit 1
}

# eventually CHECK ARGS...: retries the check for up to ten seconds, since the window
# manager and the first frames take their time on a busy machine; the check's last
# complaint (in $why) is the failure.
why=""
eventually() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.2
    done
    fail "$why"
}

cursor_is() {
    local seen
    seen=$("$build/cursor_probe")
    why="cursor $seen, expected $1"
    [ "$seen" = "$1" ]
}

window_covers_screen() {
    local geometry
    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    why="$size: window at $geometry, not over the whole screen"
    [ "$geometry" = "0 0 $sw $sh" ]
}

# The brightest channel value in a region of the last screenshot, 0 (black) to 1.
brightest() {
    /usr/bin/convert "$work/screen.png" -crop "$1" +repage -format '%[fx:maxima]' info:
}

# On a fresh screenshot: black everywhere outside the picture rectangle, and picture
# content along each of its four edges (a band two pixels deep just inside).
letterboxed() {
    local region bars=()
    /usr/bin/convert x:root "$work/screen.png"
    if ((y > 0)); then bars+=("${sw}x${y}+0+0" "${sw}x$((sh - y - h))+0+$((y + h))"); fi
    if ((x > 0)); then bars+=("${x}x${sh}+0+0" "$((sw - x - w))x${sh}+$((x + w))+0"); fi
    for region in "${bars[@]}"; do
        why="$size: bar $region not black"
        [ "$(brightest "$region")" = 0 ] || return 1
    done
    for region in "${w}x2+$x+$y" "${w}x2+$x+$((y + h - 2))" "2x$h+$x+$y" "2x$h+$((x + w - 2))+$y"; do
        why="$size: no picture in the band $region"
        [ "$(brightest "$region")" != 0 ] || return 1
    done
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
    eventually cursor_is visible   # the probe can see a cursor at all

    "$build/intro_full" >/dev/null 2>&1 &
    intro=$!
cleanup_pids+=("$intro")
    window=$(timeout 10 xdotool search --sync --name '^tarvek :: 64k @ kelvarund$' | head -1 || true)
    [ -n "$window" ] || fail "$size: no window"
    eventually window_covers_screen
    eventually letterboxed
    xdotool mousemove $((sw / 3)) $((sh / 3))
    eventually cursor_is hidden

    if [ "$way" = escape ]; then
        xdotool key Escape
    else
        "$build/tests/wm_delete_window" "$window"
    fi
    wait_exit "$intro" 10
    [ "$status" = 0 ] || fail "$size: $way ended with status $status"
    stop_started
    echo "fullscreen $size ($way): ok"
done

# No display at all: the presenter cannot open, and the program ends at once.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$build/intro_full" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "without a display the program ended with status $status"
echo "fullscreen: all ok"
