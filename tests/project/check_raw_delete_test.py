#!/usr/bin/env python3
"""The raw-delete check itself: source texts with and without delete expressions, and trees made in a
temporary folder whose files the check reports or passes, by where they lie and what the allow-list
grants.  Run by CTest (ProjectChecks.RawDeleteRules)."""
import os
import sys
import tempfile
import unittest
from unittest import mock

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

# (source text, the lines of its members freed by hand)
MEMBER_FREE_CASES = [
    ("Foo::~Foo() { FreeObject(bar_); }\n", [1]),
    ("void F() {\n  FreeObject(std::exchange(bar_, nullptr));\n}\n", [2]),
    ("FreeObject( std::exchange( this->bar_ , nullptr));\nFreeObject(this->baz_);\n", [1, 2]),
    ("while (!items_.empty()) FreeObject(items_.back());\nFreeObject(children_[i]);\n", [1, 2]),
    ("FreeObject(owner_->child_);\nFreeObject(list_->Objects(i));\nFreeObject(box1_);\n", [1, 2, 3]),
    ("FreeObject(local);\nFreeObject(std::exchange(entry->instance, nullptr));\nFreeObject(Children(i));\n", [2]),
    # What is freed counts, not how it is written: a field without an underscore, a local taken from a
    # member (last assignment, declaration, swap, range-for, a copy, a braced list, a conditional).
    ("FreeObject(node.child);\nFreeObject(static_cast<T*>(owner->parts[0]));\nFreeObject(x->Make());\n", [1, 2]),
    ("void F() {\n  auto* p = bar_;\n  bar_ = nullptr;\n  FreeObject(p);\n}\n", [4]),
    ("void F() {\n  T* p = std::exchange(bar_, nullptr);\n  FreeObject(p);\n  T* q = p;\n  FreeObject(q);\n}\n",
     [3, 5]),
    ("void F() {\n  T* p = bar_;\n  p = Make();\n  FreeObject(p);\n}\n", []),
    ("void F() {\n  for (T* t : items_) FreeObject(t);\n  for (T* t : std::vector<T*>(items_)) FreeObject(t);\n}\n",
     [2, 3]),
    ("void F() {\n  std::vector<T*> taken;\n  taken.swap(items_);\n  for (T* t : taken) FreeObject(t);\n}\n", [4]),
    ("void F(bool b) {\n  T* p = b ? bar_ : nullptr;\n  FreeObject(p);\n  for (T* t : {a_, b_}) FreeObject(t);\n}\n",
     [3, 4]),
    # A variable of the file's namespace scope is a stored place too, alone or at a chain's head.
    ("namespace {\nTList* glyphs = nullptr;\n}\nvoid F() {\n  FreeObject(glyphs);\n  TObject* e = glyphs->Objects(0);\n"
     "  FreeObject(e);\n}\n", [5, 7]),
    # A parameter, `this`, a call's result, or a name another function took from a member are none.
    ("void F(T* p) {\n  FreeObject(p);\n  T* q = Children(0);\n  FreeObject(q);\n  FreeObject(this);\n}\n"
     "void G() { T* r = bar_; }\nvoid H(T* r) { FreeObject(r); }\nvoid FreeObject(TObject* Object);\n", []),
    ("FreeObject(Load<TObject*>(buffer_));\nFreeObject(_);\nMyFreeObject(bar_);\n", []),
    ("// FreeObject(bar_);\nconst char* s = \"FreeObject(bar_)\";\n", []),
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

    def test_member_free_cases(self):
        for text, lines in MEMBER_FREE_CASES:
            with self.subTest(text=text):
                self.assertEqual(check_raw_delete.member_free_lines(text), lines)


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

    def test_a_member_freed_by_hand_fails_with_file_and_line(self):
        problems = problems_in({"toolbar/a.cpp": "T::~T() {\n  FreeObject(timer_);\n}\n",
                                "report/b.cpp": "void T::SetX(X* x) { FreeObject(std::exchange(x_, x)); }\n",
                                "report/c.cpp": "T::~T() {\n  auto* p = x_;\n  x_ = nullptr;\n  FreeObject(p);\n}\n"})
        self.assertEqual(sorted(problems), ["report/b.cpp:1: a member freed by hand: give the object an owner "
                                            "(std::unique_ptr, a value, a container of owners or a component's Owner)",
                                            "report/c.cpp:4: a member freed by hand: give the object an owner "
                                            "(std::unique_ptr, a value, a container of owners or a component's Owner)",
                                            "toolbar/a.cpp:2: a member freed by hand: give the object an owner "
                                            "(std::unique_ptr, a value, a container of owners or a component's Owner)"])

    def test_the_member_allow_list_grants_its_count_and_no_more(self):
        granted = {"report/a.cpp": (2, "the class library's protocol frees it")}
        with mock.patch.dict(check_raw_delete.ALLOWED_MEMBER_FREES, granted):
            self.assertEqual(problems_in({"report/a.cpp": "FreeObject(a_);\nFreeObject(b_);\n"}), [])
            self.assertEqual(len(problems_in({"report/a.cpp": "FreeObject(a_);\nFreeObject(b_);\nFreeObject(c_);\n"})),
                             3)
            self.assertEqual(len(problems_in({"report/b.cpp": "FreeObject(a_);\n"})), 1)

    def test_a_delete_allowance_grants_no_member_free(self):
        path = "platform/classes/components/object.cpp"
        self.assertNotIn(path, check_raw_delete.ALLOWED_MEMBER_FREES)
        self.assertEqual(len(problems_in({path: "FreeObject(a_);\n"})), 1)

    def test_an_allowance_above_what_the_file_holds_fails(self):
        granted = {"report/a.cpp": (2, "the class library's protocol frees it")}
        with mock.patch.dict(check_raw_delete.ALLOWED_MEMBER_FREES, granted, clear=True), \
                tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "report"))
            problems = []
            check_raw_delete.stale_member_allowances(root, problems)
            self.assertEqual(problems, ["report/a.cpp: the allow-list grants 2 members freed by hand where the file "
                                        "holds 0: lower its count"])
            for held, stale in ((1, 1), (2, 0)):
                with open(os.path.join(root, "report/a.cpp"), "w", encoding="utf-8") as source:
                    source.write("FreeObject(a_);\n" * held)
                problems = []
                check_raw_delete.stale_member_allowances(root, problems)
                self.assertEqual(len(problems), stale, problems)

    def test_every_allowed_file_says_why(self):
        for allowed in (check_raw_delete.ALLOWED, check_raw_delete.ALLOWED_MEMBER_FREES):
            for path, (count, reason) in allowed.items():
                with self.subTest(path=path):
                    self.assertGreater(count, 0)
                    self.assertTrue(reason.strip())


if __name__ == "__main__":
    unittest.main()
