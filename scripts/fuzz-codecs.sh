#!/usr/bin/env bash
# Builds the image decoders' fuzzing targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while.  Run by hand, never by the tests:
#
#   scripts/fuzz-codecs.sh [seconds per codec] [codec...]      codecs (default: all): bmp ico png jpeg gif gif_frames
#
# gif_frames is the grid's GIF frame scanner (grid/foundation/markup/gif_frames.cpp, target in tests/grid/fuzz/,
# kept inputs in tests/grid/fuzz_inputs/gif_frames/, seeded with the GIF seeds).
#
# Seeds: the files tests/platform/gdi/fuzz/seed_corpus.cpp writes, and the kept inputs under
# tests/platform/gdi/fuzz_inputs/<codec>/.  The growing corpus goes to build/fuzz/<codec>/corpus,
# crashing inputs to build/fuzz/<codec>/ (crash-*, leak-*, timeout-*, oom-*).  Inputs worth
# keeping are copied into fuzz_inputs/<codec>/, which CTest runs through the decoders.  Each run
# takes a new seed (libFuzzer's, printed "INFO: Seed: S" and after each codec's result);
# PR_FUZZ_SEED=S repeats a run.  A fault does not stop the codecs after it; the exit status is 1
# when any codec found one.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${PR_FUZZ_DIR:-$root/build/fuzz}
seconds=${1:-60}
shift || true
codecs=("$@")
[ ${#codecs[@]} -eq 0 ] && codecs=(bmp ico png jpeg gif gif_frames)

sources=(dib_codec bmp_codec ico_codec png_codec jpeg_codec gif_codec gif_lzw image_format)
flags=(-std=c++20 -g -O1 -I"$root" -I"$root/tests/platform/gdi" -fno-omit-frame-pointer
       -fsanitize=address,undefined -fno-sanitize-recover=all)
read -r -a libs <<< "$(pkg-config --libs libpng libjpeg)"

mkdir -p "$out/objects"
objects=()
for s in "${sources[@]}"; do
  clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$root/platform/gdi/image_codecs/$s.cpp" -o "$out/objects/$s.o"
  objects+=("$out/objects/$s.o")
done
clang++ "${flags[@]}" -fsanitize=fuzzer-no-link "$root/tests/platform/gdi/fuzz/seed_corpus.cpp" "${objects[@]}" \
  "${libs[@]}" -o "$out/seed_corpus"
"$out/seed_corpus" "$out/seeds"

faults=0
for codec in "${codecs[@]}"; do
  tests=$root/tests/platform/gdi seeds=$out/seeds/$codec extra=()
  if [ "$codec" = gif_frames ]; then
    tests=$root/tests/grid seeds=$out/seeds/gif extra=("$root/grid/foundation/markup/gif_frames.cpp")
  fi
  mkdir -p "$out/$codec/corpus" "$tests/fuzz_inputs/$codec"
  clang++ "${flags[@]}" -fsanitize=fuzzer "$tests/fuzz/${codec}_fuzz.cpp" "${extra[@]}" "${objects[@]}" \
    "${libs[@]}" -o "$out/$codec/fuzz"
  seed=${PR_FUZZ_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
  status=0
  "$out/$codec/fuzz" -seed="$seed" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/$codec/" \
    "$out/$codec/corpus" "$seeds" "$tests/fuzz_inputs/$codec" > "$out/$codec/log" 2>&1 || status=$?
  if [ $status -eq 0 ]; then
    echo "$codec: $(grep -m 1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$codec/log" | grep -o '[0-9]*$') runs, no fault (seed $seed)"
  else
    faults=$((faults + 1))
    echo "$codec: FAULT (exit $status, seed $seed), $(grep -m 1 -o 'Test unit written to .*' "$out/$codec/log" || echo 'input not saved'), log $out/$codec/log"
    grep -m 3 -E 'ERROR: AddressSanitizer|runtime error|ERROR: libFuzzer|SUMMARY' "$out/$codec/log" || tail -n 5 "$out/$codec/log"
  fi
done
[ $faults -eq 0 ]
