# Helpers for the end-to-end scripts: a private virtual display, an optional window
# manager, waiting, checks. Source it; everything started is stopped on exit. Safe
# under `set -euo pipefail`.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cleanup_pids=()
cleanup_dirs=()

# Stops what was started, newest first, so programs go before their display.
stop_started() {
  local i pid
  for ((i = ${#cleanup_pids[@]} - 1; i >= 0; i--)); do
    pid=${cleanup_pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  cleanup_pids=()
}

cleanup() {
  stop_started
  for dir in "${cleanup_dirs[@]}"; do rm -rf "$dir"; done
}
trap cleanup EXIT

# scratch_dir: a new empty directory, removed on exit. Callers take it as
# dir=$(scratch_dir), in a subshell that cannot add to cleanup_dirs, so every one is
# made inside one directory that this shell made and removes.
scratch_root=$(mktemp -d)
cleanup_dirs+=("$scratch_root")
scratch_dir() {
  mktemp -d -p "$scratch_root"
}

# start_display [WIDTHxHEIGHT] [DEPTH]: an Xvfb of that size (default 1024x768) and
# colour depth (default 24) on a display number the server finds free itself, so
# scripts running side by side never take the same one; sets DISPLAY.
start_display() {
  local size=${1:-1024x768} depth=${2:-24} number_file n pid
  number_file=$(mktemp -p "$scratch_root")
  Xvfb -displayfd 3 -screen 0 "${size}x$depth" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  pid=$!
  cleanup_pids+=("$pid")
  for _ in $(seq 200); do
    n=$(sed -n '1{/^[0-9][0-9]*$/p;q}' "$number_file")
    if [ -n "$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
      export DISPLAY=":$n"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no virtual display"
}

# Without a window manager X does not resize full-screen windows.
start_window_manager() {
  matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
  cleanup_pids+=("$!")
  sleep 0.5
}

# Waits for a window with the given title; prints its id. When none comes within
# 200 looks, says on standard error how long it waited and which windows there are.
wait_window() {
  local id began=$SECONDS
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window titled '$1' on $DISPLAY after $((SECONDS - began)) s; visible windows:" \
    "$(xdotool search --onlyvisible --name . getwindowname %@ 2>&1 | paste -sd '|' -)" >&2
  return 1
}

# Waits up to $2 seconds (default 10) for background process $1 to end and sets
# status to its exit status, or to "timeout" (the process is then killed).
wait_exit() {
  local pid=$1 limit=${2:-10}
  for _ in $(seq $((limit * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  status=timeout
}

# Screenshot of a window taken from outside the program.
screenshot() {
  import -window "$1" "$2" 2>/dev/null || xwd -silent -id "$1" | /usr/bin/convert xwd:- "$2"
}

image_size() { /usr/bin/convert "$1" -format '%wx%h' info:; }
image_colours() { /usr/bin/convert "$1" -format '%k' info:; }
# Mean brightness 0..255 of a region WxH+X+Y.
region_mean() { /usr/bin/convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:int(255*mean)]' info:; }

# heard_whole_song WHAT HEARD SONG END_FRAME: what SDL's disk device took (HEARD) is
# whole buffers of silence (1,024 frames each) while the device is paused, then SONG
# (xm_render's rendering) byte for byte, played up to about END_FRAME, where the end
# rule fires. Sets lead (the bytes of silence) and played (frames from the song's
# start); WHAT names the sound in the failures.
heard_whole_song() {
  local what=$1 heard=$2 song=$3 end_frame=$4 heard_bytes song_bytes k
  heard_bytes=$(stat -c %s "$heard")
  song_bytes=$(stat -c %s "$song")
  lead=-1
  for ((k = 0; k * 4096 < heard_bytes; k++)); do
    if cmp -s -n "$song_bytes" -i "0:$((k * 4096))" "$song" "$heard"; then lead=$((k * 4096)); break; fi
  done
  [ "$lead" -ge 0 ] || fail "$what differs from xm_render's: $(cmp "$song" "$heard")"
  [ "$(head -c "$lead" "$heard" | tr -d '\0' | wc -c)" = 0 ] || fail "sound before the song starts"
  played=$(((heard_bytes - lead) / 4))
  [ "$played" -ge $((end_frame - 2048)) ] && [ "$played" -le $((end_frame + 22050)) ] ||
    fail "the device played $played frames of the song; the end rule falls at frame $end_frame"
}
