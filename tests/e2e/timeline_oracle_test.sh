#!/usr/bin/env bash
# Our sequencer's row timing against libopenmpt's: the same rows in the same order,
# each starting within one tick of the reference. The generated module uses speed,
# BPM, B and D only (its shortest tick is 525 frames); the packaged dali.xm, when
# present, is a real song whose timing both players agree on.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# compare MODULE TOLERANCE_FRAMES
compare() {
    "$build/xm_render" --timeline --seconds 600 "$1" >"$work/ours.csv"
    "$build/openmpt_timeline" --seconds 600 "$1" >"$work/reference.csv"
    paste -d, "$work/ours.csv" "$work/reference.csv" | awk -F, -v tolerance="$2" '
        NR == 1 { next }
        $1 != $5 || $2 != $6 { printf "line %d: row %s,%s, reference %s,%s\n", NR, $1, $2, $5, $6; bad = 1; next }
        { d = $3 - $7; if (d < 0) d = -d; if (d > tolerance) { printf "line %d: frame %s, reference %s\n", NR, $3, $7; bad = 1 } }
        END { exit bad }'
    local ours reference
    ours=$(wc -l <"$work/ours.csv")
    reference=$(wc -l <"$work/reference.csv")
    if [ "$ours" != "$reference" ]; then
        echo "$1: $ours lines, reference $reference"
        return 1
    fi
    echo "$1: timeline matches the reference over $((ours - 1)) rows"
}

"$build/make_timeline_module" "$work/timeline.xm"
compare "$work/timeline.xm" 525
real=/usr/share/games/njam/data/dali.xm
if [ -f "$real" ]; then compare "$real" 882; fi
