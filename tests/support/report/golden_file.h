// Golden files: expected texts kept in the source tree beside the tests that compare with them.
//
// MatchesGoldenFile compares a text with the file line by line; a mismatch fails with a diff that
// names each differing line ("line 3: expected ... / actual ..."), a missing file fails naming it.
// With the environment variable PR_REWRITE_GOLDEN set (to anything but "" or "0"), the file is
// written with the text instead and the check passes: run the tests so once after a deliberate
// change, then review the files' diff.
#pragma once

#include <gtest/gtest.h>

#include <string>

// The path of a file given relative to the source tree (PR_SOURCE_DIR when CTest sets it, else
// the tree these tests were built from).
std::string SourceTreePath(const std::string& RelativePath);
// The differences of Actual from Expected, one line per differing line; "" when they are equal.
std::string LineDiff(const std::string& Expected, const std::string& Actual);
// Compares Actual with the golden file at RelativePath (below the source tree).
::testing::AssertionResult MatchesGoldenFile(const std::string& Actual, const std::string& RelativePath);
