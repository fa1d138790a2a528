#!/usr/bin/env bash
# Configures and builds one variant with Ninja: build.sh DIR [--target NAME]... [cmake options...]
# Without --target it builds everything. Off a terminal (CI logs) Ninja prints no progress
# lines, only the commands that fail and their output.
set -euo pipefail
dir=$1
shift
targets=()
while [ "${1:-}" = --target ]; do
  targets+=(--target "$2")
  shift 2
done
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "$@" >/dev/null
quiet=()
[ -t 1 ] || quiet=(-- --quiet)
cmake --build "$dir" "${targets[@]}" "${quiet[@]}"
