#!/usr/bin/env bash
# display-idle.sh TOOL...: what the payroll import tool costs while nobody works it, on an X display
# of its own (Xvfb, 1280 x 1024, no window manager, the SDL display), each TOOL in turn, the turns
# repeated PR_IDLE_ROUNDS times (default 2), so that two builds compare like for like.  The
# demonstration company (scripts/demo-setup.sh) in a fresh folder; the pointer moved with xdotool.
#
# One line per start, each figure the tool's processor time in clock ticks (100 a second, from
# /proc/PID/stat) over 10 s, or system calls counted by `strace -c` over 5 s:
#   grid      the company dialog open, the pointer resting on its list (ticks; then polls)
#   field     the Edit Company dialog open over it, the pointer resting on its name field (ticks)
#   dropped   the folder's drop-down opened once and closed with Escape, while files are made,
#             written and touched 50 times a second in the folder holding the program folder,
#             which the drop-down showed (ticks; then inotify_add_watch and getdents64 calls)
#   open      the drop-down opened again and left open, the pointer resting on the name field,
#             while files are made and removed 50 times a second in that folder, which it shows
#             (ticks; then getdents64 and newfstatat calls: folders read, entries looked up)
# The work folder is made in TMPDIR (/tmp by default): a folder only this script uses keeps other
# programs' folders, made and removed meanwhile, out of what the drop-down shows.
# Exit status 0; 2 when Xvfb, xdotool or strace is missing (scripts/install-deps.sh installs the
# first two; strace is Debian's strace) or a window did not come.  It waits on real time (it
# measures it), so it is no test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/xvfb-display.sh
source "$root/scripts/xvfb-display.sh"
rounds=${PR_IDLE_ROUNDS:-2}
[ $# -ge 1 ] || { echo "usage: display-idle.sh TOOL...   the idle costs of each payroll-import, in turn" >&2; exit 2; }
tools=()
for tool in "$@"; do tools+=("$(realpath -- "$tool")"); done
for program in Xvfb xdotool strace; do
  command -v "$program" >/dev/null || { echo "display-idle.sh: $program is missing" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
tool_pid=""
churn_pid=""
cleanup() {
  for pid in "$churn_pid" "$tool_pid" "$xvfb_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  rm -f "$work".churn-*
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" display-idle.sh

ticks() { awk '{print $14 + $15}' "/proc/$tool_pid/stat"; }
# Ticks over 10 s.
idle_ticks() {
  local before
  before=$(ticks)
  sleep 10
  echo $(($(ticks) - before))
}
# Moves the pointer to (x, y) within the window of that title (waiting for it).
point_at() {
  local id X Y
  id=$(timeout 60 xdotool search --sync --name "^$1\$" | head -n 1)
  [ -n "$id" ] || { echo "display-idle.sh: no window \"$1\" ($(cat "$work/out.log"))" >&2; exit 2; }
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + $2)) $((Y + $3))
}
# Files made and removed 50 times a second beside the program folder until killed.
made_and_removed() {
  local i=0 f
  while :; do
    f="$work.churn-$((i % 20))"
    if [ -e "$f" ]; then rm -f "$f"; else : >"$f"; fi
    i=$((i + 1))
    sleep 0.02
  done
}
# Files made, written and touched 50 times a second beside the program folder until killed.
churn() {
  local i=0
  while :; do
    echo x >"$work.churn-$((i % 20))"
    touch "$work.churn-$((i % 7))"
    i=$((i + 1))
    sleep 0.02
  done
}

for round in $(seq "$rounds"); do
  for tool in "${tools[@]}"; do
    program="$work/program"
    rm -rf "$program"
    "$root/scripts/demo-setup.sh" "$program" >/dev/null
    (cd "$program" && XDG_CONFIG_HOME="$work/config-$round" PR_DISPLAY=sdl exec "$tool") >"$work/out.log" 2>&1 &
    tool_pid=$!
    point_at "Select Directory" 240 170
    sleep 1
    grid=$(idle_ticks)
    polls=$( (timeout 5 strace -c -p "$tool_pid" 2>&1 || true) | awk '$NF == "poll" {print $4}')
    point_at "Select Directory" 587 366
    xdotool click 1
    point_at "Edit Company" 249 62
    sleep 1
    field=$(idle_ticks)
    point_at "Edit Company" 469 115
    xdotool click 1
    sleep 2
    xdotool key Escape
    point_at "Edit Company" 249 62
    churn &
    churn_pid=$!
    sleep 1
    dropped=$(idle_ticks)
    calls=$( (timeout 5 strace -f -c -p "$tool_pid" 2>&1 || true) |
      awk '$NF == "inotify_add_watch" {w = $4} $NF == "getdents64" {g = $4} END {printf "%d inotify_add_watch, %d getdents64", w, g}')
    kill "$churn_pid"
    wait "$churn_pid" 2>/dev/null || true
    point_at "Edit Company" 469 115
    xdotool click 1
    sleep 2
    point_at "Edit Company" 249 62
    made_and_removed &
    churn_pid=$!
    sleep 1
    open=$(idle_ticks)
    reads=$( (timeout 5 strace -f -c -p "$tool_pid" 2>&1 || true) |
      awk '$NF == "getdents64" {g = $4} $NF == "newfstatat" {s = $4} END {printf "%d getdents64, %d newfstatat", g, s}')
    kill "$churn_pid"
    wait "$churn_pid" 2>/dev/null || true
    churn_pid=""
    kill "$tool_pid"
    wait "$tool_pid" 2>/dev/null || true
    tool_pid=""
    echo "$tool, round $round: grid ${grid} ticks (${polls:-0} polls in 5 s); field ${field} ticks;" \
      "dropped ${dropped} ticks (${calls} in 5 s); open ${open} ticks (${reads} in 5 s)"
  done
done
