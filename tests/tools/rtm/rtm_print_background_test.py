#!/usr/bin/env python3
"""rtm print --background --device PDF beside the foreground print of the same template.

The template (a header and one line per name of a 60-name text file) prints on several pages; the
file printed in the background has the foreground file's page count (pdfinfo) and text
(pdftotext), as does a page list asked for in the background.  A file that cannot be made is refused
before a job is queued; a job that fails on its worker (a write past a file size limit) gives its
text on standard error and exit status 1, and leaves no file.

Usage: rtm_print_background_test.py RTM.  Exits non-zero at the first difference; skips (exit 0
with a line saying so) where poppler-utils are missing.
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, text_pipeline, write_text
from rtm_print_pdf_test import TEXTS, run


def pages_and_text(pdf):
    info = run("pdfinfo", pdf).decode()
    pages = [line.split()[1] for line in info.splitlines() if line.startswith("Pages:")]
    return pages, run("pdftotext", "-raw", pdf, "-").decode("utf-8")


def main():
    rtm = sys.argv[1]
    if not all(shutil.which(tool) for tool in ("pdfinfo", "pdftotext")):
        print("skipped: poppler-utils are needed")
        return
    with tempfile.TemporaryDirectory() as folder:
        names = ["Employee %03d" % n for n in range(1, 61)]
        data = write_text(folder, "names.csv", "".join(name + "\n" for name in names))
        pipeline = write_text(folder, "names.dfm", text_pipeline(data, [("Name", 40)]))
        template = write_text(folder, "names.rtm", TEXTS)
        for pages in (None, "2-3"):
            extra = ["--pages", pages] if pages else []
            printed = {}
            for mode in ("foreground", "background"):
                pdf = os.path.join(folder, mode + ".pdf")
                run(rtm, "print", template, "--data", pipeline, "--device", "PDF", "--out", pdf, *extra,
                    *(["--background"] if mode == "background" else []))
                printed[mode] = pages_and_text(pdf)
            if printed["background"] != printed["foreground"]:
                fail("--pages %s: background %r, foreground %r" % (pages, printed["background"][0],
                                                                   printed["foreground"][0]))
            count = int(printed["foreground"][0][0])
            if count != 2 if pages else count < 3:
                fail("--pages %s: %d pages" % (pages, count))

        # A file that cannot be made is refused before any job is queued; a write that fails on the
        # worker (a file size limit of 2 KB) fails the job.
        missing = os.path.join(folder, "missing", "names.pdf")
        refused = subprocess.run([rtm, "print", template, "--data", pipeline, "--device", "PDF", "--out", missing,
                                  "--background"], capture_output=True)
        if refused.returncode != 1 or b"Unable to write %s: No such file or directory" % missing.encode() \
                not in refused.stderr:
            fail("refused file: exit %d %r" % (refused.returncode, refused.stderr))
        limited = os.path.join(folder, "limited.pdf")
        failed = subprocess.run([rtm, "print", template, "--data", pipeline, "--device", "PDF", "--out", limited,
                                 "--background"], capture_output=True,
                                preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (2048, resource.RLIM_INFINITY)))
        expected = b"TrpBackgroundReportGenerator.ProcessRequest: Cannot Generate Report"
        if failed.returncode != 1 or expected not in failed.stderr or b"File too large" not in failed.stderr \
                or os.listdir(folder).count("limited.pdf") or any(".partial" in n for n in os.listdir(folder)):
            fail("failed job: exit %d %r, %r" % (failed.returncode, failed.stderr, os.listdir(folder)))
    print("ok")


if __name__ == "__main__":
    main()
