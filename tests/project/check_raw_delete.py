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

A member freed by hand is the same fault one step removed: `FreeObject(member_)`,
`FreeObject(std::exchange(member_, nullptr))`, `FreeObject(items_.back())` or
`FreeObject(other_->member_)` leaves a raw owner that leaks on every exception raised before the
freeing line.  Members are the names ending in `_`; so a `FreeObject` whose
argument starts with such a name, alone or in a chain of `.` and `->`, fails as well, unless the
file stands in ALLOWED_MEMBER_FREES with that many and the reason an owning type cannot hold the
object (reference counted, owned elsewhere, or freed by the class library's own protocol).  An
allowance above what its file holds fails as well, so the list shrinks as members get owners.

Usage: check_raw_delete.py SOURCE_DIR   (exit status 1 and one line per raw delete or member freed by hand)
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

# path -> (members it may free by hand, why an owning type cannot hold them)
ALLOWED_MEMBER_FREES = {
    "controls/editors/framework/kx_edit_repository.cpp":
        (1, "repository items are components of their form; each adds itself to its repository and leaves "
            "the list in its destructor, so the repository frees from the back those still listed"),
    "grid/string_grid/data/cell_graphic.cpp":
        (3, "the cell's bitmap or icon is the graphic's own only when the graphic made it (cellCreated_); "
            "otherwise it is the caller's"),
    "grid/string_grid/editing/edit_link.cpp":
        (1, "the popup form is a form of the application handed to the link: a replaced one is not freed, "
            "only the one held when the link goes, and one freed first leaves through the free notification"),
    "platform/classes/lists/collection.cpp":
        (1, "the items sit in owners already; an item's destructor takes it out of its collection, so Clear "
            "frees from the back through FreeObject to give each its BeforeDestruction"),
    "platform/ui/menus/menu_item.cpp":
        (2, "the menu-item tree: a child's destructor takes it out of its parent's list, so the parent frees "
            "from the back and lets each child leave"),
    "report/core/bands/rp_band.cpp":
        (1, "the report-object tree: each object leaves its band's lists in its destructor (SetBand(nullptr))"),
    "report/core/data/rp_custom_data_pipeline.cpp":
        (2, "master field links are the pipeline's children: each leaves the list as it is freed"),
    "report/core/objects/rp_relative.cpp":
        (1, "the parent-child protocol: each child leaves its parent's list (SetParent(nullptr)) as it is freed"),
    "report/core/reports/rp_custom_report.cpp":
        (1, "groups leave the report's list in their destructors (SetReport(nullptr))"),
    "report/core/reports/rp_group.cpp":
        (2, "header and footer bands are components of the report's owner, set from outside and linked "
            "through the notify protocol: a replaced band is not freed, only the two held when the group goes"),
    "report/core/reports/rp_report.cpp":
        (3, "search fields and the parameter list are the report's children by the parent-child protocol "
            "(each leaves its list as it is freed); a replaced parameter list goes as the new one comes in"),
    "report/core/templates/rp_module_template.cpp":
        (1, "the module read is the template's only on success: on failure the template freed it already"),
    "report/core/templates/rp_report_template.cpp":
        (1, "the report read is the template's only on success: on failure the template freed it already"),
    "toolbar/items/rp_tb_item.cpp":
        (1, "the item tree: each subitem leaves its parent's list in its destructor"),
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


# FreeObject( or std::exchange( around the argument, then a name ending in `_`, alone or reached
# through `.`/`->` from other names (`this->a_`, `bar_->child_`, `items_.back()`).
MEMBER_FREE = re.compile(r"\bFreeObject\s*\(\s*(?:std::exchange\s*\(\s*)?(?:this\s*->\s*)?"
                         r"(?:\w+\s*(?:\.|->)\s*)*?\w*[A-Za-z0-9]_(?!\w)")


def member_free_lines(text):
    """The line numbers (from 1) of the members freed by hand in the C++ source `text`."""
    code = code_only(text)
    return [code.count("\n", 0, match.start()) + 1 for match in MEMBER_FREE.finditer(code)]


def allowance(path, allowed=None):
    allowed = ALLOWED if allowed is None else allowed
    return allowed[path][0] if path in allowed else 0


def report_over_allowance(path, lines, allowed, what, problems):
    if len(lines) > allowance(path, allowed):
        for line in lines:
            problems.append("%s:%d: %s: give the object an owner (std::unique_ptr, a value, "
                            "a container of owners or a component's Owner)" % (path, line, what))


def check(root, problems):
    for path in source_files(root, FREE, SOURCE_SUFFIXES):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            text = source.read()
        report_over_allowance(path, delete_lines(text), ALLOWED, "a raw delete", problems)
        report_over_allowance(path, member_free_lines(text), ALLOWED_MEMBER_FREES, "a member freed by hand",
                              problems)


def stale_member_allowances(root, problems):
    """An allowance above what its file holds (or for a file gone) fails too, so the list shrinks as
    members get owners."""
    for path, (count, _) in sorted(ALLOWED_MEMBER_FREES.items()):
        full = os.path.join(root, path)
        held = 0
        if os.path.isfile(full):
            with open(full, encoding="utf-8", errors="replace") as source:
                held = len(member_free_lines(source.read()))
        if held < count:
            problems.append("%s: the allow-list grants %d members freed by hand where the file holds %d: "
                            "lower its count" % (path, count, held))


def main(root):
    problems = []
    check(root, problems)
    stale_member_allowances(root, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
