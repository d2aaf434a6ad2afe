/*
 * Compares a text with an expected file in the source tree and reports the differences by line
 * number. MatchesGoldenFile resolves the path, then either rewrites the file or reads it and
 * passes both texts to LineDiff. An empty diff is what counts as a match.
 */
#include "tests/support/report/golden_file.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// getline drops "\n" but keeps "\r", and a final line gives the same entry with or without its
// line end.
std::vector<std::string> GoldenLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool GoldenRewriteAsked() {
  const char* value = std::getenv("PR_REWRITE_GOLDEN");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace

std::string SourceTreePath(const std::string& RelativePath) {
  const char* source = std::getenv("PR_SOURCE_DIR");
  return std::string(source != nullptr ? source : PR_SOURCE_TREE) + "/" + RelativePath;
}

std::string LineDiff(const std::string& Expected, const std::string& Actual) {
  const std::vector<std::string> expected = GoldenLines(Expected);
  const std::vector<std::string> actual = GoldenLines(Actual);
  std::string diff;
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const bool hasExpected = i < expected.size();
    const bool hasActual = i < actual.size();
    if (hasExpected && hasActual && expected[i] == actual[i]) continue;
    diff += "line " + std::to_string(i + 1) + ":\n";
    diff += hasExpected ? "  expected: " + expected[i] + "\n" : "  expected: (no line)\n";
    diff += hasActual ? "  actual:   " + actual[i] + "\n" : "  actual:   (no line)\n";
  }
  // Catches texts that split into the same lines, such as "a\nb" and "a\nb\n", which the loop
  // cannot tell apart.
  if (diff.empty() && Expected != Actual) diff = "the texts differ in their line endings\n";
  return diff;
}

::testing::AssertionResult MatchesGoldenFile(const std::string& Actual, const std::string& RelativePath) {
  const std::string path = SourceTreePath(RelativePath);
  // Comes before the file is read, so a golden file that does not exist yet can be created this
  // way.
  if (GoldenRewriteAsked()) {
    std::ofstream(path, std::ios::binary) << Actual;
    return ::testing::AssertionSuccess() << "rewrote " << RelativePath;
  }
  // Binary mode keeps carriage returns as stored, so they take part in the comparison.
  std::ifstream file(path, std::ios::binary);
  if (!file) return ::testing::AssertionFailure() << "no golden file " << RelativePath;
  const std::string expected{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::string diff = LineDiff(expected, Actual);
  if (diff.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << RelativePath << " differs (PR_REWRITE_GOLDEN=1 rewrites it):\n" << diff;
}
