#!/usr/bin/env python3
"""The desktop accessibility bridge as a screen reader meets it: programs on Xvfb with a private
session bus (dbus-run-session starts it, and the bus activates the accessibility bus and its
registry; all end with the run), read through the desktop's Python client (gi Atspi).

1. rtm preview: the client finds the application "rtm", its "Print Preview" window, the toolbar
   and the named buttons with their roles and states: Print and Next Page enabled, First Page and
   Prior Page disabled on page 1, Whole Page checked, Close enabled and on the screen, and the page
   number edit reading "1" through the text interface.
2. The e-mail dialog's menu bar: Alt, Down, Down typed on the display give focus events naming
   File and New in this order (then Close, where the menu loop announces every hot item); the open
   File menu is on the bus with New and Close, Close focused; Escape, Escape takes it away again.
3. The payroll tool's company dialog: its buttons, group box, check box and grid with their roles
   and Thai captions.
Each program is ended and must exit without a sanitizer's report.

Skips (exit 77, with the reason) when Xvfb, dbus-run-session, xdotool or the client is missing;
scripts/install-deps.sh installs them.
Usage: atspi_bridge_test.py RTM EMAIL_DIALOG PAYROLL_IMPORT.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.abspath(__file__))
for _ in range(5):
    ROOT = os.path.dirname(ROOT)
EXAMPLES = os.path.join(ROOT, "docs", "examples")
CLIENT_PYTHON = "/usr/bin/python3"   # the system's interpreter, which the client's packages serve
SKIP = 77


def skip_reason():
    for tool in ("Xvfb", "dbus-run-session", "xdotool"):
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


def application(Atspi, name, ready):
    """The application of that name once ready(app) holds."""
    desktop = Atspi.get_desktop(0)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and ready(app):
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
    app = application(Atspi, "rtm", lambda app: find(app, "push button", "Close") is not None)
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
    # The page number edit offers its value as text: page 1.
    texts = [Atspi.Text.get_text(child, 0, -1) for child in
             (toolbar.get_child_at_index(i) for i in range(toolbar.get_child_count()))
             if child is not None and child.get_role_name() == "text"]
    if "1" not in texts:
        fail("no toolbar edit reads page 1: %s" % texts)
    extents = find(toolbar, "push button", "Close").get_extents(Atspi.CoordType.SCREEN)
    if extents.width <= 0 or extents.height <= 0:
        fail("Close has no place on the screen: %s" % extents)


def check_menu_focus(Atspi, GLib):
    app = application(Atspi, "atspi_email_dialog", lambda app: find(app, "menu item", "File") is not None)
    focused, legacy = [], []   # the state change and the older "focus:" event, as readers listen

    def heard(event):
        if event.source.get_role_name() != "menu item":
            return
        if event.type == "focus:":
            legacy.append(event.source.get_name())
        elif event.detail1 == 1:
            focused.append(event.source.get_name())

    listener = Atspi.EventListener.new(heard)
    listener.register("object:state-changed:focused")
    listener.register("focus:")
    context = GLib.MainContext.default()
    for key in ("alt", "Down", "Down"):
        subprocess.run(["xdotool", "key", key], check=True, env=dict(os.environ))
        deadline = time.monotonic() + 5
        while len(focused) < {"alt": 1, "Down": 2}[key] and time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.01)   # the event travels from the program through the bus
    settle = time.monotonic() + 0.5
    while time.monotonic() < settle:
        if not context.iteration(False):
            time.sleep(0.01)
    listener.deregister("object:state-changed:focused")
    listener.deregister("focus:")
    if focused not in (["File", "New"], ["File", "New", "Close"]) or legacy != focused:
        fail("Alt, Down, Down announced focus on %s (focus events %s)" % (focused, legacy))
    menu = find(app, "menu", "File")
    if menu is None or find(menu, "menu item", "New") is None:
        fail("the open File menu is not on the bus")
    close = find(menu, "menu item", "Close")
    if close is None or "focused" not in states(close):
        fail("Close is not the focused item of the File menu")

    # Escape twice leaves the menu: the application loses its File menu, and says so.
    removed = []
    # (The removed menu is let go at once: the event names its source, the application.)
    gone = Atspi.EventListener.new(lambda event: removed.append(event.source.get_role_name()))
    gone.register("object:children-changed:remove")
    for key in ("Escape", "Escape"):
        subprocess.run(["xdotool", "key", key], check=True, env=dict(os.environ))
    deadline = time.monotonic() + 5
    while not removed and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)
    gone.deregister("object:children-changed:remove")
    if removed != ["application"] or find(app, "menu", "File") is not None:
        fail("closing the menu removed %s from the application" % removed)


# (role, name) of the company dialog's controls.
COMPANY_CONTROLS = [
    ("push button", "เลือก"), ("push button", "แก้ไข"), ("push button", "ออก"),
    ("grouping", "เลือกแฟ้มข้อมูลกิจการ"), ("check box", "เลือกกิจการนี้โดยอัตโนมัติทุกครั้ง"), ("table", None),
]


def check_company_dialog(Atspi):
    app = application(Atspi, "payroll-import", lambda app: find(app, "table") is not None)
    dialog = find(app, "frame", "Select Directory") or find(app, "dialog", "Select Directory")
    if dialog is None:
        fail("no company dialog \"Select Directory\"")
    for role, name in COMPANY_CONTROLS:
        control = find(dialog, role, name)
        if control is None or "showing" not in states(control):
            fail("the company dialog shows no %s %r" % (role, name))
    if "checkable" not in states(find(dialog, "check box")):
        fail("the check box is not checkable")


def run_and_check(command, env, cwd, check):
    program = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        check()
    finally:
        program.terminate()
        try:
            output = program.communicate(timeout=30)[0]
        except subprocess.TimeoutExpired:
            program.kill()
            output = program.communicate()[0]
    if b"Sanitizer" in output or b"runtime error" in output:
        fail("%s reported: %s" % (os.path.basename(command[0]), output.decode(errors="replace")))


def inner(rtm, email_dialog, payroll):
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                             "-noreset"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    # The server writes its number and a line end; the pipe stays open while it runs, since a write
    # to a closed pipe ends it.
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            fail("Xvfb did not start")
        number += chunk
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, PR_DISPLAY="sdl", XDG_CONFIG_HOME=os.path.join(folder, "config"), TMPDIR=folder)
        try:
            run_and_check([rtm, "preview", "templates/employees.rtm", "--data", "data/staff150.dfm"], env, EXAMPLES,
                          lambda: check_preview(Atspi))
            print("ok: the preview's window, toolbar and buttons reached the bus")
            run_and_check([email_dialog], env, folder, lambda: check_menu_focus(Atspi, GLib))
            print("ok: Alt, Down, Down on the e-mail dialog's menu announced its items")
            company = os.path.join(folder, "company")
            subprocess.run([os.path.join(ROOT, "scripts", "demo-setup.sh"), company], check=True,
                           stdout=subprocess.DEVNULL)
            run_and_check([payroll], env, company, lambda: check_company_dialog(Atspi))
            print("ok: the company dialog's controls are listed with their captions")
        finally:
            xvfb.terminate()
            xvfb.wait()
            os.close(read)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--inner":
        inner(*sys.argv[2:])
        return
    reason = skip_reason()
    if reason:
        print("SKIP:", reason)
        sys.exit(SKIP)
    programs = [os.path.abspath(p) for p in sys.argv[1:4]]
    run = subprocess.run(["dbus-run-session", "--", CLIENT_PYTHON, os.path.abspath(__file__), "--inner"] + programs,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=180)
    lines = [l for l in run.stdout.decode(errors="replace").splitlines() if "dbus-daemon" not in l]
    print("\n".join(lines))
    sys.exit(run.returncode)


if __name__ == "__main__":
    main()
