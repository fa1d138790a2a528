#!/usr/bin/env bash
# The unit tests again with AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build of only the programs they run. Unoptimised, with line tables as its only
# debug information: the checks see the same faults, and the build takes half the
# processor time of an -O1 -g one while the tests take about 10 s more.
set -euo pipefail
root=$1
dir=$root/build/asan
bash "$root/scripts/build.sh" "$dir" --target unit_tests --target capture_tests --target xmp_oracle_tests \
  --target make_font --target make_module -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_SANITIZE=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG"
bash "$root/scripts/test.d/unit.sh" "$dir"
