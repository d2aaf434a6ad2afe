#!/usr/bin/env python3
"""The compiles-alone check itself: a batch of two files made in a temporary folder, as the build's
unity file and compile command list them; which files the check compiles alone, and whether it
fails, as the files and the record of what compiled alone change.  Run by CTest
(ProjectChecks.CompilesAloneRules)."""
import contextlib
import io
import json
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_compiles_alone  # noqa: E402

HEADER = "#pragma once\nstruct Alpha { int value; };\n"
FIRST = '#include "alpha.hpp"\n#include "generated.hpp"\nint First(const Alpha& alpha) { return alpha.value; }\n'
SECOND_ALONE = '#include "alpha.hpp"\nint Second() { return sizeof(Alpha); }\n'
SECOND_LEANING = "int Second() { return sizeof(Alpha); }\n"

# Steps over one tree: (a file to write or None, its text, --update, files compiled alone, fails)
STEPS = [
    ("second.cc", SECOND_LEANING, True, 2, True),     # leans on first.cc's include: named
    ("second.cc", SECOND_ALONE, False, 2, False),     # mended; no record yet, so both compiled
    (None, "", True, 2, False),                        # the record written
    (None, "", False, 0, False),                       # nothing changed: nothing compiled
    ("alpha.hpp", HEADER + "// more\n", False, 2, False),  # a header both reach changed
    ("second.cc", SECOND_LEANING, False, 2, True),    # an include removed later is found
]


def write(root, name, text):
    with open(os.path.join(root, name), "w", encoding="utf-8") as source:
        source.write(text)


def make_tree(source, build):
    for name, text in (("alpha.hpp", HEADER), ("first.cc", FIRST)):
        write(source, name, text)
    os.makedirs(os.path.join(source, "tests", "project"))
    # A file the build generates names its source by the checkout's path, as an embedded resource does.
    write(build, "generated.hpp", "// generated from %s/alpha.hpp\n" % source)
    unity = os.path.join(build, "Unity", "unity_0_cxx.cxx")
    os.makedirs(os.path.dirname(unity))
    write(os.path.dirname(unity), "unity_0_cxx.cxx",
          '#include "%s/first.cc"\n#include "%s/second.cc"\n' % (source, source))
    command = ["g++", "-std=c++20", "-I" + source, "-I" + build, '-DTOOL="%s/tool"' % build, "-o", "unity.o", "-c", unity]
    write(build, "compile_commands.json", json.dumps([{"directory": build, "arguments": command, "file": unity}]))


def check(source, build, update):
    """The check's status and the number of files it compiled alone; what it printed."""
    argv = ["check", source, build, "--jobs", "1"] + (["--update"] if update else [])
    with contextlib.redirect_stdout(io.StringIO()) as printed:
        status = check_compiles_alone.main(argv)
    out = printed.getvalue()
    return status, int(re.search(r"(\d+) not in", out).group(1)), out


class CompilesAlone(unittest.TestCase):
    def test_steps(self):
        with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as build:
            make_tree(source, build)
            for step, (name, text, update, compiled, fails) in enumerate(STEPS):
                with self.subTest(step=step):
                    if name:
                        write(source, name, text)
                    status, count, out = check(source, build, update)
                    self.assertEqual(status, 1 if fails else 0, out)
                    self.assertEqual(count, compiled, out)
                    self.assertEqual("second.cc does not compile on its own" in out, fails, out)

    def test_a_file_of_two_targets_is_recorded_for_each(self):
        # A shared source compiled by two programs with other macros: one key for each command.
        with tempfile.TemporaryDirectory() as source, tempfile.TemporaryDirectory() as build:
            make_tree(source, build)
            write(source, "second.cc", SECOND_ALONE)
            listing = os.path.join(build, "compile_commands.json")
            with open(listing, encoding="utf-8") as commands:
                entries = json.load(commands)
            other = dict(entries[0], arguments=entries[0]["arguments"][:2] + ["-DOTHER"] + entries[0]["arguments"][2:])
            write(build, "compile_commands.json", json.dumps(entries + [other]))
            self.assertEqual(check(source, build, True)[:2], (0, 4))
            self.assertEqual(check(source, build, False)[:2], (0, 0))

    def test_record_holds_in_another_checkout(self):
        # A clone elsewhere (CI's) has other folders, also in the macros naming programs.
        made = []
        for _ in range(2):
            source, build = tempfile.TemporaryDirectory(), tempfile.TemporaryDirectory()
            made += [source, build]
            make_tree(source.name, build.name)
            write(source.name, "second.cc", SECOND_ALONE)
        first, second = made[0].name, made[2].name
        self.assertEqual(check(first, made[1].name, True)[:2], (0, 2))
        os.replace(os.path.join(first, "tests", "project", "compiled_alone.txt"),
                   os.path.join(second, "tests", "project", "compiled_alone.txt"))
        self.assertEqual(check(second, made[3].name, False)[:2], (0, 0))
        for folder in made:
            folder.cleanup()


if __name__ == "__main__":
    unittest.main()
