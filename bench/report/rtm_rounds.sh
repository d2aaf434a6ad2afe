# Sourced by the scripts that time two rtm builds on the same work, each run a whole process, the
# two alternating round by round.  The script defines works SIDE RTM, which calls run for each piece
# of its work, then calls alternate ROUNDS RTM_A RTM_B and median SIDE WHAT.  Times go to times.txt
# in the current folder (or the file $times names), a line "SIDE WHAT SECONDS KB" a run: processor
# time and peak resident memory.

# run SIDE RTM WHAT ARGS...: rtm ARGS as one process; prints and keeps its processor time (user +
# system, from /usr/bin/time) and peak resident memory.  A failing run stops the script with its
# standard error.
run() {
  local side=$1 rtm=$2 what=$3
  shift 3
  /usr/bin/time -f "%U %S %M" -o time.txt "$rtm" "$@" > /dev/null 2> "err-$side.txt" || { cat "err-$side.txt" >&2; exit 1; }
  read -r user sys kb < time.txt
  local seconds
  seconds=$(echo "$user + $sys" | bc)
  printf '%s  %-12s %7.2f s  %6.1f MB\n' "$side" "$what" "$seconds" "$(echo "scale=1; $kb / 1024" | bc)"
  echo "$side $what $seconds $kb" >> "${times:-times.txt}"
}

# alternate ROUNDS RTM_A RTM_B: works for A and B, A first in odd rounds and B first in even ones.
alternate() {
  local rounds=$1 rtm_a=$2 rtm_b=$3
  : > "${times:-times.txt}"
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round"
    if ((round % 2)); then works A "$rtm_a"; works B "$rtm_b"
    else works B "$rtm_b"; works A "$rtm_a"; fi
  done
}

# median SIDE WHAT [COLUMN]: the median processor time (COLUMN 4: peak memory in KB) of SIDE's runs
# of WHAT.
median() {
  awk -v s="$1" -v w="$2" -v c="${3:-3}" '$1 == s && $2 == w { print $c }' "${times:-times.txt}" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
