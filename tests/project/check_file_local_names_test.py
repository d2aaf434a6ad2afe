#!/usr/bin/env python3
"""Cases for check_file_local_names.py: what counts as a file-local name and what repeats."""
import unittest

from check_file_local_names import file_local_names, repeats

FILE_A = """#include "platform/core/types.h"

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
                         {"kLimit", "kKeys", "State", "Scope", "Fail", "Text", "RangeLock", "Counter"})

    def test_an_anonymous_namespace_inside_a_named_one(self):
        # Indented or not, an anonymous namespace opened at column 0 is file-local; the named
        # namespace's own functions are not.
        self.assertEqual(file_local_names(FILE_B), {"Fail"})

    def test_a_name_in_two_files_repeats_whatever_its_signature(self):
        self.assertEqual(repeats({"a.cpp": FILE_A, "b.cpp": FILE_B}), {"Fail": ["a.cpp", "b.cpp"]})

    def test_a_file_alone_never_repeats(self):
        self.assertEqual(repeats({"a.cpp": FILE_A}), {})


if __name__ == "__main__":
    unittest.main()
