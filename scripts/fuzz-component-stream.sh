#!/usr/bin/env bash
# Fuzzes the component stream reader in both forms, the way templates and form images reach it, under
# AddressSanitizer and UndefinedBehaviorSanitizer.  Run by hand, never by the tests:
#
#   scripts/fuzz-component-stream.sh [inputs per target]          (default 100000)
#
# Two targets, built with -DPR_BUILD_FUZZ=ON in the sanitized build (gcc: the mutation driver of
# tests/platform/classes/fuzz/fuzz_driver.cpp, which saves a crashing input as crash-<n>.bin and an
# input over 10 s as timeout-<n>.bin):
#   component_stream_fuzz  the reader and both conversions over the class library's test classes;
#   template_stream_fuzz   report templates read as rtm reads them (every report class registered,
#                          references checked) and the same bytes read as a form image.
# Seeds, both forms of each: the report template examples of docs/examples/templates (and their
# binary form, written by rtm convert), the form images of the source tree, the kept inputs of
# tests/platform/classes/fuzz_inputs and the damaged templates of ../shared/repro when present.
# Archive files (.raf) are left to the archive reader's own fuzzer: their outline commands hold the
# outline node read inside them, which the component reader frees when the node fails.
# Work files go to build/fuzz/component-stream/ (PR_FUZZ_DIR); PR_FUZZ_SEED varies the mutants.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${PR_BUILD_DIR:-$root/build/asan}
out=${PR_FUZZ_DIR:-$root/build/fuzz/component-stream}
inputs=${1:-100000}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" \
  -DPR_SANITIZE=ON -DPR_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" -j 3 --target rtm component_stream_fuzz template_stream_fuzz

seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds"
for template in "$root"/docs/examples/templates/*.rtm; do
  name=$(basename "$template" .rtm)
  cp "$template" "$seeds/$name.txt.rtm"
  "$build/tools/rtm" convert "$template" "$seeds/$name.bin.rtm" --binary 2>/dev/null || true
done
find "$root" -path "$root/build" -prune -o -name '*.form' -print | while read -r form; do
  cp "$form" "$seeds/$(basename "$form" .form)-$(echo "$form" | md5sum | cut -c1-8).form"
done
cp "$root"/tests/platform/classes/fuzz_inputs/* "$seeds/"
if [ -d "$root/../shared/repro" ]; then
  cp "$root"/../shared/repro/*.rtm "$seeds/" 2>/dev/null || true
fi
echo "seeds: $(ls "$seeds" | wc -l) files"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in component_stream_fuzz template_stream_fuzz; do
  mkdir -p "$out/$target"
  binary=$(find "$build/tests" -name "$target" -type f -executable | head -n 1)
  (cd "$out/$target" && "$binary" "$inputs" "$seeds")
done
