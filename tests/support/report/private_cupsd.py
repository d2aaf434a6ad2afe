"""A private print spooler for the scripts that print on a real queue (the rtm print-queue test, the
screen-reader test): a cupsd with folders of its own, a socket there and the printer "ReportTest"
of tests/report/output/printer/cups, whose capture backend keeps each job in the folder "out".
The scripts import it with tests/support/report on sys.path."""
import contextlib
import os
import re
import shutil
import signal
import stat
import subprocess
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
CUPS_FILES = os.path.join(ROOT, "tests", "report", "output", "printer", "cups")
TOOLS = ("/usr/sbin/cupsd", "/usr/sbin/lpadmin")
# Ends only a wait for something that never comes: a machine under load may take long to run the
# daemon and its backend.
LIMIT_SECONDS = 300


def appeared(path, gone=lambda: False):
    """Whether path exists, looked for until it does, gone() holds or LIMIT_SECONDS have passed."""
    deadline = time.monotonic() + LIMIT_SECONDS
    while not os.path.exists(path) and not gone() and time.monotonic() < deadline:
        time.sleep(0.05)   # the daemon or its backend works in another process
    return os.path.exists(path)


# The lines the spooler's log holds as a job leaves processing, whatever the reason ("Job
# completed.", "Job aborted ...", "Printer stopped ...").
JOB_ENDED = re.compile(r"\] (Job|Printer) (completed|aborted|canceled|stopped|held)")


def job_log(out, number):
    """The spooler's log lines about job number (the log folder is beside the backend's)."""
    with open(os.path.join(os.path.dirname(out), "log", "error_log"), errors="replace") as f:
        return "".join(line for line in f if "[Job %d] " % number in line)


def jobs_queued(root):
    """How many jobs the daemon of the folder root has taken (its log names each as it is queued)."""
    with open(os.path.join(root, "log", "error_log"), errors="replace") as f:
        return len(re.findall(r"\[Job \d+\] Queued on", f.read()))


def wait_for_job(out, number):
    """The path of job number's PDF and its options, once the capture backend has kept them in out
    (it writes the PDF last).  A job the spooler ended without them raises AssertionError at once,
    with the spooler's log of it."""
    pdf = os.path.join(out, "job-%d.pdf" % number)
    if not appeared(pdf, lambda: JOB_ENDED.search(job_log(out, number))):
        ended = JOB_ENDED.search(job_log(out, number))
        raise AssertionError("job %d %s; the backend kept %s; the spooler's log says:\n%s" % (
            number, "ended without its document" if ended else "did not reach the backend in %d s" % LIMIT_SECONDS,
            sorted(os.listdir(out)), job_log(out, number)))
    with open(os.path.join(out, "job-%d.options" % number)) as f:
        return pdf, f.read()


def every_user_reaches(folder):
    """Whether every folder from the root down to folder lets every user search it."""
    path = os.path.realpath(folder)
    while True:
        mode = os.stat(path).st_mode
        if not stat.S_ISDIR(mode) or not mode & stat.S_IXOTH:
            return False
        if path == os.path.dirname(path):
            return True
        path = os.path.dirname(path)


def reachable_base():
    """The first of TMPDIR and /tmp that the daemon's helpers, which run as another user, can enter
    (TMPDIR may be a folder of its owner's only: mktemp -d makes one of mode 0700); None when neither."""
    return next((base for base in (tempfile.gettempdir(), "/tmp") if every_user_reaches(base)), None)


def start_cupsd(root):
    """The daemon's process, its clients' environment and "", or the reason it cannot serve."""
    for sub in ("root/ppd", "bin/backend", "cache", "state", "spool", "tmp", "out", "log"):
        os.makedirs(os.path.join(root, sub))
    os.chmod(root, 0o711)   # the daemon's helpers run as another user
    for sub in ("out", "tmp", "spool"):
        os.chmod(os.path.join(root, sub), 0o777)
    for sub in ("filter", "daemon", "notifier", "monitor", "cgi-bin"):
        if os.path.exists("/usr/lib/cups/" + sub):
            os.symlink("/usr/lib/cups/" + sub, os.path.join(root, "bin", sub))
    backend = os.path.join(root, "bin/backend/capture")
    shutil.copy(os.path.join(CUPS_FILES, "capture"), backend)
    os.chmod(backend, 0o755)
    sock = os.path.join(root, "cups.sock")
    with open(os.path.join(root, "cupsd.conf"), "w") as f:
        f.write("Listen %s\nLogLevel info\nWebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n"
                "</Location>\n" % sock)
    with open(os.path.join(root, "cups-files.conf"), "w") as f:
        f.write("ServerRoot {r}/root\nServerBin {r}/bin\nDataDir /usr/share/cups\nCacheDir {r}/cache\n"
                "StateDir {r}/state\nRequestRoot {r}/spool\nTempDir {r}/tmp\nErrorLog {r}/log/error_log\n"
                "AccessLog {r}/log/access_log\nPageLog {r}/log/page_log\n".format(r=root))
    daemon = subprocess.Popen(["/usr/sbin/cupsd", "-f", "-c", os.path.join(root, "cupsd.conf"), "-s",
                               os.path.join(root, "cups-files.conf")])
    env = dict(os.environ, CUPS_SERVER=sock)
    if not appeared(sock, lambda: daemon.poll() is not None):
        return daemon, env, "cupsd did not listen (exit status %s)" % daemon.poll()
    # A job whose backend fails is aborted (the backend says why in the log), not left waiting.
    admin = subprocess.run(["/usr/sbin/lpadmin", "-p", "ReportTest", "-E", "-v", "capture:" + os.path.join(root, "out"),
                            "-P", os.path.join(CUPS_FILES, "report_test.ppd"), "-o", "printer-error-policy=abort-job"],
                           env=env, capture_output=True)
    default = subprocess.run(["/usr/sbin/lpadmin", "-d", "ReportTest"], env=env, capture_output=True)
    if admin.returncode != 0 or default.returncode != 0:
        return daemon, env, "lpadmin refused the test printer"
    return daemon, env, ""


@contextlib.contextmanager
def private_queue():
    """Yields (folder, environment, "") with the daemon serving, or (None, None, the reason) when no
    private queue can be had: cupsd or lpadmin missing, no folder its helpers reach, the daemon not
    starting.  The daemon ends and its folder goes on leaving."""
    missing = [tool for tool in TOOLS if not os.access(tool, os.X_OK)]
    base = reachable_base()
    if missing or base is None:
        yield None, None, ("%s not installed" % " and ".join(missing) if missing else
                           "neither TMPDIR nor /tmp can be entered by every user")
        return
    with tempfile.TemporaryDirectory(dir=base) as root:
        daemon, env, why = start_cupsd(root)
        try:
            yield (None, None, why) if why else (root, env, "")
        finally:
            daemon.send_signal(signal.SIGTERM)
            daemon.wait()
