#!/usr/bin/env bash
# The README's pictures are current: scripts/pictures.sh, run with this build's
# intro_capture, makes the same pictures (pixel for pixel) as the ones in docs/, no
# other picture lies there, and the README shows each of them.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
root=$(cd "$here/../.." && pwd)
work=$(scratch_dir)

bash "$root/scripts/pictures.sh" --capture "$build/intro_capture" --out "$work" >/dev/null ||
  fail "scripts/pictures.sh failed"
# The file names on one line each way.
made=$(cd "$work" && ls -- *.png 2>/dev/null | tr '\n' ' ')
kept=$(cd "$root/docs" && ls -- *.png 2>/dev/null | tr '\n' ' ')
[ -n "$made" ] || fail "scripts/pictures.sh made no picture"
[ "$made" = "$kept" ] || fail "docs/ holds [$kept] but the script makes [$made]"

for name in $made; do
  differing=$(/usr/bin/compare -metric AE "$work/$name" "$root/docs/$name" null: 2>&1)
  [ "$differing" = 0 ] ||
    fail "docs/$name is out of date ($differing pixels differ): run bash scripts/pictures.sh and commit docs/"
  grep -q "(docs/$name)" "$root/README.md" || fail "the README does not show docs/$name"
done
echo "pictures current: $made"
