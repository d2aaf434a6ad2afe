#!/usr/bin/env bash
# One rtm build on the columns-and-children report (columns_children_work.sh) at several sizes, the
# bonus rows in their employees' order and in no order: whether time and memory grow linearly with
# the records, and what reading a detail file in no order of its key costs.  Each run is a whole
# process (`rtm print --device PDF`); the sizes and orders take turns within each round.  Prints
# each run's processor time (user + system, from /usr/bin/time) and peak resident memory, then per
# size and order the medians and the time's ratio to the smallest size's (linear: the ratio of the
# sizes).
#
# Usage: bench/report/columns_children_scaling.sh RTM [ROUNDS [SIZES [WORK [KEYS]]]]
#   SIZES: employees, blank-separated (default "25000 50000 100000").
#   KEYS: "text" (default) or "number": the employees' codes numbers, linked to the bonus rows' text
#   key (columns_children_work.sh).
set -euo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: columns_children_scaling.sh RTM [ROUNDS [SIZES [WORK [KEYS]]]]" >&2
  exit 2
fi
rtm=$(realpath "$1")
rounds=${2:-3} sizes=${3:-25000 50000 100000} work=${4:-/tmp/columns-children-scaling} keys=${5:-text}
here=$(dirname "$(realpath "$0")")
source "$here/rtm_rounds.sh"
source "$here/columns_children_work.sh"

rm -rf "$work" && mkdir -p "$work"
times=$work/times.txt
for size in $sizes; do
  for order in ordered shuffled; do
    mkdir -p "$work/$size-$order" && (cd "$work/$size-$order" && make_columns_children "$size" "$order" "$keys")
  done
done
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"

: > "$times"
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round"
  for size in $sizes; do
    for order in ordered shuffled; do
      (cd "$work/$size-$order" &&
        run "$order" "$rtm" "$size" print columns.rtm --data emps.dfm --data bonus.dfm --device PDF --out columns.pdf)
    done
  done
done
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"

echo "medians: processor time, peak memory, time / the smallest size's"
first=${sizes%% *}
for order in ordered shuffled; do
  base=$(median "$order" "$first")
  for size in $sizes; do
    seconds=$(median "$order" "$size")
    printf '%-9s %7s %8.2f s %7.1f MB %6.2f\n' "$order" "$size" "$seconds" \
      "$(echo "scale=1; $(median "$order" "$size" 4) / 1024" | bc)" "$(echo "scale=3; $seconds / $base" | bc)"
  done
done
