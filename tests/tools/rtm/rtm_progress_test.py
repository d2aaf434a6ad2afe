#!/usr/bin/env python3
"""rtm's progress lines and its end on Ctrl+C, over a copy of docs/examples with a longer employee file.

1. With PR_RTM_PROGRESS_SECONDS=0 the first page's line comes at once: rtm pages and rtm print of
   the two-pass employee list write "rtm: page 1 counted (first pass)" first and "rtm: N pages done"
   last on standard error (N the pages the dump holds), the dump and the PDF as without it: on a
   terminal (a pseudo-terminal as standard error), and in a pipe with --progress.  In a pipe without
   --progress standard error stays empty.
2. A progress reader that goes away after the first line (the pipe closed) stops the lines, not the
   print: exit status 0, the PDF written, no temporary file left (SIGPIPE ended rtm before).
3. SIGINT after the first progress line of a long print stops it: exit status 130, the template's
   name and "interrupted" on standard error, and no output file and no temporary file beside it; a
   file already there under the target's name is left as it was.  SIGQUIT ends it as the signal
   ends a program, leaving the folder the same way.  SIGINT stops rtm pages too.

Usage: rtm_progress_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import pty
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

from rtm_fixtures import fail, progress_at_once

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
EXAMPLES = os.path.join(ROOT, "docs", "examples")
ARGS = ["templates/employees.rtm", "--data", "data/employees.dfm"]


def write_employees(folder, count):
    regions = ["North", "Central", "South", "East"]
    with open(os.path.join(folder, "data", "employees.csv"), "w") as f:
        for n in range(count):
            f.write("Employee %d,%s,%d.25,,E%07d\r\n" % (n, regions[n * 4 // count], 9000 + n % 5000, n))


def read_terminal(master):
    """What the terminal master receives until every end of its other side is closed."""
    received = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:   # EIO: the other side is closed
            return received
        if not chunk:
            return received
        received += chunk


def on_terminal(command, folder):
    """Runs command with standard error on a pseudo-terminal and standard output in a pipe; its exit
    status, standard output and what the terminal received."""
    master, slave = pty.openpty()
    process = subprocess.Popen(command, cwd=folder, env=progress_at_once(), stdout=subprocess.PIPE, stderr=slave)
    os.close(slave)
    received = []
    reader = threading.Thread(target=lambda: received.append(read_terminal(master)))
    reader.start()
    output = process.communicate()[0]
    reader.join()
    os.close(master)
    return process.returncode, output, received[0]


def check_lines(rtm, folder):
    status, dump, terminal = on_terminal([rtm, "pages", *ARGS], folder)
    count = len(re.findall(rb"^page \d+ ", dump, re.M))
    lines = terminal.decode().splitlines()
    if status != 0 or count < 2 or lines[:1] != ["rtm: page 1 counted (first pass)"] \
            or lines[-1] != "rtm: %d pages done" % count:
        fail("pages on a terminal: exit %d, %d pages, %r" % (status, count, lines))
    forced = subprocess.run([rtm, "pages", *ARGS, "--progress"], capture_output=True, cwd=folder,
                            env=progress_at_once())
    if forced.returncode != 0 or forced.stderr.decode().splitlines() != lines:
        fail("pages --progress in a pipe: exit %d, %r" % (forced.returncode, forced.stderr))
    quiet = subprocess.run([rtm, "pages", *ARGS], capture_output=True, cwd=folder, env=progress_at_once())
    if quiet.returncode != 0 or quiet.stderr or quiet.stdout != dump or forced.stdout != dump:
        fail("pages in a pipe: exit %d, %r, the dump %s" % (quiet.returncode, quiet.stderr,
                                                           "the same" if quiet.stdout == dump else "differs"))
    out = os.path.join(folder, "list.pdf")
    print_list = [rtm, "print", *ARGS, "--device", "PDF", "--out", out]
    status, _, terminal = on_terminal(print_list, folder)
    lines = terminal.decode().splitlines()
    if status != 0 or not os.path.exists(out) or lines[-1:] != ["rtm: %d pages done" % count]:
        fail("print on a terminal: exit %d, %r" % (status, lines))
    quiet = subprocess.run(print_list, capture_output=True, cwd=folder, env=progress_at_once())
    if quiet.returncode != 0 or quiet.stderr:
        fail("print in a pipe: exit %d, %r" % (quiet.returncode, quiet.stderr))
    os.remove(out)
    process = subprocess.Popen(print_list + ["--progress"], cwd=folder, env=progress_at_once(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    process.stderr.readline()
    process.stderr.close()
    status = process.wait()
    with open(out, "rb") as f:
        head = f.read(5)
    partial = [name for name in os.listdir(folder) if ".partial" in name]
    if status != 0 or head != b"%PDF-" or partial:
        fail("print with its progress pipe closed: exit %d, %r, left %r" % (status, head, partial))


def interrupted(rtm, folder, args, number=signal.SIGINT):
    """Runs rtm ARGS --progress, sends the signal once it wrote its first progress line; its exit status
    and error text."""
    # SIGQUIT's default writes no core file here.
    process = subprocess.Popen([rtm, *args, "--progress"], cwd=folder, env=progress_at_once(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
    first = process.stderr.readline()
    process.send_signal(number)
    rest = process.stderr.read()
    return process.wait(), (first + rest).decode()


def check_interrupt(rtm, folder):
    out = os.path.join(folder, "out")
    os.mkdir(out)
    target = os.path.join(out, "list.pdf")
    # The signal, the exit status, what standard error says.
    cases = [(signal.SIGINT, None, 130, "templates/employees.rtm: interrupted"),
             (signal.SIGINT, b"the earlier list", 130, "templates/employees.rtm: interrupted"),
             (signal.SIGQUIT, b"the earlier list", -signal.SIGQUIT, "")]
    for number, kept, expected, said in cases:
        if kept is not None:
            with open(target, "wb") as f:
                f.write(kept)
        status, errors = interrupted(rtm, folder, ["print", *ARGS, "--device", "PDF", "--out", target], number)
        left = sorted(os.listdir(out))
        if status != expected or said not in errors or "Sanitizer" in errors:
            fail("print, %s: exit %d %r" % (number.name, status, errors))
        if left != ([] if kept is None else ["list.pdf"]) or (kept is not None and open(target, "rb").read() != kept):
            fail("print: the folder holds %r after the interrupt" % left)
    status, errors = interrupted(rtm, folder, ["pages", *ARGS])
    if status != 130 or "interrupted" not in errors:
        fail("pages: exit %d %r" % (status, errors))


def main():
    rtm = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "examples")
        shutil.copytree(EXAMPLES, folder)
        write_employees(folder, 400)
        check_lines(rtm, folder)
        # Long enough that the print is still at its first pages when the signal arrives.
        write_employees(folder, 40000)
        check_interrupt(rtm, folder)
    print("ok")


if __name__ == "__main__":
    main()
