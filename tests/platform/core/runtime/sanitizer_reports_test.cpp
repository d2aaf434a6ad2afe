// In the sanitized test build a test file's own undefined behaviour traps instead of calling the
// sanitizer's reporting function (cmake/ProjectTargets.cmake, PR_TEST_UB_TRAP): the report must
// still name the file and line, as the sanitizer's own message does, or a fault in a test would
// end its process without saying where.
#include <climits>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
namespace {

int AddForTheSanitizer(int left, int right) { return left + right; }

}  // namespace

TEST(SanitizerReportsDeathTest, ATestFilesOverflowEndsTheProcessNamingItsFileAndLine) {
  volatile int one = 1;
  volatile int sum = 0;
  EXPECT_DEATH(sum = AddForTheSanitizer(INT_MAX, one), "sanitizer_reports_test\\.cpp:12");
  EXPECT_EQ(sum, 0);
}
#endif
