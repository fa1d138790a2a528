# Helpers for the presenter tests: a virtual display of a chosen colour depth, the
# Windows-side window probe, the X tools of the Linux build. Source it after
# setting root (the project root); it brings in lib.sh. Safe under
# `set -euo pipefail`.
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

title="tarvek :: 64k @ kelvarund"
probe_dir=$(scratch_dir)

# start_depth_display DEPTH [WIDTHxHEIGHT]: an Xvfb of that colour depth (default
# size 1024x768); sets DISPLAY. The wine server of the prefix is stopped first: its
# desktop belongs to the previous display.
start_depth_display() {
  local depth=$1 size=${2:-1024x768}
  if [ -n "${WINEPREFIX:-}" ]; then
    timeout 20 wineserver -k >/dev/null 2>&1 || true
    timeout 20 wineserver -w >/dev/null 2>&1 || true
  fi
  start_display "$size" "$depth"
}

# The Windows probe (tests/windows/window_probe.c), built once per test.
window_probe() {
  local exe
  exe=$(build_window_probe) || exit 1
  "$WINE" "$exe" "$@" 2>/dev/null | tr -d '\r'
}

# linux_tool NAME: an X tool of tests/e2e, copied from the Linux release build when
# it is there, else built here.
linux_tool() {
  local name=$1 built exe=$probe_dir/$1
  for built in "$root/build/release/$name" "$root/build/release/tests/$name"; do
    [ -x "$exe" ] || cp "$built" "$exe" 2>/dev/null || true
  done
  if [ ! -x "$exe" ]; then
    cc -O2 "$root/tests/e2e/$name.c" -o "$exe" -lX11 -lXfixes -lXrandr >&2 || fail "could not build $name"
  fi
  echo "$exe"
}

# eventually CHECK ARGS...: retries the check for up to twenty seconds (wine and the
# first frames take their time on a busy machine); the check's last complaint, in
# $why, is the failure.
why=""
eventually() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.2
  done
  fail "$why"
}

# picture_shown FILE SIZE: the screenshot is SIZE, has many colours (the noise field
# alone has dozens), and every quarter of it has something that is not black; else
# fails with the complaint in $why.
picture_shown() {
  local facts size colours mean
  facts=$(/usr/bin/convert "$1" -format '%wx%h %k' info:)
  read -r size colours <<<"$facts"
  why="the picture is $size, not $2"
  [ "$size" = "$2" ] || return 1
  why="the picture has $colours colours"
  [ "$colours" -gt 8 ] || return 1
  for mean in $(/usr/bin/convert "$1" -crop 2x2@ +repage -colorspace gray -format '%[fx:int(255*mean)] ' info:); do
    why="a quarter of the $size picture is black"
    [ "$mean" -gt 0 ] || return 1
  done
}

# frames_coming: two screenshots of $window half a second apart differ (the noise
# field scrolls); keeps them in $out.
frames_coming() {
  local differing
  screenshot "$window" "$out/before.png"
  sleep 0.5
  screenshot "$window" "$out/after.png"
  differing=$(/usr/bin/compare -metric AE "$out/before.png" "$out/after.png" null: 2>&1 || true)
  why="the picture does not change"
  [ "${differing%% *}" != 0 ]
}

# fails_cleanly CASE [ENV...]: $program, run with the environment given, ends with
# status 1 and the one line that says it has no display, and prints nothing else.
fails_cleanly() {
  local case=$1
  shift
  env "$@" "$WINE" "$program" >"$out/stdout" 2>"$out/stderr" &
  intro=$!
  cleanup_pids+=("$intro")
  wait_exit "$intro" 60
  [ "$status" = 1 ] || fail "$case: status $status"
  [ "$(tr -d '\r' <"$out/stderr" | grep -cx "cannot open a display")" = 1 ] && [ ! -s "$out/stdout" ] ||
    fail "$case: said '$(cat "$out/stdout" "$out/stderr")'"
}
