#!/usr/bin/env bash
# Runs every property-based test (the RapidCheck properties, suites named "...Properties") of the
# test build for many more cases than the test command does, from a random seed it prints first, so
# that a failure found here is repeated with RC_PARAMS="seed=N" (and shrinks to the same case).
#
#   scripts/property-long-run.sh [--cases N] [--seed S] [--build DIR] [FILTER]
#
# DIR: the sanitized test build (default build/asan, as scripts/test.sh makes it; it is brought up
# to date first).  N: cases per property (default 2000).  FILTER: a GoogleTest filter over the
# properties (default all): a test name ("Name*"), or a suite and a test ("SuiteProperties.*").
# Exits non-zero when any property fails, and when none matches FILTER.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/asan
cases=2000
seed=""
filter="*"
while [ $# -gt 0 ]; do
  case "$1" in
    --cases) cases=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "property-long-run.sh: unknown option $1" >&2; exit 2 ;;
    *) filter=$1; shift ;;
  esac
done
case "$cases" in ''|*[!0-9]*) echo "property-long-run.sh: --cases takes a number" >&2; exit 2 ;; esac
if [ -z "$seed" ]; then
  seed=$(od -An -N8 -tu8 /dev/urandom | tr -d ' ')
fi
[ -f "$build/build.ninja" ] || { echo "property-long-run.sh: no test build in $build (run scripts/test.sh first)" >&2; exit 2; }
# Each program runs in its own folder: the build's path must hold from there.
build=$(cd "$build" && pwd)
cmake --build "$build" >/dev/null
echo "Property tests: $cases cases each, seed $seed (repeat with --seed $seed)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export PR_SOURCE_DIR=$root
status=0
found=0
while IFS= read -r program; do
  suites=$("$program" --gtest_list_tests 2>/dev/null | sed -n 's/^\([A-Za-z0-9_]*Properties\)\.$/\1/p')
  [ -n "$suites" ] || continue
  for suite in $suites; do
    case "$filter" in
      *.*) [[ $suite == ${filter%%.*} ]] || continue; pattern=$filter ;;
      *) pattern=$suite.$filter ;;
    esac
    listed=$("$program" --gtest_list_tests --gtest_filter="$pattern" 2>/dev/null || true)
    [[ $listed == *$'\n  '* ]] || continue   # a test line is indented under its suite's
    found=1
    echo "== $(basename "$program") $suite"
    if ! (cd "$(dirname "$program")" && RC_PARAMS="max_success=$cases seed=$seed" \
          "$program" --gtest_filter="$pattern" --gtest_brief=1); then
      status=1
    fi
  done
done < <(find "$build/tests" -type f -name 'test_*' -perm -u+x | sort)
[ "$found" -eq 1 ] || { echo "property-long-run.sh: no property tests matching $filter in $build" >&2; exit 2; }
exit $status
