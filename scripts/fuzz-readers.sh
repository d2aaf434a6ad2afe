#!/usr/bin/env bash
# Builds the fuzz targets of the readers of untrusted files under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a while.  Run by hand, never by the tests:
#
#   scripts/fuzz-readers.sh [seconds per target] [target...]
#
# targets (default: all of them):
#   archive        archive files (.raf), read as `rtm pages` reads them     tests/report/output/fuzz
#   page_list      page lists                                               tests/report/core/fuzz
#   text_pipeline  the data files of text pipelines                         tests/report/core/fuzz
#   worksheet      workbook files (.xlsx, and .xls in its child process)   tests/platform/shims/fuzz
#   settings       QZACC.INI, QZACC.CFG and the registry files' text        tests/suite/fuzz
#   rich_text      RTF, measured and drawn                                  tests/platform/ui/fuzz
#   record_file    damaged record files of the engine                       tests/suite/isam/fuzz
# The image decoders have scripts/fuzz-codecs.sh, the component streams a script of their own.
#
# The build (build/fuzz-readers, or PR_FUZZ_BUILD_DIR) is the test build's configuration with
# -DPR_BUILD_FUZZ=ON: with g++ each target runs under the project's mutation driver
# (tests/platform/classes/fuzz/fuzz_driver.cpp: it stops at the first sanitizer report, saving the
# input as crash-N.bin, or at an input over 10 s of processor time, saved as timeout-N.bin);
# CXX=clang++ makes libFuzzer targets instead (run with -max_total_time by hand).  Seeds come from
# the tests (build/fuzz-runs/<target>/seeds); each run works in build/fuzz-runs/<target> (or
# PR_FUZZ_RUNS), where its log is, and ends with "<target>: N runs, no fault" or the fault.
# Runs are niced; PR_FUZZ_JOBS (default 2) is the build's job count.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${PR_FUZZ_BUILD_DIR:-$root/build/fuzz-readers}
runs=$(realpath -m "${PR_FUZZ_RUNS:-$root/build/fuzz-runs}")
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(archive page_list text_pipeline worksheet settings rich_text record_file)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" \
  -DPR_SANITIZE=ON -DPR_BUILD_FUZZ=ON >/dev/null
programs=()
for t in "${targets[@]}"; do
  case $t in
    rich_text) programs+=(rich_text_fuzz) ;;
    record_file) programs+=(record_file_fuzz) ;;
    archive) programs+=(archive_fuzz rtm) ;;
    *) programs+=("${t}_fuzz") ;;
  esac
done
nice -n 19 cmake --build "$build" -j "${PR_FUZZ_JOBS:-2}" --target "${programs[@]}"

# Writes each argument after the first as one seed file in folder $1.
write_seeds() {
  local folder=$1 n=0
  shift
  mkdir -p "$folder"
  for seed in "$@"; do
    printf '%b' "$seed" > "$folder/seed-$n"
    n=$((n + 1))
  done
}

# The seeds of target $1 in folder $2: the tests' fixtures and the cases of their tables.
make_seeds() {
  local target=$1 folder=$2
  rm -rf "$folder"
  mkdir -p "$folder"
  case $target in
    archive)
      python3 "$root/tests/tools/rtm/rtm_archive_seeds.py" "$build/tools/rtm" "$folder" >/dev/null ;;
    page_list)
      write_seeds "$folder" '1 - 3' '3,5-' '2-4-6' '1,3,5-8' '5-3' '-4' '12, 9;10 2' '3,3,1-3' \
        '2147483646-2147483647' '1-99999,1-99999' '1,99999999999' '1-x3' ;;
    text_pipeline)
      # First byte: file type and custom delimiter; second: the fields.
      write_seeds "$folder" '\x00\x0ba,"b,c",d\r\na,b,\r\n"a"b,c\r\n' '\x01\x12a\tb,c\td\n' \
        '\x02\x21ABCDEFGHI\nABC\n' '\xec\x2dfirst;1\nsecond;2\n' '\x00\x2bY,36526.75,12\ny,,"12"\nN\n' ;;
    worksheet)
      for f in "$root"/tests/platform/shims/workbooks/*.xls "$root"/tests/platform/shims/workbooks/*.xlsx; do
        { if [ "${f##*.}" = xls ]; then printf '\x01'; else printf '\x00'; fi; cat "$f"; } > "$folder/$(basename "$f")"
      done ;;
    settings)
      # First byte: 0 QZACC.INI, 1 QZACC.CFG, 2 a registry file.
      write_seeds "$folder" '\x00WSNUMBER=2\r\nSAVEMODE=TRUE\r\n; comment\r\nSOCIALMAXAGES=60\r\n' \
        '\x01NETWORK=M\r\nFREEHEAPDIGIT=3\r\nLOOKANDFEEL=2\r\nDEFAULTPRINTERNAME=Office\r\n' \
        '\x02#quendry-registry 1\nK\tSoftware\nK\tSoftware\tQuendry\nV\t1\tTransport\tsmtp://mail.test:587\n' ;;
    rich_text)
      cp "$root"/tests/platform/ui/rich_text_fuzz_inputs/* "$folder"/ ;;
    record_file)
      head -c 64 /dev/urandom > "$folder/seed-0" ;;  # its input is an edit script (damaged_files.h)
  esac
}

for t in "${targets[@]}"; do
  work=$runs/$t
  mkdir -p "$work"
  make_seeds "$t" "$work/seeds"
  program=$(find "$build/tests" -name "${t}_fuzz" -type f -perm -u+x | head -n 1)
  echo "== $t: $(ls "$work/seeds" | wc -l) seeds, $seconds s"
  status=0
  ( cd "$work" && PR_FUZZ_SECONDS=$seconds nice -n 19 "$program" 1000000000 "$work/seeds" ) > "$work/log" 2>&1 \
    || status=$?
  if [ $status -eq 0 ]; then
    echo "$t: $(tail -n 1 "$work/log")"
  else
    echo "$t: FAULT (exit $status), see $work/log"
    tail -n 5 "$work/log"
  fi
done
