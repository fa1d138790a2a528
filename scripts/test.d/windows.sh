#!/usr/bin/env bash
# CI: cross-builds the Windows programs for both architectures, checks that they import
# only system DLLs, then runs tests/windows/*_test.sh against the 64-bit ones under
# wine (the 32-bit ones are checked statically only). Needs the Linux release build
# (build/release) for the reference renderings.
set -uo pipefail
root=$1
cd "$root" || exit 1
bash scripts/install.sh g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64 wine wine64 \
  pulseaudio pulseaudio-utils xvfb x11-utils xdotool imagemagick powermanga-data njam-data || exit 1
started=$(date +%s)
bash scripts/windows.sh || { echo "FAIL: the Windows cross build"; exit 1; }

failed=()
# Only the system's own DLLs, and never ddraw: the presenters load it at run time.
allowed='^(kernel32|user32|gdi32|winmm|msvcrt|api-ms-win-crt-[a-z0-9-]*)\.dll$'
for exe in build/win32/*.exe build/win64/*.exe; do
  case $exe in build/win32/*) objdump=i686-w64-mingw32-objdump ;; *) objdump=x86_64-w64-mingw32-objdump ;; esac
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { failed+=("$exe imports nothing readable"); continue; }
  for dll in $dlls; do
    grep -Eq "$allowed" <<<"$dll" || failed+=("$exe imports $dll")
  done
  echo "$exe: $(stat -c %s "$exe") bytes, imports $(echo $dlls)"
done
for name in intro_window intro_full xm_render; do
  for arch in win32 win64; do [ -f "build/$arch/$name.exe" ] || failed+=("build/$arch/$name.exe was not built"); done
done
# The subsystem, the timer-period imports and the manifest of each program.
source tests/windows/exe_checks.sh
for exe in build/win32/*.exe build/win64/*.exe; do
  while read -r problem; do failed+=("$problem"); done < <(exe_problems "$exe")
done

# One prefix booted for all the test scripts; each works on a copy of its own.
source tests/windows/boot_prefix.sh
template=$(mktemp -d)
trap 'rm -rf "$template"' EXIT
if boot_seconds=$(boot_wine_prefix "$template/prefix"); then
  export WINE_PREFIX_TEMPLATE=$template/prefix WINE_PREFIX_TEMPLATE_BOOT_SECONDS=$boot_seconds
  echo "wine prefix booted in $boot_seconds s"
fi
for test in tests/windows/*_test.sh; do
  echo "== $test"
  bash "$test" "$root" || failed+=("$test")
done

echo "windows step took $(($(date +%s) - started)) s"
if ((${#failed[@]})); then
  printf 'FAIL: %s\n' "${failed[@]}"
  exit 1
fi
echo "windows: all checks passed"
