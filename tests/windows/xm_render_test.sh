#!/usr/bin/env bash
# xm_render.exe under wine writes the same WAV bytes as the Linux xm_render, for our
# module and for every XM file of the game data packages: with the best mixing loop
# this CPU has, and for our module with the plain loop too.
# Usage: xm_render_test.sh ROOT (build/win64 built, and the Linux build in
# build/release or $INTRO_LINUX_BUILD).
set -u
root=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
exe=$root/build/win64/xm_render.exe
render=${INTRO_LINUX_BUILD:-$root/build/release}/xm_render
out=$(scratch_dir)

files=("$root/assets/module.xm")
for dir in /usr/share/games/powermanga /usr/share/games/njam; do
  while IFS= read -r file; do
    [ "$(head -c 17 "$file" | tr -d '\0')" = "Extended Module: " ] && files+=("$file")
  done < <(find "$dir" -type f 2>/dev/null | sort)
done
[ "${#files[@]}" -ge 2 ] || fail "no game modules found: install powermanga-data and njam-data (scripts/setup.sh)"

start_display
start_wine_prefix

# compare FILE [--mix-path P]
compare() {
  local file=$1
  shift
  "$render" "$file" -o "$out/linux.wav" "$@" || fail "Linux xm_render cannot render $file $*"
  "$WINE" "$exe" "$file" -o "$out/windows.wav" "$@" >"$out/stdout" 2>&1 ||
    fail "xm_render.exe failed on $file $*: $(tr -d '\r' <"$out/stdout")"
  cmp -s "$out/linux.wav" "$out/windows.wav" ||
    fail "$file $*: the Windows rendering differs: $(cmp "$out/linux.wav" "$out/windows.wav")"
}

for file in "${files[@]}"; do compare "$file"; done
compare "$root/assets/module.xm" --mix-path plain
echo "xm_render test passed: ${#files[@]} modules rendered to the same bytes as on Linux"
