#!/usr/bin/env bash
# Regenerates both embedded assets and checks that they equal the committed files
# byte for byte. Usage: regenerate_test.sh MAKE_FONT MAKE_MODULE ASSETS_DIR
set -euo pipefail
make_font=$1 make_module=$2 assets=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$make_font" "$out/font.tga"
"$make_module" "$out/module.xm"
status=0
for file in font.tga module.xm; do
  if cmp "$out/$file" "$assets/$file"; then
    echo "$file: identical"
  else
    echo "$file: differs from the committed file; run the generator and commit its output" >&2
    status=1
  fi
done
exit $status
