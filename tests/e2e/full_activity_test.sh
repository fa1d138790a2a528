#!/usr/bin/env bash
# The full-screen presenter draws nothing before its window first has focus, nor
# after it lost focus. Usage: full_activity_test.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/lib.sh"

start_display
timeout 30 "$build/full_activity_probe"
echo "full_activity: ok"
