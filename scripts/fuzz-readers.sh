#!/usr/bin/env bash
# Builds the fuzz targets of the readers of untrusted files under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a while.  Run by hand, never by the tests:
#
#   scripts/fuzz-readers.sh [seconds per target] [target...]
#
# targets (default: all of them):
#   archive           archive files (.raf), read as `rtm pages` reads them   tests/report/output/fuzz
#   page_list         page lists                                             tests/report/core/fuzz
#   text_pipeline     the data files of text pipelines                       tests/report/core/fuzz
#   worksheet         workbook files (.xlsx, and .xls in its child process) tests/platform/shims/fuzz
#   settings          QZACC.INI, QZACC.CFG and the registry files' text      tests/suite/fuzz
#   rich_text         RTF, measured and drawn                                tests/platform/ui/fuzz
#   record_file       damaged record files of the engine                     tests/suite/isam/fuzz
#   mask              regular expressions and classic masks, with a text     tests/controls/editors/masks/fuzz
#   metafile          metafiles read and drawn                               tests/platform/ui/fuzz
#   component_stream  component streams, both forms (the class library's)   tests/platform/classes/fuzz
#   template_stream   report templates as rtm reads them, and form images    tests/tools/rtm/fuzz
#   generation        a template over a text pipeline, generated page by page tests/tools/rtm/fuzz
# The image decoders have scripts/fuzz-codecs.sh (clang and libFuzzer).
#
# The build (build/fuzz-readers, or PR_FUZZ_BUILD_DIR) is the test build's configuration with
# -DPR_BUILD_FUZZ=ON: with g++ each target runs under the project's mutation driver
# (tests/platform/classes/fuzz/fuzz_driver.cpp: the seeds first, then their mutants; it stops at the
# first sanitizer report, saving the input as crash-N.bin, or at an input over 10 s of processor
# time, saved as timeout-N.bin); CXX=clang++ makes libFuzzer targets instead (run with
# -max_total_time by hand).  Seeds come from the tests and the examples (build/fuzz-runs/<target>/
# seeds); each run works in build/fuzz-runs/<target> (or PR_FUZZ_RUNS), where its log is, and ends
# with "<target>: N runs, no fault (seed S)" or "<target>: FAULT ..." with the input that caused it.
# Each run takes a new seed, printed with its result; PR_FUZZ_SEED=S repeats a run.  A fault does
# not stop the targets after it; the script's exit status is 1 when any target found one.
# Runs are niced; PR_FUZZ_JOBS (default 2) is the build's job count.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${PR_FUZZ_BUILD_DIR:-$root/build/fuzz-readers}")
runs=$(realpath -m "${PR_FUZZ_RUNS:-$root/build/fuzz-runs}")
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(archive page_list text_pipeline worksheet settings rich_text record_file mask metafile
                                     component_stream template_stream generation)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1" \
  -DPR_SANITIZE=ON -DPR_BUILD_FUZZ=ON >/dev/null
programs=()
for t in "${targets[@]}"; do
  case $t in
    archive|template_stream) programs+=("${t}_fuzz" rtm) ;;
    generation) programs+=(generation_fuzz codec_seed_corpus) ;;
    *) programs+=("${t}_fuzz") ;;
  esac
done
mkdir -p "$runs"
nice -n 19 cmake --build "$build" -j "${PR_FUZZ_JOBS:-2}" --target "${programs[@]}" > "$runs/build.log" || { tail -n 20 "$runs/build.log"; exit 1; }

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
      # The examples printed to archives with their data, as their chapter prints them.
      for template in "$root"/docs/examples/templates/*.rtm; do
        name=$(basename "$template" .rtm)
        for data in employees staff150; do
          (cd "$root/docs/examples" && "$build/tools/rtm" print "templates/$name.rtm" --data "data/$data.dfm" \
             --device ArchiveFile --out "$folder/$name-$data.raf") >/dev/null 2>&1 || true
        done
      done
      [ -n "$(ls "$folder")" ] || { echo "archive: no example printed to an archive" >&2; exit 1; } ;;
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
    mask)
      cp "$root"/tests/controls/editors/masks/fuzz_inputs/* "$folder"/
      # A mask, NUL, the text typed (mask_fuzz_target.h).
      write_seeds "$folder" '!99/99/0000;1;_\x0012/05/2567' '>LL-000;0;*\x00ab123' '[0-9]{3}-[a-z]+\x00123-abc' \
        '(a|b)*c?\x00ababc' ;;
    metafile)
      cp "$root"/tests/platform/ui/fuzz_inputs/metafile/* "$folder"/
      python3 - "$folder" <<'PY' ;;
# Enhanced metafiles as docs/format-enhanced-metafile.md lays them out: the header record (with
# and without a description), one stretch-DIB-bits record of a W x H picture, the end-of-file record.
import struct, sys
def emf(width, height, description=""):
    text = (description.encode("utf-16-le") + b"\0\0\0\0") if description else b""
    header_size = (108 + len(text) + 3) // 4 * 4
    stride = (width * 3 + 3) // 4 * 4
    rows = bytes((x * 40 + y * 7) % 256 for y in range(height) for x in range(stride))
    dib = struct.pack("<2I4i2i4i2I2I2I2i", 81, 120 + len(rows), 0, 0, width - 1, height - 1, 0, 0, 0, 0, width,
                      height, 80, 40, 120, len(rows), 0, 0x00CC0020, width, height)
    dib += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0) + rows
    eof = struct.pack("<5I", 14, 20, 0, 16, 20)
    size = header_size + len(dib) + len(eof)
    frame = (width * 2540 + 48) // 96 - 1, (height * 2540 + 48) // 96 - 1
    header = struct.pack("<2I4i4i2I2I2H3I2i2i3I2I", 1, header_size, 0, 0, width - 1, height - 1, 0, 0, frame[0],
                         frame[1], 0x464D4520, 0x10000, size, 3, 1, 0, len(text) // 2, 108 if text else 0, 0,
                         96, 96, 25, 25, 0, 0, 0, 25400, 25400)
    return (header + text).ljust(header_size, b"\0") + dib + eof
for n, (w, h, d) in enumerate([(1, 1, ""), (3, 2, "rtm\0Report"), (8, 5, ""), (2, 7, "x")]):
    with open("%s/documented-%d.emf" % (sys.argv[1], n), "wb") as f:
        f.write(emf(w, h, d))
PY
    component_stream|template_stream)
      # The example templates in both forms, the form images of the source tree, the kept inputs.
      for template in "$root"/docs/examples/templates/*.rtm; do
        name=$(basename "$template" .rtm)
        cp "$template" "$folder/$name.txt.rtm"
        "$build/tools/rtm" convert "$template" "$folder/$name.bin.rtm" --binary >/dev/null 2>&1 || true
      done
      find "$root" -path "$root/build" -prune -o -name '*.form' -print | while read -r form; do
        cp "$form" "$folder/$(basename "$form" .form)-$(echo "$form" | md5sum | cut -c1-8).form"
      done
      cp "$root"/tests/platform/classes/fuzz_inputs/* "$folder"/ ;;
    generation)
      # The pictures beside the seeds (the target runs in the seeds' parent folder): the codecs'
      # seeds and the kept inputs that have names, each with its format's extension.
      local pictures
      pictures=$(dirname "$folder")/pictures
      rm -rf "$pictures"
      "$build/tests/tools/rtm/fuzz/codec_seed_corpus" "$pictures" >/dev/null
      for codec in bmp ico png jpeg gif; do
        find "$root/tests/platform/gdi/fuzz_inputs/$codec" -name '*[a-z]-*' -exec cp {} "$pictures/$codec"/ \;
      done
      mkdir -p "$pictures/metafile"
      cp "$root"/tests/platform/ui/fuzz_inputs/metafile/* "$pictures/metafile"/
      python3 - "$root/docs/examples" "$pictures" "$folder" <<'PY' ;;
# A seed is a template, "\n--8<--\n", the examples' pipeline, "\n--8<--\n" and its data
# (generation_fuzz.cpp).  The examples print the employees as they are; the letter's two records
# name each picture (one seed a picture: a picture refused ends its run).
import os, sys
examples, pictures, seeds = sys.argv[1:]
extensions = {"bmp": ".bmp", "ico": ".ico", "png": ".png", "jpeg": ".jpg", "gif": ".gif", "metafile": ".emf"}
read = lambda path: open(path, "rb").read()
pipeline = read(os.path.join(examples, "data/employees.dfm"))
rows = read(os.path.join(examples, "data/employees.csv")).splitlines()
def seed(name, template, data):
    with open(os.path.join(seeds, name), "wb") as f:
        f.write(read(os.path.join(examples, "templates", template)) + b"\n--8<--\n" + pipeline + b"\n--8<--\n" + data)
for template in sorted(os.listdir(os.path.join(examples, "templates"))):
    seed(template, template, b"\r\n".join(rows) + b"\r\n")
for codec, extension in extensions.items():
    files = sorted(os.listdir(os.path.join(pictures, codec)))
    named = []
    for name in files:
        path = "pictures/%s/%s" % (codec, name)
        if not name.endswith(extension):
            os.rename(os.path.join(pictures, codec, name), os.path.join(pictures, codec, name + extension))
            path += extension
        named.append(path.encode())
    for picture in named:
        data = [b",".join(row.split(b",")[:3] + [picture] + row.split(b",")[4:]) for row in rows[:2]]
        seed("letter-" + os.path.basename(picture.decode()), "letter.rtm", b"\r\n".join(data) + b"\r\n")
PY
  esac
}

faults=0
for t in "${targets[@]}"; do
  work=$runs/$t
  mkdir -p "$work"
  rm -f "$work"/crash-*.bin "$work"/timeout-*.bin
  make_seeds "$t" "$work/seeds"
  program=$(find "$build/tests" -name "${t}_fuzz" -type f -perm -u+x | head -n 1)
  echo "== $t: $(ls "$work/seeds" | wc -l) seeds, $seconds s"
  status=0
  ( cd "$work" && PR_FUZZ_SECONDS=$seconds nice -n 19 "$program" 1000000000 "$work/seeds" ) > "$work/log" 2>&1 \
    || status=$?
  seed=$(sed -n 's/^seed \([0-9]*\) .*/\1/p' "$work/log" | head -n 1)
  if [ $status -eq 0 ]; then
    echo "$t: $(tail -n 1 "$work/log") (seed $seed)"
  else
    faults=$((faults + 1))
    input=$(ls "$work"/crash-*.bin "$work"/timeout-*.bin 2>/dev/null | head -n 1 || true)
    echo "$t: FAULT (exit $status, seed $seed), input ${input:-not saved}, log $work/log"
    grep -m 3 -E 'ERROR: AddressSanitizer|runtime error|ran over|SUMMARY' "$work/log" || tail -n 5 "$work/log"
  fi
done
[ $faults -eq 0 ]
