#!/usr/bin/env python3
"""rtm with an archive file (.raf) as its input: the archived report dumped and printed again.

rtm print writes the archive of rtm_print_test's template over 150 records.  rtm pages of the
archive dumps every stored page in order, numbered from 1, the outline on the last page only; a
page list dumps exactly those pages.  Printed again to the archive device it dumps the same; to the
text file device it writes the bytes the template's own print writes; to the printer a PDF of one
page a stored page (when pdfinfo is there).  Damaged archives end with exit status 1 and the
reason on standard error: an index that does not fit the file, a page whose stream is not one, and
an outline whose root fails after it became the outline command's tree (damaged-outline-root.raf:
the root was freed twice).  An archive takes no --data, no --background, and only pages and print.

Usage: rtm_archive_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, progress_at_once, text_pipeline
from rtm_print_test import REPORT, archive_pages, pdf_page_count, write

HERE = os.path.dirname(os.path.abspath(__file__))


def run(rtm, *args):
    return subprocess.run([rtm, *args], capture_output=True, env=progress_at_once())


def succeeded(rtm, *args):
    """rtm ARGS's output; standard error must be empty: no progress line goes to a pipe."""
    result = run(rtm, *args)
    if result.returncode != 0 or result.stderr:
        fail("rtm %s: exit %d %r" % (" ".join(args), result.returncode, result.stderr))
    return result.stdout


def dumped_pages(dump):
    """The page dump split into pages: {page number: its lines}, in order."""
    pages = {}
    for block in re.split(rb"(?m)^(?=page )", dump):
        if block:
            pages[int(block.split()[1])] = block
    return pages


def check_dump(rtm, folder, archive, count):
    dump = succeeded(rtm, "pages", archive)
    pages = dumped_pages(dump)
    if list(pages) != list(range(1, count + 1)):
        fail("pages of the archive: %r" % list(pages))
    outlined = [n for n, block in pages.items() if b"TrpOutlineDrawCommand" in block]
    if outlined != [count]:
        fail("the outline is on pages %r" % outlined)
    some = dumped_pages(succeeded(rtm, "pages", archive, "--pages", "2,4"))
    if some != {2: pages[2], 4: pages[4]}:
        fail("pages 2,4 of the archive: %r" % list(some))
    again = os.path.join(folder, "again.raf")
    succeeded(rtm, "print", archive, "--device", "ArchiveFile", "--out", again)
    if succeeded(rtm, "pages", again) != dump:
        fail("the archive printed to an archive dumps otherwise")


def check_prints(rtm, folder, archive, template, data, count):
    from_archive, from_template = os.path.join(folder, "archive.txt"), os.path.join(folder, "template.txt")
    succeeded(rtm, "print", archive, "--device", "TextFile", "--out", from_archive)
    succeeded(rtm, "print", template, "--data", data, "--device", "TextFile", "--out", from_template)
    with open(from_archive, "rb") as a, open(from_template, "rb") as b:
        if a.read() != b.read():
            fail("the text file of the archive differs from the template's")
    if shutil.which("pdfinfo") is None:
        print("pdfinfo is not installed: the printer's pages are not counted")
        return
    pdf = os.path.join(folder, "archive.pdf")
    succeeded(rtm, "print", archive, "--out", pdf)
    if pdf_page_count(pdf) != count:
        fail("the printer's job of the archive has %d pages, not %d" % (pdf_page_count(pdf), count))


def refused(rtm, args, reason, status=1):
    """rtm ARGS ends with STATUS (1 an error, 2 wrong usage) and REASON on standard error."""
    result = run(rtm, *args)
    if result.returncode != status or reason not in result.stderr or b"Sanitizer" in result.stderr:
        fail("rtm %s: exit %d %r" % (" ".join(args), result.returncode, result.stderr))


def check_damaged(rtm, folder, archive, data):
    with open(archive, "rb") as f:
        whole = f.read()
    (start,) = struct.unpack_from("<i", whole, 0)
    (third,) = struct.unpack_from("<i", whole, 4 + 8 * 2)
    named = lambda name: os.path.join(folder, name).encode() + b" is not a report archive: "
    damaged = {
        "short.raf": (whole[:3], named("short.raf") + b"it is shorter than 4 bytes"),
        "past-end.raf": (struct.pack("<i", len(whole) + 8) + whole[4:], named("past-end.raf") + b"PageDataStart"),
        "cut.raf": (whole[:start + third - 1], named("cut.raf") + b"page 3 of the index starts at %d, but the page "
                    b"data holds %d bytes: the file is cut short" % (third, third - 1)),
        "not-a-stream.raf": (whole[:start + third] + b"XPF0" + whole[start + third + 4:],
                             b"page 3 of the archive cannot be read"),
    }
    for name, (content, reason) in damaged.items():
        refused(rtm, ["pages", write(folder, name, content)], reason)
    refused(rtm, ["pages", os.path.join(HERE, "damaged-outline-root.raf")],
            b"page 1 of the archive cannot be read: Error reading TrpOutlineNode")
    refused(rtm, ["pages", archive, "--data", data], b"an archive takes no --data", 2)
    refused(rtm, ["print", archive, "--out", os.path.join(folder, "x.pdf"), "--background"],
            b"an archive prints in the foreground only", 2)
    refused(rtm, ["info", archive], b"an archive can only be dumped (pages) or printed (print)", 2)
    refused(rtm, ["print", archive, "--device", "TextFile", "--out", os.path.join(folder, "x.txt"), "--pages", "1-,3"],
            b"inside a range")


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        many = b"".join(b"R%03d Somchai,%d\n" % (n, n * 10) for n in range(1, 151))
        data = write(folder, "large.dfm",
                     text_pipeline(write(folder, "large.csv", many), [("Name", 30), ("Pay", 10)]).encode())
        template = write(folder, "archive.rtm", REPORT.encode())
        archive = os.path.join(folder, "report.raf")
        succeeded(rtm, "print", template, "--data", data, "--device", "ArchiveFile", "--out", archive)
        with open(archive, "rb") as f:
            count = len(archive_pages(f.read()))
        check_dump(rtm, folder, archive, count)
        check_prints(rtm, folder, archive, template, data, count)
        check_damaged(rtm, folder, archive, data)


if __name__ == "__main__":
    main()
