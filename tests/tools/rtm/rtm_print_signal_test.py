#!/usr/bin/env python3
"""rtm print to a real queue (a private cupsd's, tests/support/report/private_cupsd.py) ended by a signal:

1. SIGTERM once pages go to the printer (its first progress line of a printed page, "page N of M done"): the print is
   cancelled, the queue gets no job, rtm ends with status 130 saying "interrupted; nothing was printed".  Before, the
   pages made so far went to the queue as a finished job.
2. SIGTERM as the finished document goes to the spooler (strace stops rtm with it at the job's connection to the
   server): nothing is left to cancel, the job of every page is queued, standard error says the print was finished
   whole and rtm ends with status 0.  Before, it said "interrupted" with status 130 of a print it had sent whole.
3. SIGTERM as a background print's job is queued (strace stops rtm with it at the interface thread's last question to
   the server; the background copy makes the pages meanwhile): the job is cancelled, the queue gets nothing, rtm ends
   with status 130 saying "interrupted; nothing was printed".  Before, the copy ran on and the job went out whole.

Skipped (exit 0 with the reason) where strace or pdfinfo is missing or no private queue can be had.
Usage: rtm_print_signal_test.py RTM.
"""
import os
import signal
import subprocess
import sys

from rtm_fixtures import fail, pdf_pages, progress_at_once, repeated_data, report_pages, skipped_without

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "report"))
from private_cupsd import jobs_queued, private_queue, wait_for_job  # noqa: E402

EXAMPLES = os.path.join(ROOT, "docs", "examples")
CUT = "interrupted; nothing was printed"
WHOLE = "asked to end after the last page was made: the print was finished whole"


def command(rtm, data, *options):
    return [rtm, "print", "templates/employees.rtm", "--data", data, "--printer", "ReportTest", *options]


def check(what, root, status, err, expected_status, expected_error, queued_before, whole_pages=None):
    if status != expected_status or expected_error not in err or "Sanitizer" in err:
        fail("%s: exit %d %r" % (what, status, err))
    if jobs_queued(root) != queued_before + (1 if whole_pages else 0):
        fail("%s: %d job(s) queued" % (what, jobs_queued(root) - queued_before))
    if whole_pages:
        pdf, _ = wait_for_job(os.path.join(root, "out"), queued_before + 1)
        if pdf_pages(pdf) != whole_pages:
            fail("%s: the job is of %s pages, not %d" % (what, pdf_pages(pdf), whole_pages))


def cut_among_pages(rtm, env, root, data):
    """SIGTERM at the first progress line of a page printed (the second pass)."""
    queued = jobs_queued(root)
    run = subprocess.Popen(command(rtm, data, "--progress"), cwd=EXAMPLES, env=progress_at_once(env),
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    lines = b""
    for line in run.stderr:
        lines += line
        if b" of " in line and line.endswith(b" done\n"):
            run.send_signal(signal.SIGTERM)
            break
    else:
        fail("the print ended before a page was printed: %r" % lines)
    err = (lines + run.stderr.read()).decode(errors="replace")
    check("SIGTERM among the pages", root, run.wait(), err, 130, CUT, queued)


def server_connections(rtm, env, root, data, options):
    """The connect calls of a print that reach the print server, in their order: each (thread, number), the number
    (from 1) of the call among its thread's connect calls, as strace counts the calls of each thread it injects into (a
    foreground print asks from one thread; a background print's copy from a thread of its own)."""
    trace = os.path.join(root, "connects")
    subprocess.run(["strace", "-f", "-e", "trace=connect", "-o", trace] + command(rtm, data, *options), cwd=EXAMPLES,
                   env=env, capture_output=True)
    counts = {}
    numbers = []
    with open(trace) as f:
        for line in f:
            if "connect(" not in line:
                continue
            thread = line.split()[0]
            counts[thread] = counts.get(thread, 0) + 1
            if os.path.join(root, "cups.sock") in line:
                numbers.append((thread, counts[thread]))
    return numbers


def signal_at_connection(rtm, env, root, data, options, number):
    """The print, stopped by SIGTERM at its connect call number (strace); its exit status and standard error."""
    # The leak checker does not work under ptrace: off, whatever the options given (the last of a name counts).
    traced = dict(env, ASAN_OPTIONS=env.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    run = subprocess.run(["strace", "-f", "-o", os.devnull, "-e", "trace=connect",
                          "-e", "inject=connect:signal=SIGTERM:when=%d" % number] + command(rtm, data, *options),
                         cwd=EXAMPLES, env=traced, capture_output=True)
    return run.returncode, run.stderr.decode(errors="replace")


def signal_as_the_job_goes_out(rtm, env, root, data, pages):
    connections = server_connections(rtm, env, root, data, [])
    # The last question is the queue's state after the job (a stopped queue holds it); the job's comes before it.
    if len(connections) < 3:
        fail("the print asked the server %d times" % len(connections))
    queued = jobs_queued(root)
    status, err = signal_at_connection(rtm, env, root, data, [], connections[-2][1])
    check("SIGTERM as the job goes out", root, status, err, 0, WHOLE, queued, pages)


def signal_during_background_print(rtm, env, root, data):
    connections = server_connections(rtm, env, root, data, ["--background"])
    interface = connections[0][0]
    asked = [number for thread, number in connections if thread == interface]
    if len(asked) == len(connections):
        fail("the background print asked the server from one thread only")
    queued = jobs_queued(root)
    status, err = signal_at_connection(rtm, env, root, data, ["--background"], asked[-1])
    check("SIGTERM during a background print", root, status, err, 130, CUT, queued)


def main():
    rtm = os.path.abspath(sys.argv[1])
    if skipped_without("rtm print ended by a signal", ("strace", "pdfinfo")):
        return
    with private_queue() as (root, env, why):
        if why:
            print("rtm print ended by a signal: skipped, no private print queue: " + why)
            return
        longer = repeated_data(root, "staff150", 4)
        cut_among_pages(rtm, env, root, longer)
        signal_during_background_print(rtm, env, root, longer)
        pages = report_pages(rtm, "templates/employees.rtm", "data/staff150.dfm")
        signal_as_the_job_goes_out(rtm, env, root, "data/staff150.dfm", pages)


if __name__ == "__main__":
    main()
