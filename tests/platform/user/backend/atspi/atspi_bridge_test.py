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
Each program is ended and must exit without a sanitizer's report.  A wait that expires (for a
program on the bus, for an event) fails naming the wait's length, the load, the applications on the
bus or the events heard, and the program's output.  The session has a runtime folder of its own and
its processes are ended by their ids when it is done.

Skips (exit 77, with the reason) when Xvfb, dbus-run-session, xdotool or the client is missing;
scripts/install-deps.sh installs them.
Usage: atspi_bridge_test.py RTM EMAIL_DIALOG PAYROLL_IMPORT.
"""
import os
import shutil
import signal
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
# The waits' lengths, which only end a wait for something that never comes: a program under the
# sanitizers starting on a machine at load 15 takes tens of seconds to reach the bus, an event
# some seconds to travel from it to the client.
APPLICATION_SECONDS = 180
EVENT_SECONDS = 60
# The whole session's, past which its processes are ended: the three programs and a wait that expires.
SESSION_SECONDS = 900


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


def children(acc):
    return [child for child in (acc.get_child_at_index(i) for i in range(acc.get_child_count())) if child is not None]


def described(app):
    """An application as a wait's failure names it: its name and its windows' roles and names."""
    return "%s %s" % (app.get_name(), [(w.get_role_name(), w.get_name()) for w in children(app)])


def application(Atspi, name, ready):
    """The application of that name once ready(app) holds; fails naming what the bus held."""
    desktop = Atspi.get_desktop(0)
    started = time.monotonic()
    seen = []
    while time.monotonic() < started + APPLICATION_SECONDS:
        seen = children(desktop)
        for app in seen:
            if app.get_name() == name and ready(app):
                return app
        time.sleep(0.05)   # the program is starting in another process
    fail("no application %r ready on the bus after %d s (load %s); the bus held %s" %
         (name, APPLICATION_SECONDS, load(), [described(app) for app in seen]))


def load():
    return " ".join("%.1f" % v for v in os.getloadavg())


def pump(context, done, seconds=EVENT_SECONDS):
    """Dispatches the bus's events until done() holds or seconds have passed; whether it holds."""
    deadline = time.monotonic() + seconds
    while not done() and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)   # the event travels from the program through the bus
    return done()


def drain(context):
    """Dispatches the events the client has already received."""
    while context.iteration(False):
        pass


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

    def close_focused():
        menu = find(app, "menu", "File")
        close = find(menu, "menu item", "Close") if menu is not None else None
        return close is not None and "focused" in states(close)

    # Each key waits for what it does: File focused, New focused, then Close the File menu's hot item
    # (a state the program answers for; its focus events, when sent, came before that answer).
    for key, done in (("alt", lambda: len(focused) >= 1 and len(legacy) >= 1),
                      ("Down", lambda: len(focused) >= 2 and len(legacy) >= 2),
                      ("Down", close_focused)):
        subprocess.run(["xdotool", "key", key], check=True, env=dict(os.environ))
        if not pump(context, done):
            fail("after %s the wait of %d s (load %s) expired: focus heard on %s, focus: events on %s; "
                 "the application holds %s" % (key, EVENT_SECONDS, load(), focused, legacy, described(app)))
    # A focus event's twin may still travel: both kinds are compared once as many of each came.
    pump(context, lambda: len(focused) == len(legacy))
    drain(context)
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
    pump(context, lambda: removed)
    gone.deregister("object:children-changed:remove")
    if removed != ["application"] or find(app, "menu", "File") is not None:
        fail("closing the menu removed %s from the application (a wait of %d s, load %s); it holds %s" %
             (removed, EVENT_SECONDS, load(), described(app)))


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
    """Runs command while check() reads it from the bus, then ends it; a failed check is followed by
    the program's exit status (when it had ended by itself) and output."""
    program = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    name = os.path.basename(command[0])
    checked = False
    try:
        check()
        checked = True
    finally:
        ended = program.poll()
        program.terminate()
        try:
            output = program.communicate(timeout=EVENT_SECONDS)[0]
        except subprocess.TimeoutExpired:
            program.kill()
            output = program.communicate()[0]
        if not checked:
            print("%s %s; its output: %s" % (name, "was still running" if ended is None else
                                             "had ended with status %d" % ended,
                                             output.decode(errors="replace")[-4000:] or "(none)"))
    if b"Sanitizer" in output or b"runtime error" in output:
        fail("%s reported: %s" % (name, output.decode(errors="replace")))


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


def session_processes(runtime):
    """The processes whose environment names runtime as XDG_RUNTIME_DIR: the session's own, which
    alone were given that folder."""
    mark = b"\0XDG_RUNTIME_DIR=" + runtime.encode() + b"\0"
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if entry.isdigit() and mark in b"\0" + f.read():
                    found.append(int(entry))
        except OSError:   # not a process, or one that has ended
            pass
    return found


def run_session(programs, runtime):
    """The inner run on a session bus of its own; its exit status and output."""
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    command = ["dbus-run-session", "--", CLIENT_PYTHON, os.path.abspath(__file__), "--inner"] + programs
    try:
        run = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             timeout=SESSION_SECONDS)
        return run.returncode, run.stdout
    except subprocess.TimeoutExpired as expired:
        return 1, (expired.output or b"") + b"\nFAIL: the session ran past %d s (load %s)" % (
            SESSION_SECONDS, load().encode())
    finally:
        # Ending dbus-run-session leaves the buses it started running: each goes by its id.
        for pid in session_processes(runtime):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:   # it ended meanwhile
                pass


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--inner":
        inner(*sys.argv[2:])
        return
    reason = skip_reason()
    if reason:
        print("SKIP:", reason)
        sys.exit(SKIP)
    programs = [os.path.abspath(p) for p in sys.argv[1:4]]
    # A runtime folder of the session's own (mode 0700): two accessibility buses sharing one broke
    # each other's clients.
    with tempfile.TemporaryDirectory() as runtime:
        status, output = run_session(programs, runtime)
    print("\n".join(l for l in output.decode(errors="replace").splitlines() if "dbus-daemon" not in l))
    sys.exit(status)


if __name__ == "__main__":
    main()
