#!/usr/bin/env python3
"""Prints to a queue that will not print now (a private cupsd: tests/support/report/private_cupsd.py).

1. A stopped queue (cupsdisable) takes the job and holds it, and every print path says so with the
   queue's name, its state and reasons ("paused"), and the job's number, which the spooler lists in
   the queue (lpstat): rtm print in the foreground and with --background, and rpprint page, on
   standard error (exit status 0: the job waits); the preview's Print (played headless) in a box.
2. A queue that does not accept jobs (cupsreject) refuses the job: exit status 1 with the
   spooler's message.
3. Started and accepting again, a print says nothing on standard error.

Skipped (exit 0 with the reason) where no private queue can be had or the spooler's commands are
missing.  Usage: rtm_print_queue_state_test.py RTM RPPRINT.
"""
import os
import re
import subprocess
import sys

from rtm_fixtures import fail, progress_at_once, rtm_run, scripted_env, transcript_of

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "report"))
from private_cupsd import private_queue  # noqa: E402

EXAMPLES = os.path.join(ROOT, "docs", "examples")
COMMANDS = ("/usr/sbin/cupsdisable", "/usr/sbin/cupsenable", "/usr/sbin/cupsreject", "/usr/sbin/cupsaccept",
            "/usr/bin/lpstat")


HELD = (r"The queue ReportTest is stopped \((.*)\): job ReportTest-(\d+) is held until the queue is started "
        r"again")


def rtm_print(rtm, env, *options):
    return rtm_run(rtm, "print", "templates/letter.rtm", "--data", "data/employees.dfm", "--device", "Printer",
                   "--printer", "ReportTest", "--pages", "1", *options, cwd=EXAMPLES, env=progress_at_once(env),
                   timeout=600)


def held_job(way, text, prefix, env):
    """The number of the held job text names (after prefix), which the stopped queue lists."""
    held = re.search("^" + prefix + HELD + "$", text, re.M)
    if held is None or "paused" not in held.group(1).split(","):
        fail("%s to a stopped queue said %r" % (way, text))
    jobs = subprocess.run(["/usr/bin/lpstat", "-o", "ReportTest"], env=env, capture_output=True, text=True).stdout
    if "ReportTest-%s " % held.group(2) not in jobs:
        fail("%s: job %s is not in the queue: %r" % (way, held.group(2), jobs))
    return held.group(2)


def held_everywhere(rtm, rpprint, env, folder):
    """Each print path to the stopped queue names its own held job."""
    jobs = []
    for options in ([], ["--background"]):
        done = rtm_print(rtm, env, *options)
        if done.returncode != 0:
            fail("rtm print %r to a stopped queue: exit %d %r" % (options, done.returncode, done.stderr))
        jobs.append(held_job("rtm print %r" % options, done.stderr.decode(), "rtm: ", env))
    page = subprocess.run([rpprint, "page", "ReportTest"], env=env, capture_output=True, text=True)
    if page.returncode != 0:
        fail("rpprint page to a stopped queue: exit %d %r" % (page.returncode, page.stderr))
    jobs.append(held_job("rpprint page", page.stderr, "rpprint: ", env))
    # The preview's Print, its print dialog's OK, then the box; Esc closes the preview.
    played_env = scripted_env(folder, "preview-print", "click PrintButton\nclick btnOK\nanswer OK\nkey Esc\n", env)
    shown = rtm_run(rtm, "preview", "templates/letter.rtm", "--data", "data/employees.dfm", cwd=EXAMPLES,
                    env=played_env, timeout=600)
    log = transcript_of(played_env)
    if shown.returncode != 0:
        fail("the preview's Print: exit %d %r %r" % (shown.returncode, shown.stderr, log))
    boxes = "\n".join(line[:-len("|OK")] for line in log if line.startswith("BOX ") and line.endswith("|OK"))
    jobs.append(held_job("the preview's Print", boxes, r"BOX Print\|", env))
    if len(set(jobs)) != len(jobs):
        fail("the prints named the jobs %r" % jobs)


def admin(env, *command):
    done = subprocess.run(list(command), env=env, capture_output=True, text=True)
    if done.returncode != 0:
        fail("%r: exit %d %r" % (command, done.returncode, done.stderr))


def main():
    rtm, rpprint = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [c for c in COMMANDS if not os.access(c, os.X_OK)]
    if missing:
        print("not installed: %s" % ", ".join(missing))
        return
    with private_queue() as (root, env, why):
        if why:
            print("no private cupsd: " + why)
            return
        admin(env, "/usr/sbin/cupsdisable", "-r", "out of paper", "ReportTest")
        held_everywhere(rtm, rpprint, env, root)
        admin(env, "/usr/sbin/cupsenable", "ReportTest")
        admin(env, "/usr/sbin/cupsreject", "-r", "closed for the audit", "ReportTest")
        refused = rtm_print(rtm, env)
        if refused.returncode != 1 or b"not accepting jobs" not in refused.stderr:
            fail("a queue that accepts no job: exit %d %r" % (refused.returncode, refused.stderr))
        admin(env, "/usr/sbin/cupsaccept", "ReportTest")
        printed = rtm_print(rtm, env)
        if printed.returncode != 0 or printed.stderr:
            fail("a queue started again: exit %d %r" % (printed.returncode, printed.stderr))
    print("ok")


if __name__ == "__main__":
    main()
