// The date routines on a fake clock (Tuesday 8 December 2026, 14:05:09): month and week
// arithmetic, smart keywords, typed texts to dates and dates to display and edit texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/editors/values/kx_date_text.h"
#include "controls/editors/values/kx_date_utils.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/editors/values/kx_smart_date.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/format_settings.h"
#include "platform/os/system/clock.h"
#include "platform/os/locale/locale.h"

namespace {

// Checks date arithmetic, smart keywords and the conversions between dates and texts against a
// clock that stands still. The fixture installs the fake clock and a Thai locale for each test,
// and a case may switch to another locale or move the clock. Thai years are Buddhist, 543 ahead,
// so 2569 in a typed or displayed text is 2026. Results that are dates are compared through Text,
// which ignores the locale. After a change of locale or formats the format controller has to be
// refreshed before dates are read or written.
const TDateTime kToday = EncodeDate(2026, 12, 8);
// Adds the time as a fraction of a day. It must stay below kToday, because globals in one source
// file are initialised in the order they are written.
const TDateTime kNow = kToday + EncodeTime(14, 5, 9, 0);

// A locale for the test with the format controller following it, and the controller following
// the locale put back afterwards.
class DateTest : public ::testing::Test {
 protected:
  void UseLocale(const char* name) {
    // The old locale is undone before the next one is installed, so the two do not nest.
    locale_.reset();
    locale_.emplace(name);
    GetFormatController()->Refresh();
  }
  void SetUp() override { UseLocale("th-TH"); }
  // The refresh comes after the locale is gone; the other way round the controller would go on
  // holding the test's settings.
  void TearDown() override {
    locale_.reset();
    GetFormatController()->Refresh();
  }
  // Default settings and a fixed pattern keep expected values the same under each locale.
  std::string Text(TDateTime date) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", date, neutral_); }

  FakeClock clock_{kNow, 0};
  // Refers to clock_, so it is declared after it and destroyed before it.
  ScopedClock scopedClock_{clock_};
  std::optional<ScopedLocale> locale_;
  const TFormatSettings neutral_{};
};

TEST_F(DateTest, MonthArithmetic) {
  // Shifts cross year ends in both directions: 13 months back from January 2026 is twelve to
  // January 2025 and one more to December 2024.
  const struct {
    Word year, month;
    Integer delta;
    Word toYear, toMonth;
  } shifts[] = {{2026, 1, -13, 2024, 12}, {2026, 1, -1, 2025, 12}, {2026, 12, 1, 2027, 1},
                {2026, 5, 24, 2028, 5},   {2026, 12, -12, 2025, 12}, {2026, 5, 0, 2026, 5}};
  for (const auto& s : shifts) {
    Word year = s.year, month = s.month;
    ShiftMonths(year, month, s.delta);
    // Folding year and month into one number, such as 202412, checks both at once.
    EXPECT_EQ(year * 100 + month, s.toYear * 100 + s.toMonth) << s.year << "-" << s.month << " " << s.delta;
  }
  Word year = 2026, month = 1;
  StepToPrevMonth(year, month);
  EXPECT_EQ(year * 100 + month, 202512);
  StepToNextMonth(year, month);
  StepToNextMonth(year, month);
  EXPECT_EQ(year * 100 + month, 202602);
  // A year divisible by 100 is a leap year only if 400 divides it too, which is why 1900 has 28
  // days and 2000 has 29.
  EXPECT_EQ(MonthDayCount(2028, 2), 29);
  EXPECT_EQ(MonthDayCount(1900, 2), 28);
  EXPECT_EQ(MonthDayCount(2000, 2), 29);
  EXPECT_EQ(ClampDayToMonth(2026, 2, 31), 28);
  EXPECT_EQ(ClampDayToMonth(2026, 2, -3), 1);
  EXPECT_EQ(ClampDayToMonth(2026, 2, 14), 14);
  // Part 1 is the month, here 12.
  EXPECT_EQ(DecodeDatePart(1, kNow), 12);
  EXPECT_EQ(Text(DateOnlyPart(kNow) + TimeOnlyPart(kNow)), "2026-12-08 14:05:09");
  EXPECT_EQ(Text(GetMinimalDate()), "0100-01-01 00:00:00");
}

TEST_F(DateTest, WeeksOfTheYear) {
  const Byte monday = 1, sunday = 0;
  // Rule 1 starts with the week of 1 January, rule 2 with the first full week, rule 3 with the
  // first week of at least four days, and rule 0 takes the locale's. Days before week 1 under
  // rules 2 and 3 report 1 instead of the old year's last week, as 1 January 2027 shows.
  const struct {
    Byte firstDay, rule;
    TDateTime date;
    Integer week;
  } cases[] = {
      {monday, 2, EncodeDate(2025, 1, 2), 1},     // 1 January a Wednesday: the first full week starts on the 6th
      {monday, 2, EncodeDate(2025, 1, 6), 1},     {monday, 2, EncodeDate(2025, 12, 31), 52},
      {monday, 1, EncodeDate(2025, 1, 6), 2},     {monday, 1, EncodeDate(2025, 12, 29), 1},   // week of 1 January 2026
      {monday, 3, EncodeDate(2025, 12, 28), 52},  {monday, 3, EncodeDate(2025, 12, 29), 1},
      {monday, 3, EncodeDate(2027, 1, 1), 1},     {monday, 3, EncodeDate(2027, 1, 4), 1},
      {sunday, 1, EncodeDate(2026, 12, 8), 50},   {sunday, 0, EncodeDate(2026, 12, 8), 50},   // the locale's rule 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeekOfYear(c.firstDay, c.rule, c.date), c.week)
        << Text(c.date) << " first day " << int(c.firstDay) << " rule " << int(c.rule);
  }
  // Weekdays count from Sunday as 0. The time is dropped, and a date already on the starting
  // weekday, such as Tuesday with 2, is its own start.
  EXPECT_EQ(Text(StartOfWeekContaining(kNow, sunday)), "2026-12-06 00:00:00");
  EXPECT_EQ(Text(StartOfWeekContaining(kNow, 2)), "2026-12-08 00:00:00");
  EXPECT_EQ(DayOfWeekFromWeekStart(kToday), 2);   // th-TH weeks start on Sunday
}

TEST_F(DateTest, SmartKeywords) {
  // A weekday name means the next such day with today included, so Monday is the 14th and not the
  // 7th. Ordinals count within the current week: it starts on the 6th, so the third day is the
  // 8th. Offsets are in days and apply after the keyword is resolved: the month begins on 1
  // December, and one day less is 30 November. Only "now" keeps the time.
  const struct {
    const char* locale;
    TDateTime now;
    const char* text;
    const char* date;
  } cases[] = {
      {"th-TH", kNow, "today", "2026-12-08 00:00:00"},
      {"th-TH", kNow, "Tuesday", "2026-12-08 00:00:00"},   // today's weekday is today
      {"th-TH", kNow, "monday", "2026-12-14 00:00:00"},
      {"th-TH", kNow, "Wednesday", "2026-12-09 00:00:00"},
      {"th-TH", kNow, "yesterday", "2026-12-07 00:00:00"},
      {"th-TH", kNow, "tomorrow", "2026-12-09 00:00:00"},
      {"th-TH", kNow, "bom-1", "2026-11-30 00:00:00"},
      {"th-TH", EncodeDate(2028, 2, 10), "eom", "2028-02-29 00:00:00"},
      {"th-TH", kNow, "today+", "2026-12-08 00:00:00"},
      {"th-TH", kNow, "today + 2", "2026-12-10 00:00:00"},
      {"th-TH", kNow, "TODAY-1", "2026-12-07 00:00:00"},
      {"th-TH", kNow, "today+x", "2026-12-08 00:00:00"},   // an offset that does not read is ignored
      {"th-TH", kNow, "first", "2026-12-06 00:00:00"},     // the week starts on Sunday
      {"th-TH", kNow, "Third", "2026-12-08 00:00:00"},
      {"th-TH", kNow, "seventh", "2026-12-12 00:00:00"},
      {"th-TH", kNow, "now", "2026-12-08 14:05:09"},
      {"th-TH", kNow, "NOW+1", "2026-12-09 14:05:09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    UseLocale(c.locale);
    clock_.SetNow(c.now);
    TDateTime date = NullDate;
    ASSERT_TRUE(SmartTextToDate(c.text, date));
    EXPECT_EQ(Text(date), c.date);
  }
  TDateTime date = 0;
  // An ordinary date is not a keyword and is left to the other readers.
  EXPECT_FALSE(SmartTextToDate("8/12/2569", date));
  Integer index = -1;
  // Matching ignores case and whatever follows the keyword.
  ASSERT_TRUE(MatchSmartKeyword("Tomorrow!", index));
  EXPECT_EQ(index, 2);
}

TEST_F(DateTest, OrdinalsFollowTheLocalesFirstDayOfWeek) {
  UseLocale("en-US");
  // The locale counts from Monday as 0, while WeekStartDay counts from Sunday as 0, so "0" here
  // becomes 1 there.
  SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, "0");   // Monday
  GetFormatController()->Refresh();
  EXPECT_EQ(GetFormatController()->WeekStartDay, 1);
  TDateTime date = 0;
  ASSERT_TRUE(SmartTextToDate("first", date));
  EXPECT_EQ(Text(date), "2026-12-07 00:00:00");
  ASSERT_TRUE(SmartTextToDate("seventh", date));
  EXPECT_EQ(Text(date), "2026-12-13 00:00:00");
}

TEST_F(DateTest, TypedTextsToDates) {
  const struct {
    const char* locale;
    const char* text;
    bool read;
    const char* date;   // "" for the null date
  } cases[] = {
      {"th-TH", "8/12/2569", true, "2026-12-08 00:00:00"},
      {"th-TH", " 8/12/2569 14:05 ", true, "2026-12-08 14:05:00"},
      {"en-US", "12/8/2026 2:05:09 PM", true, "2026-12-08 14:05:09"},
      {"th-TH", "today+2", true, "2026-12-10 00:00:00"},
      {"th-TH", "today-9999", true, "1999-07-24 00:00:00"},
      {"th-TH", "xyz", false, ""},
      {"th-TH", "31/2/2569", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    UseLocale(c.locale);
    // Starts as a real date, so a failed reading has to write the null date itself to pass.
    TDateTime date = 1;
    EXPECT_EQ(TextToDateValue(c.text, date), c.read);
    EXPECT_EQ(date == NullDate ? "" : Text(date), c.date);
  }
  TDateTime date = 1;
  EXPECT_FALSE(TextToDateValue("", date));
  EXPECT_FALSE(TextToDateValue(" \t", date));
  // The sum lands hundreds of thousands of years ahead, so the keyword is recognised but the
  // result is refused.
  EXPECT_FALSE(TextToDateValue("today+99999999", date));   // beyond 9999
  EXPECT_FALSE(TextToDateValue("today-99999999", date));
}

TEST_F(DateTest, EditTextsReadWithoutSmartInput) {
  TDateTime date = 1;
  EXPECT_TRUE(TryEditTextToDateTime("8/12/2569", true, date));
  EXPECT_EQ(Text(date), "2026-12-08 00:00:00");
  EXPECT_TRUE(TryEditTextToDateTime("8/12/2569", false, date));
  EXPECT_EQ(Text(date), "2026-12-08 00:00:00");
  // The keyword that TextToDateValue accepts is refused here, and the date left by the previous
  // call is replaced by the null date.
  EXPECT_FALSE(TryEditTextToDateTime("today", true, date));
  EXPECT_EQ(date, NullDate);
}

TEST_F(DateTest, PreparingBlanksTheFormatsLiterals) {
  UseLocale("en-US");
  // The quoted parts are literals that a user may type back. They are removed whatever their case,
  // so "W." goes as well as "w.", and the blanks around them shrink to one or vanish at the ends.
  FormatSettings.ShortDateFormat = "M/d/yyyy' w.'";
  FormatSettings.LongTimeFormat = "h' h 'mm AMPM";
  GetFormatController()->Refresh();
  const struct {
    const char* text;
    const char* prepared;
  } cases[] = {{"12/8/2026 W.", "12/8/2026"},
               {"12/8/2026 w. 2 H 05 PM", "12/8/2026 2 05 PM"},
               {"  a\t\t b  ", "a b"}};
  for (const auto& c : cases) {
    std::string text = c.text;
    PrepareDateText(text, false);
    EXPECT_EQ(text, c.prepared) << c.text;
  }
  TDateTime date = 0;
  EXPECT_TRUE(TextToDateValue("12/8/2026 w.", date));
  EXPECT_EQ(Text(date), "2026-12-08 00:00:00");
}

TEST_F(DateTest, DisplayTexts) {
  // A midnight value shows no time. Asking for four digits widens even a "yy" format, so the year
  // reads 2569 instead of 69, and the null date gives an empty text.
  const struct {
    const char* locale;
    const char* shortDate;   // overrides the locale's, or null
    bool fourDigits;
    TDateTime date;
    const char* text;
  } cases[] = {
      {"th-TH", nullptr, true, kNow, "8/12/2569 14:05:09"},
      {"th-TH", nullptr, true, kToday, "8/12/2569"},
      {"th-TH", "d/M/yy", true, kToday, "8/12/2569"},
      {"th-TH", "d/M/yy", false, kToday, "8/12/69"},
      {"en-US", nullptr, true, kNow, "12/8/2026 2:05:09 PM"},
      {"en-US", nullptr, false, NullDate, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + (c.shortDate ? c.shortDate : "") + " " + c.text);
    UseLocale(c.locale);
    // Has to follow UseLocale, which would otherwise replace the override, and comes before the
    // settings are read again.
    if (c.shortDate) SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, c.shortDate);
    GetFormatSettings();
    for (bool programFormats : {false, true}) {
      // The leftover text shows that the routine overwrites its output, also when the result is
      // empty.
      std::string text = "stale";
      DateTimeToDisplayText(c.fourDigits, programFormats, text, c.date);
      EXPECT_EQ(text, c.text) << (programFormats ? "program formats" : "locale");
    }
    if (c.fourDigits) {
      std::string text = "stale";
      DateTimeToDisplayTextEx(true, text, c.date);
      EXPECT_EQ(text, c.text) << "the controller's choice";
    }
  }
}

TEST_F(DateTest, EditTexts) {
  for (bool masked : {false, true})
    for (bool withTime : {false, true})
      for (bool fourDigits : {false, true}) {
        std::string text = "stale";
        // This value must come out as an empty text in all eight combinations, not as a formatted
        // date.
        DateTimeToEditText(masked, withTime, fourDigits, text, -700000);
        EXPECT_EQ(text, "") << masked << withTime << fourDigits;
      }
  std::string text;
  // With a mask, day and month are padded to two digits, and the second flag decides whether the
  // time appears.
  DateTimeToEditText(true, true, true, text, kNow);
  EXPECT_EQ(text, "08/12/2569 14:05:09");
  DateTimeToEditText(true, false, true, text, kNow);
  EXPECT_EQ(text, "08/12/2569");
  // Without a mask nothing is padded, and the time is kept even though the second flag is false.
  DateTimeToEditText(false, false, true, text, kNow);
  EXPECT_EQ(text, "8/12/2569 14:05:09");
}

}  // namespace
