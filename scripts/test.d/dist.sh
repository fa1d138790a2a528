#!/usr/bin/env bash
# The release files: scripts/dist.sh builds them, each is at most 65,536 bytes, and
# the packed Linux intro_window runs end to end under a virtual display with SDL's
# disk audio driver: it shows its picture, ends by itself with status 0 at the end of
# the song after playing exactly what xm_render renders, ends with 0 on Escape, passes
# on its status and a signal, and leaves neither its unpacked copy nor a "bas" file
# behind; without a usable temporary directory it fails with one line and status 1.
# The Windows files import only system DLLs, are GUI programs with the timer-period
# imports and the manifest, and the small flavour runs under wine.
set -euo pipefail
root=$1
cd "$root"
source tests/e2e/lib.sh
bash scripts/install.sh xz-utils xvfb xdotool x11-utils imagemagick g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
  binutils-mingw-w64 wine wine64 pulseaudio pulseaudio-utils
LIMIT=65536
title="tarvek :: 64k @ kelvarund"

bash scripts/dist.sh || fail "scripts/dist.sh failed"
for file in dist/*; do
  size=$(stat -c %s "$file")
  [ "$size" -le "$LIMIT" ] || fail "$file is $size bytes, more than $LIMIT"
done
for name in intro_window intro_full intro_window.exe intro_full.exe; do
  [ -f "dist/$name" ] || fail "dist/$name is missing"
done
intro=$root/dist/intro_window

# The reference render comes from the normal build.
render=build/release/xm_render
if [ ! -x "$render" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j2 --target xm_render -- --quiet
fi

start_display
scratch=$(scratch_dir)

# Every run gets its own temporary directories, which must be empty afterwards.
fresh_dirs() {
  rm -rf "$scratch/tmp" "$scratch/xdg"
  mkdir -m 700 "$scratch/tmp" "$scratch/xdg"
}
expect_nothing_left() {
  local left
  left=$(find "$scratch/tmp" "$scratch/xdg" -mindepth 1)
  [ -z "$left" ] || fail "$1: left behind: $left"
}
# start_intro AUDIO_FILE [args...]: the packed program in the background, pid in $intro_pid.
start_intro() {
  local heard=$1
  shift
  TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/xdg SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$heard \
    "$intro" "$@" >"$scratch/stdout" 2>"$scratch/stderr" &
  intro_pid=$!
  cleanup_pids+=("$intro_pid")
}

# 1. The whole song: picture, sound, the end by itself.
module=assets/module.xm
"$render" "$module" -o "$scratch/song.wav" || fail "xm_render cannot render the module"
tail -c +45 "$scratch/song.wav" >"$scratch/song.raw"
song_bytes=$(stat -c %s "$scratch/song.raw")
row56_frame=$(grep -m 1 '^0,56,' <("$render" --timeline "$module") | cut -d, -f3)
[ -n "$row56_frame" ] || fail "the module never reaches row 56 of order 0"
end_frame=$((song_bytes / 4 + row56_frame))
end_ms=$((end_frame * 1000 / 44100))

fresh_dirs
start_intro "$scratch/heard.raw"
window=$(wait_window "$title") || fail "no window titled '$title'"
unpacked=$(find "$scratch/xdg" -mindepth 1 -maxdepth 1 -type d)
[ -n "$unpacked" ] && [ "$(stat -c %a "$unpacked")" = 700 ] || fail "the program is not unpacked into a private directory: '$unpacked'"
sleep 3
screenshot "$window" "$scratch/picture.png"
[ "$(image_colours "$scratch/picture.png")" -gt 8 ] || fail "the picture has $(image_colours "$scratch/picture.png") colours"
[ "$(region_mean "$scratch/picture.png" 320x200+0+0)" -gt 0 ] || fail "the picture is black"
wait_exit "$intro_pid" $((end_ms / 1000 + 40))
[ "$status" = 0 ] || fail "the packed intro did not end by itself with status 0 (status $status)"
[ ! -s "$scratch/stdout" ] || fail "unexpected output: $(cat "$scratch/stdout")"
expect_nothing_left "after the song"

# What the device took: silent whole buffers (1,024 frames) while paused, then the song
# exactly as xm_render renders it, up to about where the end rule fires.
heard_whole_song "the packed intro's sound" "$scratch/heard.raw" "$scratch/song.raw" "$end_frame"
echo "song: $song_bytes bytes of sound identical to xm_render's, $played frames played for the end at $end_frame"

# 2. Escape ends it with 0.
fresh_dirs
start_intro /dev/null
window=$(wait_window "$title") || fail "no window for the Escape run"
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
wait_exit "$intro_pid" 15
[ "$status" = 0 ] || fail "Escape: status $status"
expect_nothing_left "after Escape"

# 3. A signal to the shell header reaches the program; the directory goes all the same.
fresh_dirs
start_intro /dev/null
wait_window "$title" >/dev/null || fail "no window for the signal run"
kill -TERM "$intro_pid"
wait_exit "$intro_pid" 15
[ "$status" != timeout ] || fail "TERM: the packed intro went on running"
expect_nothing_left "after TERM"

# 4. The program's own failure passes through: its temporary files cannot be written
# (TMPDIR is a plain file), so it prints its line and ends with 1.
fresh_dirs
touch "$scratch/plain_file"
TMPDIR=$scratch/plain_file XDG_RUNTIME_DIR=$scratch/xdg SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
  "$intro" >"$scratch/stdout" 2>&1 && status=0 || status=$?
[ "$status" = 1 ] && grep -qx "Error: Can't write (file)" "$scratch/stdout" ||
  fail "a start-up failure inside: status $status, output: $(cat "$scratch/stdout")"
expect_nothing_left "after the program's failure"

# 5. No usable directory to unpack into: one line, status 1, for each way of naming it.
unusable_cases=(
  "XDG_RUNTIME_DIR=$scratch/missing"
  "XDG_RUNTIME_DIR=$scratch/plain_file"
  "XDG_RUNTIME_DIR= TMPDIR=$scratch/missing"
)
if [ "$(id -u)" != 0 ]; then
  mkdir -m 500 "$scratch/read_only"
  unusable_cases+=("XDG_RUNTIME_DIR=$scratch/read_only")
fi
for case in "${unusable_cases[@]}"; do
  # shellcheck disable=SC2086
  env -u XDG_RUNTIME_DIR -u TMPDIR $case "$intro" >"$scratch/output" 2>&1 && status=0 || status=$?
  [ "$status" = 1 ] || fail "$case: status $status"
  [ "$(wc -l <"$scratch/output")" = 1 ] || fail "$case: not one line: $(cat "$scratch/output")"
done

# 6. The Windows release files import only system DLLs, and the same small flavour
# built for 64 bits runs under wine (the 32-bit files need a 32-bit wine, which this
# machine's wine64 lacks).
# The window sizes itself by the desktop's DPI (gdi32); the full screen needs no gdi32.
source tests/windows/exe_checks.sh
for exe in dist/*.exe; do
  expected="kernel32.dll msvcrt.dll user32.dll winmm.dll "
  [ "$exe" = dist/intro_window.exe ] && expected="gdi32.dll $expected"
  dlls=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  [ "$dlls" = "$expected" ] || fail "$exe imports $dlls"
  problems=$(exe_problems "$exe")
  [ -z "$problems" ] || fail "$problems"
done
# scripts/dist.sh has built the packer for the build machine with the 32-bit files.
cmake -S . -B build/dist/win64 -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DINTRO_SMALL=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
  -DINTRO_PACK_TOOL="$root/build/dist/linux/pack_file" >/dev/null
cmake --build build/dist/win64 -j2 --target intro_window -- --quiet || fail "the small 64-bit Windows build"
bash tests/dist/small_windows_test.sh "$root" "$root/build/dist/win64" || fail "the small 64-bit Windows program under wine"

echo "dist: sizes within $LIMIT bytes; packed intro_window: picture, song to the end, Escape, TERM, failures, nothing left behind"
