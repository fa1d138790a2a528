#!/usr/bin/env bash
# Builds the release files into dist/, each one file of at most 65,536 bytes:
#   intro_window, intro_full          Linux x86-64: a shell header and the program, xz-packed
#   intro_window.exe, intro_full.exe  32-bit Windows: the size-oriented build, resources packed
# The Windows files are made when the Windows platform and the mingw-w64 compiler are
# present. Ends with a table of the sizes; fails when a file is too big.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
LIMIT=65536
out=$root/dist
work=$root/build/dist
rm -rf "$out"
mkdir -p "$out" "$work"

# build_small DIR [--target NAME]... [cmake options...]: the size-oriented programs
# of one platform, and any further targets named.
build_small() {
  local dir=$1
  shift
  bash scripts/build.sh "$dir" --target intro_window --target intro_full "$@" -DCMAKE_BUILD_TYPE=MinSizeRel -DINTRO_SMALL=ON
}

# The header unpacks the rest of its own file into a new directory that only the user
# can read, runs the program there with the same arguments, environment and standard
# input, passes on HUP, INT and TERM (as TERM for INT, which a background program
# ignores), removes the directory however it ends and exits with the program's status.
# @SKIP@ is the byte where the payload starts, @NAME@ the program's name.
HEADER='#!/bin/sh
t=${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}
d=$(mktemp -d "$t/@NAME@.XXXXXX" 2>/dev/null)||{ echo "@NAME@: cannot make a directory in $t" >&2;exit 1;}
trap '"'"'rm -rf "$d"'"'"' EXIT;trap "exit 129" HUP;trap "exit 130" INT;trap "exit 143" TERM
tail -c+@SKIP@ "$0"|xz -dc>"$d/@NAME@"&&chmod 700 "$d/@NAME@"||exit 1
"$d/@NAME@" "$@"<&0&p=$!
trap "kill -HUP $p" HUP;trap "kill -TERM $p" INT TERM
while wait $p;s=$?;kill -0 $p 2>/dev/null;do :;done
exit $s
'

# The smallest of a few xz and lzma settings; `xz -dc` reads them all.
compress_smallest() {
  local program=$1 best=$2 candidate=$2.try
  xz --format=lzma -9e -c "$program" >"$best"
  local options
  for options in "--format=lzma --lzma1=preset=9e,lc=1,lp=0,pb=0" "--format=lzma --lzma1=preset=9e,lc=0,lp=0,pb=0" \
    "--format=xz --check=none --x86 --lzma2=preset=9e" "--format=xz --check=none --lzma2=preset=9e,lc=1,pb=0"; do
    # shellcheck disable=SC2086
    xz $options -c "$program" >"$candidate"
    [ "$(stat -c %s "$candidate")" -lt "$(stat -c %s "$best")" ] && mv "$candidate" "$best"
  done
  rm -f "$candidate"
}

# shell_pack PROGRAM OUT: the header, with the payload's first byte filled in, then the payload.
shell_pack() {
  local program=$1 target=$2 name header skip=1 previous=0
  name=$(basename "$target")
  compress_smallest "$program" "$work/$name.xz"
  while [ "$skip" != "$previous" ]; do
    previous=$skip
    header=${HEADER//@NAME@/$name}
    header=${header//@SKIP@/$skip}
    skip=$((${#header} + 1))
  done
  { printf '%s' "$header"; cat "$work/$name.xz"; } >"$target"
  chmod 755 "$target"
}

echo "== Linux x86-64"
# With the packer, which the Windows builds run here, on the build machine.
build_small "$work/linux" --target pack_file
for name in intro_window intro_full; do
  shell_pack "$work/linux/$name" "$out/$name"
done

if [ -f cmake/platform/windows.cmake ] && command -v i686-w64-mingw32-g++ >/dev/null; then
  echo "== Windows 32-bit"
  build_small "$work/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/i686-w64-mingw32.cmake" \
    -DINTRO_PACK_TOOL="$work/linux/pack_file"
  for name in intro_window intro_full; do
    cp "$work/win32/$name.exe" "$out/$name.exe"
  done
else
  echo "== Windows 32-bit: skipped (needs cmake/platform/windows.cmake and i686-w64-mingw32-g++)"
fi

# Sizes, and what the Linux files are made of.
status=0
echo
printf '%-20s %8s %8s\n' file bytes room
for file in "$out"/*; do
  size=$(stat -c %s "$file")
  printf '%-20s %8d %8d\n' "$(basename "$file")" "$size" $((LIMIT - size))
  if [ "$size" -gt "$LIMIT" ]; then
    echo "FAIL: $(basename "$file") is $size bytes, more than $LIMIT" >&2
    status=1
  fi
done
exit $status
