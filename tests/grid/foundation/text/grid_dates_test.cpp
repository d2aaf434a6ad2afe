// The grid's date routines: stepping by years, months or days, the m/d/y and d/m/y readers, and
// the two-separator test.
#include "grid/foundation/text/grid_dates.h"

#include <gtest/gtest.h>

#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/exceptions.h"
#include "tests/grid/pinned_locale.h"

namespace {

// With one part given, the increment of 99 must not show in the result; with two parts given, only
// the increment counts, so 1 January plus 7 is 8 January. All parts zero leaves the date as it is.
TEST(StepDate, StepsByTheOnlyPartGivenElseByTheIncrement) {
  struct Case {
    SmallInt years, months, days;
    TDateTime from;
    TDateTime increment;
    TDateTime expected;
  };
  // The half day added in the second row is noon and must survive the step. The rows of 14 and -13
  // months check that the year moves along with the month.
  const Case cases[] = {
      {0, 0, 10, EncodeDate(2024, 12, 25), 99, EncodeDate(2025, 1, 4)},
      {0, 0, -1, EncodeDate(2024, 3, 1) + 0.5, 99, EncodeDate(2024, 2, 29) + 0.5},
      {0, 0, 0, EncodeDate(2024, 3, 1), 99, EncodeDate(2024, 3, 1)},
      {2, 0, 0, EncodeDate(2024, 3, 1), 99, EncodeDate(2026, 3, 1)},
      {0, 1, 0, EncodeDate(2024, 12, 15), 99, EncodeDate(2025, 1, 15)},
      {0, -1, 0, EncodeDate(2025, 1, 15), 99, EncodeDate(2024, 12, 15)},
      {0, 14, 0, EncodeDate(2020, 1, 15), 99, EncodeDate(2021, 3, 15)},
      {0, -13, 0, EncodeDate(2020, 1, 15), 99, EncodeDate(2018, 12, 15)},
      {0, -12, 0, EncodeDate(2020, 1, 15), 99, EncodeDate(2019, 1, 15)},
      {1, 1, 0, EncodeDate(2024, 1, 1), 7, EncodeDate(2024, 1, 8)},
      {0, 1, 1, EncodeDate(2024, 1, 1), 7, EncodeDate(2024, 1, 8)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepDate(c.years, c.months, c.days, c.from, c.increment), c.expected)
        << c.years << " years " << c.months << " months " << c.days << " days";
}

// The day is not pulled back to the end of a shorter month: 31 January plus one month raises, and
// so does 29 February plus one year.
TEST(StepDate, ADayTheTargetMonthLacksRaisesTheConversionError) {
  EXPECT_THROW(StepDate(0, 1, 0, EncodeDate(2025, 1, 31), 0), EConvertError);
  EXPECT_THROW(StepDate(1, 0, 0, EncodeDate(2024, 2, 29), 0), EConvertError);
  EXPECT_THROW(StepDate(0, -1, 0, EncodeDate(1, 1, 1), 0), EConvertError) << "before year 1";
}

TEST(ParseDate, ReadsThreeWholeNumbersAroundTheFirstSeparatorFound) {
  struct Case {
    const char* text;
    // In both date columns 0 is the expected result for a text that is no date, and -1 means the
    // reader is not checked on that row.
    TDateTime dmy;
    TDateTime mdy;
  };
  // The two-digit years change century between 25 and 26: "25" is 2025 and "26" is 1926.
  const Case cases[] = {
      {"31/12/99", EncodeDate(1999, 12, 31), -1},
      {"1-2-05", EncodeDate(2005, 2, 1), EncodeDate(2005, 1, 2)},
      {"1.2.3", EncodeDate(2003, 2, 1), EncodeDate(2003, 1, 2)},
      {"12/11/25", EncodeDate(2025, 11, 12), EncodeDate(2025, 12, 11)},
      {"12/11/26", EncodeDate(1926, 11, 12), EncodeDate(1926, 12, 11)},
      {"1/2/1999", EncodeDate(3899, 2, 1), EncodeDate(3899, 1, 2)},   // four digits move 1900 years on
      {"1/2", 0, 0},
      {"1/2/", 0, 0},
      {"a/2/3", 0, 0},
      {"1/2/3x", 0, 0},
      {"123", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    if (c.dmy >= 0) {
      EXPECT_EQ(ParseDateDMY(c.text), c.dmy) << c.text;
    }
    if (c.mdy >= 0) {
      EXPECT_EQ(ParseDateMDY(c.text), c.mdy) << c.text;
    }
  }
}

// Texts of three whole numbers that name no real date raise, unlike malformed texts, which return
// 0. The year 9000 moves on by 1900 like any four-digit year and lands beyond 9999.
TEST(ParseDate, ImpossibleDatesRaiseTheConversionError) {
  EXPECT_EQ(ParseDateMDY("12/31/99"), EncodeDate(1999, 12, 31));
  for (const char* text : {"12/31/99", "31/02/99", "0/1/2", "70000/1/2", "1/1/9000", "-1/1/1"})
    EXPECT_THROW(ParseDateDMY(text), EConvertError) << text;
  EXPECT_THROW(ParseDateMDY("31/12/99"), EConvertError);
}

// In "1//2/" the separator right after the first is passed over and the last one counts. A
// separator at the very start does not serve as the first, so "/1/2" fails.
TEST(HasTwoDateSeparators, NeedsASecondSeparatorTwoPlacesOn) {
  PinnedLocale locale;
  EXPECT_TRUE(HasTwoDateSeparators("1/2/3"));
  EXPECT_TRUE(HasTwoDateSeparators("1//2/"));
  EXPECT_FALSE(HasTwoDateSeparators("/1/2"));
  EXPECT_FALSE(HasTwoDateSeparators("1//2"));
  EXPECT_FALSE(HasTwoDateSeparators("12/3"));
  EXPECT_FALSE(HasTwoDateSeparators("1-2-3"));
}

}  // namespace
