#!/usr/bin/env bash
# Fuzzes the module loader for a while (FUZZ_SECONDS, default 60) in a separate clang build
# with AddressSanitizer and UndefinedBehaviorSanitizer; fails on any finding.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
dir=$root/build/fuzz
bash "$root/scripts/build.sh" "$dir" --target loader_fuzz --target write_seeds -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DINTRO_FUZZ=ON
corpus=$dir/corpus
seeds=$dir/seeds
rm -rf "$seeds"
mkdir -p "$corpus" "$seeds"
"$dir/write_seeds" "$seeds"
# New findings land in the corpus directory; a crash leaves crash-* in $dir and fails.
cd "$dir"
./loader_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$seeds"
