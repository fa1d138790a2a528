#!/usr/bin/env bash
# The unit tests of one build directory: every GoogleTest program once, with all its
# tests in one process, so a suite's shared fixture (the whole intro captured once,
# say) is made once rather than once per test as ctest would; the other unit tests
# through ctest. unit.sh BUILD_DIR
set -euo pipefail
cd "$1"
listing=$(ctest -N -L unit --show-only=json-v1)
# Each GoogleTest program, once; then the names of the tests that are not theirs.
programs=$(python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
gtest = lambda t: any(a.startswith("--gtest_filter=") for a in t.get("command", []))
for p in sorted({t["command"][0] for t in tests if gtest(t)}): print(p)
print("--")
for t in tests:
    if not gtest(t): print(t["name"])
' <<<"$listing")
failed=0
while read -r program; do
  [ "$program" = -- ] && break
  echo "== $program"
  "$program" --gtest_brief=1 || failed=1
done <<<"$programs"
others=$(sed '1,/^--$/d' <<<"$programs" | paste -sd '|' -)
if [ -n "$others" ]; then ctest --output-on-failure -R "^($others)\$" || failed=1; fi
exit $failed
