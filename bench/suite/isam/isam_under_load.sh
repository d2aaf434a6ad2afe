#!/usr/bin/env bash
# isam_vs_sqlite beside BUSY processor-bound processes and without them, the two runs alternating
# PAIRS times, each run ROUNDS rounds of COUNT records; the machine's load (uptime) is printed
# before and after every run.  The busy processes are shell loops that make no system call, so
# they compete for processors and caches only; they are started before and ended after each busy
# run by their process ids.  Whatever else the machine does (other builds) goes on in both runs:
# compare a pair's runs with each other, and say the load with any figure.
#
#   isam_under_load.sh ISAM_VS_SQLITE [FOLDER [COUNT [ROUNDS [SIDES [BUSY [PAIRS]]]]]]
#       defaults: /tmp 100000 3 sonf 8 1
set -euo pipefail
bin=${1:?usage: isam_under_load.sh ISAM_VS_SQLITE [FOLDER [COUNT [ROUNDS [SIDES [BUSY [PAIRS]]]]]]}
folder=${2:-/tmp} count=${3:-100000} rounds=${4:-3} sides=${5:-sonf} busy=${6:-8} pairs=${7:-1}

pids=()
stop_busy() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap stop_busy EXIT

run() {
  echo "== $1: $(uptime)"
  "$bin" "$folder" "$count" "$rounds" "$sides"
  echo "== $1 done: $(uptime)"
}

for ((pair = 1; pair <= pairs; ++pair)); do
  for ((i = 0; i < busy; ++i)); do
    bash -c 'while :; do :; done' &
    pids+=($!)
  done
  run "beside $busy busy processes (pair $pair)"
  stop_busy
  run "without them (pair $pair)"
done
