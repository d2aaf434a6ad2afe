#!/usr/bin/env python3
"""Cases for check_file_local_names.py: what counts as a file-local name and what repeats."""
import tempfile
import unittest
from pathlib import Path

from check_file_local_names import batched_targets, file_local_names, hidden_public_names, repeats, unclosed_anonymous

FILE_A = """#include "platform/core/runtime/types.h"

namespace {

constexpr int kLimit = 4;
const Key kKeys[] = {{1, 2}};
struct State {
  int count = 0;
};
using Scope = Guard<State>;
bool Fail(DWORD error) {
  return Helper(error);
}
std::string Text(int n,
                 int width) {
struct flock RangeLock(short type) {
std::array<TClass, kLast + 1>& Classes() {

}  // namespace

static int Counter(int n) { return n; }

int Public(int n) {
  if (n > 0) return Counter(n);
  return 0;
}
"""

FILE_B = """namespace io {
namespace {
Integer Fail(DWORD error);
}  // namespace
bool Named(int n) { return n; }
}  // namespace io
"""


class FileLocalNames(unittest.TestCase):
    def test_names_at_file_scope_with_internal_linkage(self):
        self.assertEqual(file_local_names(FILE_A),
                         {"kLimit", "kKeys", "State", "Scope", "Fail", "Text", "RangeLock", "Classes", "Counter"})

    def test_variables_count_and_directives_do_not(self):
        text = "namespace {\nTSettings& S = Settings;\nHMODULE library = nullptr;\nint* cursor;\n" \
               "using namespace gdi;\nreturn x;\n}  // namespace\n"
        self.assertEqual(file_local_names(text), {"S", "library", "cursor"})

    def test_an_anonymous_namespace_inside_a_named_one(self):
        # Indented or not, an anonymous namespace opened at column 0 is file-local; the named
        # namespace's own functions are not.
        self.assertEqual(file_local_names(FILE_B), {"Fail"})

    def test_a_name_in_two_files_repeats_whatever_its_signature(self):
        self.assertEqual(repeats({"a.cpp": FILE_A, "b.cpp": FILE_B}), {"Fail": ["a.cpp", "b.cpp"]})

    def test_each_declarator_of_a_constant_counts(self):
        text = "namespace {\nconstexpr TColor kLime = 0x00FF00, kRed = RGB(255, 0, 0), kBlue = 0xFF0000;\n}  // namespace\n"
        self.assertEqual(file_local_names(text), {"kLime", "kRed", "kBlue"})
        # A declaration continued on indented lines: each line's declarators count, in a file as in
        # a header, while an indented line of a function's body declares nothing.
        continued = ("namespace {\nconstexpr TColor kBack = RGB(40, 80, 120),\n"
                     "                 kHighlight = RGB(250, 250, 200);\nvoid Draw() {\n  Fill(a,\n       b = 2);\n}\n"
                     "}  // namespace\n")
        self.assertEqual(file_local_names(continued), {"kBack", "kHighlight", "Draw"})
        header = "namespace paint {\ninline constexpr COLORREF kFace = 0x00C8C8,\n                 kHighlight = 0x80FF80;\n}  // namespace paint\n"
        user = "using namespace paint;\nvoid Paint() {}\n"
        self.assertEqual(hidden_public_names({"a.cpp": user, "b.cpp": continued}, {"p.h": header}),
                         {"kHighlight": ["b.cpp"]})

    def test_an_alias_repeated_as_the_same_type_is_no_repeat(self):
        same = "namespace {\nusing Lines = std::vector<std::string>;\n}  // namespace\n"
        spaced = "namespace {\nusing Lines = std::vector< std::string >;\n}  // namespace\n"
        other = "namespace {\nusing Lines = std::vector<int>;\n}  // namespace\n"
        function = "namespace {\nint Lines(int n) { return n; }\n}  // namespace\n"
        self.assertEqual(repeats({"a.cpp": same, "b.cpp": spaced}), {})
        self.assertEqual(repeats({"a.cpp": same, "b.cpp": other}), {"Lines": ["a.cpp", "b.cpp"]})
        self.assertEqual(repeats({"a.cpp": same, "b.cpp": function}), {"Lines": ["a.cpp", "b.cpp"]})

    def test_a_using_directive_exposes_its_namespace_to_the_batch(self):
        header = "namespace gdi {\n\nstruct DibHeader {\n  int width = 0;\n};\nHBITMAP NewBitmap(int w);\n\n}  // namespace gdi\n"
        user = "using namespace gdi;\nvoid Draw() {}\n"
        local = "namespace {\nstruct DibHeader {\n};\nint width = 0;\n}  // namespace\n"
        self.assertEqual(hidden_public_names({"a.cpp": user, "b.cpp": local}, {"dib.h": header}),
                         {"DibHeader": ["b.cpp"]})
        # Without the directive the namespace's names stay out of the batch's global scope.
        self.assertEqual(hidden_public_names({"b.cpp": local}, {"dib.h": header}), {})

    def test_a_global_public_name_hides_a_file_local_one(self):
        header = "bool IsEmptyRect(const TRect& R);\nclass TCanvas {\n  void Fill();\n};\n"
        local = "namespace {\nbool IsEmptyRect(const TRect& R) { return true; }\nvoid Fill() {}\n}  // namespace\n"
        self.assertEqual(hidden_public_names({"b.cpp": local}, {"p.h": header}), {"IsEmptyRect": ["b.cpp"]})

    def test_an_anonymous_namespace_inside_a_named_one_meets_its_names(self):
        header = "namespace uitest {\n\nstruct Step {\n  int key = 0;\n};\n\n}  // namespace uitest\n"
        nested = "namespace uitest {\nnamespace {\nstruct Step {\n};\n}  // namespace\n}  // namespace uitest\n"
        top = "namespace {\nstruct Step {\n};\n}  // namespace\n"
        self.assertEqual(hidden_public_names({"a.cpp": nested}, {"k.h": header}), {"Step": ["a.cpp"]})
        self.assertEqual(hidden_public_names({"b.cpp": top}, {"k.h": header}), {})

    def test_an_anonymous_namespace_must_close_with_its_comment(self):
        self.assertTrue(unclosed_anonymous("namespace {\nint k = 0;\n}\n\nvoid Public() {}\n"))
        self.assertFalse(unclosed_anonymous(FILE_A))

    def test_a_file_alone_never_repeats(self):
        self.assertEqual(repeats({"a.cpp": FILE_A}), {})


class Manifest(unittest.TestCase):
    """Which files the check compares: a target's batches as the manifest gives them."""

    def targets(self, *lines):
        with tempfile.TemporaryDirectory() as folder:
            manifest = Path(folder) / "project_targets.txt"
            manifest.write_text("".join(line + "\n" for line in lines))
            return batched_targets(manifest)

    def test_a_batched_target_is_one_set_less_its_files_alone(self):
        self.assertEqual(self.targets("lib\tSTATIC_LIBRARY\tlib\tlib/a.cpp;lib/b.cpp;lib/c.cpp;lib/a.h\t\t\tON\tlib/c.cpp"),
                         {"lib": ["lib/a.cpp", "lib/b.cpp"]})

    def test_a_target_not_batched_is_left_out(self):
        self.assertEqual(self.targets("lib\tSTATIC_LIBRARY\tlib\tlib/a.cpp;lib/b.cpp\t\t\tOFF\t"), {})

    def test_named_batches_are_compared_each_on_its_own(self):
        # The second and third file may repeat each other's names: they never share a translation
        # unit; the fourth, in no batch, compiles alone.
        line = ("lib\tSTATIC_LIBRARY\tlib\tlib/a.cpp;lib/b.cpp;lib/c.cpp;lib/d.cpp\t\t\tGROUP\t\t"
                "lib/a.cpp=edit;lib/b.cpp=edit;lib/c.cpp=list")
        self.assertEqual(self.targets(line),
                         {"lib batch edit": ["lib/a.cpp", "lib/b.cpp"], "lib batch list": ["lib/c.cpp"]})


if __name__ == "__main__":
    unittest.main()
