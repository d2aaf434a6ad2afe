#!/usr/bin/env python3
"""rtm's outputs never replace a file the user did not name, and a signal always ends a run.

1. An output beside a file of another spelling: print --out report.pdf beside Report.pdf,
   --out sub/keep.pdf beside Sub/KEEP.PDF (the folder found without case), convert PLAIN.RTM beside
   Plain.rtm: the file is made exactly as named, the other kept as it was.
2. An output naming one of the run's inputs (the data file the pipeline reads, by a link too; the
   template itself for convert) is refused with exit status 1 naming both, the input unchanged.
3. --out naming a FIFO that no one reads: the run waits for a reader before it makes any page, and
   one SIGTERM ends it at once by that signal, nothing left in the folder or the temporary folder.
4. rtm convert onto each kind of target: a device node (mknod, in the test's folder), a FIFO with a
   reader, a link, a dangling link, a folder: each stays what it was, the reader or the link's file
   holding the template, the folder refused.
5. A Thai --out name of 250 bytes, the system's limit nearly, is written.
6. Under a Thai 8-bit locale (TIS-620) names are the bytes typed: rtm info reads the template whose
   name ls shows in those bytes, convert writes its output under the bytes given, and a message
   names it in them.  A drive letter without a separator after it is refused.

Usage: rtm_output_rules_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

from rtm_fixtures import fail, read, write

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
EXAMPLES = os.path.join(ROOT, "docs", "examples")
TEMPLATE, DATA = "templates/employees.rtm", "data/employees.dfm"
# How long the test waits for what one signal must end at once: it only bounds a run that would
# never end.
DEADLINE = 60


def run(rtm, folder, env, *args):
    return subprocess.run([rtm, *args], cwd=folder, env=env, capture_output=True)


def print_to(rtm, folder, env, out):
    return run(rtm, folder, env, "print", TEMPLATE, "--data", DATA, "--device", "PDF", "--out", out)


def check_other_spellings(rtm, folder, env):
    os.mkdir(os.path.join(folder, "Sub"))
    for older, out, written in (("Report.pdf", "report.pdf", "report.pdf"),
                                ("Sub/KEEP.PDF", "sub/keep.pdf", "Sub/keep.pdf")):
        write(os.path.join(folder, older), b"last month")
        result = print_to(rtm, folder, env, out)
        if result.returncode != 0 or not read(os.path.join(folder, written)).startswith(b"%PDF-"):
            fail("--out %s: exit %d %r" % (out, result.returncode, result.stderr))
        if read(os.path.join(folder, older)) != b"last month":
            fail("--out %s replaced %s" % (out, older))
    write(os.path.join(folder, "Plain.rtm"), b"last month")
    result = run(rtm, folder, env, "convert", TEMPLATE, "PLAIN.RTM")
    if result.returncode != 0 or read(os.path.join(folder, "Plain.rtm")) != b"last month" \
            or not read(os.path.join(folder, "PLAIN.RTM")).startswith(b"object"):
        fail("convert PLAIN.RTM beside Plain.rtm: exit %d %r" % (result.returncode, result.stderr))


def check_inputs_refused(rtm, folder, env):
    data = read(os.path.join(folder, "data", "employees.csv"))
    os.symlink("data/employees.csv", os.path.join(folder, "data-link.csv"))
    for args, name in ((("print", TEMPLATE, "--data", DATA, "--device", "PDF", "--out", "data/employees.csv"),
                        b"data/employees.csv"),
                       (("print", TEMPLATE, "--data", DATA, "--device", "PDF", "--out", "data-link.csv"),
                        b"data-link.csv"),
                       (("convert", TEMPLATE, TEMPLATE), TEMPLATE.encode())):
        result = run(rtm, folder, env, *args)
        if result.returncode != 1 or b"Unable to write " + name + b": it is " not in result.stderr \
                or b"which this run reads" not in result.stderr:
            fail("%r: exit %d %r" % (args, result.returncode, result.stderr))
    if read(os.path.join(folder, "data", "employees.csv")) != data:
        fail("the data file was written over")


def wait_for_fifo_open(process):
    """Until the process's main thread waits in a FIFO's open for a reader (its wchan)."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end and process.poll() is None:
        try:
            with open("/proc/%d/wchan" % process.pid) as f:
                if f.read().strip() in ("wait_for_partner", "fifo_open"):
                    return
        except OSError:
            pass
        threading.Event().wait(0.01)
    fail("rtm never waited for the FIFO's reader (exit %r)" % process.poll())


def check_fifo_without_reader(rtm, folder, env, temporaries):
    fifo = os.path.join(folder, "nobody.pdf")
    os.mkfifo(fifo)
    before = set(os.listdir(folder))
    process = subprocess.Popen([rtm, "print", TEMPLATE, "--data", DATA, "--device", "PDF", "--out", "nobody.pdf"],
                               cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wait_for_fifo_open(process)
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("one SIGTERM did not end rtm waiting for a FIFO's reader")
    if process.returncode != -signal.SIGTERM:
        fail("FIFO without a reader: exit %d %r" % (process.returncode, process.stderr.read()))
    if set(os.listdir(folder)) != before or os.listdir(temporaries) or not stat.S_ISFIFO(os.lstat(fifo).st_mode):
        fail("left behind: %r %r" % (set(os.listdir(folder)) ^ before, os.listdir(temporaries)))


def check_convert_targets(rtm, folder, env, temporaries):
    targets = os.path.join(folder, "targets")
    os.mkdir(targets)
    os.mknod(os.path.join(targets, "null"), 0o600 | stat.S_IFCHR, os.makedev(1, 3))
    os.mkfifo(os.path.join(targets, "fifo.rtm"))
    write(os.path.join(targets, "real.rtm"), b"last month")
    os.symlink("real.rtm", os.path.join(targets, "link.rtm"))
    os.symlink("new.rtm", os.path.join(targets, "dangling.rtm"))
    os.mkdir(os.path.join(targets, "folder.rtm"))
    received = []
    reader = threading.Thread(target=lambda: received.append(read(os.path.join(targets, "fifo.rtm"))))
    reader.start()
    for target, holder in (("null", None), ("fifo.rtm", None), ("link.rtm", "real.rtm"),
                           ("dangling.rtm", "new.rtm"), ("folder.rtm", None)):
        result = run(rtm, folder, env, "convert", TEMPLATE, "targets/" + target)
        refused = target == "folder.rtm"
        if result.returncode != (1 if refused else 0) or (refused and b"it is a folder" not in result.stderr):
            fail("convert to %s: exit %d %r" % (target, result.returncode, result.stderr))
        if holder and not read(os.path.join(targets, holder)).startswith(b"object"):
            fail("convert to %s: %s holds no template" % (target, holder))
    reader.join(DEADLINE)
    kinds = {name: os.lstat(os.path.join(targets, name)).st_mode for name in os.listdir(targets)}
    if not (stat.S_ISCHR(kinds["null"]) and stat.S_ISFIFO(kinds["fifo.rtm"]) and stat.S_ISLNK(kinds["link.rtm"])
            and stat.S_ISLNK(kinds["dangling.rtm"]) and stat.S_ISDIR(kinds["folder.rtm"])):
        fail("a target changed kind: %r" % kinds)
    if not received or not received[0].startswith(b"object") or len(kinds) != 7 or os.listdir(temporaries):
        fail("the FIFO's reader got %r; %r; %r" % (received[:1], sorted(kinds), os.listdir(temporaries)))


def check_long_thai_name(rtm, folder, env):
    name = ("ก" * 82 + ".pdf").encode()
    assert len(name) == 250
    result = print_to(rtm, folder, env, name)
    if result.returncode != 0 or not read(os.path.join(os.fsencode(folder), name)).startswith(b"%PDF-"):
        fail("a 250-byte Thai --out: exit %d %r" % (result.returncode, result.stderr))


def check_thai_8bit_locale(rtm, folder, env):
    tis = dict(env, LC_ALL="th_TH.TIS-620")
    typed = "รายงาน".encode("cp874")
    shutil.copy(os.path.join(folder, TEMPLATE), os.path.join(os.fsencode(folder), typed + b".rtm"))
    result = run(rtm, folder, tis, "info", typed + b".rtm")
    if result.returncode != 0 or not result.stdout.startswith(b"form=text"):
        fail("TIS-620 info: exit %d %r" % (result.returncode, result.stderr))
    result = run(rtm, folder, tis, "convert", typed + b".rtm", typed + b"2.rtm", "--binary")
    if result.returncode != 0 or not read(os.path.join(os.fsencode(folder), typed + b"2.rtm")).startswith(b"TPF0"):
        fail("TIS-620 convert: exit %d %r" % (result.returncode, result.stderr))
    result = run(rtm, folder, tis, "convert", typed + b".rtm", typed + b"/x.rtm")
    if result.returncode != 1 or b'"' + typed + b'/x.rtm". No such file or directory' not in result.stderr:
        fail("TIS-620 message: exit %d %r" % (result.returncode, result.stderr))
    result = run(rtm, folder, env, "convert", TEMPLATE, "q:DIR/x.rtm")
    if result.returncode != 1 or b"q:DIR/x.rtm: a drive letter without a separator" not in result.stderr:
        fail("drive letter: exit %d %r" % (result.returncode, result.stderr))


def main():
    rtm = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "examples")
        temporaries = os.path.join(tmp, "temporaries")
        os.mkdir(temporaries)
        shutil.copytree(EXAMPLES, folder)
        env = dict(os.environ, LC_ALL="C.UTF-8", TMPDIR=temporaries)
        check_other_spellings(rtm, folder, env)
        check_inputs_refused(rtm, folder, env)
        check_fifo_without_reader(rtm, folder, env, temporaries)
        check_convert_targets(rtm, folder, env, temporaries)
        check_long_thai_name(rtm, folder, env)
        check_thai_8bit_locale(rtm, folder, env)
    print("ok")


if __name__ == "__main__":
    main()
