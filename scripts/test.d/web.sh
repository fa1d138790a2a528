#!/usr/bin/env bash
# The intro in a browser: builds the page with emscripten and runs the browser tests
# in headless Chromium, including frames compared with the native capture's.
set -euo pipefail
root=$1
cd "$root"
bash scripts/install.sh emscripten chromium python3-websocket
start=$(date +%s)
bash scripts/web.sh || { echo "web: the page did not build"; exit 1; }
built=$(date +%s)
echo "web: built in $((built - start)) s"
capture=$root/build/release/intro_capture
[ -x "$capture" ] || { echo "web: $capture is missing (the Linux release build comes first)"; exit 1; }
# Debian's python has the DevTools socket module; another python on PATH may not.
/usr/bin/python3 tests/web/test_page.py build/web "$capture" || { echo "web: browser tests failed"; exit 1; }
echo "web: tests ran in $(($(date +%s) - built)) s"
