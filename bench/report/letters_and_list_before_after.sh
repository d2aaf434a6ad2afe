#!/usr/bin/env bash
# Two rtm builds, RTM_A and RTM_B (say main's and a branch's), on the same work, each print a whole
# process, the two alternating round by round:
# - the employee list of the examples (docs/examples/templates/employees.rtm) printed to PDF over
#   EMPLOYEES employees (the data of employee_list_scaling: "Name N Srisuk", the region changing
#   every 1,000 rows), and dumped with rtm pages;
# - the salary letter of the examples (docs/examples/templates/letter.rtm: a merged rich text, a
#   memo and the photo on every record) printed to PDF over 250 and 1,000 letters, so that the cost
#   a letter shows whether it stays flat.
# Prints each run's processor time (user + system, from /usr/bin/time) and peak resident memory, and
# per build and work the median time and, for the letters, the milliseconds a letter.
#
# Usage: bench/report/letters_and_list_before_after.sh RTM_A RTM_B [EMPLOYEES [ROUNDS [WORK]]]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: letters_and_list_before_after.sh RTM_A RTM_B [EMPLOYEES [ROUNDS [WORK]]]" >&2
  exit 2
fi
rtm_a=$(realpath "$1") rtm_b=$(realpath "$2")
employees=${3:-20000} rounds=${4:-3} work=${5:-/tmp/letters-and-list}
examples=$(dirname "$(realpath "$0")")/../../docs/examples
source "$(dirname "$(realpath "$0")")/rtm_rounds.sh"

rm -rf "$work" && mkdir -p "$work" && cp -r "$examples"/. "$work"
cd "$work"
awk -v n="$employees" 'BEGIN { split("North Central South East", r, " ");
  for (i = 0; i < n; ++i) printf "Name %d Srisuk,%s,%d.25,data/photo.png,E%d\r\n", i, r[int(i / 1000) % 4 + 1], 9000 + i % 5000, i }' \
  > data/employees.csv
for letters in 250 1000; do
  head -n "$letters" data/employees.csv > "data/letters$letters.csv"
  sed "s#data/employees.csv#data/letters$letters.csv#" data/employees.dfm > "data/letters$letters.dfm"
done
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $employees employees"

works() {   # SIDE RTM
  run "$1" "$2" list-pdf print templates/employees.rtm --data data/employees.dfm --device PDF --out "list-$1.pdf"
  run "$1" "$2" list-pages pages templates/employees.rtm --data data/employees.dfm
  run "$1" "$2" letters250 print templates/letter.rtm --data data/letters250.dfm --device PDF --out "l250-$1.pdf"
  run "$1" "$2" letters1000 print templates/letter.rtm --data data/letters1000.dfm --device PDF --out "l1000-$1.pdf"
}
alternate "$rounds" "$rtm_a" "$rtm_b"

echo "medians (processor s; letters: ms a letter)"
for what in list-pdf list-pages letters250 letters1000; do
  for side in A B; do
    median=$(median "$side" "$what")
    case $what in
      letters250) printf '%s %-12s %7.2f s  %6.2f ms a letter\n' "$side" "$what" "$median" "$(echo "$median * 4" | bc -l)" ;;
      letters1000) printf '%s %-12s %7.2f s  %6.2f ms a letter\n' "$side" "$what" "$median" "$median" ;;
      *) printf '%s %-12s %7.2f s\n' "$side" "$what" "$median" ;;
    esac
  done
done
