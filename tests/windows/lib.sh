# Helpers for running the Windows programs under wine: a private virtual display, a
# fresh wine prefix, an optional PulseAudio null sink, and the checks of
# tests/e2e/lib.sh. Source it; everything started is stopped on exit, the prefix
# removed. Safe under `set -euo pipefail`.
# shellcheck source=../e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
# shellcheck source=boot_prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/boot_prefix.sh"

wine_prefix_dir=
pulse_dir=

wine_cleanup() {
  # The prefix's own server (and any program still running in it) goes first.
  if [ -n "$wine_prefix_dir" ] && [ -d "$wine_prefix_dir" ]; then
    WINEPREFIX=$wine_prefix_dir timeout 20 wineserver -k >/dev/null 2>&1 || true
  fi
  if [ -n "$pulse_dir" ] && [ -f "$pulse_dir/pulse/pid" ]; then
    kill "$(cat "$pulse_dir/pulse/pid")" 2>/dev/null || true
  fi
  cleanup
}
trap wine_cleanup EXIT

# The 64-bit programs run under `wine`, which picks the 64-bit loader for them.
WINE=${WINE:-wine}

# Keeps PulseAudio clients from starting a daemon of their own, and points them at
# a directory where no server lives until start_null_sink puts one there.
no_sound_server() {
  pulse_dir=$(scratch_dir)
  chmod 700 "$pulse_dir"
  printf 'autospawn = no\n' >"$pulse_dir/client.conf"
  export XDG_RUNTIME_DIR=$pulse_dir PULSE_CLIENTCONFIG=$pulse_dir/client.conf
  export PULSE_RUNTIME_PATH=$pulse_dir/pulse
  unset PULSE_SERVER
}

# start_null_sink: a private PulseAudio server whose only output is a null sink.
start_null_sink() {
  no_sound_server
  HOME=$pulse_dir pulseaudio -n --daemonize=yes --exit-idle-time=-1 \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=test" >/dev/null 2>&1 || fail "pulseaudio did not start"
  for _ in $(seq 50); do
    [ -S "$pulse_dir/pulse/native" ] && return 0
    sleep 0.1
  done
  fail "pulseaudio made no socket"
}

# start_wine_prefix: a fresh 64-bit prefix of this script's own in a scratch
# directory: a copy of WINE_PREFIX_TEMPLATE where a caller has booted one (with
# WINE_PREFIX_TEMPLATE_BOOT_SECONDS, its boot time), else booted here. Sets
# wine_boot_seconds to the boot's time.
wine_boot_seconds=0
start_wine_prefix() {
  wine_prefix_dir=$(scratch_dir)/prefix
  export WINEPREFIX=$wine_prefix_dir WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ -n "${WINE_PREFIX_TEMPLATE:-}" ] && [ -d "$WINE_PREFIX_TEMPLATE" ]; then
    cp -a "$WINE_PREFIX_TEMPLATE" "$wine_prefix_dir" || fail "cannot copy the booted wine prefix"
    wine_boot_seconds=${WINE_PREFIX_TEMPLATE_BOOT_SECONDS:-0}
  else
    wine_boot_seconds=$(boot_wine_prefix "$wine_prefix_dir") || fail "wineboot did not finish"
  fi
}

# Waits for a window with the given title and prints its id, as tests/e2e/lib.sh's
# wait_window does, but for 20 seconds plus the prefix's boot time: starting a program
# under wine takes longer the busier the machine is.
wait_window() {
  local id end=$((SECONDS + 20 + wine_boot_seconds))
  while :; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# build_window_probe: tests/windows/window_probe.c built once per test script; prints
# the program's path.
build_window_probe() {
  local exe=$scratch_root/window_probe.exe
  if [ ! -x "$exe" ]; then
    x86_64-w64-mingw32-gcc -O2 -Wall -Wextra "$(dirname "${BASH_SOURCE[0]}")/window_probe.c" -o "$exe" >&2 ||
      fail "could not build window_probe"
  fi
  echo "$exe"
}

# The directory wine's programs use for temporary files, as a Linux path.
wine_temp_dir() {
  local dir
  dir=$("$WINE" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
  winepath -u "$dir" 2>/dev/null | tr -d '\r'
}

# Lists the "bas" temporary files left in wine's temporary directory.
leftover_temp_files() {
  find "$1" -maxdepth 1 -iname 'bas*.tmp' 2>/dev/null
}

# The timer-period calls as wine's relay log records them. relay_timer_calls makes
# the prefix log the program's calls of timeBeginPeriod and timeEndPeriod and, as
# the mark of the last step before the first frame, of DeleteFileA (the temporary
# files go just before the frame loop starts); run the program with
# WINEDEBUG=-all,+relay and its standard error in a file.
relay_timer_calls() {
  "$WINE" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'timeBeginPeriod;timeEndPeriod;DeleteFileA' /f \
    >/dev/null 2>&1 || fail "cannot set wine's relay list"
}

# timer_calls FILE: those calls in the order made, one line each: "begin 1", "delete",
# "end 1" (the number is the period asked for, in ms).
timer_calls() {
  tr -d '\r' <"$1" | sed -nE 's/^[0-9a-f]+:Call [A-Za-z0-9_]+\.(timeBeginPeriod|timeEndPeriod|DeleteFileA)\(([0-9a-f]*).*/\1 \2/p' |
    while read -r name argument; do
      case $name in
        timeBeginPeriod) echo "begin $((16#$argument))" ;;
        timeEndPeriod) echo "end $((16#$argument))" ;;
        *) echo delete ;;
      esac
    done
}

# expect_timer_period WHAT FILE: the program took the 1 ms period once, before it
# deleted its temporary files (so before its first frame), and gave it back once, as
# its last such call.
expect_timer_period() {
  local calls
  calls=$(timer_calls "$2" | tr '\n' ' ')
  [ "$calls" = "begin 1 delete delete end 1 " ] ||
    fail "$1: the timer-period calls were '$calls', not 'begin 1 delete delete end 1'"
}
