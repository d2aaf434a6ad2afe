#!/usr/bin/env bash
# measure-build.sh [--no-tests] [--target TARGET]... [BUILD_DIR]
#
# Builds the test build (the configuration scripts/test.sh uses: sanitizers on, -Og -g1) from cold,
# with the compiler cache off and a fresh build folder (BUILD_DIR, default build/measure, deleted
# first), runs CTest, builds the Release check scripts/test.sh ends with (payroll-import and isam
# in Release, warnings as errors, in BUILD_DIR/release-check), and prints where the CPU time went:
#
#   configure  user+system CPU of `cmake` configuring
#   build      user+system CPU of everything `cmake --build` ran (ninja's children: compilers,
#              linkers, archivers, resource embedding)
#     compile  the part spent in compiler processes (precompiled headers included)
#     link     the part spent in linking programs
#   test       user+system CPU of `ctest` and the test programs (test discovery included)
#   release    user+system CPU of configuring and building the Release check
#
# CPU time, not wall time, is what it compares: it does not depend on how many cores the machine
# has or on what else runs on it (contention inflates it a little, through shared caches).  Each
# compile and link runs under /usr/bin/time through CMake's launcher variables, so every step's own
# user+system time is known; the ten slowest compiles and links are listed with it.  The wall time
# on a machine of N cores is at least the CPU time divided by N; the script prints that figure
# for two cores, and ninja's own log (.ninja_log, wall time per step) stays in the build folder.
#
# It also sums the steps per target (a library's or program's compiles and its link), splits user
# from system time, and times each test process (CTest runs every grouped test program through
# this script, PR_TEST_LAUNCHER), listing the costliest targets and test processes.
#
# --target builds only the targets named (for measuring one library cold; no Release check then);
# --no-tests skips CTest.
# PR_MEASURE_JOBS sets the parallelism (default: the number of cores).
#
# Called by the build as `measure-build.sh --time-step LOG KIND COMMAND...` it runs one step under
# /usr/bin/time and appends "KIND cpu-seconds wall-seconds output exit-status user system" to LOG;
# a step without "-o" (a test process) is named by its program and its first test suite.
set -euo pipefail

if [ "${1:-}" = "--time-step" ]; then
  log=$2 kind=$3
  shift 3
  out=
  previous=
  for arg in "$@"; do
    [ "$previous" = "-o" ] && out=$arg
    previous=$arg
  done
  if [ -z "$out" ]; then
    suite=${2:-}
    suite=${suite#--gtest_filter=}
    out="$(basename "$1"):${suite%%.*}"
  fi
  times=$(mktemp)
  status=0
  /usr/bin/time -o "$times" -f "%U %S %e" "$@" || status=$?
  read -r user sys wall < <(tail -n 1 "$times") || true
  rm -f "$times"
  printf '%s %.2f %.2f %s %s %.2f %.2f\n' "$kind" "$(echo "${user:-0} + ${sys:-0}" | bc)" "${wall:-0}" "$out" "$status" \
    "${user:-0}" "${sys:-0}" >>"$log"
  exit "$status"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
self="$root/scripts/measure-build.sh"
tests=1
targets=()
build=
while [ $# -gt 0 ]; do
  case $1 in
    --no-tests) tests=0 ;;
    --target) targets+=(--target "$2"); shift ;;
    -*) echo "usage: measure-build.sh [--no-tests] [--target TARGET]... [BUILD_DIR]" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
build=${build:-$root/build/measure}
build=$(realpath -m -- "$build")
jobs=${PR_MEASURE_JOBS:-$(nproc)}
for tool in /usr/bin/time bc cmake ninja ctest; do
  command -v "$tool" >/dev/null || { echo "measure-build.sh: $tool is missing" >&2; exit 2; }
done

export CCACHE_DISABLE=1
rm -rf "$build"
mkdir -p "$build"
steps="$build/measure-steps.log"
: >"$steps"

# user+system seconds of a command and its children.
cpu_of() {
  local times
  times=$(mktemp)
  local status=0
  /usr/bin/time -o "$times" -f "%U %S %e" "$@" || status=$?
  read -r user sys wall < <(tail -n 1 "$times")
  rm -f "$times"
  cpu=$(echo "$user + $sys" | bc)
  wall_of=$wall
  return "$status"
}

echo "Configuring $build (test build, compiler cache off) ..." >&2
cpu_of cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" \
  -DPR_SANITIZE=ON "-DCMAKE_CXX_COMPILER_LAUNCHER=$self;--time-step;$steps;compile" \
  "-DCMAKE_C_COMPILER_LAUNCHER=$self;--time-step;$steps;compile" \
  "-DCMAKE_CXX_LINKER_LAUNCHER=$self;--time-step;$steps;link" \
  "-DPR_TEST_LAUNCHER=$self;--time-step;$steps;test" >/dev/null
configure_cpu=$cpu

echo "Building with -j $jobs ..." >&2
built=1
cpu_of cmake --build "$build" -j "$jobs" "${targets[@]}" -- -k 0 || built=0
build_cpu=$cpu build_wall=$wall_of
[ "$built" = 1 ] || { echo "measure-build.sh: the build failed (steps of exit status other than 0 in $steps)" >&2; tests=0; }

test_cpu=0 test_wall=0
if [ "$tests" = 1 ] && [ ${#targets[@]} -eq 0 ]; then
  echo "Testing with -j $jobs ..." >&2
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  cpu_of ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900 >"$build/measure-ctest.log" || {
    tail -n 30 "$build/measure-ctest.log"
    echo "measure-build.sh: tests failed (the figures still count them)" >&2
  }
  test_cpu=$cpu test_wall=$wall_of
  tail -n 3 "$build/measure-ctest.log"
fi

release_cpu=0 release_wall=0
if [ ${#targets[@]} -eq 0 ]; then
  echo "Building the Release check (payroll-import, isam; warnings as errors) with -j $jobs ..." >&2
  release="$build/release-check"
  cpu_of cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPR_WERROR=ON -DPR_BUILD_TESTS=OFF >/dev/null
  release_cpu=$cpu
  cpu_of cmake --build "$release" -j "$jobs" --target payroll-import isam -- -k 0 >"$build/measure-release.log" || {
    tail -n 30 "$build/measure-release.log"
    echo "measure-build.sh: the Release check failed (the figures still count it)" >&2
    built=0
  }
  release_cpu=$(echo "$release_cpu + $cpu" | bc) release_wall=$wall_of
fi

sum() { awk -v kind="$1" '$1 == kind { s += $2; u += $6; y += $7; n++ } END { printf "%.0f %d %.0f %.0f\n", s, n, u, y }' "$steps"; }
read -r compile_cpu compile_count compile_user compile_sys < <(sum compile)
read -r link_cpu link_count link_user link_sys < <(sum link)
read -r process_cpu process_count process_user process_sys < <(sum test)
minutes() { printf '%.1f' "$(echo "scale=3; $1 / 60" | bc)"; }
total=$(echo "$configure_cpu + $build_cpu + $test_cpu + $release_cpu" | bc)

echo
echo "CPU time (user+system), cold, compiler cache off, -j $jobs:"
printf '  configure %8.0f s\n' "$configure_cpu"
printf '  build     %8.0f s  (%s min; wall here %.0f s)\n' "$build_cpu" "$(minutes "$build_cpu")" "$build_wall"
printf '    compile %8.0f s  in %d compiles (user %.0f, system %.0f)\n' "$compile_cpu" "$compile_count" "$compile_user" "$compile_sys"
printf '    link    %8.0f s  in %d links (user %.0f, system %.0f)\n' "$link_cpu" "$link_count" "$link_user" "$link_sys"
printf '    other   %8.0f s  (archiving, resource embedding, ninja)\n' "$(echo "$build_cpu - $compile_cpu - $link_cpu" | bc)"
printf '  test      %8.0f s  (wall here %.0f s)\n' "$test_cpu" "$test_wall"
printf '    grouped %8.0f s  in %d test processes (user %.0f, system %.0f); the rest: scripts, listing, ctest\n' \
  "$process_cpu" "$process_count" "$process_user" "$process_sys"
printf '  release   %8.0f s  (the Release check, configure and build; wall here %.0f s)\n' "$release_cpu" "$release_wall"
printf '  total     %8.0f s  = %s CPU-minutes; at least %s minutes of wall time on 2 cores\n' \
  "$total" "$(minutes "$total")" "$(minutes "$(echo "$total / 2" | bc -l)")"
echo
echo "The ten slowest compiles (CPU seconds, wall seconds, object):"
awk '$1 == "compile"' "$steps" | sort -k2,2nr | awk 'NR <= 10 { printf "  %7.1f %7.1f  %s\n", $2, $3, $4 }'
echo
echo "The ten slowest links (CPU seconds, wall seconds, program):"
awk '$1 == "link"' "$steps" | sort -k2,2nr | awk 'NR <= 10 { printf "  %7.1f %7.1f  %s\n", $2, $3, $4 }'
echo
echo "The fifteen costliest targets (CPU seconds of their compiles and link, steps):"
awk '$1 == "compile" || $1 == "link" {
       target = $4
       if (match(target, /CMakeFiles\/[^\/]+\.dir\//)) target = substr(target, RSTART + 11, RLENGTH - 16)
       else sub(/.*\//, "", target)
       cpu[target] += $2; n[target]++
     }
     END { for (t in cpu) printf "%.1f %d %s\n", cpu[t], n[t], t }' "$steps" |
  sort -k1,1nr | awk 'NR <= 15 { printf "  %7.1f %4d  %s\n", $1, $2, $3 }'
echo
echo "The fifteen costliest test processes (CPU seconds, wall seconds, system seconds, program:first suite):"
awk '$1 == "test"' "$steps" | sort -k2,2nr | awk 'NR <= 15 { printf "  %7.1f %7.1f %7.1f  %s\n", $2, $3, $7, $4 }'
[ "$built" = 1 ]
