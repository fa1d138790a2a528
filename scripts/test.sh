#!/usr/bin/env bash
# Sets up, builds and runs every test, and ends with a table of the steps: result and
# time of each, then "N passed, N failed". Every step runs even when another fails
# (a step whose build failed is skipped and counted as failed); the status is 1 when
# any step did not pass.
#
# Most of a run is real time, not work: the song is played through on Linux, under
# wine and in the browser. So the work (builds, unit tests, the fuzzer, the video)
# runs one step after another at a lower priority, and each check that waits on real
# time starts as soon as what it needs is built and runs beside the rest. Builds that
# compile the same files with the same flags share them through a compiler cache in
# build/ccache. Each step's output is in build/test-logs/STEP.log.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mkdir -p build
steps_log_dir=$root/build/test-logs
rm -rf "$steps_log_dir"
mkdir -p "$steps_log_dir"
source scripts/lib/steps.sh
started=$(date +%s)

step_start setup -- bash scripts/setup.sh test
step_wait setup

work=(nice -n 10)
# Only the release build and the Makefiles build compile the same files the same way.
cached=(env CCACHE_DIR="$root/build/ccache" CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The work, in this order: first the builds whose checks wait longest on real time.
step_start release_build needs setup -- "${cached[@]}" "${work[@]}" bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
step_start windows_build needs setup behind release_build -- "${work[@]}" bash scripts/windows.sh
step_start web_build needs setup behind windows_build -- "${work[@]}" bash scripts/web.sh
step_start dist_build needs setup behind web_build -- "${work[@]}" bash scripts/dist.sh
step_start tsan_build needs setup behind dist_build -- "${work[@]}" bash scripts/test.d/tsan.sh "$root" build
step_start unit needs release_build behind tsan_build -- "${work[@]}" bash scripts/test.d/unit.sh build/release
step_start asan needs setup behind unit -- "${work[@]}" bash scripts/test.d/asan.sh "$root"
step_start make_build needs setup behind asan -- "${cached[@]}" "${work[@]}" bash scripts/test.d/make_build.sh "$root"
step_start headless_run needs setup behind make_build -- "${work[@]}" bash scripts/test.d/headless_run.sh "$root"

# The checks that wait on real time, each as soon as its builds are done.
step_start e2e needs release_build -- bash -c 'cd build/release && ctest --output-on-failure -L e2e'
step_start windows needs windows_build release_build -- bash scripts/test.d/windows.sh "$root"
step_start web needs web_build release_build -- bash scripts/test.d/web.sh "$root"
step_start dist needs dist_build release_build -- bash scripts/test.d/dist.sh "$root"
step_start tsan needs tsan_build -- bash scripts/test.d/tsan.sh "$root"
# The fuzzer keeps one core busy for a minute: beside the builds, not in their line.
step_start fuzz needs setup behind tsan_build -- "${work[@]}" bash scripts/test.d/fuzz.sh "$root"

step_wait
echo "test run: $(($(date +%s) - started)) s on $(nproc) cores"
step_table
