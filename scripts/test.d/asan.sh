#!/usr/bin/env bash
# The unit tests again with AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build of only the programs they run, optimised as the sanitizers advise (-O1).
set -euo pipefail
root=$1
dir=$root/build/asan
bash "$root/scripts/build.sh" "$dir" --target unit_tests --target capture_tests --target xmp_oracle_tests \
  --target make_font --target make_module -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_SANITIZE=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG"
bash "$root/scripts/test.d/unit.sh" "$dir"
