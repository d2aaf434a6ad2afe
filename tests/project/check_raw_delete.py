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
`FreeObject(std::exchange(member_, nullptr))`, `FreeObject(items_.back())`,
`FreeObject(other->field)`, `FreeObject(global)` or `auto* p = member_; ...; FreeObject(p);` leaves
a raw owner that leaks on every exception raised before the freeing line.  What is freed counts,
not how it is written: a `FreeObject` of a stored place (a member, a field, a variable of the
file's namespace scope, or a local last assigned from one of these; the rules are beside
`is_stored_place`) fails as well, unless the file stands in ALLOWED_MEMBER_FREES with that many and
the reason an owning type cannot hold the object (reference counted, owned elsewhere, or freed by
the class library's own protocol).  An allowance above what its file holds fails as well, so the
list shrinks as members get owners.

Usage: check_raw_delete.py SOURCE_DIR   (exit status 1 and one line per raw delete or member freed by hand)
"""
import os
import re
import sys

from cpp_source import blanked, code_only, source_files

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
    "platform/classes/filers/reader.cpp":
        (1, "a component that failed to read goes at once with what was read inside it: it belongs to its "
            "Owner, and the reader's list of the components it made owns nothing"),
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
        (3, "bands and groups leave the report's lists in their destructors (SetReport(nullptr)); extra objects "
            "are components of the report's owner handed in from outside (AddExtraObject) that a transfer moves "
            "between reports while both lists may name them: the report frees those still listed"),
    "report/core/reports/rp_group.cpp":
        (2, "header and footer bands are components of the report's owner, set from outside and linked "
            "through the notify protocol: a replaced band is not freed, only the two held when the group goes"),
    "report/core/reports/rp_report.cpp":
        (5, "search fields and the parameter list are the report's children by the parent-child protocol "
            "(each leaves its list as it is freed); a replaced parameter list goes as the new one comes in, and a "
            "transfer frees this report's own criteria and the list it kept out of the move"),
    "report/core/reports/rp_sub_report.cpp":
        (1, "the child report is a component of the report's owner that the parent-child protocol hands in "
            "(reading or CreateReport): a replaced one is not freed, only the one held when the subreport goes"),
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


# --- members freed by hand ------------------------------------------------------------------------
#
# What a FreeObject frees is read from its argument, not from how it is spelled.  A stored place
# (what outlives the call: a member, a field, a variable of the file's namespace scope) counts:
#   - a member, a name ending in `_`, anywhere in a chain of `.`, `->` and `[...]` before a call
#     (`bar_`, `this->bar_`, `items_.back()`, `list_->Objects(i)`, `children_[i]`, `bar_->parent_`);
#   - a field reached through `.` or `->` whatever its name (`entry->instance`, `node.child`);
#   - a variable declared at the file's namespace scope, alone or at the head of a chain
#     (`glyphs`, `registry->Objects(i)`);
#   - a local whose last assignment before the free (`=`, its declaration, `swap`, a range-for
#     over it) took one of these, also through a braced list, a conditional or a copy
#     (`std::vector<T*>(items_)`).
# `std::exchange(x, ...)`, `std::move`, casts and parentheses around the argument are looked
# through.  A call's result (`Children(i)`), a parameter and `this` are no stored place.
FREE_CALL = re.compile(r"(?<![\w.>])FreeObject\s*\(")
WRAPPER = re.compile(r"(?:std::(?:exchange|move)|std::vector\s*<[^()]*>|"
                     r"(?:static|dynamic|reinterpret|const)_cast\s*<[^()]*>)\s*\(")
ALIAS_DEPTH = 4   # locals assigned from locals followed at most this far


def closing(text, opening):
    """The offset just past the bracket ((, [ or {) that closes the one at `opening`."""
    depth = 0
    for offset in range(opening, len(text)):
        if text[offset] in "([{":
            depth += 1
        elif text[offset] in ")]}":
            depth -= 1
            if depth == 0:
                return offset + 1
    return len(text)


def top_level_parts(text, separators):
    """`text` cut at the characters of `separators` that stand outside every bracket."""
    parts, depth, start = [], 0, 0
    for offset, char in enumerate(text):
        if char in "([{":
            depth += 1
        elif char in ")]}":
            depth -= 1
        elif char in separators and depth == 0:
            parts.append(text[start:offset])
            start = offset + 1
    return parts + [text[start:]]


def brace_scopes(code):
    """(opening, closing, kind) of every brace pair: kind "namespace" for a namespace or an
    `extern "C"` block, "type" for a class, struct, union or enum body, "code" for the rest."""
    scopes, open_braces, head_start = [], [], 0
    for offset, char in enumerate(code):
        if char == "{":
            head = code[head_start:offset]
            if re.search(r"\bnamespace\b|\bextern\s*\"", head):
                kind = "namespace"
            elif re.search(r"(?:^|[;}\s])(?:class|struct|union|enum)\b[^()=]*$", head):
                kind = "type"
            else:
                kind = "code"
            open_braces.append((offset, kind))
        elif char == "}" and open_braces:
            opening, kind = open_braces.pop()
            scopes.append((opening, offset, kind))
        if char in "{};":
            head_start = offset + 1
    return scopes


def namespace_variables(code, scopes):
    """The names of the variables declared at the namespace scope of `code`."""
    kept = list(code)
    for opening, closing_offset, kind in scopes:
        if kind != "namespace":
            kept[opening + 1:closing_offset] = blanked(code[opening + 1:closing_offset])
    names = set()
    for statement in re.split(r"[;{}]", "".join(kept)):
        head = re.split(r"=|\{", statement, 1)[0].strip()
        if "(" in head or re.match(r"(?:using|typedef|template|friend|return|class|struct|union|enum)\b", head):
            continue
        declared = re.search(r"[\w*&>]\s*[*&\s]\s*(\w+)\s*(?:\[[^\]]*\])?$", head)
        if declared:
            names.add(declared.group(1))
    return names


def postfix_chain(expression):
    """The names of a chain such as `a.b->c(x)[i]` as (name, called, reached) triples (`reached`
    after `.` or `->`), or None when `expression` is no such chain."""
    text, offset, chain = expression.strip(), 0, []
    while True:
        name = re.compile(r"\s*(?:::)?(\w+(?:::\w+)*)" if not chain else r"\s*(\w+)").match(text, offset)
        if not name:
            return None
        offset, called = name.end(), False
        while True:
            arguments = re.compile(r"\s*<[^()<>]*>\s*(?=\()").match(text, offset)   # Get<T>(...)
            if arguments:
                offset = arguments.end()
            bracket = re.compile(r"\s*([(\[])").match(text, offset)
            if not bracket:
                break
            called = called or bracket.group(1) == "("
            offset = closing(text, bracket.end() - 1)
        chain.append((name.group(1), called, bool(chain)))
        access = re.compile(r"\s*(?:\.|->)").match(text, offset)
        if not access:
            return chain if not text[offset:].strip() else None
        offset = access.end()


def unwrapped(expression):
    """`expression` without the wrappers that hand their first argument through."""
    text = expression.strip()
    while True:
        wrapper = WRAPPER.match(text)
        if wrapper and closing(text, wrapper.end() - 1) == len(text):
            text = top_level_parts(text[wrapper.end():-1], ",")[0].strip()
        elif text.startswith("(") and closing(text, 0) == len(text):
            text = text[1:-1].strip()
        elif text.startswith("this->"):
            text = text[len("this->"):].strip()
        else:
            return text


def conditional_branches(text):
    """The two branches of a conditional `c ? a : b` at the top level of `text`, or None."""
    parts = top_level_parts(text, "?")
    if len(parts) != 2:
        return None
    branches = top_level_parts(re.sub("::", "##", parts[1]), ":")
    return [b.replace("##", "::") for b in branches] if len(branches) == 2 else None


def last_assignment(code, start, end, name):
    """What the local `name` was last given in `code[start:end]` (an assignment, its declaration,
    a swap or a range-for over it), or None."""
    found = []   # (offset, text given)
    quoted = re.escape(name)
    for match in re.finditer(r"(?<![\w.>])" + quoted + r"\s*(?:\[[^\]]*\])?\s*=(?!=)", code[start:end]):
        given = start + match.end()
        found.append((given, top_level_parts(code[given:end], ";,)")[0]))
    for match in re.finditer(r"(?<![\w.>])" + quoted + r"\s*\.\s*swap\s*\(", code[start:end]):
        opening = start + match.end() - 1
        found.append((opening, code[opening + 1:closing(code, opening) - 1]))
    for match in re.finditer(r"\bstd::swap\s*\(", code[start:end]):
        opening = start + match.end() - 1
        pair = [p.strip() for p in top_level_parts(code[opening + 1:closing(code, opening) - 1], ",")]
        if len(pair) == 2 and name in pair:
            found.append((opening, pair[1] if pair[0] == name else pair[0]))
    for match in re.finditer(r"\bfor\s*\(", code[start:end]):
        opening = start + match.end() - 1
        inside = code[opening + 1:closing(code, opening) - 1]
        ranged = re.match(r"[^;]*?(?<![\w.>])" + quoted + r"\s*:(?!:)", inside)
        if ranged:
            found.append((opening, inside[ranged.end():]))
    return max(found)[1] if found else None


def is_stored_place(expression, code, at, scopes, globals_, depth=0):
    """Whether `expression`, the argument of the FreeObject at offset `at`, names a stored place."""
    text = unwrapped(expression)
    if text.startswith("{") and text.endswith("}"):
        return any(is_stored_place(item, code, at, scopes, globals_, depth)
                   for item in top_level_parts(text[1:-1], ",") if item.strip())
    branches = conditional_branches(text)
    if branches:
        return any(is_stored_place(branch, code, at, scopes, globals_, depth) for branch in branches)
    chain = postfix_chain(text)
    if chain is None:
        return False
    for name, called, reached in chain:
        if not called and (reached or (name.endswith("_") and name != "_")):
            return True
    root, called, _ = chain[0]
    if called:
        return False
    if root in globals_:
        return True
    if len(chain) > 1 or depth == ALIAS_DEPTH:
        return False
    bodies = [opening for opening, closing_offset, kind in scopes if kind == "code" and opening < at < closing_offset]
    given = last_assignment(code, min(bodies), at, root) if bodies else None
    return given is not None and is_stored_place(given, code, at, scopes, globals_, depth + 1)


def member_free_lines(text):
    """The line numbers (from 1) of the members freed by hand in the C++ source `text`."""
    code = code_only(text)
    frees = list(FREE_CALL.finditer(code))
    if not frees:
        return []
    scopes = brace_scopes(code)
    globals_ = namespace_variables(code, scopes)
    lines = []
    for free in frees:
        opening = free.end() - 1
        argument = code[opening + 1:closing(code, opening) - 1]
        if is_stored_place(argument, code, free.start(), scopes, globals_):
            lines.append(code.count("\n", 0, free.start()) + 1)
    return lines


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
