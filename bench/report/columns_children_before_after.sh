#!/usr/bin/env bash
# Two rtm builds, RTM_A and RTM_B (say main's and a branch's), on the same work, each a whole
# process, the two alternating round by round: a list of RECORDS employees in three columns filled
# top to bottom, in departments of 500 (a group with a footer total), each employee with a child
# report listing its 0 to 3 bonus rows (a detail pipeline linked by the employee's code) and their
# count and sum; column footers total the salaries, page footers the salaries and the bonus rows
# printed on the page, the summary every bonus row.  Printed to PDF and dumped with rtm pages.
# Prints each run's processor time (user + system, from /usr/bin/time) and peak resident memory,
# then per build and work the median time.
#
# Usage: bench/report/columns_children_before_after.sh RTM_A RTM_B [RECORDS [ROUNDS [WORK [ORDER [KEYS]]]]]
#   ORDER, KEYS: the bonus rows' order and the codes' kind, as columns_children_work.sh takes them.
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: columns_children_before_after.sh RTM_A RTM_B [RECORDS [ROUNDS [WORK [ORDER [KEYS]]]]]" >&2
  exit 2
fi
rtm_a=$(realpath "$1") rtm_b=$(realpath "$2")
records=${3:-100000} rounds=${4:-3} work=${5:-/tmp/columns-children} order=${6:-ordered} keys=${7:-text}
source "$(dirname "$(realpath "$0")")/rtm_rounds.sh"

rm -rf "$work" && mkdir -p "$work" && cd "$work"
source "$(dirname "$(realpath "$0")")/columns_children_work.sh"
make_columns_children "$records" "$order" "$keys"
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $records records, $(wc -l < bonus.csv) bonus rows"

works() {   # SIDE RTM
  run "$1" "$2" pdf print columns.rtm --data emps.dfm --data bonus.dfm --device PDF --out "columns-$1.pdf"
  run "$1" "$2" pages pages columns.rtm --data emps.dfm --data bonus.dfm
}
alternate "$rounds" "$rtm_a" "$rtm_b"

echo "medians (processor s)"
for what in pdf pages; do
  for side in A B; do
    printf '%s %-6s %7.2f s\n' "$side" "$what" "$(median "$side" "$what")"
  done
done
