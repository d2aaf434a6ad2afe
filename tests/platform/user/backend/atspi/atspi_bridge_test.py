#!/usr/bin/env python3
"""The desktop accessibility bridge as a screen reader meets it: rtm preview on Xvfb, with a
private session bus (dbus-run-session starts it, and the bus activates the accessibility bus and
its registry; all end with the run), read through the desktop's Python client (gi Atspi).

The client finds the application "rtm", its "Print Preview" window, the toolbar, and the named
buttons with their roles and states: Print and Next Page enabled, First Page and Prior Page
disabled on page 1, Whole Page checked, Close enabled.

Skips (exit 77, with the reason) when Xvfb, dbus-run-session or the client is missing;
scripts/install-deps.sh installs them.
Usage: atspi_bridge_test.py RTM.
"""
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.abspath(__file__))
for _ in range(5):
    ROOT = os.path.dirname(ROOT)
EXAMPLES = os.path.join(ROOT, "docs", "examples")
CLIENT_PYTHON = "/usr/bin/python3"   # the system's interpreter, which the client's packages serve
SKIP = 77


def skip_reason():
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            return tool + " is missing"
    probe = subprocess.run([CLIENT_PYTHON, "-c", "import gi; gi.require_version('Atspi', '2.0')"],
                           capture_output=True)
    return None if probe.returncode == 0 else "the Python client (gi Atspi) is missing"


def fail(text):
    print("FAIL:", text)
    sys.exit(1)


def find(acc, role, name=None):
    """The first object of that role (and name) under acc, depth first; None when there is none."""
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role_name() == role and (name is None or child.get_name() == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def states(acc):
    return {s.value_nick for s in acc.get_state_set().get_states()}


def application(Atspi, name, deadline):
    desktop = Atspi.get_desktop(0)
    while time.monotonic() < deadline:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and find(app, "push button", "Close") is not None:
                return app
        time.sleep(0.05)   # the program is starting in another process
    fail("no application %r on the bus" % name)


# (button, states it has, states it lacks) on page 1 of the preview.
BUTTONS = [
    ("Print", {"enabled", "focusable", "showing"}, set()),
    ("Whole Page", {"enabled", "checked"}, set()),
    ("First Page", {"showing"}, {"enabled"}),
    ("Prior Page", {"showing"}, {"enabled"}),
    ("Next Page", {"enabled"}, set()),
    ("Last Page", {"enabled"}, set()),
    ("Close", {"enabled", "focusable"}, set()),
]


def check_preview(Atspi):
    app = application(Atspi, "rtm", time.monotonic() + 60)
    window = find(app, "frame", "Print Preview") or find(app, "dialog", "Print Preview")
    if window is None:
        fail("no Print Preview window among %s" % [app.get_child_at_index(i).get_name()
                                                   for i in range(app.get_child_count())])
    close = find(window, "push button", "Close")
    toolbar = close.get_parent() if close is not None else None
    if toolbar is None or toolbar.get_role_name() != "tool bar":
        fail("the preview window's Close button is on no toolbar")
    for name, present, absent in BUTTONS:
        button = find(toolbar, "push button", name)
        if button is None:
            fail("no push button %r in the toolbar" % name)
        have = states(button)
        if not present <= have or absent & have:
            fail("%r has states %s: wanted %s and none of %s" % (name, sorted(have), sorted(present), sorted(absent)))
    extents = find(toolbar, "push button", "Close").get_extents(Atspi.CoordType.SCREEN)
    if extents.width <= 0 or extents.height <= 0:
        fail("Close has no place on the screen: %s" % extents)


def inner(rtm):
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    env = dict(os.environ, DISPLAY=":" + number, PR_DISPLAY="sdl")
    os.environ["DISPLAY"] = env["DISPLAY"]
    program = subprocess.Popen([rtm, "preview", "templates/employees.rtm", "--data", "data/staff150.dfm"],
                               cwd=EXAMPLES, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        check_preview(Atspi)
    finally:
        program.terminate()
        output = program.communicate(timeout=30)[0]
        xvfb.terminate()
        xvfb.wait()
    if b"ERROR" in output or b"Sanitizer" in output:
        fail("rtm reported: %s" % output.decode(errors="replace"))
    print("ok: the preview's window, toolbar and buttons reached the bus")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--inner":
        inner(sys.argv[2])
        return
    reason = skip_reason()
    if reason:
        print("SKIP:", reason)
        sys.exit(SKIP)
    rtm = os.path.abspath(sys.argv[1])
    run = subprocess.run(["dbus-run-session", "--", CLIENT_PYTHON, os.path.abspath(__file__), "--inner", rtm],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=180)
    lines = [l for l in run.stdout.decode(errors="replace").splitlines() if "dbus-daemon" not in l]
    print("\n".join(lines))
    sys.exit(run.returncode)


if __name__ == "__main__":
    main()
