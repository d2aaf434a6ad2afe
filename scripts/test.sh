#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; then builds the run command's programs (payroll-import, isam) in Release
# with warnings as errors, since -O2's analyses, NDEBUG and the code paths without the sanitizers
# warn where the test build cannot.  Exits non-zero on any failure or warning.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PR_BUILD_DIR:-$root/build/asan}
release=${PR_RELEASE_CHECK_DIR:-$root/build/release-check}
jobs=$(nproc)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" -DPR_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900
# The tests stay out of its configuration: it builds the two programs only, with the same commands
# either way, and configuring without them takes half the time.
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPR_WERROR=ON -DPR_BUILD_TESTS=OFF >/dev/null
cmake --build "$release" -j "$jobs" --target payroll-import isam
