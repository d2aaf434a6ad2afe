#!/usr/bin/python3
"""accessible_tree.py [NAME]: prints what a screen reader finds on the desktop's accessibility bus:
each application (or only the one named NAME) and its objects, one a line, indented by depth, with
role, name and states.  Run with the system's Python, which has the desktop's client (gi Atspi).
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def dump(accessible, depth=0):
    states = sorted(s.value_nick for s in accessible.get_state_set().get_states())
    print("%s%s %r %s" % ("  " * depth, accessible.get_role_name(), accessible.get_name(), " ".join(states)))
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            dump(child, depth + 1)


desktop = Atspi.get_desktop(0)
for index in range(desktop.get_child_count()):
    application = desktop.get_child_at_index(index)
    if application is not None and (len(sys.argv) < 2 or application.get_name() == sys.argv[1]):
        dump(application)
