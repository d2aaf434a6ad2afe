#!/usr/bin/env python3
"""rtm print on a real print queue: a private cupsd (its own folders, a socket there, the printer
"ReportTest" of tests/report/output/printer/cups with its capture backend) receives the job.

1. rtm print templates/letter.rtm --device Printer --printer ReportTest --pages 2: the backend
   keeps one job, a PDF of one A4 page (pdfinfo, within a point), sent with the printer's A4 ("media=iso_a4_..."),
   whose text layer gives that page's letters (pdftotext, when installed): the mail-merged rich text, Thai included.
2. --printer Default sends the job to the daemon's default destination (ReportTest too).
3. An unknown queue is refused (exit status 1, its name on standard error); --printer with --out
   is a usage error (exit status 2).
4. rpprint page ReportTest --paper A4 takes the common name for the printer's A4; without --paper the page
   goes on the queue's default paper, A4 (its PPD's DefaultPageSize), whatever the library's locale default.
5. rtm print --dialog played headless (PR_UI_SCRIPT): pages "2-3" and 2 copies chosen in the print
   dialog reach the backend as one job holding pages 2 and 3 (their pictures against those of
   --pages 2-3 without the dialog), twice: as the spooler's copies or as the pages repeated.
   Cancel in the dialog prints nothing and exits 0.
6. rtm preview played headless: Print, Properties, letter and two-sided printing chosen there and
   page 2 in the print dialog give a job of one letter page (its text the second page of letters on
   letter paper: the pages were made anew for it) with media=na_letter... and
   sides=two-sided-long-edge; Print again with OK alone gives the same job: the print dialog keeps
   its choices, the document properties among them, for the preview's life.

Skipped (exit 0 with the reason) where pdfinfo is missing or no private queue can be had (cupsd or lpadmin
missing, no folder its helpers reach, cupsd not starting: tests/support/report/private_cupsd.py).
Usage: rtm_print_queue_test.py RTM RPPRINT.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, progress_at_once, repeated_data, rtm_run, scripted_env, transcript_of

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "report"))
from private_cupsd import private_queue, wait_for_job  # noqa: E402

EXAMPLES = os.path.join(ROOT, "docs", "examples")


def rtm_print(rtm, env, *options, data="data/employees.dfm"):
    """rtm print of the letters; its standard error holds no progress line (a pipe) however long it runs."""
    return rtm_run(rtm, "print", "templates/letter.rtm", "--data", data, "--device", "Printer", *options, cwd=EXAMPLES,
                   env=progress_at_once(env))


def check_job(out, number, pages):
    pdf, options = wait_for_job(out, number)
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
    found = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    width, height = (float(v) for v in re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info).groups())
    # The printer's A4 is 209.9 x 297 mm (its PPD's whole points).
    if found != pages or abs(width - 595) > 1 or abs(height - 842) > 1:
        fail("job %d: %d pages of %g x %g pt, expected %d A4 pages" % (number, found, width, height, pages))
    if "media=iso_a4_210x297mm" not in options:
        fail("job %d was not sent on A4: %r" % (number, options))
    return pdf


# What page 2 of the letters says (its rich text and its memo), as the job's text layer gives it.
PAGE_TWO_TEXTS = ["Dear วิไล ทองดี,", "Your salary from January is 21,000.00 baht.",
                  "Questions go to the payroll office, extension 214."]


def check_text_layer(pdf):
    if not shutil.which("pdftotext"):
        return
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, check=True).stdout.decode()
    missing = [t for t in PAGE_TWO_TEXTS if t not in text]
    if missing:
        fail("the job's text layer lacks %r: %r" % (missing, text))


DIALOG_SCRIPT = """click rdbPages
set edtPageRange 2-3
set edtCopies 2
click btnOK
"""


def page_images(pdf):
    """Each page of pdf as a small grey image (pdftoppm at 20 dpi): the printer's pages are pictures, not texts."""
    folder = tempfile.mkdtemp(dir=os.path.dirname(pdf))
    subprocess.run(["pdftoppm", "-r", "20", "-gray", pdf, os.path.join(folder, "page")], check=True)
    images = []
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            images.append(f.read())
    return images


def check_dialog_print(rtm, env, root, out):
    """Job 3 (--pages 2-3, no dialog), none for Cancel, job 4 (the dialog's pages 2-3 and 2 copies)."""
    # The letters then fill more than 3 pages.
    data = repeated_data(root, "employees", 3)
    reference = rtm_print(rtm, env, "--printer", "ReportTest", "--pages", "2-3", data=data)
    if reference.returncode != 0:
        fail("rtm print --pages 2-3: exit %d %r" % (reference.returncode, reference.stderr))
    expected = page_images(wait_for_job(out, 3)[0])
    # Cancel first: a job it queued would take number 4, and the dialog's pages would not be found there.
    for name, steps in (("cancel", "click btnCancel\n"), ("ok", DIALOG_SCRIPT)):
        scripted = scripted_env(root, name, steps, env)
        result = rtm_print(rtm, scripted, "--dialog", data=data)
        if result.returncode != 0:
            fail("rtm print --dialog (%s): exit %d %r %s" % (name, result.returncode, result.stderr,
                                                          transcript_of(scripted)))
    pdf, _ = wait_for_job(out, 4)
    with open(os.path.join(out, "job-4.copies")) as f:
        copies = int(f.read())
    printed = page_images(pdf)
    if len(expected) != 2 or printed * copies not in (expected * 2, [p for p in expected for _ in (1, 2)]):
        fail("the dialog's job: %d page(s) x %d copies, not pages 2-3 twice" % (len(printed), copies))


PREVIEW_SCRIPT = """click PrintButton
click btnPrinterProperties
click MediaCombo
type Letter
key Enter
click SidesCombo
type Long
key Enter
click OKButton
click rdbPages
set edtPageRange 2
click btnOK
click PrintButton
click btnOK
key Esc
"""


def check_preview_print(rtm, env, root, out, first):
    """Jobs first and first + 1, printed from one preview (see 6 above)."""
    scripted = scripted_env(root, "preview", PREVIEW_SCRIPT, env)
    result = rtm_run(rtm, "preview", "templates/letter.rtm", "--data", "data/employees.dfm", cwd=EXAMPLES, env=scripted)
    if result.returncode != 0:
        fail("rtm preview: exit %d %r %s" % (result.returncode, result.stderr, transcript_of(scripted)))
    for number in (first, first + 1):
        pdf, options = wait_for_job(out, number)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
        pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
        size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info).groups()
        if pages != 1 or [round(float(v)) for v in size] != [612, 792]:
            fail("preview job %d: %d page(s) of %s pt, expected one letter page" % (number, pages, size))
        for wanted in ("media=na_letter_8.5x11in", "sides=two-sided-long-edge"):
            if wanted not in options:
                fail("preview job %d lacks %s: %r" % (number, wanted, options))
        if shutil.which("pdftotext"):
            text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, check=True).stdout.decode()
            if not text.startswith("Dear Anan Srisuk,"):
                fail("preview job %d is not page 2 on letter paper: %r" % (number, text[:80]))


def main():
    rtm, rpprint = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not shutil.which("pdfinfo"):
        print("pdfinfo is not installed: no job to measure")
        return
    with private_queue() as (root, env, why):
        if why:
            print("no private cupsd: " + why)
            return
        out = os.path.join(root, "out")
        for number, options in ((1, ["--printer", "ReportTest", "--pages", "2"]), (2, ["--printer", "Default", "--pages", "1-2"])):
            result = rtm_print(rtm, env, *options)
            if result.returncode != 0 or result.stderr:
                fail("rtm print %r: exit %d %r" % (options, result.returncode, result.stderr))
            pdf = check_job(out, number, 1 if number == 1 else 2)
            if number == 1:
                check_text_layer(pdf)
        refused = rtm_print(rtm, env, "--printer", "NoSuchQueue")
        if refused.returncode != 1 or b"NoSuchQueue" not in refused.stderr:
            fail("an unknown queue: exit %d %r" % (refused.returncode, refused.stderr))
        both = rtm_print(rtm, env, "--printer", "ReportTest", "--out", os.path.join(root, "x.pdf"))
        if both.returncode != 2 or b"--printer" not in both.stderr:
            fail("--printer with --out: exit %d %r" % (both.returncode, both.stderr))
        check_dialog_print(rtm, env, root, out)
        page = subprocess.run([rpprint, "page", "ReportTest", "--paper", "A4"], env=env, capture_output=True)
        if page.returncode != 0:
            fail("rpprint --paper A4: exit %d %r" % (page.returncode, page.stderr))
        # Naming no paper takes the queue's default, A4 by its driver description (job 5 was --paper A4's).
        page = subprocess.run([rpprint, "page", "ReportTest"], env=env, capture_output=True)
        if page.returncode != 0:
            fail("rpprint page without --paper: exit %d %r" % (page.returncode, page.stderr))
        check_job(out, 6, 1)
        check_preview_print(rtm, env, root, out, 7)
    print("ok")


if __name__ == "__main__":
    main()
