# Runs the named steps of a test run, each in the background with its output in a
# log of its own, and ends with a table of every step's result and time. Source it.
#
#   step_start NAME [needs STEP...] [behind STEP...] -- COMMAND...
#       starts COMMAND in the background once the steps it needs have passed (it is
#       skipped if one did not) and the steps it is behind have ended, however
#       they ended
#   step_wait [NAME...]  waits for the steps (every one not yet waited for when none
#                        is named) and prints each one's log
#   step_table           the table and the closing line; status 1 when a step did not pass
#
# A step passes when its command exits with 0. A line "RERUN: reason" in a step's
# output is shown in the table, so a rerun that passed is never hidden.

steps_log_dir=${steps_log_dir:-$(mktemp -d)}
steps_names=()
declare -A steps_pid steps_state steps_seconds

steps_now() { date +%s; }

step_start() {
  local name=$1
  shift
  local needs=() behind=() list=needs
  while [ "$1" != -- ]; do
    case $1 in
      needs | behind) list=$1 ;;
      *) if [ $list = needs ]; then needs+=("$1"); else behind+=("$1"); fi ;;
    esac
    shift
  done
  shift
  steps_names+=("$name")
  steps_state[$name]=running
  (
    local dep
    for dep in "${behind[@]}"; do step_wait_quietly "$dep"; done
    for dep in "${needs[@]}"; do
      step_wait_quietly "$dep"
      if [ "$(cat "$steps_log_dir/$dep.status" 2>/dev/null)" != 0 ]; then
        echo "skipped: $dep did not pass" >"$steps_log_dir/$name.log"
        echo skipped >"$steps_log_dir/$name.status"
        exit 0
      fi
    done
    date +%s >"$steps_log_dir/$name.began"
    "$@" >"$steps_log_dir/$name.log" 2>&1 </dev/null
    local status=$?
    # The processor time of the step's processes (user and system), in whole seconds.
    # (times must run in this shell, not in a pipeline's, to see its children)
    times >"$steps_log_dir/$name.times"
    sed -n 2p "$steps_log_dir/$name.times" | sed -E 's/([0-9]+)m([0-9.]+)s ([0-9]+)m([0-9.]+)s/\1 \2 \3 \4/' |
      awk '{printf "%d\n", $1 * 60 + $2 + $3 * 60 + $4}' >"$steps_log_dir/$name.cpu"
    echo $status >"$steps_log_dir/$name.status"
  ) &
  steps_pid[$name]=$!
}

# Waits for a step's status file; for use inside another step's subshell.
step_wait_quietly() {
  while [ ! -e "$steps_log_dir/$1.status" ]; do sleep 1; done
}

# step_wait [NAME...]: waits for each step, then prints its log (in full when it failed,
# its last lines when it passed). Without names: every step not yet waited for.
step_wait() {
  local name status began names=("$@")
  if [ $# = 0 ]; then
    for name in "${steps_names[@]}"; do
      if [ "${steps_state[$name]}" = running ]; then names+=("$name"); fi
    done
  fi
  for name in "${names[@]}"; do
    wait "${steps_pid[$name]}" 2>/dev/null
    status=$(cat "$steps_log_dir/$name.status" 2>/dev/null || echo 1)
    began=$(cat "$steps_log_dir/$name.began" 2>/dev/null || steps_now)
    steps_seconds[$name]=$(($(stat -c %Y "$steps_log_dir/$name.status" 2>/dev/null || steps_now) - began))
    case $status in
      0) steps_state[$name]=passed ;;
      skipped) steps_state[$name]=skipped ;;
      *) steps_state[$name]="failed ($status)" ;;
    esac
    echo "== $name: ${steps_state[$name]}, ${steps_seconds[$name]} s"
    if [ "$status" = 0 ]; then
      tail -n 3 "$steps_log_dir/$name.log" | sed 's/^/   /'
    else
      sed 's/^/   /' "$steps_log_dir/$name.log"
    fi
  done
}

step_table() {
  local name passed=0 failed=0 note
  printf '\n%-16s %-12s %7s %7s  %s\n' step result seconds "cpu s" notes
  for name in "${steps_names[@]}"; do
    note=$(grep -h '^RERUN:' "$steps_log_dir/$name.log" 2>/dev/null | sed 's/^RERUN: *//' | paste -sd ';' -)
    [ -n "$note" ] && note="rerun: $note"
    [ "${steps_state[$name]}" = skipped ] && note=$(head -n 1 "$steps_log_dir/$name.log")
    printf '%-16s %-12s %7s %7s  %s\n' "$name" "${steps_state[$name]}" "${steps_seconds[$name]:-}" \
      "$(cat "$steps_log_dir/$name.cpu" 2>/dev/null)" "$note"
    if [ "${steps_state[$name]}" = passed ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  done
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}
