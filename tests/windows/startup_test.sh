#!/usr/bin/env bash
# intro_window.exe's start under wine without any sound server: one line "Error upon
# initialization", no temporary file left once the picture runs, the silent picture
# until Escape, then status 0; the 1 ms timer period taken before the first frame and
# given back at the end. A temporary directory that cannot take files ends it at start
# with "Error: Can't write (file)" and status 1.
# Started as from its icon (no standard handles, no console): the missing sound
# device shows no message and the picture runs; the write failure shows its line in
# a message box, and the program ends with status 1 once the box is dismissed.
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

relay_timer_calls
WINEDEBUG=-all,+relay "$WINE" "$exe" >"$out/stdout" 2>"$out/stderr" &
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
expect_timer_period "Escape" "$out/stderr"
"$WINE" reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1

# Started as from its icon: no sound is no reason for a message box.
probe=$(build_window_probe)
exe_windows=$(winepath -w "$exe" 2>/dev/null | tr -d '\r')
"$WINE" "$probe" detached "$exe_windows" >/dev/null 2>&1 &
intro=$!
cleanup_pids+=("$intro")
window=$(wait_window "$title") || fail "started as from its icon, no window titled '$title'"
sleep 2
box=$(xdotool search --name '^Error$' 2>/dev/null || true)
[ -z "$box" ] || fail "started as from its icon without sound, a message box came up"
xdotool key --window "$window" Escape 2>/dev/null
wait_exit "$intro" 20
[ "$status" = 0 ] || fail "started as from its icon, Escape ended the intro with status $status"

# A file where the temporary directory should be: no temporary file can be made.
mv "$temp" "$out/temp.saved" && : >"$temp" || fail "cannot replace the temporary directory"
"$WINE" "$exe" >"$out/stdout" 2>"$out/stderr" &
intro=$!
cleanup_pids+=("$intro")
wait_exit "$intro" 60
[ "$status" = 1 ] || fail "without a temporary directory the status is $status, not 1"
grep -qx "Error: Can't write (file)" <(tr -d '\r' <"$out/stdout") ||
  fail "without a temporary directory the output is '$(tr -d '\r' <"$out/stdout")'"

# The same failure, started as from its icon: the line in a message box, status 1
# once it is dismissed.
"$WINE" "$probe" detached "$exe_windows" >/dev/null 2>&1 &
intro=$!
cleanup_pids+=("$intro")
wait_window Error >/dev/null || fail "started as from its icon, the write failure showed no message box"
text=$("$WINE" "$probe" text Error 2>/dev/null | tr -d '\r')
[ "$text" = "Error: Can't write (file)" ] || fail "the message box says '$text'"
sleep 1
kill -0 "$intro" 2>/dev/null || fail "the program ended before its message box was dismissed"
"$WINE" "$probe" close Error >/dev/null 2>&1 || fail "could not dismiss the message box"
wait_exit "$intro" 20
rm -f "$temp" && mv "$out/temp.saved" "$temp"
[ "$status" = 1 ] || fail "after the message box the status is $status, not 1"
echo "start-up test passed: silent picture until Escape (status 0), timer period 1 ms from before the first frame to the end, no temporary file left, write failure status 1, in a message box when started as from its icon"
