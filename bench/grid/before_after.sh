#!/bin/sh
# Two builds of one plain benchmark program (before and after a change) run alternately, PAIRS
# times, the first of each pair alternating; every run's output is printed under its label with
# the load average before it.  Used for shown_grid_fill and toolbar_add_items:
#   bench/grid/before_after.sh BEFORE AFTER [PAIRS [ARGS...]]
set -eu
[ $# -ge 2 ] || { echo "usage: $0 BEFORE AFTER [PAIRS [ARGS...]]" >&2; exit 2; }
before=$1 after=$2
shift 2
pairs=${1:-3}
[ $# -gt 0 ] && shift
run() {
  label=$1 program=$2
  shift 2
  echo "== $label (load $(cut -d' ' -f1-3 /proc/loadavg))"
  "$program" "$@"
}
i=0
while [ "$i" -lt "$pairs" ]; do
  if [ $((i % 2)) -eq 0 ]; then
    run before "$before" "$@"; run after "$after" "$@"
  else
    run after "$after" "$@"; run before "$before" "$@"
  fi
  i=$((i + 1))
done
