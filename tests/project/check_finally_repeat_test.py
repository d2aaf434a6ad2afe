#!/usr/bin/env python3
"""Cases for check_finally_repeat.py: which `catch (...)` blocks repeat the clean-up after them.
Run by CTest (ProjectChecks.FinallyRepeatRules)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_finally_repeat  # noqa: E402

# (what the source says, the lines of the catch blocks reported)
CASES = [
    ("repeated, multi-line",
     "void F() {\n  try {\n    Work();\n  } catch (...) {\n    a_ = false;\n    Done();\n    throw;\n  }\n"
     "  a_ = false;\n  Done();\n}\n", [4]),
    ("repeated on one line, other white space and a comment",
     "void F() {\n  try { Work(); } catch (...) { Done( 1 );  // undo\n throw; }\n  Done(1);\n}\n", [2]),
    ("repeated, more follows",
     "void F() {\n  try {\n    Work();\n  } catch (...) {\n    Done();\n    throw;\n  }\n  Done();\n  More();\n}\n",
     [4]),
    ("repeated with braces inside",
     "void F() {\n  try {\n    Work();\n  } catch (...) {\n    if (x) { Done(); }\n    throw;\n  }\n"
     "  if (x) { Done(); }\n}\n", [4]),
    ("a different clean-up after", "void F() {\n  try {\n    Work();\n  } catch (...) {\n    Undo();\n    throw;\n"
     "  }\n  Commit();\n}\n", []),
    ("only part of it after", "void F() {\n  try {\n    Work();\n  } catch (...) {\n    A();\n    B();\n    throw;\n"
     "  }\n  A();\n}\n", []),
    ("no rethrow", "void F() {\n  try {\n    Work();\n  } catch (...) {\n    Done();\n  }\n  Done();\n}\n", []),
    ("a bare rethrow", "void F() {\n  try {\n    Work();\n  } catch (...) {\n    throw;\n  }\n  Done();\n}\n", []),
    ("a typed catch", "void F() {\n  try {\n    Work();\n  } catch (const E&) {\n    Done();\n    throw;\n  }\n"
     "  Done();\n}\n", []),
    ("a brace in a string of the handler",
     "void F() {\n  try {\n    Work();\n  } catch (...) {\n    Log(\"}\");\n    throw;\n  }\n  Log(\"}\");\n}\n", [4]),
    ("the same clean-up in a comment only",
     "void F() {\n  try {\n    Work();\n  } catch (...) {\n    Done();\n    throw;\n  }\n  // Done();\n}\n", []),
]


class Rules(unittest.TestCase):
    def test_cases(self):
        for name, source, lines in CASES:
            with self.subTest(name):
                self.assertEqual(check_finally_repeat.repeated_catches(source), lines)


class Tree(unittest.TestCase):
    def test_reports_file_and_line_and_leaves_tests_out(self):
        repeated = CASES[0][1]
        with tempfile.TemporaryDirectory() as root:
            for path in ("lib/a/x.cpp", "tests/lib/x_test.cpp", "lib/a/clean.h"):
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                    out.write(CASES[4][1] if path.endswith(".h") else repeated)
            problems = check_finally_repeat.problems_in(root)
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("lib/a/x.cpp:4: "), problems[0])


if __name__ == "__main__":
    unittest.main()
