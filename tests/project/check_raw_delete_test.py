#!/usr/bin/env python3
"""The raw-delete check itself: source texts with and without delete expressions, and trees made in a
temporary folder whose files the check reports or passes, by where they lie and what the allow-list
grants.  Run by CTest (ProjectChecks.RawDeleteRules)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_raw_delete  # noqa: E402

# (source text, the lines of its delete expressions)
CASES = [
    ("void F(T* p) { delete p; }\n", [1]),
    ("void F(T* p) {\n  delete[] p;\n}\n", [2]),
    ("void F(T* p) {\n  delete [] p;\n  delete(p);\n}\n", [2, 3]),
    ("if (x)\n  delete\n      p;\n", [2]),
    ("T(const T&) = delete;\nT& operator=(const T&) =\n    delete;\n", []),
    ("static void operator delete(void* p) { ::operator delete(p); }\n", []),
    ("// delete p;\nint x;  // then delete p\n", []),
    ("/* delete p;\n   delete q; */ int y;\ndelete r;\n", [3]),
    ('const char* s = "delete p; // not a comment";\ndelete t;\n', [2]),
    ('const char* s = "a \\" delete";\n', []),
    ("char c = '\"'; delete p; char d = '\"';\n", [1]),
    ('auto s = R"x(delete p; ")" )x";\ndelete q;\n', [2]),
    ("void Undelete(); int deleted = 0; DeleteFile(name); x.Delete(0);\n", []),
]


def problems_in(files):
    """The check's reports over a tree of `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                source.write(text)
        problems = []
        check_raw_delete.check(root, problems)
        return problems


class DeleteExpressions(unittest.TestCase):
    def test_cases(self):
        for text, lines in CASES:
            with self.subTest(text=text):
                self.assertEqual(check_raw_delete.delete_lines(text), lines)


class WhereTheyCount(unittest.TestCase):
    def test_a_library_file_is_reported_with_file_and_line(self):
        problems = problems_in({"report/core/a.cpp": "int x;\nvoid F(T* p) { delete p; }\n"})
        self.assertEqual(len(problems), 1)
        self.assertTrue(problems[0].startswith("report/core/a.cpp:2: a raw delete"), problems)

    def test_tests_bench_and_other_files_are_free(self):
        self.assertEqual(problems_in({"tests/report/a_test.cpp": "delete p;\n", "bench/report/b.cpp": "delete p;\n",
                                      "report/notes.md": "delete p;\n", "tools/x/tests/c.cpp": ""}), [])
        self.assertEqual(len(problems_in({"tools/x/tests/c.cpp": "delete p;\n"})), 1)

    def test_the_allow_list_grants_its_count_and_no_more(self):
        path = "platform/classes/components/object.cpp"
        granted = check_raw_delete.ALLOWED[path][0]
        self.assertEqual(problems_in({path: "delete p;\n" * granted}), [])
        self.assertEqual(len(problems_in({path: "delete p;\n" * (granted + 1)})), granted + 1)

    def test_every_allowed_file_says_why(self):
        for path, (count, reason) in check_raw_delete.ALLOWED.items():
            with self.subTest(path=path):
                self.assertGreater(count, 0)
                self.assertTrue(reason.strip())


if __name__ == "__main__":
    unittest.main()
