#!/usr/bin/env python3
"""Checks that no clean-up is written twice around a `catch (...)` that rethrows.

    try {
      Work();
    } catch (...) {
      Release();      // the clean-up, for the error path
      throw;
    }
    Release();        // the same clean-up, for the normal path

is a `ScopeExit` (platform/core/runtime/scope_exit.h) or a `ScopedValue` written once: two copies
drift apart, and a clean-up added to one path only is a leak or a stale state on the other.  A
`catch (...)` is reported when its body ends in `throw;` and the statements before that `throw;`
are, with comments dropped and white space ignored, the statements that directly follow the
catch's closing brace.  Files of tests/, tools/ and bench/ are left out.

usage: check_finally_repeat.py REPOSITORY_ROOT   (exit status 1 and one line per site:
path:line of the `catch (...)`)
"""
import os
import re
import sys

CATCH_ALL = re.compile(r"\bcatch\s*\(\s*\.\.\.\s*\)\s*\{")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
RETHROW = re.compile(r"\bthrow\s*;\s*$")
SPACE = re.compile(r"\s+")
SPACE_AROUND_SIGN = re.compile(r" (?=\W)|(?<=\W) ")
SKIPPED = ("tests", "tools", "bench")
SUFFIXES = (".h", ".cpp")


def blank(match):
    """The matched text with every character but line ends made a space, so offsets and line
    numbers stay those of the file."""
    return re.sub(r"[^\n]", " ", match.group(0))


def code_of(text):
    """`text` with comments blanked, and the insides of string and character literals blanked
    (their quotes kept), so braces in them count for nothing."""
    def literal(match):
        inside = match.group(0)
        return inside[0] + re.sub(r"[^\n]", " ", inside[1:-1]) + inside[-1]
    pieces = []
    position = 0
    pattern = re.compile(COMMENT.pattern + "|" + STRING.pattern, re.S)
    for match in pattern.finditer(text):
        pieces.append(text[position:match.start()])
        pieces.append(literal(match) if match.group(0)[0] in "\"'" else blank(match))
        position = match.end()
    pieces.append(text[position:])
    return "".join(pieces)


def closing_brace(code, opening):
    """The offset of the brace that closes the one at `opening`, or None."""
    depth = 0
    for offset in range(opening, len(code)):
        if code[offset] == "{":
            depth += 1
        elif code[offset] == "}":
            depth -= 1
            if depth == 0:
                return offset
    return None


def squeezed(text):
    """`text` with white space kept only where it parts two words (`return x`, `const T`)."""
    return SPACE_AROUND_SIGN.sub("", SPACE.sub(" ", text).strip())


def repeated_catches(text):
    """The line numbers (from 1) of the `catch (...)` blocks of `text` whose clean-up before
    `throw;` is repeated right after the block."""
    code = code_of(text)
    lines = []
    for match in CATCH_ALL.finditer(code):
        opening = match.end() - 1
        closing = closing_brace(code, opening)
        if closing is None:
            continue
        body = squeezed(code[opening + 1:closing])
        rethrow = RETHROW.search(body)
        if rethrow is None:
            continue
        clean_up = body[:rethrow.start()].strip()
        if clean_up and squeezed(code[closing + 1:]).startswith(clean_up):
            lines.append(code.count("\n", 0, match.start()) + 1)
    return lines


def source_files(root):
    for folder, subfolders, names in os.walk(root):
        if folder == root:
            subfolders[:] = [s for s in subfolders if s not in SKIPPED]
        subfolders[:] = sorted(s for s in subfolders if not s.startswith((".", "build")))
        for name in sorted(names):
            if name.endswith(SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def problems_in(root):
    problems = []
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for line in repeated_catches(source.read()):
                problems.append("%s:%d: catch (...) repeats the clean-up that follows it: write it once, as a "
                                "ScopeExit" % (path, line))
    return problems


def main(root):
    problems = problems_in(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
