// Which texts are one number with its marks: a box that cannot show such a text whole shows a fill
// mark instead of a part that reads as another number.
#include <gtest/gtest.h>

#include <string_view>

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

}  // namespace
