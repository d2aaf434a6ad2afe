#!/usr/bin/env python3
"""The raw-delete check: no source file of the project frees with a `delete` expression of its own.

Raw pointers never own: an object belongs to a `std::unique_ptr` (with `TObjectDeleter` for objects
freed through the class library's rules), a value, a container of owners, or a component with an
Owner.  So a `delete` or `delete[]` expression in a C++ file outside tests/ and bench/ fails the
check, reported with its file and line.  Comments, string and character literals, deleted functions
(`= delete`) and the deallocation function (`operator delete`) are no delete expressions and count
for nothing.

The few places that are the sanctioned way of freeing (the deleter types, a reference count's
`delete this`, the class library's Free and release protocols) stand in ALLOWED below, each with
the number of deletes it may hold and the reason; a further delete in such a file fails as well.

Usage: check_raw_delete.py SOURCE_DIR   (exit status 1 and one line per raw delete)
"""
import os
import re
import sys

from cpp_source import code_only, source_files

FREE = ("tests", "bench")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")

# path -> (deletes it may hold, why freeing there is the sanctioned place)
ALLOWED = {
    "platform/classes/components/object.h":
        (1, "NewObject: an object whose AfterConstruction raised is freed before anyone holds it"),
    "platform/classes/components/object.cpp":
        (2, "FreeObject, the class library's one way of freeing an object (TObjectDeleter calls it), and "
            "creation by class reference freeing an object whose AfterConstruction raised"),
    "platform/classes/components/interface.cpp":
        (1, "TInterfacedObject::_Release: the reference count frees its object at zero"),
    "platform/user/windows/window_state.h":
        (1, "FreeWindowState: a window's extra slot owns its state, freed at WM_NCDESTROY"),
    "platform/shims/printing/print_driver.cpp":
        (1, "ClosePrinter: the flat call that closes a handle frees what its opening call handed out"),
    "controls/editors/values/value_buffer.h":
        (1, "FreeCell: a value buffer is plain bytes moved by memcpy and holds no owner, so the buffer "
            "protocol's release frees a reference kind's cell here"),
    "controls/foundation/controls/kx_drag_and_drop.cpp":
        (1, "TkxDragControlObject::Finished: the class library never frees a drag object, so one a "
            "control made for itself frees itself when its drag ends"),
    "platform/shims/gdiplus/gdiplus.cpp":
        (2, "GdipDeleteGraphics and GdipDisposeImage: the flat calls that close a handle free what "
            "their creating calls handed out"),
}


DELETE = re.compile(r"\bdelete\b")
# `= delete` (a deleted function) and `operator delete` (the deallocation function, declared or
# called) are no delete expressions.
NOT_AN_EXPRESSION = re.compile(r"(?:=|\boperator)\s*$")


def delete_lines(text):
    """The line numbers (from 1) of the delete expressions in the C++ source `text`."""
    code = code_only(text)
    return [code.count("\n", 0, match.start()) + 1 for match in DELETE.finditer(code)
            if not NOT_AN_EXPRESSION.search(code[:match.start()][-40:])]


def allowance(path):
    return ALLOWED[path][0] if path in ALLOWED else 0


def check(root, problems):
    for path in source_files(root, FREE, SOURCE_SUFFIXES):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            lines = delete_lines(source.read())
        if len(lines) > allowance(path):
            for line in lines:
                problems.append("%s:%d: a raw delete: give the object an owner (std::unique_ptr, a value, "
                                "a container of owners or a component's Owner)" % (path, line))


def main(root):
    problems = []
    check(root, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
