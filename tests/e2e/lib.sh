# Helpers for the end-to-end scripts: a private virtual display, waiting, checks.
# Source it; then call start_display. Everything started is stopped on exit.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cleanup_pids=()
cleanup_dirs=()
cleanup() {
  for pid in "${cleanup_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for dir in "${cleanup_dirs[@]}"; do rm -rf "$dir"; done
}
trap cleanup EXIT

scratch_dir() {
  local dir
  dir=$(mktemp -d)
  cleanup_dirs+=("$dir")
  echo "$dir"
}

# Starts Xvfb on the first free display number from $1 (default 40) at 1024x768x24.
start_display() {
  local n=${1:-40}
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  cleanup_pids+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "Xvfb did not start on $DISPLAY"
}

# Waits for a window with the given title; prints its id.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds (default 10) for background process $1 to end and sets
# status to its exit status, or to "timeout" (the process is then killed).
wait_exit() {
  local pid=$1 limit=${2:-10}
  for _ in $(seq $((limit * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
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
