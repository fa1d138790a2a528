#!/usr/bin/env bash
# The audio engine's threaded tests under ThreadSanitizer: the mixing thread, the
# device callback and the main thread's queries and stop handshake. Then the same
# tests over and over on one core beside a busy loop, where the mixing thread (at
# real-time priority when the system grants it) preempts the main thread anywhere,
# and the racing scheduler's worst interleavings.
# Only the engine's own test program is built, at -O1 with line tables for the
# reports. tsan.sh ROOT [build]: with "build", it stops once the program is built.
set -euo pipefail
root=$1
dir=$root/build/tsan
bash "$root/scripts/build.sh" "$dir" --target engine_tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_TSAN=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
[ "${2:-}" = build ] && exit 0
pinned=${TSAN_PINNED_REPEATS:-20} racing=${TSAN_RACE_REPEATS:-5}
export SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
tests=$dir/tests/engine_tests
"$tests" --gtest_filter='Engine*:BlockScheduler*:PlayingEngine*' --gtest_repeat=3 --gtest_brief=1

core=$(($(nproc) - 1))
taskset -c "$core" sh -c 'while :; do :; done' &
busy=$!
trap 'kill $busy 2>/dev/null' EXIT
taskset -c "$core" "$tests" --gtest_filter='PlayingEngine*' --gtest_repeat="$pinned" --gtest_brief=1
"$tests" --gtest_filter='RacingScheduler*' --gtest_repeat="$racing" --gtest_brief=1
echo "tsan: engine tests 3 times, PlayingEngine $pinned times pinned beside a busy loop, racing scheduler $racing times"
