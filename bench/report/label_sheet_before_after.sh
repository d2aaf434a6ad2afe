#!/usr/bin/env bash
# The label sheet of the examples (docs/examples/templates/labels.rtm: five bar codes a label, drawn
# at 600 pixels per inch) printed to PDF over EMPLOYEES employees by two rtm builds, RTM_A and RTM_B
# (say main's and a branch's), each a whole process, the two alternating round by round.  Prints
# each run's processor time (user + system, from /usr/bin/time) and peak resident memory, then
# checks that both builds wrote the same PDF but for its creation date, and the same `rtm pages`.
# The data is employee_list_scaling's: "Name N Srisuk", the region changing every 1,000 rows.
#
# Usage: bench/report/label_sheet_before_after.sh RTM_A RTM_B [EMPLOYEES [ROUNDS [WORK]]]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: label_sheet_before_after.sh RTM_A RTM_B [EMPLOYEES [ROUNDS [WORK]]]" >&2
  exit 2
fi
rtm_a=$(realpath "$1") rtm_b=$(realpath "$2")
employees=${3:-1000} rounds=${4:-3} work=${5:-/tmp/label-sheet}
examples=$(dirname "$(realpath "$0")")/../../docs/examples

rm -rf "$work" && mkdir -p "$work" && cp -r "$examples"/. "$work"
awk -v n="$employees" 'BEGIN { split("North Central South East", r, " ");
  for (i = 0; i < n; ++i) printf "Name %d Srisuk,%s,%d.25,,E%d\r\n", i, r[int(i / 1000) % 4 + 1], 9000 + i % 5000, i }' \
  > "$work/data/employees.csv"
cd "$work"
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $employees employees"

print_with() {   # RTM SIDE ROUND
  /usr/bin/time -f "%U %S %M" -o time.txt "$1" print templates/labels.rtm --data data/employees.dfm --device PDF \
    --out "labels-$2.pdf" 2>/dev/null
  read -r user sys kb < time.txt
  printf 'round %d  %s  %6.2f s  %6.1f MB\n' "$3" "$2" "$(echo "$user + $sys" | bc)" "$(echo "scale=1; $kb / 1024" | bc)"
}
for ((round = 1; round <= rounds; ++round)); do
  if ((round % 2)); then print_with "$rtm_a" A "$round"; print_with "$rtm_b" B "$round"
  else print_with "$rtm_b" B "$round"; print_with "$rtm_a" A "$round"; fi
done

same_pdf() { cmp <(sed 's/^\/CreationDate (D:[0-9]*)/\/CreationDate/' "$1") \
                 <(sed 's/^\/CreationDate (D:[0-9]*)/\/CreationDate/' "$2"); }
same_pdf labels-A.pdf labels-B.pdf && echo "PDF: the same but for the creation date"
"$rtm_a" pages templates/labels.rtm --data data/employees.dfm > pages-A.txt
"$rtm_b" pages templates/labels.rtm --data data/employees.dfm > pages-B.txt
cmp pages-A.txt pages-B.txt && echo "rtm pages: the same"
