#!/usr/bin/env bash
# Cross-builds the Windows programs: windows.sh [win32|win64]...
# (both when none is named) into build/win32 (i686, SSE2) and build/win64 (x86_64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
((${#targets[@]})) || targets=(win32 win64)
for target in "${targets[@]}"; do
  case $target in
    win32) toolchain=i686-w64-mingw32 ;;
    win64) toolchain=x86_64-w64-mingw32 ;;
    *) echo "unknown target: $target (win32 or win64)" >&2; exit 2 ;;
  esac
  echo "== $target ($toolchain)"
  bash "$root/scripts/build.sh" "$root/build/$target" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake"
done
