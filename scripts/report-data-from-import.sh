#!/usr/bin/env bash
# report-data-from-import.sh IMPORT_FILE DATA_FILE: makes a data file for the report tool (rtm's
# text pipeline) from the payroll tool's import file, as a spreadsheet saves it: the title row is
# left out, and each quoted cell that holds an amount alone ("45,000.00", "-1,250", "800") is
# written as the number it is, without its quotes and group separators (45000.00, -1250, 800), for
# a text pipeline reads numbers unquoted and takes a comma for a delimiter.  Every other cell is
# written as it stands, bytes unchanged (code page 874, or UTF-8 as the file was saved), quotes and
# all; line ends are kept.  An amount written any other way (brackets, a baht sign, Thai digits) is
# left as typed: a number field of the report refuses it, naming the record.
# docs/examples/data/import-employees.dfm reads the result, docs/examples/templates/import-employees.rtm
# prints it (README.md).  Exit status: 0 done, 2 wrong arguments or an input that cannot be read.
set -euo pipefail

usage="usage: report-data-from-import.sh IMPORT_FILE DATA_FILE   writes the import file's rows, amounts unquoted, to DATA_FILE"
if [ $# -eq 1 ] && [ "$1" = "--help" ]; then
  echo "$usage"
  exit 0
fi
if [ $# -ne 2 ]; then
  echo "$usage" >&2
  exit 2
fi
if [ ! -r "$1" ] || [ -d "$1" ]; then
  echo "report-data-from-import.sh: cannot read $1" >&2
  exit 2
fi

# Cells are split by the CSV rules the import reads them by: a cell that begins with a quote runs to
# the quote that ends it, a doubled quote inside being one quote of its text.
LC_ALL=C awk '
function amount(text) {
  return text ~ /^-?[0-9]+(\.[0-9]+)?$/ || text ~ /^-?[0-9]?[0-9]?[0-9](,[0-9][0-9][0-9])+(\.[0-9]+)?$/
}
NR == 1 { next }
{
  line = $0
  end = ""
  if (sub(/\r$/, "", line)) end = "\r"
  out = ""
  while (1) {
    if (substr(line, 1, 1) == "\"") {
      # A quoted cell: up to its closing quote.
      i = 2
      while (i <= length(line)) {
        if (substr(line, i, 1) == "\"") {
          if (substr(line, i + 1, 1) == "\"") { i += 2; continue }
          break
        }
        ++i
      }
      cell = substr(line, 1, i)
      rest = substr(line, i + 1)
      inner = substr(cell, 2, length(cell) - 2)
      if (amount(inner)) { gsub(/,/, "", inner); cell = inner }
      comma = index(rest, ",")
      if (comma == 0) { out = out cell rest; break }
      out = out cell substr(rest, 1, comma)
      line = substr(rest, comma + 1)
    } else {
      comma = index(line, ",")
      if (comma == 0) { out = out line; break }
      out = out substr(line, 1, comma)
      line = substr(line, comma + 1)
    }
  }
  printf "%s%s\n", out, end
}' "$1" > "$2"
