#!/usr/bin/env bash
# The audio engine's threaded tests under ThreadSanitizer: the mixing thread, the
# device callback and the main thread's queries and stop handshake.
set -euo pipefail
root=$1
dir=$root/build/tsan
bash "$root/scripts/build.sh" "$dir" --target unit_tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_TSAN=ON
SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  "$dir/tests/unit_tests" --gtest_filter='Engine*:BlockScheduler*:PlayingEngine*' --gtest_repeat=3
