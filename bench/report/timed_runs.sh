# What the before-and-after scripts of this folder share (sourced, not run): timing one run of a
# build, a whole process, into times.txt of the current folder, the rounds that alternate the two
# builds, and the median of a side's runs.

# run SIDE RTM WORK ARGS...: RTM ARGS, its processor time (user + system, from /usr/bin/time) and
# peak resident memory printed and its time kept as "SIDE WORK SECONDS" in times.txt.
run() {
  local side=$1 rtm=$2 what=$3
  shift 3
  /usr/bin/time -f "%U %S %M" -o time.txt "$rtm" "$@" > /dev/null 2>&1
  read -r user sys kb < time.txt
  local seconds
  seconds=$(echo "$user + $sys" | bc)
  printf '%s  %-12s %7.2f s  %6.1f MB\n' "$side" "$what" "$seconds" "$(echo "scale=1; $kb / 1024" | bc)"
  echo "$side $what $seconds" >> times.txt
}

# median SIDE WORK: the median of the times kept for SIDE's WORK.
median() {
  awk -v s="$1" -v w="$2" '$1 == s && $2 == w { print $3 }' times.txt | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# alternate ROUNDS RTM_A RTM_B: the caller's `works SIDE RTM` for each build, A first in odd rounds
# and B first in even ones, times.txt emptied first.
alternate() {
  local rounds=$1 rtm_a=$2 rtm_b=$3 round
  : > times.txt
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    if ((round % 2)); then works A "$rtm_a"; works B "$rtm_b"
    else works B "$rtm_b"; works A "$rtm_a"; fi
  done
}
