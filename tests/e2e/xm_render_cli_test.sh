#!/usr/bin/env bash
# xm_render's command line: usage errors exit 2, unreadable or invalid modules exit 1
# with one line on standard error, no input makes it crash, and --bench reports its
# best and median pass as multiples of real time.
set -uo pipefail
build=$1
render=$build/xm_render
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect STATUS ARGS...: the exit status, and for errors exactly one line on stderr
expect() {
    local want=$1
    shift
    "$render" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$got" != "$want" ] || { [ "$want" != 0 ] && [ "$lines" != 1 ]; }; then
        echo "xm_render $*: status $got (want $want), $lines error lines"
        failed=1
    fi
}

"$build/make_timeline_module" "$work/good.xm"
printf 'not a module at all' >"$work/text.xm"
head -c 100 "$work/good.xm" >"$work/short.xm"

expect 2
expect 2 "$work/good.xm"
expect 2 --timeline
expect 2 --timeline --seconds
expect 2 --timeline --seconds -3 "$work/good.xm"
expect 2 --timeline --seconds abc "$work/good.xm"
expect 2 --timeline --bogus "$work/good.xm"
expect 2 --timeline "$work/good.xm" "$work/good.xm"
expect 1 --timeline "$work/missing.xm"
expect 1 --timeline "$work/text.xm"
expect 1 --timeline "$work/short.xm"
expect 2 --bench --seconds 2 "$work/good.xm"
expect 2 --bench -o "$work/x.wav" "$work/good.xm"
expect 1 --bench "$work/text.xm"

# The steady figure after a warm-up pass: the best pass, and the median no faster.
expect 0 --bench "$work/good.xm"
speed() { sed -n "s/^$1: [0-9.]* s, [0-9]* frames\/s, \([0-9]*\) x real time\$/\1/p" "$work/out"; }
best=$(speed best)
median=$(speed median)
if ! grep -q "^frames [1-9][0-9]* per pass; a warm-up pass of [0-9.]* s, then [0-9]* passes$" "$work/out" ||
    [ -z "$best" ] || [ -z "$median" ] || [ "$best" -le 0 ] || [ "$best" -lt "$median" ]; then
    echo "xm_render --bench printed:"
    cat "$work/out"
    failed=1
fi

expect 0 --timeline --seconds 2 "$work/good.xm"
if [ "$(head -n 1 "$work/out")" != "order,row,frame,time_ms" ] || [ "$(tail -n 1 "$work/out" | cut -d, -f3)" -ge 88200 ]; then
    echo "a two-second timeline starts with its header and ends before frame 88200"
    failed=1
fi

# Every prefix of a module, and the module with bytes flipped, loads or is refused cleanly.
size=$(stat -c %s "$work/good.xm")
for ((n = 0; n < size; n += 7)); do
    head -c "$n" "$work/good.xm" >"$work/cut.xm"
    "$render" --timeline --seconds 5 "$work/cut.xm" >/dev/null 2>&1
    status=$?
    if [ "$status" -gt 1 ]; then echo "prefix of $n bytes: status $status"; failed=1; fi
done
for offset in 64 66 68 70 76 78 80 81 336 340 345 350 360; do
    cp "$work/good.xm" "$work/flip.xm"
    printf '\xff' | dd of="$work/flip.xm" bs=1 seek="$offset" conv=notrunc status=none
    "$render" --timeline --seconds 5 "$work/flip.xm" >/dev/null 2>&1
    status=$?
    if [ "$status" -gt 1 ]; then echo "byte $offset set to 0xff: status $status"; failed=1; fi
done
exit $failed
