#!/usr/bin/env bash
# run.sh [PROGRAM_FOLDER]: installs what is missing, builds the payroll import tool and the isam
# tool (Release, build/release) and runs the tool with PROGRAM_FOLDER as its program folder (the
# folder holding the company list USERDRV.INI).  Without a folder it uses the demonstration company
# in build/demo, set up by scripts/demo-setup.sh when missing.
#
# The tool's settings (XDG_CONFIG_HOME) and temporary files (TMPDIR) go to the program folder's
# .payroll-run subfolder, so the run touches nothing else of the user's.
#
# With a display (DISPLAY or WAYLAND_DISPLAY) and no PR_UI_SCRIPT the tool opens its window for a
# person.  Otherwise it plays a script headless: PR_UI_SCRIPT (a relative name from the folder
# run.sh is started in; a missing script, or a folder, is refused at once, exit status 2), or the demonstration import
# (app/demo/import-demo.script, copied beside the sample file); it then prints the run's
# transcript, the employees of the chosen company (`isam list` of PRFILE01, key 1) and one last
# line with the count the tool's completion box gives and the employees then on file:
# "Demonstration import done: 10 employees added, 10 on file" (a second run adds 0; "Import
# done: ..." for another folder).  After a window, or a script whose run shows no completion box,
# the line tells the employee file's change instead ("10 employees on file (0 before the run)"):
# another station may have imported meanwhile, so the difference is not this run's count.  The
# counts read the employee file as the stations do (`isam --net`), so they work while the tool, or
# another station, has the company open.
# The build shows its progress on standard error (PR_BUILD_JOBS jobs at once, default: one a
# processor).  Every run ends with one plain sentence on standard output: the import's counts
# (after a window, with the tool's exit status), or the step the run stopped at and why.
# Exit status: the tool's (0 done, 1 refused or failed, 2 no display and no script, 3 the script
# failed); 2 for wrong arguments; the failing step's when the run stops before the tool.  --help
# prints the usage on standard output and does nothing else (exit status 0).
set -euo pipefail

# The step under way, for the last sentence of a run that stops before its end.
step="check its arguments"
said=false
say() {
  echo "$1"
  said=true
}
trap 'status=$?; $said || echo "Nothing was imported: run.sh stopped when it tried to $step (exit status $status)."' EXIT

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"

usage="usage: run.sh [PROGRAM_FOLDER]   builds the payroll import tool and runs it in PROGRAM_FOLDER (default: the demonstration company in build/demo)"
if [ $# -eq 1 ] && [ "$1" = "--help" ]; then
  say "$usage"
  exit 0
fi
if [ $# -gt 1 ]; then
  echo "$usage" >&2
  exit 2
fi
# A folder that is not there is refused before minutes of installing and building.
if [ $# -eq 1 ] && [ ! -d "$1" ]; then
  echo "run.sh: $1 is not a folder" >&2
  exit 2
fi
# So is a script that is not there, or is no file (a folder named "is missing" sent a person looking
# for what was there).  A relative PR_UI_SCRIPT names a file from the folder run.sh is started in: it
# is made absolute before the run enters the program folder.
if [ -n "${PR_UI_SCRIPT:-}" ] && [ ! -f "$PR_UI_SCRIPT" ]; then
  if [ -d "$PR_UI_SCRIPT" ]; then why="is a folder, not a script"
  elif [ -e "$PR_UI_SCRIPT" ]; then why="is no file (a FIFO, a device or a socket), not a script"
  else why="is missing"
  fi
  echo "run.sh: the script PR_UI_SCRIPT names, $PR_UI_SCRIPT, $why" >&2
  exit 2
fi
if [ -n "${PR_UI_SCRIPT:-}" ]; then
  PR_UI_SCRIPT=$(realpath -- "$PR_UI_SCRIPT")
fi
# "1 employee", "10 employees": a count and its noun, read as words.
employees() {
  if [ "$1" = 1 ]; then echo "1 employee"; else echo "$1 employees"; fi
}

step="install the packages the build needs"
"$root/scripts/install-deps.sh"
step="build payroll-import and isam"
echo "Building payroll-import and isam (Release, $build); the first build takes some minutes ..." >&2
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Ninja's progress ("[120/860] Building CXX object ...") on standard error, one updating line on a
# terminal.
cmake --build "$build" -j "${PR_BUILD_JOBS:-$(nproc)}" --target payroll-import isam >&2
step="find the program folder"

if [ $# -eq 1 ]; then
  program=$(realpath -- "$1")
  script=${PR_UI_SCRIPT:-}
else
  program="$build/../demo"
  step="set up the demonstration company in $program"
  [ -e "$program/USERDRV.INI" ] || "$root/scripts/demo-setup.sh" "$program" >/dev/null
  program=$(realpath -- "$program")
  cp "$root/app/demo/import-demo.script" "$program/import-demo.script"
  script=${PR_UI_SCRIPT:-$program/import-demo.script}
fi

run_folder="$program/.payroll-run"
mkdir -p "$run_folder/config" "$run_folder/tmp"
export XDG_CONFIG_HOME="$run_folder/config"
export TMPDIR="$run_folder/tmp"
cd "$program"

config="$XDG_CONFIG_HOME/Quendry/QZACC.CFG"
# The data folder of the company the company dialog last took (QZACC.CFG), empty before any run
# (no QZACC.CFG yet: iconv would fail, and the pipeline with it).
chosen_company() {
  [ -e "$config" ] || return 0
  iconv -f CP874 -t UTF-8 "$config" 2>/dev/null | sed -n 's/^OPENCOMPANY_DIR=//Ip' | tr -d '\r' | head -n 1
}
# The employees on file in data folder $1, as the stations read a company the tool may hold open.
list_employees() {
  "$build/tools/isam" --net list "$1/PRFILE01" 1
}
# The number of employees on file in data folder $1 (0 when it has no employee file yet).
employees_in() {
  if [ -n "$1" ] && [ -e "$1/PRFILE01.DAT" ]; then list_employees "$1" | wc -l; else echo 0; fi
}
if [ $# -eq 0 ]; then before_company="$program/DATADEMO"; else before_company=$(chosen_company); fi
before_company=${before_company%/}
step="count the employees on file in ${before_company:-the company the tool last chose}"
# A window is opened whatever the count gives (a company the tool is to mend, say): there the
# counts are only told, and one that cannot be made is told as such.
window=
if [ -z "${PR_UI_SCRIPT:-}" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then window=1; fi
if [ -n "$window" ]; then
  before=$(employees_in "$before_company" 2>/dev/null) || before=
else
  before=$(employees_in "$before_company")
fi
# The employees the tool's completion box in the transcript says the import added
# ("เพิ่มพนักงานใหม่ 1,234 คน", without its separators); empty where the run showed no such box
# (grep then finds nothing, which is no failure of the run).
added_by_the_tool() {
  { grep -o 'เพิ่มพนักงานใหม่ [0-9,]* คน' "$1" 2>/dev/null || true; } | tail -n 1 | tr -dc '0-9'
}
# The run's counts into $said_counts, for the company the dialog remembered after it ($added: the
# tool's own count of the employees it added, or empty): "N employees added, M on file" with the
# tool's count, else the file's change, "M employees on file (B before the run)", which holds what
# other stations imported meanwhile too; " in COMPANY" after a company other than the one counted
# before.
counts() {
  company=$(chosen_company)
  company=${company%/}
  step="count the employees on file in ${company:-the company the run chose}"
  after=$(employees_in "$company") || return 1
  where=
  [ "$company" = "$before_company" ] || where=" in $company"
  if [ -z "$company" ]; then
    said_counts="no company chosen"
  elif [ -n "$added" ]; then
    said_counts="$(employees "$added") added, $after on file$where"
  elif [ -z "$where" ] && [ -n "$before" ]; then
    said_counts="$(employees "$after") on file ($before before the run)"
  else
    said_counts="$(employees "$after") on file$where"
  fi
}

step="start the tool"
added=
if [ -n "$window" ]; then
  status=0
  "$build/payroll-import" || status=$?
  counts 2>/dev/null || said_counts="the employees on file could not be counted"
  say "The payroll import tool closed (exit status $status): $said_counts."
  exit "$status"
fi
if [ -z "$script" ]; then
  echo "run.sh: there is no display; set PR_UI_SCRIPT to the script to play in $program" >&2
  exit 2
fi

transcript="$run_folder/transcript.txt"
status=0
step="play the script $script"
PR_UI_SCRIPT=$script PR_UI_TRANSCRIPT="$transcript" "$build/payroll-import" || status=$?
echo "--- transcript ($transcript)"
cat "$transcript"

added=$(added_by_the_tool "$transcript")
counts
if [ -n "$company" ] && [ -e "$company/PRFILE01.DAT" ]; then
  echo "--- employees in $company (code, record)"
  list_employees "$company"
fi
[ $# -eq 0 ] && what="Demonstration import" || what="Import"
if [ "$status" -ne 0 ]; then
  say "$what failed (exit status $status): $(employees "$after") on file"
else
  say "$what done: $said_counts"
fi
exit "$status"
