#!/usr/bin/env bash
# display-soak.sh [TOOL]: drives the payroll import tool on an X display of its own as a person
# would, and checks that it survives a long session.  An Xvfb server (1280 x 1024, no window
# manager), the SDL display, keys typed with xdotool into the window that has the X input focus;
# the demonstration company (scripts/demo-setup.sh) in a fresh folder.  TOOL defaults to the
# sanitized build's tool (build/asan/payroll-import, built by scripts/test.sh).
#
# The runs, each a start of the tool that must end with exit status 0 and write no X error, no
# sanitizer report and no abort to its standard error:
#   starts    STARTS starts in a row (PR_SOAK_STARTS, default 20), each checking with the X
#             server's own focus query (xdotool getwindowfocus) that the company dialog and then
#             the main window have the X input focus; each ends with Escape in the file dialog
#             and Alt+F4 (the close box) in the main window
#   cycles    one start, CYCLES times Ctrl+Enter (the file dialog opens) and Escape (it closes)
#             on the main window (PR_SOAK_CYCLES, default 50)
#   refusals  one start, REFUSALS times an empty file chosen and refused with "Can not load
#             file." (PR_SOAK_REFUSALS, default 20)
#   import    one start importing a generated file of ROWS employees (PR_SOAK_ROWS, default
#             10,000), the completion box closed with Enter; the window then closes by itself
# Prints one line per run and a summary; exit status 0 when every run passed, 1 otherwise, 2
# when Xvfb or xdotool is missing (scripts/install-deps.sh installs them).
#
# Waits for windows are bounded (xdotool search --sync under `timeout`); nothing here is a test
# of the build, so it may wait on real time.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/xvfb-display.sh
source "$root/scripts/xvfb-display.sh"
tool=$(realpath -- "${1:-$root/build/asan/payroll-import}")
starts=${PR_SOAK_STARTS:-20}
cycles=${PR_SOAK_CYCLES:-50}
refusals=${PR_SOAK_REFUSALS:-20}
rows=${PR_SOAK_ROWS:-10000}
wait_s=${PR_SOAK_WAIT:-60}

for program in Xvfb xdotool python3 iconv; do
  command -v "$program" >/dev/null || { echo "display-soak.sh: $program is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
[ -x "$tool" ] || { echo "display-soak.sh: no tool at $tool" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
tool_pid=""
cleanup() {
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server, on the display number it picks.
start_xvfb "$work" display-soak.sh

# The program folder: the demonstration company, an empty file and a generated one.
program="$work/program"
"$root/scripts/demo-setup.sh" "$program" >/dev/null
: >"$program/empty.csv"
python3 - "$root/app/demo/employees.csv" "$program/rows.csv" "$rows" <<'EOF'
import sys
header = open(sys.argv[1], 'rb').read().split(b'\r\n')[0]
with open(sys.argv[2], 'wb') as out:
    out.write(header + b'\r\n')
    for i in range(int(sys.argv[3])):
        cells = [b'S%06d' % i, 'สมชาย ใจดี'.encode('cp874'), b'a', b'b', b'c', b'Somchai %d' % i, b'1', b'1',
                 'พนักงาน'.encode('cp874'), b'1', b'0', b'1', b'1', b'1', b'0', b'3101700000001', b'123',
                 b'CARD', b'SSO', b'15/03/25', b'01/06/55', b'', b'', b'Y', b'18500.00', b'0.00']
        out.write(b','.join(cells) + b'\r\n')
EOF
mkdir -p "$program/.run/config" "$program/.run/tmp"
export XDG_CONFIG_HOME="$program/.run/config" TMPDIR="$program/.run/tmp" PR_DISPLAY=sdl
unset PR_UI_SCRIPT WAYLAND_DISPLAY SDL_VIDEODRIVER || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

company="$program/DATADEMO"
failures=0
note=""

# Waits until a visible window titled exactly $1 exists; fails after $wait_s seconds.
await_window() {
  timeout "$wait_s" xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1
}
# Waits until the window holding the X input focus is titled $1.
await_focus() {
  local deadline=$((SECONDS + wait_s))
  while [ "$(xdotool getwindowfocus getwindowname 2>/dev/null || true)" != "$1" ]; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}
# Waits until no visible window is titled $1.
await_gone() {
  local deadline=$((SECONDS + wait_s))
  while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}
keys() { xdotool key --clearmodifiers --delay 30 "$@"; }

start_tool() {
  (cd "$program" && exec "$tool") 2>"$work/stderr" &
  tool_pid=$!
}
# The company dialog has the focus; Enter on the grid's row 1 (DEMO) takes it; the main window
# (titled with the company's folder) gets the focus.
choose_company() {
  await_window "Select Directory" && await_focus "Select Directory" || { note="no focus in the company dialog"; return 1; }
  keys Return
  await_window "$company" && await_focus "$company" || { note="no focus in the main window"; return 1; }
}
# Ctrl+Enter opens the file dialog; the name typed there is chosen with Enter.
open_file_dialog() {
  keys ctrl+Return
  await_window "Open" && await_focus "Open" || { note="the file dialog did not take the focus"; return 1; }
}
choose_file() {
  open_file_dialog || return 1
  xdotool type --delay 5 "$1"
  keys Return
}
exit_tool() {
  await_focus "$company" || { note="the main window did not get the focus back"; return 1; }
  keys alt+F4
}
# Waits for the tool's end; passes on exit status 0 with nothing alarming on its standard error.
finish() {
  local status=0
  wait "$tool_pid" || status=$?
  tool_pid=""
  if [ $status -ne 0 ]; then note="exit status $status${note:+ ($note)}"; return 1; fi
  if grep -q -E 'X Error|X protocol error|AddressSanitizer|runtime error|malloc|Aborted' "$work/stderr"; then
    note="standard error: $(grep -m 1 -E 'X Error|X protocol error|AddressSanitizer|runtime error|malloc|Aborted' "$work/stderr")"
    return 1
  fi
}
report() {   # $1: the run's name, $2: its status
  if [ "$2" -eq 0 ]; then echo "pass  $1"; else echo "FAIL  $1: $note"; failures=$((failures + 1)); fi
  note=""
}
# Ends a run that failed midway: the tool is asked to end, its status is not what counts.
abandon() {
  if [ -n "$tool_pid" ]; then
    kill "$tool_pid" 2>/dev/null || true
    wait "$tool_pid" 2>/dev/null || true
  fi
  tool_pid=""
}

run_starts() {
  for i in $(seq "$starts"); do
    start_tool
    if choose_company && exit_tool && finish; then report "start $i: focus in the dialog and the main window, exit 0" 0
    else report "start $i" 1; abandon; fi
  done
}
run_cycles() {
  start_tool
  local done_cycles=0
  if choose_company; then
    for i in $(seq "$cycles"); do
      open_file_dialog || break
      keys Escape
      await_gone "Open" && await_focus "$company" || { note="focus not back after cycle $i"; break; }
      done_cycles=$i
    done
  fi
  if [ "$done_cycles" -eq "$cycles" ] && exit_tool && finish; then report "$cycles cycles of Ctrl+Enter and Escape, exit 0" 0
  else note="after $done_cycles cycles: $note"; report "cycles" 1; abandon; fi
}
run_refusals() {
  start_tool
  local refused=0
  if choose_company; then
    for i in $(seq "$refusals"); do
      choose_file "$program/empty.csv" || break
      await_window "Error" && await_focus "Error" || { note="no refusal box at refusal $i"; break; }
      keys Return
      await_gone "Error" || { note="the refusal box stayed at refusal $i"; break; }
      refused=$i
    done
  fi
  if [ "$refused" -eq "$refusals" ] && exit_tool && finish; then report "$refusals refusals of an empty file, exit 0" 0
  else note="after $refused refusals: $note"; report "refusals" 1; abandon; fi
}
run_import() {
  start_tool
  local ok=1
  if choose_company && choose_file "$program/rows.csv"; then
    # The file loads and Import takes the focus: Enter imports; the completion box follows.
    await_focus "$company" && keys Return && await_window "Information" && await_focus "Information" &&
      keys Return && ok=0 || note="no completion box"
  fi
  local added=""
  if [ $ok -eq 0 ] && finish; then
    added=$(stat -c %s "$company/PRFILE01.DAT")
    report "import of $rows rows with its completion box, exit 0 (PRFILE01.DAT $added bytes)" 0
  else report "import" 1; abandon; fi
}

echo "display $DISPLAY, tool $tool"
run_starts
run_cycles
run_refusals
run_import
echo "$failures run(s) failed"
[ "$failures" -eq 0 ]
