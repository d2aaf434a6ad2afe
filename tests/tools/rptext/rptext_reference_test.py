#!/usr/bin/env python3
"""rptext against a reader written from the text file rules alone.

The rules: a record is a line ending at its first LF, a CR right before that LF belongs to the
line end, a lone CR is text, and the last line needs no line end; a byte 0 ends a line's text, and
one inside a field fails the read with the line and the field named (past the fields it is read).
A record wider than the fields read and than the file's other records fails the read where its
extra fields hold more than blanks; these files hold none such.
Delimited lines split at the delimiter, except that a field beginning with the quote ends only at
a delimiter right after a later quote; a field read as a string loses one enclosing pair of quotes.
Fixed-width lines are cut into the fields' lengths.  Missing columns read empty.

Usage: rptext_reference_test.py RPTEXT.  Generates files in a temporary folder, runs RPTEXT on each,
forwards and with --backward, and exits non-zero at the first difference.  One file also goes
through a FIFO, which rptext reads as the stream it is (whole, then forwards or back).
"""
import os
import random
import subprocess
import sys
import tempfile
import threading

QUOTE = b'"'


def lines_of(data):
    if not data:
        return []
    parts = data.split(b"\n")
    if data.endswith(b"\n"):
        parts.pop()
    records = []
    for index, part in enumerate(parts):
        has_end = index < len(parts) - 1 or data.endswith(b"\n")
        if has_end and part.endswith(b"\r"):
            part = part[:-1]
        records.append(part.split(b"\0", 1)[0])
    return records


def split_delimited(line, delimiter):
    values = []
    start = 0
    while True:
        quoted = line[start:start + 1] == QUOTE
        end = start
        while end < len(line):
            if line[end:end + 1] == delimiter and (not quoted or (end > start + 1 and line[end - 1:end] == QUOTE)):
                break
            end += 1
        values.append(line[start:end])
        start = end + 1
        if start > len(line):
            return values


def split_fixed(line, lengths):
    values, start = [], 0
    for length in lengths:
        values.append(line[start:start + length])
        start += length
    return values


def as_string(value):
    if len(value) > 1 and value[:1] == QUOTE and value[-1:] == QUOTE:
        return value[1:-1]
    return value


def expected_output(data, lengths, fixed):
    out = b""
    for line in lines_of(data):
        values = split_fixed(line, lengths) if fixed else split_delimited(line, b",")
        fields = [as_string(values[i]) if i < len(values) else b"" for i in range(len(lengths))]
        out += b"\x1f".join(fields) + b"\n"
    return out


def generated_file(rng):
    pieces = []
    for number in range(5000):
        kind = rng.randrange(6)
        if kind == 0:
            text = bytes(rng.choice(b"ab,\"\r") for _ in range(rng.randrange(4)))
        elif kind == 1:
            text = b'"%d,x",y%d' % (number, number)
        elif kind == 2:
            text = b'"q"r,s,"t'
        elif kind == 3:
            text = b"\xca\xc7\xd1\xca\xb4\xd5,%d,\"\xa1\"" % number
        else:
            text = b"%d,%d,%d" % (number, number * 7, rng.randrange(1000))
        if number == 1234:
            text = b"L" * 20000 + b",long"
        if number == 2345:
            # A byte 0 past the fields of both layouts, in a fourth field of blanks: a wider record
            # whose extra fields hold text fails the read (its values would stand in wrong fields).
            text = b"1,2,3,    \0,after,hidden"
        pieces.append(text + (b"\r\n" if rng.randrange(2) else b"\n"))
    data = b"".join(pieces)
    return data.rstrip(b"\r\n") if data.endswith(b"\n") else data


def run(tool, path, arguments):
    # The fields' bytes as read, whatever the locale says.
    try:
        result = subprocess.run([tool, path, "--encoding", "cp874"] + arguments, capture_output=True, check=False,
                                timeout=60)
    except subprocess.TimeoutExpired:
        sys.exit("rptext %s %s did not end within 60 s" % (path, arguments))
    if result.returncode != 0:
        sys.exit("rptext failed on %s %s: %s" % (path, arguments, result.stderr.decode(errors="replace")))
    return result.stdout


def check_fifo(tool, folder, data):
    """The last generated file written into a FIFO by a thread, read by rptext both ways."""
    fifo = os.path.join(folder, "fifo.txt")
    os.mkfifo(fifo)
    expected = expected_output(data, [10, 10, 10], False)

    def write():
        try:
            with open(fifo, "wb") as handle:   # waits for rptext to open it
                handle.write(data)
        except BrokenPipeError:
            pass   # rptext stopped reading: the records it printed tell

    for direction in ([], ["--backward"]):
        writer = threading.Thread(target=write, daemon=True)   # left behind if rptext never opens the FIFO
        writer.start()
        actual = run(tool, fifo, ["--fields", "3"] + direction)
        writer.join(60)
        if writer.is_alive():
            sys.exit("rptext %s ended without reading the FIFO (its writer waited 60 s)" % direction)
        if actual != expected:
            sys.exit("the FIFO %s gave %d records, expected %d" % (direction, actual.count(b"\n"),
                                                                      expected.count(b"\n")))


def main():
    tool = sys.argv[1]
    rng = random.Random(88)
    with tempfile.TemporaryDirectory() as folder:
        for index in range(3):
            data = generated_file(rng)
            path = os.path.join(folder, "data%d.txt" % index)
            with open(path, "wb") as handle:
                handle.write(data)
            for arguments, lengths, fixed in (
                (["--fields", "3"], [10, 10, 10], False),
                (["--lengths", "2,3,4", "--type", "fixed"], [2, 3, 4], True),
            ):
                expected = expected_output(data, lengths, fixed)
                for direction in ([], ["--backward"]):
                    actual = run(tool, path, arguments + direction)
                    if actual != expected:
                        got, want = actual.split(b"\n"), expected.split(b"\n")
                        first = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
                        sys.exit("file %d %s %s: record %d differs: %r, expected %r (%d records, expected %d)" % (
                            index, arguments, direction, first, got[first] if first < len(got) else None,
                            want[first] if first < len(want) else None, len(got), len(want)))
        check_fifo(tool, folder, data)
        empty = os.path.join(folder, "empty.txt")
        open(empty, "wb").close()
        for direction in ([], ["--backward"]):
            if run(tool, empty, ["--fields", "2"] + direction) != b"":
                sys.exit("an empty file gave records")
        missing = subprocess.run([tool, os.path.join(folder, "missing.txt"), "--fields", "1"], capture_output=True)
        if missing.returncode != 1 or not missing.stderr:
            sys.exit("a missing file did not fail with a message")
        check_cut_field(tool, folder)


def check_cut_field(tool, folder):
    """A byte 0 inside a field: the read fails naming the line and the field, both ways."""
    path = os.path.join(folder, "zero.txt")
    with open(path, "wb") as handle:
        handle.write(b"a,b\r\nc,d\0e\r\nf,g\r\n")
    for direction in ([], ["--backward"]):
        result = subprocess.run([tool, path, "--fields", "2"] + direction, capture_output=True)
        if result.returncode != 1 or b"zero.txt, line 2: a byte 0 in field Field2 " not in result.stderr:
            sys.exit("a byte 0 inside a field %s gave status %d and %r" % (direction, result.returncode, result.stderr))


if __name__ == "__main__":
    main()
