#!/usr/bin/env bash
# Sets up, builds and runs every test: an optimised build with all tests, then the
# unit tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh test
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
(cd build/release && ctest --output-on-failure -j2 -LE e2e && ctest --output-on-failure -L e2e)
bash scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINTRO_SANITIZE=ON
(cd build/asan && ctest --output-on-failure -j2 -L unit)
for extra in scripts/test.d/*.sh; do
  [ -e "$extra" ] || continue
  echo "== $extra"
  bash "$extra" "$root"
done
echo "all tests passed"
