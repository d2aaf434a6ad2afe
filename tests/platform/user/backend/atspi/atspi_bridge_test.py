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
   File menu is on the bus with New and Close, Close focused; Escape, Escape takes it away again
   and announces the To: field, which has the keys again.
3. The payroll tool's company dialog: its buttons, group box, check box and grid with their roles
   and Thai captions.
4. The preview by keyboard, as a reader hears it, of a template with an "in list" criterion on a
   private print queue: first the search dialog, its list's values as list items, Tab to the list
   and Down heard as its first value, selected, Shift+Tab and Space on "Remove from list" heard as
   the list and the value now in its place (never the one removed), and Enter for OK; then the page as a document named
   by its number, the names of the edits, status panels, outline items and find buttons; Alt and
   F10 into the toolbar and Escape back to the page; Tab and Shift+Tab through the find panel, the
   outline and the page; one click on the find box after a click on the outline; Enter in the find
   box and Space on Find Next keeping the keys, the find result told as the status panel's new
   text and the found place (line, page and line number) as the focused control's description; Down in the outline told as its first node, and Shift+Tab
   back into the outline as the tree, then that node, once; the print dialog with the keys on one of its controls, the Pages edit named
   without a key, the radio button Pages and Collate checked by theirs ("Check" or "Uncheck" with
   "Alt+g", "Alt+t"), Properties, Down in Paper size heard as
   "Letter", its list opened (expanded, "Letter" focused) and closed; Alt+a and Alt+t each heard as
   one focus move, Alt+g as the Pages edit alone, which takes the page typed; Enter printing it to
   the queue, told by the status panel ("Sent to the printer ..."); each Press done at once,
   Close included.
5. The payroll tool by keyboard: its grid heard with the keys as the company dialog opens at the
   start, the company dialog as a dialog with its grid's cells, told active (a window event) and
   not focused beside its grid, then the main window told active the same way after Enter, the file
   field named by its label, Tab over the grid below the window, the ellipsis button pressed, the
   file dialog, and an empty file's error box as an alert with its message.
6. The preview's e-mail by keyboard (the example mailed to the mail tests' SMTP sink): the page's
   text in reading order and its place, the toolbar's gaps separators and no stops, the outline named; the dialog
   cancelled with Options > Report > Advanced shown, its format list named "File Type:"; Options >
   Preview a check menu item, the dialog's fields named, Tab reaching "Attach..."; Alt+S with Alt
   let go only once the page has the keys again: the mail reaches the server with no other key,
   the report attached once, the page alone focused.  Then with the desktop mail program (the real
   xdg-email, its opener a recording stand-in first on PATH) and an empty body: Alt+S hands the
   message over, no error box, the opener given a mailto with the attachment and no body.
Each program is ended and must exit without a sanitizer's report.  A wait that expires (for a
program on the bus, for an event) fails naming the wait's length, the load, the applications on the
bus or the events heard, and the program's output.  The session has a runtime folder of its own and
its processes are ended by their ids when it is done.

Skips (exit 77, with the reason) when Xvfb, dbus-run-session, xdotool or the client is missing;
scripts/install-deps.sh installs them.  Where no private print queue can be had (cupsd or lpadmin
missing, or cupsd not starting) the print dialog's part alone is skipped, and the output says so.
Usage: atspi_bridge_test.py RTM EMAIL_DIALOG PAYROLL_IMPORT.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.abspath(__file__))
for _ in range(5):
    ROOT = os.path.dirname(ROOT)
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "ui"))
sys.path.insert(0, os.path.join(ROOT, "tests", "support", "report"))
from xvfb_server import start_xvfb  # noqa: E402
from private_cupsd import private_queue  # noqa: E402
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


def asked(question):
    """question()'s answer; None when the object asked has left the bus meanwhile (a dialog closing
    while it is walked): a reader skips such an object, as this script's walks do."""
    from gi.repository import GLib
    try:
        return question()
    except GLib.GError as error:
        if "does not exist" in error.message or "no longer exists" in error.message:
            return None
        raise


def find(acc, role, name=None):
    """The first object of that role (and name) under acc, depth first; None when there is none."""
    for child in children(acc):
        if asked(lambda: child.get_role_name() == role and (name is None or child.get_name() == name)):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def states(acc):
    return {s.value_nick for s in acc.get_state_set().get_states()}


def children(acc):
    """acc's children still on the bus; none when acc itself has left it."""
    found = asked(lambda: [acc.get_child_at_index(i) for i in range(acc.get_child_count())]) or []
    return [child for child in found if child is not None]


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
        fail("no Print Preview window in %s" % described(app))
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
    texts = [Atspi.Text.get_text(child, 0, -1) for child in children(toolbar) if child.get_role_name() == "text"]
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

    # Escape twice leaves the menu: the application loses its File menu, and says so; the control
    # that has the keys again (the To: field) is announced, so a reader does not stay on "File".
    removed = []
    # (The removed menu is let go at once: the event names its source, the application.)
    gone = Atspi.EventListener.new(lambda event: removed.append(event.source.get_role_name()))
    gone.register("object:children-changed:remove")
    reader = Reader(Atspi, GLib)
    for key in ("Escape", "Escape"):
        subprocess.run(["xdotool", "key", key], check=True, env=dict(os.environ))
    try:
        reader.wait_focus(0, "text", "To:", "the To: field announced after the menu loop ended")
    finally:
        reader.close()
    pump(context, lambda: removed)
    gone.deregister("object:children-changed:remove")
    if removed != ["application"] or find(app, "menu", "File") is not None:
        fail("closing the menu removed %s from the application (a wait of %d s, load %s); it holds %s" %
             (removed, EVENT_SECONDS, load(), described(app)))


# The company dialog's group box, whose caption names the grid in it (no label names the grid).
COMPANY_GROUP = "เลือกแฟ้มข้อมูลกิจการ"
# (role, name) of the company dialog's controls.
COMPANY_CONTROLS = [
    ("push button", "เลือก"), ("push button", "แก้ไข"), ("push button", "ออก"),
    ("grouping", COMPANY_GROUP), ("check box", "เลือกกิจการนี้โดยอัตโนมัติทุกครั้ง"), ("table", COMPANY_GROUP),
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


# --- the preview and the payroll tool by keyboard, as a reader hears them ---

def x_focus_title():
    """The title of the window the X server gives the keyboard."""
    run = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, env=dict(os.environ))
    return run.stdout.decode(errors="replace").strip()


class Reader:
    """What a screen reader hears and does: the focus events ((role, name) of each object gaining
    the focus, in order), keys typed and clicks made on the display, and waits that give up after
    EVENT_SECONDS saying what they were waiting for, what they found and the load."""

    # Events other than focus a reader speaks: a text told anew (a value, a live status panel), a
    # list opened or closed and a description changed (of the object with the focus); each kept as
    # (event type, role, the text inserted, 1/0 or the new description).
    TOLD = ("object:text-changed:insert", "object:state-changed:expanded",
            "object:property-change:accessible-description")

    def __init__(self, Atspi, GLib):
        self.Atspi = Atspi
        self.context = GLib.MainContext.default()
        self.heard = []
        self.told = []
        self.listener = Atspi.EventListener.new(self._focused)
        self.listener.register("object:state-changed:focused")
        # (role, name) of each window told active, in order.
        self.activated = []
        self.activations = Atspi.EventListener.new(self._activated)
        self.activations.register("window:activate")
        self.teller = Atspi.EventListener.new(self._told)
        for kind in self.TOLD:
            self.teller.register(kind)

    def _focused(self, event):
        if event.detail1 == 1:
            # An object gone before its event is read is not heard; any other failure to read it
            # is reported (it once hid events the program answered for late).
            heard = asked(lambda: (event.source.get_role_name(), event.source.get_name()))
            if heard is not None:
                self.heard.append(heard)

    def _activated(self, event):
        heard = asked(lambda: (event.source.get_role_name(), event.source.get_name()))
        if heard is not None:
            self.activated.append(heard)

    def _told(self, event):
        role = asked(event.source.get_role_name)
        if role is not None:
            if event.type.startswith("object:text-changed"):
                said = event.any_data
            elif event.type.startswith("object:property-change"):
                said = asked(event.source.get_description)
            else:
                said = event.detail1
            self.told.append((event.type, role, said))

    def close(self):
        self.listener.deregister("object:state-changed:focused")
        self.activations.deregister("window:activate")
        for kind in self.TOLD:
            self.teller.deregister(kind)

    def wait(self, ready, what, found):
        """Serves the bus until ready() holds; fails after EVENT_SECONDS naming what (a text, or a
        function answering one then), found(), the last focus events and the window the X server
        gives the keyboard (where xdotool types)."""
        if not pump(self.context, ready):
            fail("%s: not within %d s (load %s); found %s; focus heard %s; X focus on %r" %
                 (what() if callable(what) else what, EVENT_SECONDS, load(), found(), self.heard[-8:],
                  x_focus_title()))

    def key(self, key, role, name, what):
        """Types key and waits until the focus lands on (role, name); name may be a function."""
        start = len(self.heard)
        subprocess.run(["xdotool", "key", key], check=True, env=dict(os.environ))
        self.wait_focus(start, role, name, what)

    def wait_focus(self, start, role, name, what):
        matches = name if callable(name) else (lambda n: n == name)
        self.wait(lambda: any(r == role and matches(n) for r, n in self.heard[start:]), what,
                  lambda: "focus moves %s" % self.heard[start:])

    def wait_told(self, start, kind, role, said, what):
        """Waits until an event of that kind and role told `said` (a text or a function of it)."""
        matches = said if callable(said) else (lambda s: s == said)
        self.wait(lambda: any(k == kind and r == role and matches(s) for k, r, s in self.told[start:]), what,
                  lambda: "told %s" % self.told[start:][-8:])

    def tab_to(self, role, what, limit=8):
        """Types Tab until the focus lands on an object of that role, at most limit times."""
        for _ in range(limit):
            start = len(self.heard)
            subprocess.run(["xdotool", "key", "Tab"], check=True, env=dict(os.environ))
            self.wait(lambda: len(self.heard) > start, what, lambda: "no focus moved by Tab")
            if any(r == role for r, _ in self.heard[start:]):
                return
        fail("%s: %d Tabs did not reach a %s; focus moves %s" % (what, limit, role, self.heard[-limit:]))

    def wait_x_focus(self, title, what):
        """Waits until the X server gives the keyboard to the window of that title (xdotool types
        into the window that has it)."""
        self.wait(lambda: x_focus_title() == title, what, lambda: "X focus on %r" % x_focus_title())

    def click(self, acc, what):
        extents = acc.get_extents(self.Atspi.CoordType.SCREEN)
        if extents.width <= 0 or extents.height <= 0:
            fail("%s: no place on the screen (%s)" % (what, extents))
        x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True, env=dict(os.environ))

    def find_now(self, root, role, name, what):
        """The object once it is there (waits for it)."""
        found = []
        self.wait(lambda: found.append(find(root, role, name)) or found[-1] is not None, what,
                  lambda: "no %s %r" % (role, name))
        return found[-1]


def all_of(acc, role):
    found = []
    for child in children(acc):
        if asked(child.get_role_name) == role:
            found.append(child)
        found += all_of(child, role)
    return found


def text_of(Atspi, acc):
    return Atspi.Text.get_text(acc, 0, -1)


PAGE = re.compile(r"Page (\d+) of \d+$")
FOUND = re.compile(r"Found 1 of \d+")
# Where a search stands, as the find panel's description tells it: the line, its page and line.
PLACE = re.compile(r".*Anan.* \(page \d+, line \d+\)\. Found \d+ of \d+")
# The find panel's buttons, named for what they do, and the page's edits named for what they hold.
FIND_BUTTONS = ["Find First", "Find Prior", "Find Next", "Find Last", "Find Text", "Done"]


def on_bus(Atspi, name):
    """Whether an application of that name is on the bus; one that leaves it while it is asked
    ("The application no longer exists") is not."""
    return any(asked(app.get_name) == name for app in children(Atspi.get_desktop(0)))


# The template's criterion: the employees of these regions, all of them, in its list of values;
# first in the list a region without employees, which the reader removes.
REGIONS = ["North", "Central", "South"]
GONE_REGION = "Bangkok"
CRITERION = """  object RegionCriterion: TrpAutoSearchField
    FieldAlias = 'Region'
    FieldName = 'Region'
    TableName = 'Employees'
    DataType = dtString
    SearchOperator = soInList
    SearchExpression = '%s'
  end
end
""" % ",".join([GONE_REGION] + REGIONS)


def search_template(folder):
    """The example's employee list with the criterion above: its path in folder."""
    with open(os.path.join(EXAMPLES, "templates", "employees.rtm"), encoding="utf-8-sig") as f:
        text = f.read().rstrip()
    path = os.path.join(folder, "employees-in-regions.rtm")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:text.rindex("end")] + CRITERION)
    return path


def check_search_dialog(Atspi, reader):
    """The search dialog before the preview: the criterion's values as the list's items; Tab to the
    list and Down heard as its first value, selected; Shift+Tab and Space on "Remove from list" heard
    as the list, then the value that now has the focus, never the value removed; Enter for OK.
    Answers the application."""
    app = application(Atspi, "rtm", lambda app: find(app, "list") is not None)
    dialog = find(app, "dialog", "Search")
    values = find(dialog, "list") if dialog is not None else None
    items = all_of(values, "list item") if values is not None else []
    if [i.get_name() for i in items] != [GONE_REGION] + REGIONS or not values.get_name():
        fail("the search dialog's list of values: %s" % (values and (values.get_name(), [i.get_name() for i in items])))
    reader.wait_x_focus("Search", "the search dialog's window given the keyboard")
    reader.tab_to("list", "Tab to the list of values")
    reader.key("Down", "list item", GONE_REGION, "Down in the list of values")
    if not {"selected", "focused"} <= states(items[0]):
        fail("the value Down went to: %s" % sorted(states(items[0])))
    reader.key("shift+Tab", "push button", "Remove from list", "Shift+Tab from the list")
    start = len(reader.heard)
    reader.key("space", "list item", REGIONS[0], "Remove from list: the value now focused")
    removed = reader.heard[start:]
    if ("list item", GONE_REGION) in removed or removed.count(("list item", REGIONS[0])) != 1:
        fail("after Remove from list the reader heard %s" % removed)
    subprocess.run(["xdotool", "key", "Return"], check=True, env=dict(os.environ))
    return app


def check_paper_size(reader, dialog):
    """The print dialog's fields named, each access key offered where it acts: Alt+g checks the
    radio button Pages (not the edit it names), Alt+t ticks or clears Collate; Properties, then Down in
    Paper size heard as the new value, its list opened and closed; Escape back to the print dialog."""
    Action = reader.Atspi.Action
    for role, name, key in (("text", "Pages", None), ("radio button", "Pages", "Alt+g"),
                            ("check box", "Collate", "Alt+t")):
        control = find(dialog, role, name)
        actions = control and [(Action.get_action_name(control, i), Action.get_key_binding(control, i))
                               for i in range(Action.get_n_actions(control))]
        offered = [("Uncheck" if control and "checked" in states(control) else "Check", key)] if key else []
        if actions != offered:
            fail("the print dialog's %s %r offers the actions %s" % (role, name, actions))
    reader.key("Tab", "push button", "Properties", "Tab from the printer list")
    reader.key("space", "combo box", "Paper size:", "Properties pressed: the paper size first")
    reader.wait_x_focus("ReportTest Document Properties", "the properties dialog given the keyboard")
    start = len(reader.told)
    subprocess.run(["xdotool", "key", "Down"], check=True, env=dict(os.environ))
    reader.wait_told(start, "object:text-changed:insert", "combo box", "Letter", "Down in Paper size")
    start = len(reader.told)
    reader.key("alt+Down", "list item", "Letter", "Alt+Down in Paper size: its list at Letter")
    reader.wait_told(start, "object:state-changed:expanded", "combo box", 1, "Paper size's list opened")
    start = len(reader.told)
    reader.key("Escape", "combo box", "Paper size:", "Escape in Paper size's list")
    reader.wait_told(start, "object:state-changed:expanded", "combo box", 0, "Paper size's list closed")
    reader.key("Escape", "push button", "Properties", "Escape in the properties dialog")
    reader.wait_x_focus("Print", "the print dialog's window given the keyboard again")
    check_access_keys(reader, dialog)


def check_access_keys(reader, dialog):
    """An access key onto a radio button or a check box is heard as one focus move (not the focus,
    then "checked", then the focus again); Alt+g gives the keys to the Pages edit, heard alone, and
    what is typed there is its text."""
    start = len(reader.heard)
    reader.key("alt+a", "radio button", "All", "Alt+a in the print dialog")
    reader.key("alt+t", "check box", "Collate", "Alt+t in the print dialog")
    at_g = len(reader.heard)
    reader.key("alt+g", "text", "Pages", "Alt+g in the print dialog")
    heard = reader.heard[start:at_g]
    if heard.count(("radio button", "All")) != 1 or heard.count(("check box", "Collate")) != 1:
        fail("Alt+a and Alt+t were heard as %s" % heard)
    if reader.heard[at_g:] != [("text", "Pages")]:
        fail("Alt+g was heard as %s" % reader.heard[at_g:])
    pages = find(dialog, "text", "Pages")
    subprocess.run(["xdotool", "type", "3"], check=True, env=dict(os.environ))
    reader.wait(lambda: text_of(reader.Atspi, pages) == "3", "the page typed after Alt+g",
                lambda: text_of(reader.Atspi, pages))


def check_print_dialog(app, toolbar, reader):
    """The print dialog is a dialog with the keyboard on a control of its own; its fields and paper
    size (check_paper_size); Enter prints the page typed to the queue, which the status panel tells."""
    start = len(reader.heard)
    find(toolbar, "push button", "Print").do_action(0)
    dialog = reader.find_now(app, "dialog", "Print", "the print dialog")
    reader.wait(lambda: any(r not in ("dialog", "frame") for r, _ in reader.heard[start:]),
                "the print dialog's first control focused", lambda: reader.heard[start:])
    reader.wait_x_focus("Print", "the print dialog's window given the keyboard")
    check_paper_size(reader, dialog)
    told = len(reader.told)
    reader.key("Return", "document frame", PAGE.match,
               lambda: "Enter in the print dialog (the dialog %s)" %
               ("still on the bus" if find(app, "dialog", "Print") is not None else "gone"))
    if find(app, "dialog", "Print") is not None:
        fail("the print dialog stayed after Enter")
    reader.wait_told(told, "object:text-changed:insert", "label",
                     lambda text: (text or "").startswith("Sent to the printer "), "the print told by the status panel")


def check_preview_by_keyboard(Atspi, GLib, printing):
    """The preview as a reader meets it: the search dialog first, then the page, the names, Tab and
    Shift+Tab, Escape, Alt and F10 into the toolbar and out, the click after the outline, the find
    result, the print dialog and its properties when printing (a queue is there), Press every time."""
    reader = Reader(Atspi, GLib)
    try:
        app = check_search_dialog(Atspi, reader)
        window = reader.find_now(app, "frame", "Print Preview", "the preview after the search dialog's OK")
        page = reader.find_now(window, "document frame", None, "the preview's page")
        reader.wait(lambda: PAGE.match(page.get_name() or "") and "focused" in states(page),
                    "the focused page named by its number", lambda: (page.get_name(), sorted(states(page))))
        status = find(window, "status bar")
        reader.wait(lambda: any(PAGE.match(l.get_name() or "") for l in all_of(status, "label")),
                    "the status bar's page text", lambda: [l.get_name() for l in all_of(status, "label")])
        toolbar = find(window, "push button", "Print").get_parent()
        edits = [t.get_name() for t in all_of(toolbar, "text")]
        if edits != ["Zoom", "Page"]:
            fail("the toolbar's edits are named %s" % edits)
        tree = find(window, "tree")
        items = all_of(tree, "tree item")
        if not items or items[0].get_name() != "Main" or not {"expandable", "expanded"} <= states(items[0]):
            fail("the outline's items: %s" % [(i.get_name(), sorted(states(i))) for i in items[:3]])

        # Alt and F10 reach the toolbar; Escape gives the keys back to the page, and says so.
        reader.key("alt", "push button", "Print", "Alt on the page")
        reader.key("Right", "push button", "Search Data", "Right in the toolbar (over its gaps)")
        reader.key("Escape", "document frame", PAGE.match, "Escape out of the toolbar")
        reader.key("F10", "push button", "Print", "F10 on the page")
        reader.key("Escape", "document frame", PAGE.match, "Escape out of the toolbar after F10")

        # Press through the bus shows the find panel at the first press.
        find(toolbar, "push button", "Show the Find Text Toolbar").do_action(0)
        find_box = reader.find_now(window, "text", "Enter the text to find", "the find box")
        reader.wait_focus(0, "text", "Enter the text to find", "the find box focused by the Find Text button")
        for name in FIND_BUTTONS:
            if find(window, "push button", name) is None:
                fail("no find button %r among %s" % (name, [b.get_name() for b in all_of(window, "push button")]))
        if "focusable" not in states(find(window, "push button", "Find Text")):
            fail("'Find Text' cannot take the focus")

        # Tab walks the find box, Find Text (the other buttons disabled), the outline and the page;
        # Shift+Tab walks back; Escape in the outline brings the keys back to the page.
        reader.key("Tab", "push button", "Find Text", "Tab from the find box")
        # Down in the outline selects its first node, which is told; given the keys again, the outline
        # is told as the tree, then that node, each once.
        reader.key("Tab", "tree", "Outline", "Tab from Find Text")
        reader.key("Down", "tree item", "Main", "Down in the outline")
        reader.key("Tab", "document frame", PAGE.match, "Tab from the outline")
        reader.key("Tab", "text", "Enter the text to find", "Tab from the page")
        reader.key("shift+Tab", "document frame", PAGE.match, "Shift+Tab from the find box")
        start = len(reader.heard)
        reader.key("shift+Tab", "tree", "Outline", "Shift+Tab from the page")
        tree_at = start + [r for r, _ in reader.heard[start:]].index("tree")
        reader.wait_focus(tree_at, "tree item", "Main", "the outline's selected node after the outline")
        if [r for r, _ in reader.heard[start:]].count("tree item") != 1:
            fail("the outline given the keys was told as %s" % reader.heard[start:])
        reader.key("Escape", "document frame", PAGE.match, "Escape in the outline")

        # A click on the outline, then one click on the find box: the box has the keys and what is
        # typed replaces the placeholder.
        node = next((i for i in all_of(tree, "tree item") if i.get_name() == "Page 2"), None)
        if node is None:
            fail("no outline item 'Page 2'")
        start = len(reader.heard)
        reader.click(node, "the outline's Page 2")
        reader.wait(lambda: page.get_name().startswith("Page 2 "), "the page after a click on the outline",
                    lambda: page.get_name())
        reader.click(find_box, "the find box")
        reader.wait_focus(start, "text", "Enter the text to find", "one click on the find box after the outline")
        subprocess.run(["xdotool", "type", "Anan"], check=True, env=dict(os.environ))
        reader.wait(lambda: text_of(Atspi, find_box) == "Anan", "the word typed into the find box",
                    lambda: text_of(Atspi, find_box))
        # Enter searches and the keys stay in the find box: the status panel tells what was found,
        # and the box's description the found text, its page and line, which the reader speaks.
        start, heard = len(reader.told), len(reader.heard)
        subprocess.run(["xdotool", "key", "Return"], check=True, env=dict(os.environ))
        reader.wait_told(start, "object:text-changed:insert", "label", lambda text: FOUND.match(text or ""),
                         "the find result told by the status panel")
        reader.wait_told(start, "object:property-change:accessible-description", "text",
                         lambda said: PLACE.match(said or "") and "Found 1 of" in said,
                         "the found place told by the find box")
        if reader.heard[heard:] or "focused" not in states(find_box):
            fail("Enter in the find box moved the keys: %s, the box %s" % (reader.heard[heard:], sorted(states(find_box))))
        # Find Next, pressed by Space, moves on and keeps the keys, telling the next place.
        reader.key("Tab", "push button", "Find Next", "Tab from the find box after a search")
        next_button = find(window, "push button", "Find Next")
        start, heard = len(reader.told), len(reader.heard)
        subprocess.run(["xdotool", "key", "space"], check=True, env=dict(os.environ))
        reader.wait_told(start, "object:property-change:accessible-description", "push button",
                         lambda said: PLACE.match(said or "") and "Found 2 of" in said,
                         "the next place told by Find Next")
        if reader.heard[heard:] or "focused" not in states(next_button):
            fail("Find Next moved the keys: %s" % reader.heard[heard:])
        done = find(window, "push button", "Done")
        reader.wait(lambda: {"enabled", "focusable"} <= states(done), "Done enabled and focusable after a search",
                    lambda: sorted(states(done)))

        if printing:
            check_print_dialog(app, toolbar, reader)

        # Each Press does what a click does, every time.
        for name in ("Page Width", "Whole Page", "100 %", "Whole Page"):
            button = find(toolbar, "push button", name)
            button.do_action(0)
            reader.wait(lambda: "checked" in states(button), "%s checked by one Press" % name,
                        lambda: sorted(states(button)))
        find(toolbar, "push button", "Close").do_action(0)
        reader.wait(lambda: not on_bus(Atspi, "rtm"), "the preview closed by one Press on Close",
                    lambda: "rtm still on the bus")
    finally:
        reader.close()


def check_payroll_by_keyboard(Atspi, reader, company):
    """The payroll tool as a reader meets it, the reader listening from before the tool started:
    the company dialog's cells, the file field named by its label, Tab over the grid it never
    shows, the ellipsis button, the file dialog, the alert with its message."""
    app = application(Atspi, "payroll-import", lambda app: find(app, "table") is not None)
    try:
        # The company dialog, opened at the start, announces the control that has the keys.
        reader.wait_focus(0, "table", COMPANY_GROUP, "the company dialog's grid heard with the keys at the start")
        dialog = find(app, "dialog", "Select Directory")
        if dialog is None:
            fail("the company dialog is no dialog: %s" % [(c.get_role_name(), c.get_name()) for c in all_of(app, "frame")])
        cells = [c.get_name() for c in all_of(find(dialog, "table"), "table cell")]
        if "DEMO" not in cells:
            fail("the company grid's cells: %s" % cells[:20])
        # The window that has come up is told active, as a desktop toolkit's is; its grid alone is
        # focused.
        reader.wait(lambda: ("dialog", "Select Directory") in reader.activated and "active" in states(dialog),
                    "the company dialog told active", lambda: (reader.activated, sorted(states(dialog))))
        if "focused" in states(dialog):
            fail("the company dialog says it is focused beside its grid: %s" % sorted(states(dialog)))
        activated = len(reader.activated)
        reader.key("Return", "text", "File to import (.csv):", "Enter on the company dialog")
        main = next(iter(all_of(app, "frame")), None)
        reader.wait(lambda: any(role == "frame" for role, _ in reader.activated[activated:]) and "active" in states(main),
                    "the main window told active", lambda: (reader.activated[activated:], sorted(states(main))))
        if "focused" in states(main):
            fail("the main window says it is focused beside its file field: %s" % sorted(states(main)))
        if find(main, "label", "File to import (.csv):") is None:
            fail("the file field's label is no label: %s" % [(t.get_role_name(), t.get_name()) for t in all_of(main, "text")])
        grid = find(main, "table")
        if grid is not None and "showing" in states(grid):
            fail("the grid below the window is said to show")
        reader.key("Tab", "push button", "Exit", "Tab from the file field")
        reader.key("Tab", "text", "File to import (.csv):", "Tab from Exit (the grid passed over)")
        reader.key("shift+Tab", "push button", "Exit", "Shift+Tab from the file field")
        reader.key("Tab", "text", "File to import (.csv):", "Tab back to the file field")

        # The ellipsis button opens the file dialog, whose file name box has the keys.
        start = len(reader.heard)
        find(main, "push button", "...").do_action(0)
        reader.find_now(app, "dialog", "Open", "the file dialog")
        reader.wait_focus(start, "text", "File name:", "the file dialog's name box focused")
        with open(os.path.join(company, "DATADEMO", "empty.csv"), "w"):
            pass
        subprocess.run(["xdotool", "type", "empty.csv"], check=True, env=dict(os.environ))
        start = len(reader.heard)
        subprocess.run(["xdotool", "key", "Return"], check=True, env=dict(os.environ))
        alert = reader.find_now(app, "alert", "Error", "the error box")
        reader.wait_focus(start, "push button", "OK", "OK focused in the error box")
        texts = [l.get_name() for l in all_of(alert, "label")]
        if not any(t.startswith("Can not load file. The file is empty") for t in texts):
            fail("the error box reads %s" % texts)
        reader.key("Return", "text", "File to import (.csv):", "Enter on the error box")
    finally:
        reader.close()


# The preview's e-mail: the example with its e-mail on, the dialog asked for, the message sent by
# the SMTP sink of the mail tests (or, with the desktop mail program, its xdg-email with a recording
# opener first on PATH).
EMAIL_SETTINGS = """  EmailSettings.Enabled = True
  EmailSettings.ShowEmailDialog = True
  EmailSettings.PreviewInEmailClient = %s
  EmailSettings.Recipients.Strings = (
    'staff@office.test')
"""


def email_template(folder, in_client):
    """The example's employee list mailed as above: its path in folder."""
    with open(os.path.join(EXAMPLES, "templates", "employees.rtm"), encoding="utf-8-sig") as f:
        text = f.read()
    at = text.index("  PassSetting")
    path = os.path.join(folder, "employees-mailed%s.rtm" % ("-client" if in_client else ""))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:at] + EMAIL_SETTINGS % ("True" if in_client else "False") + text[at:])
    return path


def mail_in(folder):
    """The messages the sink kept, parsed, oldest first."""
    import email
    import email.policy
    found = []
    for name in sorted((n for n in os.listdir(folder) if n.endswith(".eml")), key=lambda n: int(n[:-4])):
        with open(os.path.join(folder, name), "rb") as f:
            found.append(email.message_from_binary_file(f, policy=email.policy.default))
    return found


def attachments_of(message):
    return [part.get_filename() for part in message.iter_attachments()]


# (role, name) of the e-mail dialog's controls that take the keys, with its Attach row shown.
EMAIL_CONTROLS = [("text", "To:"), ("text", "CC:"), ("text", "Subject:"), ("push button", "Attach..."),
                  ("text", "Attach..."), ("text", "Message"), ("push button", "Send")]


def open_email_dialog(app, window, reader):
    find(window, "push button", "Email").do_action(0)
    dialog = reader.find_now(app, "dialog", "DuvudiDuzoder Email", "the e-mail dialog")
    reader.wait_x_focus("DuvudiDuzoder Email", "the e-mail dialog given the keyboard")
    return dialog


def check_email_by_keyboard(Atspi, GLib, mail):
    """The preview's e-mail as a reader sends it: the page's text and place; the toolbar's gaps no
    stops and the outline named; the dialog's fields named, Options > Preview a check menu item,
    Tab reaching "Attach..."; a dialog cancelled with Advanced shown; then Alt+S, Alt let go only
    once the page has the keys again: the mail reaches the server with no further key, carrying the
    report once, and the page keeps the keys, the only object focused, and its text after the cancel
    and after the send."""
    reader = Reader(Atspi, GLib)
    try:
        app = application(Atspi, "rtm", lambda app: find(app, "push button", "Close") is not None)
        window = find(app, "frame", "Print Preview")
        page = reader.find_now(window, "document frame", None, "the preview's page")
        reader.wait(lambda: PAGE.match(page.get_name() or ""), "the page named", lambda: page.get_name())
        text = text_of(Atspi, page)
        if "Employee list" not in text or "Anan Srisuk" not in text or text.index("Employee") > text.index("Anan"):
            fail("the page's text: %r" % text[:200])
        place = page.get_extents(Atspi.CoordType.SCREEN)
        if place.width < 200 or place.height < 200:
            fail("the page's place on the screen: %s" % place)
        toolbar = find(window, "push button", "Print").get_parent()
        # The gaps are separators, no unnamed push buttons a reader stops on.
        unnamed = [sorted(states(b)) for b in all_of(toolbar, "push button") if not b.get_name()]
        gaps = all_of(toolbar, "separator")
        if unnamed or not gaps or any("focusable" in states(g) for g in gaps):
            fail("the toolbar's gaps: unnamed push buttons %s, separators %s" %
                 (unnamed, [sorted(states(g)) for g in gaps]))
        if find(window, "tree", "Outline") is None:
            fail("the outline is not named: %s" % [t.get_name() for t in all_of(window, "tree")])

        # Cancelled with Advanced shown: nothing queued for the next send.
        dialog = open_email_dialog(app, window, reader)
        for role, name in (("menu item", "Options"), ("menu item", "Report"), ("check menu item", "Advanced")):
            reader.find_now(app, role, name, "the %s %s" % (role, name)).do_action(0)
        reader.find_now(dialog, "combo box", "File Type:", "the format list named by its label")
        reader.key("Escape", "document frame", PAGE.match, "Escape in the e-mail dialog")
        if text_of(Atspi, page) != text:
            fail("the page after the cancelled e-mail: %r" % text_of(Atspi, page)[:200])

        dialog = open_email_dialog(app, window, reader)
        reader.find_now(app, "menu item", "Options", "the Options menu").do_action(0)
        preview = reader.find_now(app, "check menu item", "Preview", "Options > Preview as a check menu item")
        if not {"checkable"} <= states(preview):
            fail("Options > Preview: %s" % sorted(states(preview)))
        reader.find_now(app, "check menu item", "Attach", "Options > Attach").do_action(0)
        reader.find_now(dialog, "push button", "Attach...", "the Attach row's button")
        names = [(c.get_role_name(), c.get_name()) for c in all_of(dialog, "text") + all_of(dialog, "push button")]
        for control in EMAIL_CONTROLS:
            if control not in names:
                fail("the e-mail dialog has no %s %r among %s" % (control[0], control[1], names))
        # The dialog opens with the keys on To:; Tab walks CC:, Subject: and then the row's button.
        reader.wait_x_focus("DuvudiDuzoder Email", "the e-mail dialog given the keyboard after its menu")
        reader.key("Tab", "text", "CC:", "Tab from To:")
        reader.key("Tab", "text", "Subject:", "Tab from CC:")
        reader.key("Tab", "push button", "Attach...", "Tab from Subject:")

        # Alt+S, Alt let go only once the dialog has gone and the page has the keys again.
        start = len(reader.heard)
        subprocess.run(["xdotool", "keydown", "alt", "key", "s"], check=True, env=dict(os.environ))
        reader.wait_focus(start, "document frame", PAGE.match, "the page given the keys by Alt+S's send")
        subprocess.run(["xdotool", "keyup", "alt"], check=True, env=dict(os.environ))
        reader.wait(lambda: mail_in(mail), "the mail at the server after Alt+S, no other key typed",
                    lambda: "%d messages" % len(mail_in(mail)))
        sent = mail_in(mail)
        if len(sent) != 1 or attachments_of(sent[0]) != ["Employees.pdf"]:
            fail("the server received %s" % [attachments_of(m) for m in sent])
        # The page shown before the send shows again at once (it went blank until the next page).
        if text_of(Atspi, page) != text:
            fail("the page after the send: %r" % text_of(Atspi, page)[:200])
        print_button = find(toolbar, "push button", "Print")
        reader.wait(lambda: "focused" in states(page) and "focused" not in states(print_button),
                    "the page, alone, focused after the send",
                    lambda: (sorted(states(page)), sorted(states(print_button))))
    finally:
        reader.close()


def check_email_in_client(Atspi, GLib, opened):
    """With the desktop mail program (xdg-email, its opener recording) and an empty body, Alt+S
    hands the message over: no error box, the program's opener given the report."""
    reader = Reader(Atspi, GLib)
    try:
        app = application(Atspi, "rtm", lambda app: find(app, "push button", "Close") is not None)
        window = find(app, "frame", "Print Preview")
        open_email_dialog(app, window, reader)
        start = len(reader.heard)
        subprocess.run(["xdotool", "key", "alt+s"], check=True, env=dict(os.environ))
        reader.wait(lambda: os.path.exists(opened) or find(app, "alert") is not None,
                    "the desktop mail program called", lambda: "no call")
        alert = find(app, "alert")
        if alert is not None:
            fail("the send failed: %s" % [l.get_name() for l in all_of(alert, "label")])
        reader.wait_focus(start, "document frame", PAGE.match, "the page given the keys after the send")
        with open(opened) as f:
            uri = f.read()
        if not uri.startswith("mailto:staff@office.test") or "attach=" not in uri or "body=" in uri:
            fail("the desktop mail program opened %r" % uri)
    finally:
        reader.close()


def sink(folder):
    """The mail tests' SMTP sink keeping messages in folder: its process and port."""
    server = subprocess.Popen([CLIENT_PYTHON, os.path.join(ROOT, "tests", "support", "shims", "smtp_sink.py"),
                               folder, "--limit", str(SESSION_SECONDS)], stdout=subprocess.PIPE)
    return server, server.stdout.readline().decode().strip()


def check_preview_email(rtm, env, folder):
    mail = os.path.join(folder, "mail")
    os.mkdir(mail)
    server, port = sink(mail)
    try:
        mail_env = dict(env, PR_MAIL_TRANSPORT="smtp+plain://127.0.0.1:" + port)
        run_and_check([rtm, "preview", email_template(folder, False), "--data", "data/staff150.dfm"], mail_env,
                      EXAMPLES, lambda: check_email_by_keyboard(*gi_modules(), mail))
    finally:
        server.terminate()
        server.wait()
    # xdg-email itself, its opener (xdg-open) a recording stand-in first on PATH.
    bin_folder = os.path.join(folder, "opener-bin")
    os.mkdir(bin_folder)
    opened = os.path.join(folder, "opened.uri")
    with open(os.path.join(bin_folder, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\nprintf '%%s' \"$1\" > '%s'\n" % opened)
    os.chmod(os.path.join(bin_folder, "xdg-open"), 0o755)
    client_env = dict(env, PATH=bin_folder + ":" + os.environ["PATH"], XDG_CURRENT_DESKTOP="")
    client_env.pop("PR_MAIL_TRANSPORT", None)
    run_and_check([rtm, "preview", email_template(folder, True), "--data", "data/staff150.dfm"], client_env,
                  EXAMPLES, lambda: check_email_in_client(*gi_modules(), opened))


def gi_modules():
    from gi.repository import Atspi, GLib
    return Atspi, GLib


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
    # A call to a program waits up to a wait's length for its answer: the client's own limit (under
    # a second) ends calls that a loaded machine answers late, as "timeout from dbind".
    Atspi.set_timeout(EVENT_SECONDS * 1000, APPLICATION_SECONDS * 1000)
    xvfb, display, read = start_xvfb("1024x768x24")
    if display is None:
        fail("Xvfb did not start")
    os.environ["DISPLAY"] = display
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
            # Only the print dialog needs the queue: without one the rest runs, and the output says so.
            with private_queue() as (_, queue_env, why):
                preview_env = dict(env, CUPS_SERVER=queue_env["CUPS_SERVER"]) if queue_env else env
                run_and_check([rtm, "preview", search_template(folder), "--data", "data/staff150.dfm"],
                              preview_env, EXAMPLES, lambda: check_preview_by_keyboard(Atspi, GLib, not why))
            print("ok: the search dialog and the preview by keyboard and by their reader's names, focus events, "
                  "texts told and actions")
            print("ok: the print dialog and its properties by keyboard" if not why else
                  "skipped: the print dialog's part (no private print queue: %s)" % why)
            keyboard_company = os.path.join(folder, "keyboard")
            subprocess.run([os.path.join(ROOT, "scripts", "demo-setup.sh"), keyboard_company], check=True,
                           stdout=subprocess.DEVNULL)
            reader = Reader(Atspi, GLib)   # before the tool starts: its first focus is heard
            run_and_check([payroll], env, keyboard_company,
                          lambda: check_payroll_by_keyboard(Atspi, reader, keyboard_company))
            print("ok: the payroll tool by keyboard: labels, Tab order, the ellipsis, dialogs and the alert")
            check_preview_email(rtm, env, folder)
            print("ok: the preview's e-mail by keyboard: the page's text, names, Tab to Attach..., a cancel, Alt+S "
                  "sending at once with the keys left on the page, an empty body through the desktop mail program")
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
