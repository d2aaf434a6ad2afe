// The standard output's character set: the locale's variables in their order of precedence, the
// run's own choice over them, and the option taken out of a command line.
#include "platform/os/locale/output_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "tests/support/os/scoped_env.h"

namespace {

constexpr std::string_view kThai = "สวัสดี"_cp874;
const std::string kThaiUtf8 = "สวัสดี";

// Fixes the run's choice for one scope. The destructor clears the choice instead of restoring an
// earlier one, so nested scopes would end with none set.
struct ScopedOutputEncoding {
  explicit ScopedOutputEncoding(std::optional<TOutputEncoding> Encoding) { SetOutputEncoding(Encoding); }
  ~ScopedOutputEncoding() { SetOutputEncoding(std::nullopt); }
};

TEST(OutputEncoding, TheFirstLocaleVariableSetDecidesAndTheRunsChoiceWins) {
  using enum TOutputEncoding;
  const struct {
    // Here nullopt means the variable is not set at all, which is a different case from the set
    // but empty "" in one row below.
    std::optional<std::string> all, ctype, lang;
    std::optional<TOutputEncoding> fixed;
    TOutputEncoding expected;
  } cases[] = {
      {std::nullopt, std::nullopt, "C.UTF-8", std::nullopt, Utf8},
      {std::nullopt, std::nullopt, "th_TH.utf8", std::nullopt, Utf8},
      {std::nullopt, std::nullopt, "en_US.UTF-8@euro", std::nullopt, Utf8},
      {std::nullopt, std::nullopt, "C", std::nullopt, Cp874},
      {std::nullopt, std::nullopt, "th_TH.TIS-620", std::nullopt, Cp874},
      {std::nullopt, std::nullopt, "UTF-8", std::nullopt, Cp874},   // a name, no character set
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Cp874},
      {"C", std::nullopt, "C.UTF-8", std::nullopt, Cp874},
      {"C.UTF-8", "C", "C", std::nullopt, Utf8},
      {"", "C.UTF-8", "C", std::nullopt, Utf8},   // empty counts as unset
      {std::nullopt, "POSIX", "C.UTF-8", std::nullopt, Cp874},
      {"C.UTF-8", std::nullopt, std::nullopt, Cp874, Cp874},
      {"C", std::nullopt, std::nullopt, Utf8, Utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.all.value_or("-") + " " + c.ctype.value_or("-") + " " + c.lang.value_or("-"));
    // All three variables are given in each row, so the environment the tests run in cannot decide
    // a result. LC_ALL comes before LC_CTYPE, and that before LANG: with LC_CTYPE "POSIX" and LANG
    // "C.UTF-8", LC_CTYPE decides and the answer is Cp874.
    ScopedEnv all("LC_ALL", c.all), ctype("LC_CTYPE", c.ctype), lang("LANG", c.lang);
    ScopedOutputEncoding fixed(c.fixed);
    EXPECT_EQ(OutputEncoding(), c.expected);
    // Text is kept in code page 874, so that encoding passes the bytes through unchanged and only
    // Utf8 converts them.
    EXPECT_EQ(OutputText(kThai), c.expected == Utf8 ? kThaiUtf8 : std::string(kThai));
  }
}

TEST(OutputEncoding, TheOptionLeavesTheCommandLineWithoutIt) {
  using enum TOutputEncoding;
  // The program name is not part of either list. When the option is repeated the last value wins,
  // so utf8 followed by 874 gives Cp874. A missing or unknown value leaves the arguments untouched
  // and fixes nothing.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> left;
    std::optional<TOutputEncoding> fixed;
    std::string error;
  } cases[] = {
      {{"pages", "a.rtm", "--encoding", "cp874"}, {"pages", "a.rtm"}, Cp874, ""},
      {{"--encoding=UTF-8", "list", "F", "1"}, {"list", "F", "1"}, Utf8, ""},
      {{"a", "--encoding", "utf8", "b", "--encoding", "874"}, {"a", "b"}, Cp874, ""},
      {{"a", "b"}, {"a", "b"}, std::nullopt, ""},
      {{"a", "--encoding"}, {"a", "--encoding"}, std::nullopt, "--encoding needs a value: utf-8 or cp874"},
      {{"--encoding", "latin1", "a"}, {"--encoding", "latin1", "a"}, std::nullopt,
       "unknown encoding latin1: give utf-8 or cp874"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.size());
    // TakeEncodingOption sets the choice for the whole process, so this guard clears it before the
    // row starts and again when it ends.
    ScopedOutputEncoding reset(std::nullopt);
    std::vector<std::string> texts = c.arguments;
    std::vector<char*> argv{const_cast<char*>("tool")};
    // The pointers lead into the strings of texts, which therefore must neither grow nor go away
    // while argv is in use.
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    // The closing null is not counted, as in main. The first row starts with argc 5, and the call
    // lowers it to 3: the tool's name, pages and a.rtm.
    int argc = static_cast<int>(argv.size()) - 1;
    EXPECT_EQ(TakeEncodingOption(argc, argv.data()), c.error);
    EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, argv.begin() + argc), c.left);
    // The closing null has to move down with the arguments, since code may walk argv up to it
    // instead of counting.
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    // The locale says the other encoding, or code page 874 when the option is not given.
    ScopedEnv all("LC_ALL", c.fixed == Cp874 ? "C.UTF-8" : "C");
    EXPECT_EQ(OutputEncoding(), c.fixed.value_or(Cp874));
  }
}

}  // namespace
