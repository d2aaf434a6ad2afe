#!/usr/bin/env bash
# report-data-from-import.sh IMPORT_FILE DATA_FILE [--encoding utf-8|cp874]: makes DATA_FILE, a data
# file for the report tool (rtm's text pipeline), from IMPORT_FILE, the payroll tool's import file
# as a spreadsheet saves it.  docs/examples/data/import-employees.dfm reads the result and
# docs/examples/templates/import-employees.rtm prints it (README.md, docs/report-templates.md).
#
# The rows and amounts are judged by the import's own code, not by a copy of its rules here: the
# program tools/reportdata links the import (app/import), loads the file as the import loads it and
# reads each row as an import into an empty company would, so that what the import reads, names
# and leaves out (its amount grammar, its totals and summary words, app/import/totals-words.txt,
# its rules of a row's shape) is what this file gets, and changes with it.  This script finds
# that program and runs it under its own name; tools/reportdata/report_data.h says what it writes:
# - the title row, empty rows, a title row repeated, totals and summary rows and rows without a
#   name are left out, each told on standard error with its line;
# - every other row is written, and told with the import's words where an import would name it
#   (a date, an amount, a repeated code);
# - each line break inside a quoted cell becomes a blank; c24 and c25 become the number the import
#   reads ("  38,000.00 " 38000.00, " - " 0.00, "฿16,000.00" 16000.00, "(1,500.00)" -1500.00);
# - DATA_FILE is written whole or not at all, and never over IMPORT_FILE (by another name or a link).
#
# The program is build/release/tools/reportdata (README.md builds it beside rtm), or the one
# PR_REPORTDATA names.  Exit status: 0 written; 1 not written (the import refuses the file, an
# amount has no number the import reads, DATA_FILE cannot be written); 2 wrong arguments, an
# IMPORT_FILE that cannot be read, a DATA_FILE that is IMPORT_FILE, or the program not built.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tool=${PR_REPORTDATA:-$root/build/release/tools/reportdata}
if [ ! -x "$tool" ]; then
  echo "report-data-from-import.sh: $tool is not built; build it with:" >&2
  echo "  cmake -S '$root' -B '$root/build/release' -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build '$root/build/release' --target reportdata" >&2
  exit 2
fi
exec -a report-data-from-import.sh "$tool" "$@"
