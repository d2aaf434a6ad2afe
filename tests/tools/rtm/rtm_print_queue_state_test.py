#!/usr/bin/env python3
"""rtm print to a queue that will not print now (a private cupsd: tests/support/report/private_cupsd.py).

1. A stopped queue (cupsdisable) takes the job and holds it: rtm exits 0 and says so on standard
   error, with the queue's name, its state and reasons ("paused"), and the job's number, which the
   spooler lists in the queue (lpstat).
2. A queue that does not accept jobs (cupsreject) refuses the job: exit status 1 with the
   spooler's message.
3. Started and accepting again, a print says nothing on standard error.

Skipped (exit 0 with the reason) where no private queue can be had or the spooler's commands are
missing.  Usage: rtm_print_queue_state_test.py RTM.
"""
import os
import re
import subprocess
import sys

from rtm_fixtures import fail, progress_at_once, rtm_run

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "report"))
from private_cupsd import private_queue  # noqa: E402

EXAMPLES = os.path.join(ROOT, "docs", "examples")
COMMANDS = ("/usr/sbin/cupsdisable", "/usr/sbin/cupsenable", "/usr/sbin/cupsreject", "/usr/sbin/cupsaccept",
            "/usr/bin/lpstat")


def rtm_print(rtm, env):
    return rtm_run(rtm, "print", "templates/letter.rtm", "--data", "data/employees.dfm", "--device", "Printer",
                   "--printer", "ReportTest", "--pages", "1", cwd=EXAMPLES, env=progress_at_once(env), timeout=600)


def admin(env, *command):
    done = subprocess.run(list(command), env=env, capture_output=True, text=True)
    if done.returncode != 0:
        fail("%r: exit %d %r" % (command, done.returncode, done.stderr))


def main():
    rtm = os.path.abspath(sys.argv[1])
    missing = [c for c in COMMANDS if not os.access(c, os.X_OK)]
    if missing:
        print("not installed: %s" % ", ".join(missing))
        return
    with private_queue() as (root, env, why):
        if why:
            print("no private cupsd: " + why)
            return
        admin(env, "/usr/sbin/cupsdisable", "-r", "out of paper", "ReportTest")
        stopped = rtm_print(rtm, env)
        said = stopped.stderr.decode()
        held = re.search(r"^rtm: The queue ReportTest is stopped \((.*)\): job ReportTest-(\d+) is held until the "
                         r"queue is started again$", said, re.M)
        if stopped.returncode != 0 or held is None or "paused" not in held.group(1).split(","):
            fail("a stopped queue: exit %d %r" % (stopped.returncode, said))
        jobs = subprocess.run(["/usr/bin/lpstat", "-o", "ReportTest"], env=env, capture_output=True, text=True).stdout
        if "ReportTest-%s " % held.group(2) not in jobs:
            fail("job %s is not in the queue: %r" % (held.group(2), jobs))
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
