#!/bin/sh
# isam_file_server_adds of two builds alternating run by run (the build before a change, and the
# build after it), one round each run, so that each pair is taken close together on a busy machine.
# Prints every run's server and local times and syncs per addition, then the medians of the server
# times and their ratio (after / before), and the same for the server/local ratio of each run (which
# the machine's load disturbs less: both sides of a run share it).
#
#   isam_file_server_before_after.sh BEFORE AFTER [PAIRS [COUNT]]     defaults 5 1000
# BEFORE and AFTER are isam_file_server_adds programs.
set -eu
before=$1 after=$2 pairs=${3:-5} count=${4:-1000}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
run() {  # side program
  "$2" "$count" 1 > "$out"
  server=$(sed -n 's/^round 1: two machines on a server \([0-9.]*\) ms, one local folder \([0-9.]*\) ms$/\1/p' "$out")
  local=$(sed -n 's/^round 1: two machines on a server \([0-9.]*\) ms, one local folder \([0-9.]*\) ms$/\2/p' "$out")
  syncs=$(sed -n 's/^  server  per add: \([0-9.]*\) syncs.*/\1/p' "$out" | head -1)
  echo "$1 $server $local $syncs $(awk -v s="$server" -v l="$local" 'BEGIN { print s / l }')"
}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "side server_ms local_ms syncs_per_add server/local"
results=$(mktemp)
for i in $(seq "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then run before "$before"; run after "$after"; else run after "$after"; run before "$before"; fi
done | tee "$results"
for col in 2 5; do
  b=$(awk -v c=$col '$1 == "before" { print $c }' "$results" | median)
  a=$(awk -v c=$col '$1 == "after" { print $c }' "$results" | median)
  [ $col -eq 2 ] && name="server ms" || name="server/local"
  echo "median $name: before $b, after $a, after/before $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
done
rm -f "$results"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
