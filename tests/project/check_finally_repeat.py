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

from cpp_source import code_only, source_files

CATCH_ALL = re.compile(r"\bcatch\s*\(\s*\.\.\.\s*\)\s*\{")
RETHROW = re.compile(r"\bthrow\s*;\s*$")
SPACE = re.compile(r"\s+")
SPACE_AROUND_SIGN = re.compile(r" (?=\W)|(?<=\W) ")
SKIPPED = ("tests", "tools", "bench")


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
    code = code_only(text, keep_quotes=True)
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


def problems_in(root):
    problems = []
    for path in source_files(root, SKIPPED):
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
