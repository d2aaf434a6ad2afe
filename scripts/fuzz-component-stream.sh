#!/usr/bin/env bash
# Fuzzes the component stream reader in both forms, the way templates and form images reach it, under
# AddressSanitizer and UndefinedBehaviorSanitizer.  Run by hand, never by the tests:
#
#   scripts/fuzz-component-stream.sh [seconds per target]          (default 600)
#
# The two targets of scripts/fuzz-readers.sh that read component streams, run by it (its build, its
# seeds, its reports, PR_FUZZ_SEED to repeat a run):
#   component_stream  the reader and both conversions over the class library's test classes;
#   template_stream   report templates read as rtm reads them (every report class registered,
#                     references checked) and the same bytes read as a form image.
# Archive files (.raf) are left to the archive target: their outline commands hold the outline node
# read inside them, which the component reader frees when the node fails.
set -euo pipefail

exec "$(dirname "$0")/fuzz-readers.sh" "${1:-600}" component_stream template_stream
