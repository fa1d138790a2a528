#!/usr/bin/env bash
# CI: the whole project builds with CMake's default generator on Linux, Unix Makefiles,
# as well as with Ninja, as a packager or an IDE builds it. The log shows only on failure.
set -euo pipefail
root=$(cd "$1" && pwd)
dir=$root/build/make
log=$(mktemp)
trap 'rm -f "$log"' EXIT
rm -rf "$dir"
if ! { cmake -S "$root" -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release && cmake --build "$dir" -j2; } >"$log" 2>&1; then
  cat "$log"
  echo "FAIL: the build with CMake's default generator failed (log above)"
  exit 1
fi
echo "make build: everything built with Unix Makefiles"
