#!/usr/bin/env python3
"""A print from rtm preview cut while its pages are made, on a real queue (a private cupsd's, tests/support/report/
private_cupsd.py) under a window manager (an Xvfb server, twm, the SDL backend; keys and clicks made with xdotool), as a
person and the system cut it: the print dialog's OK, then 0.3 s later

- Escape: the print is cancelled and the preview stays; its next Print (pressed until the print dialog comes, which it
  does only once the cut print has stopped) sends one job of every page, and Escape then closes it (status 0);
- the window manager's close (twm's Ctrl+F4, WM_DELETE_WINDOW), Alt+F4 bound by the window manager to its close (the
  program receives Alt alone, the F4 never), SIGTERM, SIGINT and SIGHUP: the print is cancelled and the preview closes
  once it has stopped; rtm ends with status 1 and says on standard error that the print was cancelled with nothing sent.

In no case does the queue receive a job of fewer pages than the report.  Before, each cut sent the pages made so far as
a finished job and rtm ended with status 0 in silence; Alt+F4 left the preview greyed in the toolbar's keyboard mode,
where SIGTERM did nothing until Escape was pressed.
Skips (exit 0 with a note) when Xvfb, xdotool, twm or pdfinfo is missing or no private queue can be had.
Usage: rtm_preview_print_cut_test.py RTM.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

from rtm_fixtures import fail, pdf_pages, report_pages, skipped_without
from rtm_preview_window_manager_test import PATIENCE, PREVIEW, await_windows, visible

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "ui"))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "report"))
from private_cupsd import jobs_queued, private_queue, wait_for_job  # noqa: E402
from window_manager import CONFIG, managed_display  # noqa: E402
EXAMPLES = os.path.join(ROOT, "docs", "examples")
PRINT_DIALOG = "Print"
CUT_SECONDS = 0.3   # how long after the dialog's OK the print is cut (the whole print takes seconds)
NOTHING_SENT = "Print cancelled: nothing was sent to the printer ReportTest"


def start_print(env, run, preview, after):
    """Presses the preview's Print until the print dialog comes (a print still stopping lets none come), then its OK;
    answers once the dialog has gone, the print running."""
    deadline = time.monotonic() + PATIENCE
    while not visible(env, PRINT_DIALOG) and time.monotonic() < deadline and run.poll() is None:
        subprocess.run(["xdotool", "mousemove", "--window", preview, "18", "34", "click", "1"], env=env,
                       capture_output=True)
        time.sleep(0.5)
    await_windows(env, PRINT_DIALOG, 1, run, after)
    subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
    await_windows(env, PRINT_DIALOG, 0, run, "the print dialog's OK")


def ended(what, run, expected_status, expected_error):
    """Waits for rtm's end: the status expected, no sanitizer report, expected_error on standard error."""
    try:
        _, err = run.communicate(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        run.kill()
        fail("%s: rtm did not end" % what)
    err = err.decode(errors="replace")
    if run.returncode != expected_status or "Sanitizer" in err or expected_error not in err:
        fail("%s: exit %d %r" % (what, run.returncode, err))


def cut(rtm, env, root, what, gesture, pages):
    """Opens the preview, prints, cuts the print by gesture(run, env), which answers whether the preview is to stay, and
    checks what follows."""
    run = subprocess.Popen([rtm, "preview", "templates/employees.rtm", "--data", "data/staff150.dfm"], cwd=EXAMPLES,
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        await_windows(env, PREVIEW, 1, run)
        preview = visible(env, PREVIEW)[0]
        queued = jobs_queued(root)
        start_print(env, run, preview, "clicks on the preview's Print")
        time.sleep(CUT_SECONDS)
        stays = gesture(run, env)
        if not stays:
            ended(what, run, 1, "the preview closed during its print. " + NOTHING_SENT)
            if jobs_queued(root) != queued:
                fail("%s: the cut print reached the queue" % what)
            return
        # The preview stays: its next print is whole, the cut one sent nothing.
        start_print(env, run, preview, "%s, then clicks on Print" % what)
        pdf, _ = wait_for_job(os.path.join(root, "out"), queued + 1)
        if pdf_pages(pdf) != pages:
            fail("%s: the next print's job is of %s pages, not %d" % (what, pdf_pages(pdf), pages))
        if jobs_queued(root) != queued + 1:
            fail("%s: the cut print reached the queue" % what)
        subprocess.run(["xdotool", "mousemove", "--window", preview, "300", "200", "click", "1", "sleep", "0.3",
                        "key", "Escape"], env=env, check=True)
        ended(what, run, 0, "")
    finally:
        if run.poll() is None:
            run.kill()


def key(name, stays):
    """The gesture of a key (xdotool's name), after which the preview stays or not."""
    return lambda run, env: subprocess.run(["xdotool", "key", name], env=env, check=True) and stays


def signal_of(number):
    """The gesture of a signal to rtm, which closes the preview."""
    return lambda run, env: run.send_signal(number) or False


def main():
    rtm = os.path.abspath(sys.argv[1])
    if skipped_without("a print cut in rtm preview", ("Xvfb", "xdotool", "twm", "pdfinfo")):
        return
    pages = report_pages(rtm, "templates/employees.rtm", "data/staff150.dfm")
    with private_queue() as (root, queue_env, why), tempfile.TemporaryDirectory() as folder:
        if why:
            print("a print cut in rtm preview: skipped, no private print queue: " + why)
            return
        # The tests' bindings and Alt+F4 as a desktop binds it: the window manager's close.
        config = os.path.join(folder, "twmrc")
        with open(CONFIG) as f, open(config, "w") as out:
            out.write(f.read() + '"F4" = m : window|title|frame : f.delete\n')
        with managed_display(config=config) as (display, why):
            if why:
                fail(why)
            env = dict(queue_env, DISPLAY=display, PR_DISPLAY="sdl", XDG_CONFIG_HOME=folder)
            for name in ("PR_UI_SCRIPT", "PR_UI_TRANSCRIPT", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
                env.pop(name, None)
            gestures = [("Escape", key("Escape", True)), ("the window manager's close", key("ctrl+F4", False)),
                        ("Alt+F4 of the window manager", key("alt+F4", False)),
                        ("SIGTERM", signal_of(signal.SIGTERM)), ("SIGINT", signal_of(signal.SIGINT)),
                        ("SIGHUP", signal_of(signal.SIGHUP))]
            for what, gesture in gestures:
                cut(rtm, env, root, what, gesture, pages)

if __name__ == "__main__":
    main()
