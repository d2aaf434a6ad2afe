// Opening a system library by its shared-object name on first use: calls bound from a library that
// is there work, and a library or a function that is not there is said plainly, never a null call
// handed out as if it were bound.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/os/system/shared_library.h"

namespace {

TEST(SharedLibrary, BindsTheLibrarysOwnFunctions) {
  TSharedLibrary library("libm.so.6", "the mathematics library");
  double (*cosine)(double) = nullptr;
  library.Bind("cos", cosine);
  ASSERT_EQ(library.Error(), "");
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_DOUBLE_EQ(cosine(M_PI), -1.0);
}

TEST(SharedLibrary, SaysWhatIsMissing) {
  struct Case {
    const char* soname;
    const char* function;
    const char* errorStart;
  };
  const Case cases[] = {
      {"libpr-not-installed.so.9", "cos", "the test library libpr-not-installed.so.9 cannot be loaded ("},
      {"libm.so.6", "pr_no_such_function", "the test library libm.so.6 has no pr_no_such_function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soname);
    TSharedLibrary library(c.soname, "the test library");
    void (*call)() = reinterpret_cast<void (*)()>(1);
    library.Bind(c.function, call);
    EXPECT_EQ(call, nullptr);
    EXPECT_EQ(library.Error().rfind(c.errorStart, 0), 0u) << library.Error();
  }
}

TEST(SharedLibrary, KeepsTheFirstMissingFunction) {
  TSharedLibrary library("libm.so.6", "the mathematics library");
  void (*first)() = nullptr;
  double (*cosine)(double) = nullptr;
  void (*second)() = nullptr;
  library.Bind("pr_first_missing", first);
  library.Bind("cos", cosine);
  library.Bind("pr_second_missing", second);
  EXPECT_NE(cosine, nullptr);
  EXPECT_EQ(library.Error(), "the mathematics library libm.so.6 has no pr_first_missing");
}

}  // namespace
