# Booting a wine prefix, for tests/windows/lib.sh and for scripts that boot one to
# share among the tests. Source it.

# boot_wine_prefix DIR: a fresh 64-bit prefix booted in DIR. Prints the seconds the
# boot took: a measure of how slowly wine starts programs under the present load.
boot_wine_prefix() {
  local started=$SECONDS
  WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 wineboot -i \
    >/dev/null 2>&1 || return 1
  WINEPREFIX=$1 timeout 60 wineserver -w || true
  echo $((SECONDS - started))
}
