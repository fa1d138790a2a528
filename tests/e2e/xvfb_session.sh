# Sourced by end-to-end scripts: a private virtual display, an optional window
# manager, and clean-up of everything started here when the script exits.
# After start_display: $DISPLAY is set. Scripts add the ids of programs they start
# to session_pids so that a failing check leaves nothing running.

session_pids=()

# Stops what was started, newest first, so programs go before their display.
stop_session() {
    local i pid
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        pid=${session_pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    session_pids=()
}
trap stop_session EXIT

# start_display WIDTHxHEIGHT: an Xvfb of that size on the first free number in :90..:99.
start_display() {
    local size=$1 n pid
    for n in 90 91 92 93 94 95 96 97 98 99; do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
        pid=$!
        for _ in $(seq 50); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                session_pids+=("$pid")
                export DISPLAY=":$n"
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    echo "no free virtual display" >&2
    return 1
}

# Without a window manager X does not resize full-screen windows.
start_window_manager() {
    matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
    session_pids+=("$!")
    sleep 0.5
}

# wait_for_exit PID SECONDS: the exit status of PID, or 124 when it outlives SECONDS.
wait_for_exit() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 124
    fi
    wait "$pid"
}
