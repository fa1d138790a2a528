#!/usr/bin/env bash
# intro_window.exe's start under wine without any sound server: one line "Error upon
# initialization", no temporary file left once the picture runs, the silent picture
# until Escape, then status 0. A temporary directory that cannot take files ends it
# at start with "Error: Can't write (file)" and status 1.
# Usage: startup_test.sh ROOT (build/win64 built).
set -u
root=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
exe=$root/build/win64/intro_window.exe
title="tarvek :: 64k @ kelvarund"
out=$(scratch_dir)

start_display
start_wine_prefix
no_sound_server
temp=$(wine_temp_dir)
[ -d "$temp" ] || fail "wine's temporary directory '$temp' does not exist"

"$WINE" "$exe" >"$out/stdout" 2>"$out/stderr" &
intro=$!
cleanup_pids+=("$intro")
window=$(wait_window "$title") || fail "no window titled '$title'"
# The files are deleted before the first frame; give the picture a moment.
sleep 3
kill -0 "$intro" 2>/dev/null || fail "the intro ended without sound instead of running on"
left=$(leftover_temp_files "$temp")
[ -z "$left" ] || fail "temporary files left: $left"
[ "$(tr -d '\r' <"$out/stdout")" = "Error upon initialization" ] ||
  fail "standard output is '$(tr -d '\r' <"$out/stdout")', not the one line 'Error upon initialization'"
xdotool key --window "$window" Escape 2>/dev/null
wait_exit "$intro" 20
[ "$status" = 0 ] || fail "Escape ended the intro with status $status"

# A file where the temporary directory should be: no temporary file can be made.
mv "$temp" "$out/temp.saved" && : >"$temp" || fail "cannot replace the temporary directory"
"$WINE" "$exe" >"$out/stdout" 2>"$out/stderr" &
intro=$!
cleanup_pids+=("$intro")
wait_exit "$intro" 60
rm -f "$temp" && mv "$out/temp.saved" "$temp"
[ "$status" = 1 ] || fail "without a temporary directory the status is $status, not 1"
grep -qx "Error: Can't write (file)" <(tr -d '\r' <"$out/stdout") ||
  fail "without a temporary directory the output is '$(tr -d '\r' <"$out/stdout")'"
echo "start-up test passed: silent picture until Escape (status 0), no temporary file left, write failure status 1"
