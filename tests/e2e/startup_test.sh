#!/usr/bin/env bash
# The ways start-up can fail: each prints its line and ends with status 1.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

start_display
out=$(scratch_dir)

# Runs a program with a private TMPDIR; sets status, stdout, stderr and tmp.
run() {
  local program=$1
  shift
  tmp=$(scratch_dir)
  env TMPDIR="$tmp" SDL_AUDIODRIVER=no_such_driver "$@" timeout 20 "$build/tests/$program" >"$out/stdout" 2>"$out/stderr"
  status=$?
}

expect_output() {
  local expected
  expected=$(printf "$1")
  [ "$(cat "$out/stdout")" = "$expected" ] || fail "$2: stdout was '$(cat "$out/stdout")'"
  [ "$status" = 1 ] || fail "$2: status $status"
}

run intro_window_no_xm
expect_output "Error: Can't get the XM_MODULE resource" "missing XM_MODULE"
[ -z "$(ls -A "$tmp")" ] || fail "missing XM_MODULE: a temporary file exists: $(ls "$tmp")"

run intro_window_no_tga
expect_output "Error: Can't get the TGA_IMAGE resource" "missing TGA_IMAGE"
left=$(ls "$tmp")
[[ "$left" == bas* ]] && [ "$(echo "$left" | wc -l)" = 1 ] || fail "missing TGA_IMAGE: expected the module's bas file, found '$left'"

# A temporary directory that cannot be written.
tmp=/nonexistent/dir
env TMPDIR="$tmp" SDL_AUDIODRIVER=no_such_driver timeout 20 "$build/intro_window" >"$out/stdout" 2>"$out/stderr"
status=$?
expect_output "Error: Can't write (file)" "unwritable TMPDIR"

# No display at all: nothing on standard output, one line on standard error.
tmp=$(scratch_dir)
env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$tmp" timeout 20 "$build/intro_window" >"$out/stdout" 2>"$out/stderr"
status=$?
[ "$status" = 1 ] || fail "no display: status $status"
[ ! -s "$out/stdout" ] || fail "no display: stdout was '$(cat "$out/stdout")'"
[ "$(wc -l <"$out/stderr")" = 1 ] || fail "no display: stderr was '$(cat "$out/stderr")'"
[ -z "$(ls -A "$tmp")" ] || fail "no display: a temporary file exists"

echo "start-up test passed"
