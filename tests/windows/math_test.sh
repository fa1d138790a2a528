#!/usr/bin/env bash
# The C library's math gives the intro the same numbers on Windows as on Linux: the
# probe lists every value computed through it from a fixed set of arguments (pitch,
# vibrato, rotation, ring table, point clouds), built against each platform's core
# library; the 64-bit listing under wine must equal the Linux one line for line.
# The 32-bit probe is only built: this machine runs no 32-bit Windows code.
# Usage: math_test.sh ROOT (build/win32, build/win64 built, and the Linux build in
# build/release or $INTRO_LINUX_BUILD).
set -u
root=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
linux_build=${INTRO_LINUX_BUILD:-$root/build/release}
out=$(scratch_dir)
flags=(-std=c++20 -O2 -Wall -Wextra -Werror -ffp-contract=off -I"$root" "$here/math_probe.cpp")

g++ "${flags[@]}" "$linux_build/libintro_core.a" -lm -pthread -o "$out/probe" ||
  fail "cannot build the Linux probe"
x86_64-w64-mingw32-g++ "${flags[@]}" "$root/build/win64/libintro_core.a" -static -o "$out/probe64.exe" ||
  fail "cannot build the 64-bit Windows probe"
i686-w64-mingw32-g++ -msse2 -mfpmath=sse "${flags[@]}" "$root/build/win32/libintro_core.a" -static \
  -o "$out/probe32.exe" || fail "cannot build the 32-bit Windows probe"

"$out/probe" >"$out/linux.txt" || fail "the Linux probe failed"
start_display
start_wine_prefix
"$WINE" "$out/probe64.exe" | tr -d '\r' >"$out/windows.txt" || fail "the Windows probe failed"
lines=$(wc -l <"$out/linux.txt")
[ "$lines" -gt 100000 ] || fail "the Linux probe listed only $lines values"
diff "$out/linux.txt" "$out/windows.txt" >"$out/diff" ||
  fail "values differ (< Linux, > Windows), first ones: $(head -n 20 "$out/diff")"
echo "math test passed: $lines values the same on Windows as on Linux"
