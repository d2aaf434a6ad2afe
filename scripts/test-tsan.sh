#!/usr/bin/env bash
# Builds the threaded test programs with ThreadSanitizer in a build folder of their own and runs
# their threaded suites; exits non-zero on a failure or a race report.
#
#   scripts/test-tsan.sh            (PR_TSAN_BUILD_DIR overrides build/tsan, PR_TSAN_JOBS the jobs)
#
# Each line of `suites` is a test program and the GoogleTest filter of the suites that run threads:
# the shell gatherer and its producers, the rich text edits measured while a worker generates a
# report, background printing and its queue, the print dialog over the shared printer and its setup
# (their locks taken in one order).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PR_TSAN_BUILD_DIR:-$root/build/tsan}
jobs=${PR_TSAN_JOBS:-$(nproc)}

suites=(
  "test_controls_shell *Gatherer*:*Producer*"
  "test_platform_ui *Rich*:*RTF*"
  "test_report_components_richtext *Rich*:*RTF*"
  "test_report_delivery_background *Background*:*Queue*"
  "test_report_preview PrintDialogTest.*"
  "test_toolbar *MenuAnimation*"
)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" \
  -DPR_TSAN=ON >/dev/null
targets=()
for line in "${suites[@]}"; do targets+=("${line%% *}"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

# halt_on_error makes a race a failing exit; second_deadlock_stack names both sides of a lock
# order inversion.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
failed=0
for line in "${suites[@]}"; do
  program=${line%% *} filter=${line#* }
  echo "== $program --gtest_filter=$filter"
  binary=$(find "$build" -name "$program" -type f -perm -u+x | head -n 1)
  ( cd "$(dirname "$binary")" && PR_SOURCE_DIR=$root "$binary" --gtest_filter="$filter" --gtest_brief=1 ) \
    || { echo "FAILED: $program"; failed=1; }
done
exit "$failed"
