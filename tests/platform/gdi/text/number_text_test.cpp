// Which texts are one number with its marks: a box that cannot show such a text whole shows a fill
// mark instead of a part that reads as another number.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/text/number_text.h"

namespace {

TEST(NumberText, ANumberWithItsSignsSeparatorsAndUnitIsOneNumber) {
  struct Case {
    std::u16string_view text;
    bool number;
  } cases[] = {
      {u"1,234,567.89", true},      {u"-12,345.67", true},       {u"(฿15,000.00)", true},
      {u"฿ 1,500.00", true},        {u"1,500.00-", true},        {u"12.5%", true},
      {u"31/12/2567", true},        {u"08:30", true},            {u"1-2345-67890-12-3", true},
      {u" 15,000.00 บาท\r\n", true}, {u"25 THB", true},          {u"๑๒๓", true},
      {u"ภาษี 1,234", false},        {u"1,234 ภาษี", false},       {u"15,000บาทถ้วน", false},
      {u"E0012345", false},         {u"12 34", false},           {u"1,,2", false},
      {u"-", false},                {u"", false},
      // A currency code before the amount, a percent sign after a blank, a time with its hour
      // mark, a date with its time, Thai digits with their marks: "USD", "12.5" and "17/12/2569
      // 8:0" read as other values.
      {u"USD 1,500.00", true},      {u"THB15,000.00", true},     {u"12.5 %", true},
      {u"08:30 น.", true},          {u"17/12/2569 8:06:58", true}, {u"(฿๑,๒๓๔.๕๐)", true},
      {u"USD", false},              {u"1e5", false},             {u"USDX 1,500", false},
      {u"31/12/2567 2568", false},  {u"1,500.-", true},          {u"1,500฿", true},
  };
  for (const Case& c : cases) EXPECT_EQ(gdi::IsNumberText(c.text), c.number) << Utf16ToUtf8(c.text);
}

// The numbers inside a text, with their marks: a "-" after a Latin letter or a digit and before a
// digit is a hyphen, which joins and is no sign ("SO-1,250.00" read as a negative amount after a
// line break, "ABC" / "-123456789012"); after Thai, a blank, a bracket or at the start it is a sign.
TEST(NumberText, NumbersInATextKeepTheirMarksAndAHyphenIsNoSign) {
  using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
  struct Case {
    std::u16string_view text;
    Spans spans;
  } cases[] = {
      {u"Net 1,234.50", {{4, 12}}},
      {u"SO-1,250.00", {{3, 11}}},
      {u"ABC-123456", {{4, 10}}},
      {u"ลดหนี้-12,345.67บาท", {{6, 16}}},
      {u"ยอด (12.50) และ -3", {{4, 11}, {16, 18}}},
      {u"-Net 12", {{5, 7}}},
      {u"(-5)", {{0, 4}}},
      {u"081-234-5678", {{0, 12}}},
      {u"no number", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(gdi::NumberSpans(c.text), c.spans) << Utf16ToUtf8(c.text);
  EXPECT_TRUE(gdi::IsHyphen(u"SO-1", 2));
  EXPECT_TRUE(gdi::IsHyphen(u"12-34", 2));
  EXPECT_FALSE(gdi::IsHyphen(u"ab -1", 3)) << "after a blank: a sign";
  EXPECT_FALSE(gdi::IsHyphen(u"ลด-1", 2)) << "after Thai: a sign";
  EXPECT_FALSE(gdi::IsHyphen(u"ab-x", 2)) << "before no digit";
  EXPECT_EQ(gdi::ClassifyNumberCut(u"ABC-123", 3), gdi::NumberCut::kBeforeHyphen);
  EXPECT_EQ(gdi::ClassifyNumberCut(u"ABC-123", 4), gdi::NumberCut::kNone) << "a line may end after a hyphen";
  EXPECT_EQ(gdi::ClassifyNumberCut(u"ลด-123", 2), gdi::NumberCut::kNone) << "Thai meets a number before its sign";
  EXPECT_EQ(gdi::ClassifyNumberCut(u"ลด-123", 3), gdi::NumberCut::kBesideSign);
}

}  // namespace
