#!/usr/bin/env python3
"""rtm preview under a window manager (an Xvfb server, twm, the SDL backend; clicks, keys and twm's own keys made with
xdotool) with its e-mail dialog open, as a person works it:

- closed by the window manager: the preview asked to close from twm (Ctrl+right click on it, WM_DELETE_WINDOW;
  twm's keys act on the dialog, which has the keyboard) while the dialog disables it.  The dialog goes as by Cancel, no message is written, the preview stays and takes a key (Escape
  closes it), and rtm ends with status 0.  Before, the preview was destroyed under the dialog, and Send or Cancel then
  ended rtm with a segmentation fault (a handler ran on the freed form).
- ended by SIGTERM: one signal cancels the dialog (nothing is sent) and ends rtm with status 0.  Before, it closed
  the dialog only, and the preview ran on until a second signal.
- the dialog minimised by the window manager (twm's Ctrl+F11 acts on the window that has the keyboard: the dialog):
  a click on the preview, which the dialog disables, brings the dialog back, and Escape there cancels it.  Before, the
  dialog stayed an icon and the preview took nothing: rtm could be ended only from outside.

The template is the 150-employee example with e-mail switched on; messages would go to a pickup folder of the test's.
Skips (exit 0 with a note) when Xvfb, xdotool or twm is missing.
Usage: rtm_preview_window_manager_test.py RTM.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

from rtm_fixtures import fail, skipped_without, succeeded

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "ui"))
from window_manager import managed_display  # noqa: E402
EXAMPLES = os.path.join(ROOT, "docs", "examples")
PREVIEW = "Print Preview"
DIALOG = "DuvudiDuzoder Email"
# The longest a wait for the display may take: what comes in a second on a quiet machine took many beside busy
# processors; a wait ends as soon as its condition holds.
PATIENCE = 60


def visible(env, name):
    """The X window ids of the visible windows whose name is exactly name."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name], capture_output=True,
                           env=env)
    return found.stdout.split()


def await_windows(env, name, count, run, after="rtm's start"):
    """Waits until exactly count visible windows bear the name; fails with what was seen, the step it followed (after)
    and rtm's end, if it ended."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        if len(visible(env, name)) == count:
            return
        if run.poll() is not None:
            break
        time.sleep(0.1)
    fail("after %s: %d window(s) named %r, not %d; rtm %s %r" % (after, len(visible(env, name)), name, count,
                                                      "runs" if run.poll() is None else "ended %d" % run.poll(),
                                                      run.stderr.read() if run.poll() is not None else ""))


def geometry(env, window):
    """(x, y, width, height) of an X window on the screen."""
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, env=env,
                           text=True).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def open_email_dialog(rtm, template, env):
    """rtm preview of the template with its e-mail dialog open (the toolbar's second button); answers the process
    and the preview's window."""
    run = subprocess.Popen([rtm, "preview", template, "--data", "data/staff150.dfm"], cwd=EXAMPLES, env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    await_windows(env, PREVIEW, 1, run)
    preview = visible(env, PREVIEW)[0]
    # The pages are made before the preview takes input (rtm's preview is not modal): the button answers once
    # the first page shows; it is clicked until the dialog comes.
    deadline = time.monotonic() + PATIENCE
    while not visible(env, DIALOG) and time.monotonic() < deadline and run.poll() is None:
        subprocess.run(["xdotool", "mousemove", "--window", preview, "46", "34", "click", "1"], env=env,
                       capture_output=True)
        time.sleep(1)
    await_windows(env, DIALOG, 1, run, "clicks on the preview's e-mail button")
    return run, preview


def point_at_preview_beside_dialog(env, preview, run):
    """The pointer over the preview's lower right corner, where the dialog does not lie (twm's pointer bindings act
    on the window under it); answers once the keyboard is the dialog's.  twm gives the keyboard to the preview under
    the pointer and rtm passes it on to the dialog over it: a window manager's key sent before that acts on the
    preview (on a loaded machine Ctrl+F11 minimised the preview, and the dialog stayed)."""
    x, y, width, height = geometry(env, preview)
    dialog = visible(env, DIALOG)[0]
    dx, dy, dwidth, dheight = geometry(env, dialog)
    px, py = x + width - 30, y + height - 12
    if dx <= px < dx + dwidth and dy <= py < dy + dheight:
        fail("the e-mail dialog covers the whole preview")
    subprocess.run(["xdotool", "mousemove", str(px), str(py)], env=env, check=True)
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline and run.poll() is None:
        focus = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, env=env).stdout.split()
        if focus == [dialog]:
            return
        time.sleep(0.05)
    fail("the keyboard did not come to the e-mail dialog with the pointer on the preview; rtm ended: %s" % run.poll())


def ended(what, run, outbox):
    """Waits for rtm's end: status 0, no sanitizer report, nothing in the pickup folder."""
    try:
        _, err = run.communicate(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        run.kill()
        fail("%s: rtm did not end" % what)
    if run.returncode != 0 or b"Sanitizer" in err:
        fail("%s: exit %d %r" % (what, run.returncode, err))
    if os.listdir(outbox):
        fail("%s: a message was written: %r" % (what, os.listdir(outbox)))


def closed_by_the_window_manager(rtm, template, env, outbox):
    run, preview = open_email_dialog(rtm, template, env)
    try:
        point_at_preview_beside_dialog(env, preview, run)
        subprocess.run(["xdotool", "keydown", "ctrl", "click", "3", "keyup", "ctrl"], env=env, check=True)
        await_windows(env, DIALOG, 0, run, "the window manager's close (Ctrl+button 3)")
        if run.poll() is not None or visible(env, PREVIEW) != [preview]:
            fail("the preview did not stay: exit %s" % run.poll())
        # The preview takes the keyboard back: Escape closes it.  (A key sent to the window by name, xdotool's
        # --window, would leave Escape held on the X server once the window has gone: its release finds none.)
        subprocess.run(["xdotool", "mousemove", "--window", preview, "300", "200", "click", "1", "sleep", "0.3",
                        "key", "Escape"], env=env, check=True)
        ended("the window manager's close with the dialog open", run, outbox)
    finally:
        if run.poll() is None:
            run.kill()


def dialog_minimised_by_the_window_manager(rtm, template, env, outbox):
    run, preview = open_email_dialog(rtm, template, env)
    try:
        point_at_preview_beside_dialog(env, preview, run)
        subprocess.run(["xdotool", "key", "ctrl+F11"], env=env, check=True)
        await_windows(env, DIALOG, 0, run, "the window manager's minimise (Ctrl+F11)")
        x, y, _, height = geometry(env, preview)
        subprocess.run(["xdotool", "mousemove", str(x + 100), str(y + height // 2), "click", "1"], env=env, check=True)
        await_windows(env, DIALOG, 1, run, "a click on the preview, which brings the minimised dialog back")
        subprocess.run(["xdotool", "key", "Escape"], env=env, check=True)
        await_windows(env, DIALOG, 0, run, "Escape in the dialog")
        if run.poll() is not None or visible(env, PREVIEW) != [preview]:
            fail("the preview did not stay after the dialog's Escape: exit %s" % run.poll())
        subprocess.run(["xdotool", "mousemove", "--window", preview, "300", "200", "click", "1", "sleep", "0.3",
                        "key", "Escape"], env=env, check=True)
        ended("the dialog minimised by the window manager", run, outbox)
    finally:
        if run.poll() is None:
            run.kill()


def ended_by_sigterm(rtm, template, env, outbox):
    run, _ = open_email_dialog(rtm, template, env)
    try:
        run.send_signal(signal.SIGTERM)
        ended("SIGTERM with the dialog open", run, outbox)
    finally:
        if run.poll() is None:
            run.kill()


def main():
    rtm = os.path.abspath(sys.argv[1])
    if skipped_without("rtm preview under a window manager", ("Xvfb", "xdotool", "twm")):
        return
    with tempfile.TemporaryDirectory() as folder:
        template = os.path.join(folder, "employees-email.txt")
        succeeded("the example as text", rtm, "convert", os.path.join(EXAMPLES, "templates", "employees.rtm"),
                  template, "--text")
        with open(template, "rb") as f:
            text = f.read()
        anchor = b"  EmailSettings.ReportFormat = 'PDF'"
        if anchor not in text:
            fail("the example names no e-mail format")
        with open(template, "wb") as f:
            f.write(text.replace(anchor, anchor + b"\r\n  EmailSettings.Enabled = True\r\n  EmailSettings.ShowEmailDialog = True",
                                 1))
        outbox = os.path.join(folder, "outbox")
        os.makedirs(outbox)
        with managed_display() as (display, why):
            if why:
                fail(why)
            env = dict(os.environ, DISPLAY=display, PR_DISPLAY="sdl", XDG_CONFIG_HOME=folder,
                       PR_MAIL_TRANSPORT="folder:" + outbox)
            for name in ("PR_UI_SCRIPT", "PR_UI_TRANSCRIPT", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
                env.pop(name, None)
            closed_by_the_window_manager(rtm, template, env, outbox)
            ended_by_sigterm(rtm, template, env, outbox)
            dialog_minimised_by_the_window_manager(rtm, template, env, outbox)


if __name__ == "__main__":
    main()
