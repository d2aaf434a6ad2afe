#include "platform/os/locale/code_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/locale/locale.h"

namespace {

TEST(CodePages, OnlyTheConvertedCodePagesAreValid) {
  const struct {
    std::uint32_t codePage;
    bool valid;
  } cases[] = {{874, true}, {65001, true}, {1252, false}, {0, false}, {932, false}};
  for (const auto& c : cases) EXPECT_EQ(IsValidCodePage(c.codePage) != 0, c.valid) << c.codePage;
  // The code page a locale names for 8-bit text is one of them.
  char text[16] = {};
  ASSERT_GT(GetLocaleInfoA(LOCALE_TH_TH, LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text), 0);
  EXPECT_TRUE(IsValidCodePage(static_cast<std::uint32_t>(std::stoi(text))));
}

}  // namespace
