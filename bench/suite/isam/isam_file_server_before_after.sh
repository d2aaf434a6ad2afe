#!/bin/sh
# isam_file_server_adds of two builds alternating run by run (the build before a change, and the
# build after it), one round each run, so that each pair is taken close together on a busy machine.
# Prints every run's server and local times and syncs per addition, and the time of its one station
# alone on a mount (no other station to wait for: the commits' own cost); then the medians of the
# server times, of each run's server/local ratio (which the machine's load disturbs less: both sides
# of a run share it) and of the lone station's time, each with its ratio after / before.
#
#   isam_file_server_before_after.sh BEFORE AFTER [PAIRS [COUNT]]     defaults 5 1000
# BEFORE and AFTER are isam_file_server_adds programs.
set -eu
before=$1 after=$2 pairs=${3:-5} count=${4:-1000}
out=$(mktemp) results=$(mktemp)
trap 'rm -f "$out" "$results"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
run() {  # side program
  "$2" "$count" 1 > "$out"
  server=$(sed -n 's/^round 1: two machines on a server \([0-9.]*\) ms, one local folder \([0-9.]*\) ms$/\1/p' "$out")
  local=$(sed -n 's/^round 1: two machines on a server \([0-9.]*\) ms, one local folder \([0-9.]*\) ms$/\2/p' "$out")
  syncs=$(sed -n 's/^  server  per add: \([0-9.]*\) syncs.*/\1/p' "$out" | head -1)
  alone=$(sed -n 's/^one station alone, [0-9]* records: server \([0-9.]*\) ms.*/\1/p' "$out")
  echo "$1 $server $local $syncs $(awk -v s="$server" -v l="$local" 'BEGIN { print s / l }') $alone"
}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "side server_ms local_ms syncs_per_add server/local alone_server_ms"
for i in $(seq "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then run before "$before"; run after "$after"; else run after "$after"; run before "$before"; fi
done | tee "$results"
for col in 2 5 6; do
  b=$(awk -v c=$col '$1 == "before" { print $c }' "$results" | median)
  a=$(awk -v c=$col '$1 == "after" { print $c }' "$results" | median)
  case $col in 2) name="server ms" ;; 5) name="server/local" ;; *) name="one station alone, server ms" ;; esac
  echo "median $name: before $b, after $a, after/before $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
