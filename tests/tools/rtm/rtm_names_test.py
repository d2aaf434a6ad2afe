#!/usr/bin/env python3
"""rtm and rptext on the names a user gives: Thai, accented and code page 874 bytes, and outputs that
are no regular file.  Each run reads a Thai template (แม่แบบ.rtm) with Thai pipeline data (ท่อ.dfm).

1. --out names per file device, under C.UTF-8 and C: the file exists under exactly the bytes given
   (Thai, Latin accents, the invalid UTF-8 bytes 0xDB 0xFC), or, for a folder in another case, in
   the folder the program's case rule finds; a path through a file is refused with exit status 1
   naming it.  Nothing else is ever left in the folder (no temporary file).
2. rtm convert writes its Thai output name; rptext reads a Thai data file name.
3. --out naming a FIFO with cat reading, and a symbolic link: the FIFO stays a FIFO and its reader
   receives the PDF; the link stays a link and its target holds the PDF.

Usage: rtm_names_test.py RTM RPTEXT.  Exits non-zero at the first difference.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

from rtm_fixtures import fail

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
EXAMPLES = os.path.join(ROOT, "docs", "examples")
TEMPLATE, DATA = "แม่แบบ.rtm", "ท่อ.dfm"
# Whether bytes begin as each device's file does: a PDF's header, an archive's start of page data
# (4 + 8 bytes a page), a report text's first line.
BEGINS_AS = {"PDF": lambda b: b.startswith(b"%PDF-"),
             "ArchiveFile": lambda b: len(b) > 12 and int.from_bytes(b[:4], "little") % 8 == 4,
             "ReportTextFile": lambda b: b"\r\n" in b}


def rtm(program, folder, locale, *args):
    env = dict(os.environ, LC_ALL=locale)
    return subprocess.run([program, *args], cwd=os.fsencode(folder), env=env, capture_output=True)


def print_to(program, folder, locale, device, out):
    return rtm(program, folder, locale, "print", TEMPLATE, "--data", DATA, "--device", device, "--out", out)


def check_out_names(program, folder):
    os.mkdir(os.path.join(folder, "sub"))
    with open(os.path.join(folder, "afile"), "wb") as f:
        f.write(b"kept")
    before = set(os.listdir(os.fsencode(folder)))
    # Locale, device, --out, the file written (None: refused).
    cases = [("C.UTF-8", "PDF", "รายงาน.pdf".encode(), "รายงาน.pdf".encode()),
             ("C", "ArchiveFile", "café.raf".encode(), "café.raf".encode()),
             ("C.UTF-8", "ReportTextFile", b"\xdb\xfc.txt", b"\xdb\xfc.txt"),
             ("C", "PDF", b"SUB/b.pdf", b"sub/b.pdf"),
             ("C.UTF-8", "ArchiveFile", b"afile/x.raf", None)]
    for locale, device, out, written in cases:
        result = print_to(program, folder, locale, device, out)
        where = "%s %s %r" % (locale, device, out)
        if written is None:
            if result.returncode != 1 or b"afile is not a folder" not in result.stderr:
                fail("%s: exit %d %r" % (where, result.returncode, result.stderr))
        else:
            path = os.path.join(os.fsencode(folder), written)
            if result.returncode != 0 or not os.path.isfile(path):
                fail("%s: exit %d %r, no %r" % (where, result.returncode, result.stderr, written))
            with open(path, "rb") as f:
                if not BEGINS_AS[device](f.read()):
                    fail("%s: %r is no %s file" % (where, written, device))
            os.remove(path)
        left = set(os.listdir(os.fsencode(folder))) ^ before
        if left or os.listdir(os.path.join(folder, "sub")):
            fail("%s: the folder changed: %r %r" % (where, left, os.listdir(os.path.join(folder, "sub"))))


def check_convert_and_rptext(program, rptext, folder):
    result = rtm(program, folder, "C.UTF-8", "convert", TEMPLATE, "แปลง.rtm")
    if result.returncode != 0 or not os.path.isfile(os.path.join(folder, "แปลง.rtm")):
        fail("convert: exit %d %r, %r" % (result.returncode, result.stderr, os.listdir(folder)))
    shutil.copy(os.path.join(folder, "data", "employees.csv"), os.path.join(folder, "ข้อมูล.csv"))
    result = rtm(rptext, folder, "C.UTF-8", "ข้อมูล.csv", "--fields", "2")
    if result.returncode != 0 or len(result.stdout.splitlines()) < 2:
        fail("rptext: exit %d %r" % (result.returncode, result.stderr))


def check_fifo_and_link(program, folder):
    fifo = os.path.join(folder, "ท่อ.pdf")
    os.mkfifo(fifo)
    reader = subprocess.Popen(["cat", fifo], stdout=subprocess.PIPE)
    result = print_to(program, folder, "C.UTF-8", "PDF", fifo)
    received = reader.communicate()[0]
    if result.returncode != 0 or not received.startswith(b"%PDF-") or not stat.S_ISFIFO(os.lstat(fifo).st_mode):
        fail("FIFO: exit %d %r, the reader got %r" % (result.returncode, result.stderr, received[:8]))
    target = os.path.join(folder, "target.pdf")
    with open(target, "wb") as f:
        f.write(b"last month")
    os.symlink("target.pdf", os.path.join(folder, "link.pdf"))
    result = print_to(program, folder, "C", "PDF", "link.pdf")
    with open(target, "rb") as f:
        head = f.read(5)
    if result.returncode != 0 or not os.path.islink(os.path.join(folder, "link.pdf")) or head != b"%PDF-":
        fail("link: exit %d %r, the target begins %r" % (result.returncode, result.stderr, head))


def main():
    program, rptext = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "examples")
        shutil.copytree(EXAMPLES, folder)
        shutil.copy(os.path.join(folder, "templates", "employees.rtm"), os.path.join(folder, TEMPLATE))
        shutil.copy(os.path.join(folder, "data", "employees.dfm"), os.path.join(folder, DATA))
        check_out_names(program, folder)
        check_convert_and_rptext(program, rptext, folder)
        check_fifo_and_link(program, folder)
    print("ok")


if __name__ == "__main__":
    main()
